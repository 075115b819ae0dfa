// vornak-tool mark FILE... [--csv] [-o OUT]: saved laboratories held against their
// hidden enzymes.
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "command.h"
#include "conclusionsjson.h"
#include "desk/cells.h"
#include "desk/csvtable.h"
#include "desk/gradebook.h"
#include "desk/marking.h"
#include "jsonout.h"
#include "lab/formattext.h"
#include "labfiles.h"
#include "resultfile.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool mark FILE... [--csv | --gradebook] [--key CLAVE.csv]\n"
    "                                 [--decimal-comma] [-o OUT [--force]]\n"
    "\n"
    "Marks each saved laboratory (.vrk) against the enzyme hidden in it. Prints one\n"
    "JSON array, one object per FILE in the order given:\n"
    "  file, reference, enzyme   the path, the reference number and the profile (as\n"
    "                            decode prints it)\n"
    "  truth       inhibition (competitive, non-competitive or mixed);\n"
    "              vmaxPHShape: how the apparent Vmax without inhibitor depends on\n"
    "              pH: optimum (both ionisations act on Vmax), plateau-above\n"
    "              (only pKa1 does: Vmax rises to a plateau), plateau-below (only\n"
    "              pKa2 does: Vmax falls from a plateau) or flat (neither);\n"
    "              pHOptimumVmax: the pH from 4 to 10, to 0.01, where Vmax is\n"
    "              highest, for an optimum only, else null; vmaxHalfPlateauPH:\n"
    "              the pH of half the plateau (that pKa), else null;\n"
    "              pHOptimumVmaxOverKm: as pHOptimumVmax for Vmax/Km, null when\n"
    "              it is the same at every pH; pKa1, pKa1ActsOn, pKa2, pKa2ActsOn:\n"
    "              the two ionisations and the constant (Km or Vmax) each acts on\n"
    "  work        days, assays, failedAssays (V0 <= 0), enzymeUsed (uL, all\n"
    "              assays), kineticDone, phProfileDone, precisionDone\n"
    "  analyses    oldest first: number, pH, inhibitor, points, volume (of the\n"
    "              series used: the one volume of the measured assays (a rate, or\n"
    "              N/D) at exactly this pH and inhibitor; when there are several,\n"
    "              the one volume with exactly `points` such assays; else the one\n"
    "              volume whose true Vmax lies inside the analysis's limits;\n"
    "              else null), km,\n"
    "              kmHalfWidth, trueKm, kmWithinLimits (|km - trueKm| <=\n"
    "              kmHalfWidth), kmError ((km - trueKm) / trueKm), and the same for\n"
    "              vmax: vmax, vmaxHalfWidth, trueVmax, vmaxWithinLimits, vmaxError\n"
    "              (the last three null when volume is null: Vmax not marked,\n"
    "              which is no miss)\n"
    "  conclusions  the student's written conclusions (null when the file has\n"
    "              none): student, text, and each answer (null when not given)\n"
    "              beside its truth and a verdict, \"right\", \"wrong\",\n"
    "              \"imprecise\" (not counted right) or null when it cannot be\n"
    "              made (no truth: never a miss):\n"
    "              vmaxPH     the shape named right; an optimum also within\n"
    "                         0.3 pH of the true one (tolerance), or where the\n"
    "                         true Vmax is still 97 % of its top (heightShare);\n"
    "                         a plateau's pH is shown beside the pKa, not marked\n"
    "              vmaxOverKmPH  within 0.3 pH of the true optimum of Vmax/Km\n"
    "              pKa1, pKa2 within 0.3 of the true pKa and acting on the\n"
    "                         constant it does (Km or Vmax)\n"
    "              kinetic    Km and Vmax at the named pH: the true apparent\n"
    "                         values (at the inhibitor and enzyme volume of the\n"
    "                         analysis named, else without inhibitor at the one\n"
    "                         volume assayed at that pH; no volume: Vmax not\n"
    "                         marked) inside the student's own +/- limits, and\n"
    "                         the +/- at most half the value (wider: imprecise);\n"
    "                         given without +/-, within 10 % of the truth\n"
    "              inhibition the kind named right\n"
    "              ki, kiPrime within 25 % of the true Ki (1.5 km); Ki' only\n"
    "                         where the inhibitor acts on Vmax. Ki is also right\n"
    "                         within 25 % of the slope-route value (from Vmax/Km\n"
    "                         with and without inhibitor) at an inhibitor\n"
    "                         concentration of the student's analyses\n"
    "                         (bySlopeAtInhibitor names it)\n"
    "              precision  SD (umol/min) or CV (%) inside the range that n\n"
    "                         repeats of the true 3 % noise give 95 times in 100\n"
    "                         (low, high: 3 % x sqrt(chi2(0.025 or 0.975, n-1)\n"
    "                         / (n-1)); n = repeats: the largest set of assays\n"
    "                         in the same conditions, or the set nearest the\n"
    "                         named V0; 5 when there is none)\n"
    "              right, wrong, notMade, imprecise: the verdicts counted\n"
    "  conclusionsStatus  ok, or why the file's conclusions were not read:\n"
    "              newer-version (written by a later Vornak), or damaged\n"
    "              (wrong-length, too-long, unknown-version, bad-crc, bad-utf8,\n"
    "              bad-content); the laboratory is marked all the same\n"
    "  conclusionsDamaged  the same reason, null when read (a later version's\n"
    "              block is unknown-version here, as before)\n"
    "The true values are the apparent Km and Vmax of the file's enzyme at the\n"
    "analysis's pH, inhibitor and volume, from the program's own rate law. A\n"
    "stored 32-bit real is printed in the fewest digits that read back as it (4.3,\n"
    "not 4.30000019), any other real with 9 significant digits (%.9g).\n"
    "\n"
    "A file that cannot be read gives {\"file\": PATH, \"error\": MESSAGE} in its\n"
    "place, with the program's message; the other files are still marked.\n"
    "\n"
    "Options:\n"
    "  --csv   instead of JSON, one header line and one row per analysis: file,\n"
    "          reference, then the analysis fields above in that order (RFC 4180,\n"
    "          lines ended by CR LF, null as an empty field); a stored 32-bit\n"
    "          value in the fewest digits that read back as it (7.3, not\n"
    "          7.30000019), then the file's conclusions: \"conclusions\" (true or\n"
    "          false) and for each answer its columns (c.pKa1, c.pKa1.actsOn,\n"
    "          c.pKa1.truth, c.pKa1.truthActsOn, c.pKa1.verdict, ...; empty when\n"
    "          not given), c.right, c.wrong, c.notMade, c.imprecise. The message\n"
    "          of a file\n"
    "          that cannot be read goes to standard error.\n"
    "\n"
    "  --gradebook  instead, one row per FILE (every file, also one with no\n"
    "          analyses or that cannot be read): file, student, id, email, status\n"
    "          (ok, sin an\xc3\xa1lisis, no entregado, conclusiones da\xc3\xb1"
    "adas (WHY),\n"
    "          or the program's message), score (the share of the marked items\n"
    "          right, 0-100: each Km, each Vmax that could be marked, each\n"
    "          conclusion judged), warning (below), reference, the truth and the\n"
    "          work above, and the kinetic analyses:\n"
    "          analyses, kmWithin, kmShare, vmaxMarked, vmaxWithin, vmaxShare\n"
    "          (shares as fractions; vmaxMarked counts the analyses whose Vmax\n"
    "          could be marked), then the conclusions' columns as in --csv\n"
    "  --key CLAVE.csv  with --csv or --gradebook: the class's key written by\n"
    "          vornak-tool class; the gradebook takes student, id and email from\n"
    "          it and adds a row for each student whose file is not given (no\n"
    "          entregado). A laboratory is matched by its hidden enzyme's\n"
    "          reference, and by file name only among students who share one (a\n"
    "          browser's \" (1)\", the letters' case and a course site's\n"
    "          \"Name_123_assignsubmission_file_\" aside); warning says when the\n"
    "          file's name is another student's, or its reference is in no row.\n"
    "          A file that cannot be read is matched by name. An id of digits\n"
    "          alone is written as =\"0001000\", which a spreadsheet keeps as text\n"
    "  --decimal-comma  with --csv or --gradebook: \";\" between fields and \",\" as\n"
    "          the decimal point, as a spreadsheet in a Spanish locale reads them\n"
    "  -o OUT  the JSON or the table written to OUT instead of standard output,\n"
    "          as report writes its page: OUT is the whole old file until the\n"
    "          new one is complete, never half written; its permission bits are\n"
    "          kept; a link is followed to its target; a read-only file, a\n"
    "          folder or anything but a regular file is refused\n"
    "  --force  with -o: write even over a Vornak laboratory (a name ending in\n"
    "          .vrk, or a file that loads as one); without it such a file is\n"
    "          refused, so that a student's work is never lost to a typo\n"
    "\n"
    "Example: vornak-tool mark clase/*.vrk --csv -o notas.csv\n"
    "         vornak-tool mark clase/*.vrk --gradebook --key clase/clave.csv \\\n"
    "             --decimal-comma > libreta.csv\n"
    "Exit status: 0; 1 when a file could not be read, or the result could not\n"
    "be written (standard output or OUT); 2 for bad usage.\n";

