#include "desk/gradebook.h"

#include <cmath>

#include "desk/csvtable.h"
#include "desk/marking.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/system.h"

namespace vornak {

namespace {

// Shares of the analyses inside their limits, as a spreadsheet shows a
// percentage: four decimals of the fraction.
constexpr double kShareScale = 10000;

std::string actsOn(int16_t onVmax) {
    return onVmax ? "Vmax" : "Km";
}

Cell share(std::size_t part, std::size_t whole) {
    if (whole == 0) {
        return {};
    }
    return std::round(kShareScale * static_cast<double>(part) / static_cast<double>(whole)) /
           kShareScale;
}

std::string inhibitionText(int16_t type) {
    const char* name = InhibitionName(type);
    return name ? name : "";
}

Cell optionalPH(const std::optional<double>& pH) {
    return pH ? Cell(*pH) : Cell();
}

const std::vector<std::string> kKeyColumns = {
    "student", "id",         "email", "file",       "reference", "enzymeType",    "inhibition",
    "pKa1",    "pKa1ActsOn", "pKa2",  "pKa2ActsOn", "km",        "activityFactor"};

} // namespace

Table KeyTable(const std::vector<KeyEntry>& entries) {
    Table t;
    t.header = kKeyColumns;
    for (const KeyEntry& k : entries) {
        const std::optional<EnzymeProfile> e = DecodeReference(FromUtf8(k.reference));
        std::vector<Cell> row = {k.student.name, k.student.id, k.student.email, k.file,
                                 k.reference};
        if (e) {
            row.insert(row.end(), {FieldUtf8(e->typeName), inhibitionText(e->inhibitionType),
                                   e->pKa1, actsOn(e->pKa1OnVmax), e->pKa2, actsOn(e->pKa2OnVmax),
                                   e->km, e->activityFactor});
        } else {
            row.resize(t.header.size());
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

bool ReadKey(std::string_view csv, std::vector<KeyEntry>& entries, std::string& error) {
    entries.clear();
    CsvTable table;
    if (!ReadCsvTable(csv, table, error)) {
        return false;
    }
    const int student = CsvColumn(table, {"student"});
    const int id = CsvColumn(table, {"id"});
    const int email = CsvColumn(table, {"email"});
    const int file = CsvColumn(table, {"file"});
    const int reference = CsvColumn(table, {"reference"});
    if (student < 0 || file < 0 || reference < 0) {
        error = "line 1: a key names the columns student, file and reference";
        return false;
    }
    const auto at = [](const std::vector<std::string>& row, int column) {
        return column < 0 ? std::string() : row[static_cast<std::size_t>(column)];
    };
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        KeyEntry k{
            {at(row, student), at(row, id), at(row, email)}, at(row, file), at(row, reference)};
        if (!DecodeReference(FromUtf8(k.reference))) {
            error = "line " + std::to_string(table.lineNumbers[r]) + ": \"" + k.reference +
                    "\" is not a reference number";
            entries.clear();
            return false;
        }
        entries.push_back(std::move(k));
    }
    return true;
}

Table Gradebook(const std::vector<HandedIn>& files, const std::vector<KeyEntry>* key) {
    Table t;
    t.header = {"file",
                "student",
                "id",
                "email",
                "status",
                "reference",
                "enzymeType",
                "inhibition",
                "vmaxPHShape",
                "pHOptimumVmax",
                "vmaxHalfPlateauPH",
                "pHOptimumVmaxOverKm",
                "pKa1",
                "pKa1ActsOn",
                "pKa2",
                "pKa2ActsOn",
                "days",
                "assays",
                "failedAssays",
                "enzymeUsed",
                "kineticDone",
                "phProfileDone",
                "precisionDone",
                "analyses",
                "kmWithin",
                "kmShare",
                "vmaxMarked",
                "vmaxWithin",
                "vmaxShare"};
    for (const NamedCell& c : ConclusionsCells(std::nullopt)) {
        t.header.push_back(c.key);
    }
    std::vector<bool> handedIn(key ? key->size() : 0, false);
    const auto studentOf = [&](const std::string& path) -> const KeyEntry* {
        if (!key) {
            return nullptr;
        }
        const std::string name = FileBaseName(path);
        for (std::size_t i = 0; i < key->size(); ++i) {
            if ((*key)[i].file == name) {
                handedIn[i] = true;
                return &(*key)[i];
            }
        }
        return nullptr;
    };
    const auto studentCells = [](const KeyEntry* k) -> std::vector<Cell> {
        if (!k) {
            return {Cell(), Cell(), Cell()};
        }
        return {k->student.name, k->student.id, k->student.email};
    };

    for (const HandedIn& f : files) {
        std::vector<Cell> row = {f.path};
        const std::vector<Cell> who = studentCells(studentOf(f.path));
        row.insert(row.end(), who.begin(), who.end());
        if (!f.state) {
            row.push_back(f.error);
            row.resize(t.header.size());
            t.rows.push_back(std::move(row));
            continue;
        }
        const LabState& s = *f.state;
        const EnzymeProfile& e = s.enzyme;
        const LabMark m = MarkLab(s);
        row.insert(row.end(), {std::string(m.analyses.empty() ? "sin análisis" : "ok"),
                               FieldUtf8(e.referenceNo),
                               FieldUtf8(e.typeName),
                               inhibitionText(s.enzyme.inhibitionType),
                               std::string(VmaxPHShapeName(m.vmaxShape)),
                               optionalPH(m.pHOptimumVmax),
                               OptionalCell(m.vmaxHalfPlateauPH),
                               optionalPH(m.pHOptimumVmaxOverKm),
                               e.pKa1,
                               actsOn(e.pKa1OnVmax),
                               e.pKa2,
                               actsOn(e.pKa2OnVmax),
                               int64_t{m.days},
                               static_cast<int64_t>(m.assays),
                               static_cast<int64_t>(m.failedAssays),
                               m.enzymeUsed,
                               int64_t{m.kineticDone},
                               int64_t{m.phProfileDone},
                               int64_t{m.precisionDone},
                               static_cast<int64_t>(m.analyses.size()),
                               static_cast<int64_t>(m.kmWithin),
                               share(m.kmWithin, m.analyses.size()),
                               static_cast<int64_t>(m.vmaxMarked),
                               static_cast<int64_t>(m.vmaxWithin),
                               share(m.vmaxWithin, m.vmaxMarked)});
        for (const NamedCell& c : ConclusionsCells(m.conclusions)) {
            row.push_back(c.value);
        }
        t.rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < handedIn.size(); ++i) {
        if (!handedIn[i]) {
            const KeyEntry& k = (*key)[i];
            std::vector<Cell> row = {k.file,
                                     k.student.name,
                                     k.student.id,
                                     k.student.email,
                                     std::string("no entregado"),
                                     k.reference};
            row.resize(t.header.size());
            t.rows.push_back(std::move(row));
        }
    }
    return t;
}

std::string FileBaseName(const std::string& path) {
    // The system's own rule, so that on Windows "clase\\Ana.vrk" is Ana.vrk
    // and meets the key's row for it.
    return path.substr(FolderOf(path).size());
}

} // namespace vornak
