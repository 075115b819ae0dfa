// vornak-tool inspect FILE: a saved laboratory as JSON.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include "command.h"
#include "datafile.h"
#include "formattext.h"
#include "jsonout.h"
#include "strings.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool inspect FILE\n"
    "\n"
    "Prints the laboratory saved in FILE (a .vrk data file) as one JSON object:\n"
    "  enzyme          the profile, as printed by decode\n"
    "  progress        enzymeChosen, helpViewed, nextExperimentNo, precisionDone,\n"
    "                  kineticDone, phProfileDone, dayPhase (0 none, 1 morning,\n"
    "                  2 afternoon, 3 overtime, 4 evening, 5 night)\n"
    "  day, hour, minute, frozenAliquots, thawedVolume\n"
    "  experiments     oldest first: number, volume, pH, inhibitor, substrate,\n"
    "                  velocity (0 too slow, -1 accident, -10 N/D, -20 too fast),\n"
    "                  selection\n"
    "  analyses        oldest first: number, km, kmHalfWidth, vmax, vmaxHalfWidth,\n"
    "                  pH, inhibitor, points\n"
    "Reals are printed with 9 significant digits (%.9g); a value that is not a\n"
    "finite number prints as null. Values are shown as stored, even when the\n"
    "program would never have written them.\n"
    "\n"
    "Exit status: 0; 1 when the file cannot be read or the program would refuse it\n"
    "(its own message is printed on standard error); 2 for bad usage.\n";

// The program's own message, with the path as given, alone on stderr.
std::string programMessage(const char16_t* format, const char* path) {
    return ToUtf8(FormatText(format, {FromUtf8(path)}));
}

void printMessage(const std::string& text) {
    std::cerr << text << '\n';
}

Json experimentsJson(const ExperimentList& list) {
    Json out = Json::array();
    for (const ExperimentRecord& r : list) {
        Json j;
        j["number"] = r.number;
        j["volume"] = JsonFloat(r.volume);
        j["pH"] = JsonFloat(r.pH);
        j["inhibitor"] = JsonFloat(r.inhibitor);
        j["substrate"] = JsonFloat(r.substrate);
        j["velocity"] = JsonFloat(r.velocity);
        j["selection"] = r.selection;
        out.push_back(std::move(j));
    }
    return out;
}

Json analysesJson(const AnalysisList& list) {
    Json out = Json::array();
    for (const AnalysisRecord& r : list) {
        Json j;
        j["number"] = r.number;
        j["km"] = JsonFloat(r.km);
        j["kmHalfWidth"] = JsonFloat(r.kmHalfWidth);
        j["vmax"] = JsonFloat(r.vmax);
        j["vmaxHalfWidth"] = JsonFloat(r.vmaxHalfWidth);
        j["pH"] = JsonFloat(r.pH);
        j["inhibitor"] = JsonFloat(r.inhibitor);
        j["points"] = r.points;
        out.push_back(std::move(j));
    }
    return out;
}

Json labJson(const LabState& s) {
    Json j;
    j["enzyme"] = ProfileJson(s.enzyme);
    const ProgressRecord& g = s.progress;
    j["progress"] = Json{{"enzymeChosen", g.enzymeChosen},
                         {"helpViewed", g.helpViewed},
                         {"nextExperimentNo", g.nextExperimentNo},
                         {"precisionDone", g.precisionDone},
                         {"kineticDone", g.kineticDone},
                         {"phProfileDone", g.phProfileDone},
                         {"dayPhase", g.dayPhase}};
    j["day"] = s.day;
    j["hour"] = s.hour;
    j["minute"] = s.minute;
    j["frozenAliquots"] = s.frozenAliquots;
    j["thawedVolume"] = s.thawedVolume;
    j["experiments"] = experimentsJson(s.experiments);
    j["analyses"] = analysesJson(s.analyses);
    return j;
}

int runInspect(int argc, char** argv) {
    if (argc != 2) {
        PrintError("inspect", "expects exactly one file name (see vornak-tool inspect --help)");
        return exitBadUsage;
    }
    const char* path = argv[1];
    struct stat info {};
    std::ifstream in;
    if (::stat(path, &info) == 0 && !S_ISDIR(info.st_mode)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open()) {
        printMessage(programMessage(Str(708), path));
        return exitBadFile;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) {
        printMessage(programMessage(Str(709), path));
        return exitBadFile;
    }
    LabState state;
    switch (DecodeLabState(bytes.data(), bytes.size(), state)) {
    case DecodeError::None:
        PrintJson(labJson(state));
        return exitOk;
    case DecodeError::Experiments:
        printMessage(programMessage(Str(709), path));
        break;
    case DecodeError::Analyses:
        printMessage(programMessage(Str(710), path));
        break;
    case DecodeError::ExperimentsNoMemory:
        printMessage(programMessage(kNoMemoryToLoadExperiments, path));
        break;
    case DecodeError::AnalysesNoMemory:
        printMessage(programMessage(kNoMemoryToLoadAnalyses, path));
        break;
    }
    return exitBadFile;
}

const RegisterCommand registered{
    {"inspect", "print a saved laboratory (.vrk file) as JSON", kHelp, runInspect}};

} // namespace
} // namespace vornak::tool