// One analysis's fields in the order of the JSON object and of the CSV
// columns, typed, so that each form writes a 32-bit value its own way.
struct Field {
    // The name used both as the JSON object's key and as the CSV column header.
    const char* key;
    // A typed value: float, double, integer, text, flag or empty. The JSON and CSV writers each
    // format it their own way.
    Cell value;
};

// This order fixes the CSV columns after file and reference. analysisTable calls it on a default
// AnalysisMark only to read the keys. The four Vmax-side values and the volume go through
// OptionalCell because Vmax cannot be marked without a known series volume. The Km-side values are
// always present.
std::vector<Field> analysisFields(const AnalysisMark& m) {
    const AnalysisRecord& r = m.record;
    // number and points are spelled as int64_t, so each Cell is built from exactly that integer
    // type and not from whatever the record's own type converts to.
    return {{"number", int64_t{r.number}},
            {"pH", r.pH},
            {"inhibitor", r.inhibitor},
            {"points", int64_t{r.points}},
            {"volume", OptionalCell(m.volume)},
            {"km", r.km},
            {"kmHalfWidth", r.kmHalfWidth},
            {"trueKm", m.trueKm},
            {"kmWithinLimits", m.kmWithinLimits},
            {"kmError", m.kmError},
            {"vmax", r.vmax},
            {"vmaxHalfWidth", r.vmaxHalfWidth},
            {"trueVmax", OptionalCell(m.trueVmax)},
            {"vmaxWithinLimits", OptionalCell(m.vmaxWithinLimits)},
            {"vmaxError", OptionalCell(m.vmaxError)}};
}

