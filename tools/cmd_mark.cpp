// vornak-tool mark FILE... [--csv]: saved laboratories held against their
// hidden enzymes.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "csvout.h"
#include "jsonout.h"
#include "labfiles.h"
#include "marking.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool mark FILE... [--csv]\n"
    "\n"
    "Marks each saved laboratory (.vrk) against the enzyme hidden in it. Prints one\n"
    "JSON array, one object per FILE in the order given:\n"
    "  file, reference, enzyme   the path, the reference number and the profile (as\n"
    "                            decode prints it)\n"
    "  truth       inhibition (competitive, non-competitive or mixed),\n"
    "              pHOptimumVmax and pHOptimumVmaxOverKm: the pH from 4 to 10, to\n"
    "              0.01, where the apparent Vmax (Vmax/Km) without inhibitor is\n"
    "              highest; null when it is the same at every pH\n"
    "  work        days, assays, failedAssays (V0 <= 0), enzymeUsed (uL, all\n"
    "              assays), kineticDone, phProfileDone, precisionDone\n"
    "  analyses    oldest first: number, pH, inhibitor, points, volume (the one\n"
    "              volume of every assay with V0 > 0 at exactly this pH and\n"
    "              inhibitor, null when they differ or there are none), km,\n"
    "              kmHalfWidth, trueKm, kmWithinLimits (|km - trueKm| <=\n"
    "              kmHalfWidth), kmError ((km - trueKm) / trueKm), and the same for\n"
    "              vmax: vmax, vmaxHalfWidth, trueVmax, vmaxWithinLimits, vmaxError\n"
    "              (the last three null when volume is null)\n"
    "The true values are the apparent Km and Vmax of the file's enzyme at the\n"
    "analysis's pH, inhibitor and volume, from the program's own rate law. Reals\n"
    "are printed with 9 significant digits (%.9g).\n"
    "\n"
    "A file that cannot be read gives {\"file\": PATH, \"error\": MESSAGE} in its\n"
    "place, with the program's message; the other files are still marked.\n"
    "\n"
    "Options:\n"
    "  --csv   instead of JSON, one header line and one row per analysis: file,\n"
    "          reference, then the analysis fields above in that order (RFC 4180,\n"
    "          lines ended by CR LF, null as an empty field). The message of a file\n"
    "          that cannot be read goes to standard error.\n"
    "\n"
    "Example: vornak-tool mark clase/*.vrk --csv > notas.csv\n"
    "Exit status: 0; 1 when a file could not be read; 2 for bad usage.\n";

Json optionalFloat(const std::optional<float>& value) {
    return value ? JsonFloat(*value) : Json(nullptr);
}

Json analysisJson(const AnalysisMark& m) {
    const AnalysisRecord& r = m.record;
    Json j;
    j["number"] = r.number;
    j["pH"] = JsonFloat(r.pH);
    j["inhibitor"] = JsonFloat(r.inhibitor);
    j["points"] = r.points;
    j["volume"] = optionalFloat(m.volume);
    j["km"] = JsonFloat(r.km);
    j["kmHalfWidth"] = JsonFloat(r.kmHalfWidth);
    j["trueKm"] = JsonFloat(m.trueKm);
    j["kmWithinLimits"] = m.kmWithinLimits;
    j["kmError"] = JsonReal(m.kmError);
    j["vmax"] = JsonFloat(r.vmax);
    j["vmaxHalfWidth"] = JsonFloat(r.vmaxHalfWidth);
    j["trueVmax"] = optionalFloat(m.trueVmax);
    j["vmaxWithinLimits"] = m.vmaxWithinLimits ? Json(*m.vmaxWithinLimits) : Json(nullptr);
    j["vmaxError"] = m.vmaxError ? JsonReal(*m.vmaxError) : Json(nullptr);
    return j;
}

Json optionalPH(const std::optional<double>& pH) {
    return pH ? Json(*pH) : Json(nullptr);
}

Json fileJson(const LabFile& file) {
    Json j;
    j["file"] = file.path;
    if (!file.error.empty()) {
        j["error"] = file.error;
        return j;
    }
    const LabMark mark = MarkLab(file.state);
    j["reference"] = FieldText(file.state.enzyme.referenceNo);
    j["enzyme"] = ProfileJson(file.state.enzyme);
    j["truth"] = Json{{"inhibition", mark.inhibition ? Json(mark.inhibition) : Json(nullptr)},
                      {"pHOptimumVmax", optionalPH(mark.pHOptimumVmax)},
                      {"pHOptimumVmaxOverKm", optionalPH(mark.pHOptimumVmaxOverKm)}};
    j["work"] = Json{{"days", mark.days},
                     {"assays", mark.assays},
                     {"failedAssays", mark.failedAssays},
                     {"enzymeUsed", JsonReal(mark.enzymeUsed)},
                     {"kineticDone", mark.kineticDone},
                     {"phProfileDone", mark.phProfileDone},
                     {"precisionDone", mark.precisionDone}};
    Json analyses = Json::array();
    for (const AnalysisMark& m : mark.analyses) {
        analyses.push_back(analysisJson(m));
    }
    j["analyses"] = std::move(analyses);
    return j;
}

// A JSON scalar as a spreadsheet cell: null empty, reals as PrintJson writes them.
std::string cellText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_number_float()) {
        return RealText(value.get<double>());
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

// The CSV columns are the keys of the JSON analysis object, so the two
// forms cannot drift apart.
void printCsv(const std::vector<LabFile>& files) {
    std::string out;
    std::vector<std::string> header = {"file", "reference"};
    const Json columns = analysisJson(AnalysisMark{});
    for (const auto& [key, value] : columns.items()) {
        header.push_back(key);
    }
    AppendCsvRow(out, header);
    for (const LabFile& file : files) {
        if (!file.error.empty()) {
            std::cerr << file.error << '\n';
            continue;
        }
        const std::string reference = FieldText(file.state.enzyme.referenceNo);
        for (const AnalysisMark& m : MarkLab(file.state).analyses) {
            std::vector<std::string> row = {file.path, reference};
            const Json fields = analysisJson(m);
            for (const auto& [key, value] : fields.items()) {
                row.push_back(cellText(value));
            }
            AppendCsvRow(out, row);
        }
    }
    std::cout << out;
    std::cout.flush();
}

int runMark(int argc, char** argv) {
    bool csv = false;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--csv") {
            csv = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            PrintError("mark", "unknown option \"" + arg + "\" (see vornak-tool mark --help)");
            return exitBadUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        PrintError("mark", "expects one or more files (see vornak-tool mark --help)");
        return exitBadUsage;
    }

    const std::vector<LabFile> files = ReadLabFiles(paths);
    bool allRead = true;
    for (const LabFile& file : files) {
        allRead = allRead && file.error.empty();
    }
    if (csv) {
        printCsv(files);
    } else {
        Json document = Json::array();
        for (const LabFile& file : files) {
            document.push_back(fileJson(file));
        }
        PrintJson(document);
    }
    return allRead ? exitOk : exitBadFile;
}

const RegisterCommand registered{
    {"mark", "mark saved laboratories against their hidden enzymes (JSON or CSV)", kHelp, runMark}};

} // namespace
} // namespace vornak::tool
