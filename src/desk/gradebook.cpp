/*
 * Ties handed-in laboratory files to a class key and lays out the gradebook a teacher opens in a
 * spreadsheet. ReadKey reads the key's CSV and refuses it whole on any reference that
 * DecodeReference cannot read; KeyTable writes the entries back with the decoded enzyme beside
 * each. CallTheRoll runs AttributeHandIn over every file and lists the key's students that no file
 * reached. For a readable file, AttributeHandIn goes by the stored enzyme reference and uses the
 * file name only to choose among students sharing it or to warn. Gradebook gives one row per file,
 * marked by MarkLab, and one per missing student, all under the same columns.
 */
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

// Rounds to four decimals of the fraction: 2 of 3 gives round(6666.67) = 6667, so 0.6667. The cell
// is empty, not zero, when there was nothing to count.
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

constexpr double kScoreScale = 100;   // a percentage
constexpr double kScoreDecimals = 10; // one decimal

// Right answers over judged ones, as a percentage to one decimal. Analyses count for Km and
// Vmax-marked ones for Vmax; conclusions add right, wrong and imprecise verdicts, and NotMade ones
// count on neither side. With 3 analyses, 2 Km right, 3 Vmax marked, 1 Vmax right and conclusions
// of 4 right, 1 wrong and 1 imprecise, the score is 7 of 12: round(583.33) = 583, so 58.3.
Cell score(const LabMark& m) {
    std::size_t right = m.kmWithin + m.vmaxWithin;
    std::size_t marked = m.analyses.size() + m.vmaxMarked;
    if (m.conclusions) {
        right += m.conclusions->right;
        marked += m.conclusions->right + m.conclusions->wrong + m.conclusions->imprecise;
    }
    if (marked == 0) {
        return {};
    }
    return std::round(kScoreDecimals * kScoreScale * static_cast<double>(right) /
                      static_cast<double>(marked)) /
           kScoreDecimals;
}

// An id of digits alone would open as a number ("0001000" as 1000): as the
// formula ="0001000" it opens as the text it is, in LibreOffice and Excel alike.
std::string keptAsText(const std::string& id) {
    const bool digits = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "=\"" + id + "\"" : id;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The name without its extension and a re-download's " (N)", in lower case.
std::string handInStem(std::string_view name) {
    // "Ana (2).VRK" becomes "ana (2).vrk", is cut at the last dot to "ana (2)", and then loses the
    // digits-only bracket and the spaces before it, leaving "ana". A dot in first place is kept,
    // so ".vrk" stays whole, and the bracket needs at least one digit, so "ana ()" is kept.
    std::string stem = lowerAscii(name);
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
    if (!stem.empty() && stem.back() == ')') {
        const std::size_t open = stem.rfind('(');
        const bool digits = open != std::string::npos && open + 2 < stem.size() &&
                            stem.find_first_not_of("0123456789", open + 1) == stem.size() - 1;
        if (digits) {
            stem.resize(open);
            while (!stem.empty() && stem.back() == ' ') {
                stem.pop_back();
            }
        }
    }
    return stem;
}

// In the order KeyTable fills each row: the five key fields, then the eight values of the decoded
// enzyme.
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
            // A reference that does not decode leaves the eight enzyme columns as empty cells.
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
    // Only the student, file and reference columns are required; a missing id or email column
    // reads as empty text through at. Every row has the header's number of fields, so a found
    // column index always lies inside the row.
    if (student < 0 || file < 0 || reference < 0) {
        error = TableError(ToolText::KeyColumns);
        return false;
    }
    const auto at = [](const std::vector<std::string>& row, int column) {
        return column < 0 ? std::string() : row[static_cast<std::size_t>(column)];
    };
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        KeyEntry k{
            {at(row, student), at(row, id), at(row, email)}, at(row, file), at(row, reference)};
        // One unreadable reference refuses the whole key, naming that row's first line and the
        // reference, and leaves entries empty rather than half read.
        if (!DecodeReference(FromUtf8(k.reference))) {
            error = TableError(ToolText::KeyBadReferenceFormat,
                               {static_cast<int>(table.lineNumbers[r]), FromUtf8(k.reference)});
            entries.clear();
            return false;
        }
        entries.push_back(std::move(k));
    }
    return true;
}

bool SameHandInName(std::string_view handedIn, std::string_view keyFile) {
    constexpr std::string_view kCourseSiteMark = "_assignsubmission_file_";
    const std::string wanted = handInStem(keyFile);
    if (handInStem(handedIn) == wanted) {
        return true;
    }
    const std::string lower = lowerAscii(handedIn);
    // The mark is sought in the lower-case copy, which has the same length as the name, so the
    // same index cuts the name as given. The part after the mark, without extension or " (N)",
    // must then match the key's file.
    const std::size_t mark = lower.find(kCourseSiteMark);
    return mark != std::string::npos &&
           handInStem(handedIn.substr(mark + kCourseSiteMark.size())) == wanted;
}