// Maps one Cell to JSON. Empty becomes null. A float goes through JsonFloat and a double through
// JsonReal, matching the help's two ways of printing reals. Any other alternative is passed to
// Json as is.
Json fieldJson(const Cell& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                return JsonFloat(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return JsonReal(v);
            } else {
                return v;
            }
        },
        value);
}

// Keys come from analysisFields, so the JSON object and the CSV row hold the same fields.
Json analysisJson(const AnalysisMark& m) {
    Json j;
    for (const Field& f : analysisFields(m)) {
        j[f.key] = fieldJson(f.value);
    }
    return j;
}

// A computed pH is a double and is printed through Json(double), not JsonFloat, because it is not
// a stored 32-bit value.
Json optionalPH(const std::optional<double>& pH) {
    return pH ? Json(*pH) : Json(nullptr);
}

// An unreadable file gets only "file" and "error" and is never marked. Otherwise MarkLab runs once
// for the file, and every section below reads that one mark.
Json fileJson(const LabFile& file) {
    Json j;
    j["file"] = file.path;
    if (!file.error.empty()) {
        j["error"] = file.error;
        return j;
    }
    const LabMark mark = MarkLab(file.state);
    j["reference"] = FieldUtf8(file.state.enzyme.referenceNo);
    j["enzyme"] = ProfileJson(file.state.enzyme);
    const EnzymeProfile& e = file.state.enzyme;
    // Each absent derived value is written as null rather than left out, so every object carries
    // the same truth keys.
    j["truth"] = Json{{"inhibition", mark.inhibition ? Json(mark.inhibition) : Json(nullptr)},
                      {"vmaxPHShape", VmaxPHShapeName(mark.vmaxShape)},
                      {"pHOptimumVmax", optionalPH(mark.pHOptimumVmax)},
                      {"vmaxHalfPlateauPH",
                       mark.vmaxHalfPlateauPH ? JsonFloat(*mark.vmaxHalfPlateauPH) : Json(nullptr)},
                      {"pHOptimumVmaxOverKm", optionalPH(mark.pHOptimumVmaxOverKm)},
                      {"pKa1", JsonFloat(e.pKa1)},
                      {"pKa1ActsOn", e.pKa1OnVmax ? "Vmax" : "Km"},
                      {"pKa2", JsonFloat(e.pKa2)},
                      {"pKa2ActsOn", e.pKa2OnVmax ? "Vmax" : "Km"}};
    j["work"] = Json{{"days", mark.days},
                     {"assays", mark.assays},
                     {"failedAssays", mark.failedAssays},
                     {"enzymeUsed", JsonReal(mark.enzymeUsed)},
                     {"kineticDone", mark.kineticDone},
                     {"phProfileDone", mark.phProfileDone},
                     {"precisionDone", mark.precisionDone}};
    // Analyses are pushed in the order MarkLab lists them, which the help gives as oldest first.
    Json analyses = Json::array();
    for (const AnalysisMark& m : mark.analyses) {
        analyses.push_back(analysisJson(m));
    }
    j["analyses"] = std::move(analyses);
    // "conclusions" is null when the mark has none. The status fields are added by
    // PutConclusionsStatus in every case, so a damaged block is still explained.
    j["conclusions"] = mark.conclusions ? ConclusionsMarkJson(*mark.conclusions) : Json(nullptr);
    PutConclusionsStatus(j, file.conclusionsError);
    return j;
}

// The CSV columns are the fields of the JSON analysis object, so the two
// forms cannot drift apart.
Table analysisTable(const std::vector<LabFile>& files) {
    // The header is built once, before any file is read, so the table has columns even when no
    // file yields a row.
    Table table;
    table.header = {"file", "reference"};
    for (const Field& f : analysisFields(AnalysisMark{})) {
        table.header.push_back(f.key);
    }
    // Each row appends the conclusion cells after the analysis fields. The header therefore
    // depends on ConclusionsCells giving the same keys in the same order with and without
    // conclusions.
    for (const NamedCell& c : ConclusionsCells(std::nullopt)) {
        table.header.push_back(c.key);
    }
    for (const LabFile& file : files) {
        // An unreadable file adds no row, and its message goes to standard error. A readable file
        // with no analyses also adds no row, because the inner loop never runs.
        if (!file.error.empty()) {
            std::cerr << file.error << '\n';
            continue;
        }
        const std::string reference = FieldUtf8(file.state.enzyme.referenceNo);
        // The conclusion cells are computed once per file and repeated on every analysis row of
        // that file. A file with three analyses carries the same conclusions three times.
        const LabMark mark = MarkLab(file.state);
        const std::vector<NamedCell> conclusions = ConclusionsCells(mark.conclusions);
        for (const AnalysisMark& m : mark.analyses) {
            std::vector<Cell> row = {file.path, reference};
            for (const Field& f : analysisFields(m)) {
                row.push_back(f.value);
            }
            for (const NamedCell& c : conclusions) {
                row.push_back(c.value);
            }
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

// A null key means --key was not given. HandedInFiles adapts the files read, and Gradebook builds
// one row per file from them.
Table gradebookTable(const std::vector<LabFile>& files, const std::vector<KeyEntry>* key) {
    return Gradebook(HandedInFiles(files), key);
}

// Options may come before, between or after the paths. After "--", every argument is a path, even
// one starting with "-". A lone "-" is always taken as a path, because the option test needs at
// least two characters.
int runMark(int argc, char** argv) {
    bool csv = false;
    bool gradebook = false;
    bool decimalComma = false;
    bool force = false;
    std::string keyPath, output;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--csv") {
            csv = true;
        } else if (!optionsEnded && arg == "--gradebook") {
            gradebook = true;
        } else if (!optionsEnded && arg == "--decimal-comma") {
            decimalComma = true;
        } else if (!optionsEnded && arg == "--key") {
            // --key and -o as the last argument are refused, since their value is missing. When
            // either is repeated, the later value replaces the earlier one.
            if (i + 1 == argc) {
                PrintError("mark", Message(ToolText::NeedsKeyFormat, {"mark"}));
                return exitBadUsage;
            }
            keyPath = argv[++i];
        } else if (!optionsEnded && arg == "-o") {
            if (i + 1 == argc) {
                PrintError("mark", Message(ToolText::NeedsFileNameFormat, {arg, "mark"}));
                return exitBadUsage;
            }
            output = argv[++i];
        } else if (!optionsEnded && arg == "--force") {
            force = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            PrintError("mark", Message(ToolText::UnknownOptionFormat, {arg, "mark"}));
            return exitBadUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        PrintError("mark", Message(ToolText::ExpectsFilesFormat, {"mark"}));
        return exitBadUsage;
    }
    // All cross-option checks run after the whole command line is read, so the order of the
    // options never matters.
    if (csv && gradebook) {
        PrintError("mark", Message(ToolText::CsvOrGradebook));
        return exitBadUsage;
    }
    // --decimal-comma and --key only shape a table, so without --csv or --gradebook they are
    // refused rather than silently ignored.
    if ((decimalComma || !keyPath.empty()) && !csv && !gradebook) {
        PrintError("mark", Message(ToolText::KeyGoesWithTable));
        return exitBadUsage;
    }
    if (force && output.empty()) {
        PrintError("mark", Message(ToolText::ForceGoesWithOutput));
        return exitBadUsage;
    }
    // Whether OUT may be written over is checked before any laboratory is read, so a refused OUT
    // costs no marking and exits with 1.
    if (!output.empty() && !MayWriteOver("mark", output, force, ResultKind::Result)) {
        return exitBadFile;
    }
    std::vector<KeyEntry> key;
    if (!keyPath.empty()) {
        std::string text, error;
        // The key is read as text and then parsed. A failure in either step names the key's path
        // and exits 1 before any laboratory is read.
        if (!ReadTextFile(keyPath, text, error) || !ReadKey(text, key, error)) {
            PrintError("mark", FileReason(keyPath, FromUtf8(error)));
            return exitBadFile;
        }
    }

    // The loops below rely on ReadLabFiles returning one entry per path, with a read failure
    // carried in that entry's error rather than dropped.
    const std::vector<LabFile> files = ReadLabFiles(paths);
    bool allRead = true;
    for (const LabFile& file : files) {
        // An unreadable file does not stop the run. Every file is still reported, and only the
        // final exit status reflects the failure.
        allRead = allRead && file.error.empty();
    }
    std::string text;
    if (csv || gradebook) {
        // &key is passed whenever a path was given, even if that key holds no entries. The null
        // pointer only ever means "no --key".
        const Table table = gradebook ? gradebookTable(files, keyPath.empty() ? nullptr : &key)
                                      : analysisTable(files);
        text = CsvText(table, decimalComma);
    } else {
        Json document = Json::array();
        for (const LabFile& file : files) {
            document.push_back(fileJson(file));
        }
        text = JsonText(document);
    }
    // output is empty when -o was not given. A failed write exits 1 even if every file was read.
    if (!PutResult("mark", output, text)) {
        return exitBadFile;
    }
    // Exit 1 when any file could not be read, although the JSON or table was written in full.
    return allRead ? exitOk : exitBadFile;
}

const RegisterCommand registered{
    {"mark", "mark saved laboratories against their hidden enzymes (JSON or CSV)", kHelp, runMark}};

} // namespace
} // namespace vornak::tool