Attribution AttributeHandIn(const HandedIn& file, const std::vector<KeyEntry>& key) {
    const std::string name = FileBaseName(file.path);
    const KeyEntry* byName = nullptr;
    for (const KeyEntry& k : key) {
        if (SameHandInName(name, k.file)) {
            byName = &k;
            break;
        }
    }
    // An unreadable file has no reference, so the name alone says whose it is, with no warning.
    if (!file.state) {
        return {byName, {}};
    }
    const std::string reference = FieldUtf8(file.state->enzyme.referenceNo);
    std::vector<const KeyEntry*> sharing;
    for (const KeyEntry& k : key) {
        if (k.reference == reference) {
            sharing.push_back(&k);
        }
    }
    if (sharing.empty()) {
        return {nullptr, "la referencia " + reference + " no está en la clave"};
    }
    // When several students share the reference, the name picks among them; a name that points to
    // some other student does not help.
    if (sharing.size() > 1) {
        for (const KeyEntry* k : sharing) {
            if (k == byName) {
                return {k, {}};
            }
        }
        return {nullptr, "la referencia " + reference +
                             " es de varios alumnos y el nombre del archivo no dice de cuál"};
    }
    const KeyEntry* owner = sharing.front();
    // A single owner of the reference wins over the file name, which only raises a warning when it
    // names someone else.
    if (byName && byName != owner) {
        return {owner, "la referencia es de " + owner->student.name +
                           "; el nombre del archivo, de " + byName->student.name};
    }
    return {owner, {}};
}

ClassRoll CallTheRoll(const std::vector<HandedIn>& files, const std::vector<KeyEntry>* key) {
    ClassRoll roll;
    roll.of.resize(files.size());
    // Without a key every file gets an empty attribution and no student is missing.
    if (!key) {
        return roll;
    }
    // Each attributed entry points into *key, so its offset from data() is its row in the key. Two
    // files reaching one row both keep it, and only rows no file reached are listed as missing.
    std::vector<bool> seen(key->size(), false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        roll.of[i] = AttributeHandIn(files[i], *key);
        if (roll.of[i].entry) {
            seen[static_cast<std::size_t>(roll.of[i].entry - key->data())] = true;
        }
    }
    for (std::size_t k = 0; k < key->size(); ++k) {
        if (!seen[k]) {
            roll.missing.push_back(&(*key)[k]);
        }
    }
    return roll;
}

Table Gradebook(const std::vector<HandedIn>& files, const std::vector<KeyEntry>* key) {
    Table t;
    t.header = {"file",
                "student",
                "id",
                "email",
                "status",
                "score",
                "warning",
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
    // The conclusion columns come from the cells of no mark, which carry every key, so each row's
    // cells from ConclusionsCells line up with them.
    for (const NamedCell& c : ConclusionsCells(std::nullopt)) {
        t.header.push_back(c.key);
    }
    const ClassRoll roll = CallTheRoll(files, key);
    const auto studentCells = [](const KeyEntry* k) -> std::vector<Cell> {
        if (!k) {
            return {Cell(), Cell(), Cell()};
        }
        return {k->student.name, keptAsText(k->student.id), k->student.email};
    };

    for (std::size_t i = 0; i < files.size(); ++i) {
        const HandedIn& f = files[i];
        std::vector<Cell> row = {f.path};
        const Attribution& who = roll.of[i];
        const std::vector<Cell> student = studentCells(who.entry);
        row.insert(row.end(), student.begin(), student.end());
        // An unreadable file puts its error in the status, leaves the score empty, keeps only the
        // warning, and is padded with empty cells to the header's width.
        if (!f.state) {
            row.insert(row.end(), {f.error, Cell(), who.warning});
            row.resize(t.header.size());
            t.rows.push_back(std::move(row));
            continue;
        }
        const LabState& s = *f.state;
        const EnzymeProfile& e = s.enzyme;
        const LabMark m = MarkLab(s);
        const char* damaged = ConclusionsErrorName(f.conclusionsError);
        // A newer version is checked before the name of a damage, and then a lack of analyses; the
        // status is ok only when none of these holds.
        const std::string status = f.conclusionsError == ConclusionsError::NewerVersion
                                       ? "conclusiones de una versión más reciente"
                                   : damaged ? std::string("conclusiones dañadas (") + damaged + ")"
                                   : m.analyses.empty() ? "sin análisis"
                                                        : "ok";
        // These 27 values follow the header from status to vmaxShare one for one; a column added
        // to either must be added to the other at the same place.
        row.insert(row.end(), {status,
                               score(m),
                               who.warning,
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
    // Each key student without a file gets a row with the key's file name, the student cells, the
    // status "no entregado" and the reference, the rest empty.
    for (const KeyEntry* missing : roll.missing) {
        const KeyEntry& k = *missing;
        std::vector<Cell> row = {k.file,
                                 k.student.name,
                                 keptAsText(k.student.id),
                                 k.student.email,
                                 std::string("no entregado"),
                                 Cell(),
                                 Cell(),
                                 k.reference};
        row.resize(t.header.size());
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::string FileBaseName(const std::string& path) {
    // The system's own rule, so that on Windows "clase\\Ana.vrk" is Ana.vrk
    // and meets the key's row for it.
    return path.substr(FolderOf(path).size());
}

} // namespace vornak
