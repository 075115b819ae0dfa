// vornak-tool inspect FILE: a saved laboratory as JSON.
#include <cerrno>
#include <cstring>
#include <string>

#include "command.h"
#include "conclusionsjson.h"
#include "jsonout.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"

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
    "  conclusions     the student's written conclusions, null when there are\n"
    "                  none: student, vmaxPH (shape: optimum, plateau-above,\n"
    "                  plateau-below or flat; pH), vmaxOverKmPH, pKa1 and pKa2\n"
    "                  (pKa; actsOn: km or vmax), kinetic (pH; km and vmax, each\n"
    "                  value and plusMinus; analysis), inhibition (competitive,\n"
    "                  uncompetitive, non-competitive or mixed), ki, kiPrime,\n"
    "                  precision (measure: sd or cv; value; atV0), text; an\n"
    "                  answer not given is null\n"
    "  conclusionsDamaged  why the conclusions' block after the analyses was\n"
    "                  dropped (wrong-length, too-long, unknown-version, bad-crc,\n"
    "                  bad-utf8, bad-content), else null; the laboratory itself\n"
    "                  is printed all the same\n"
    "Reals are printed in the fewest digits that read back as the stored 32-bit\n"
    "value (computed ones with 9 significant digits); a value that is not a\n"
    "finite number prints as null. Values are shown as stored, even when the\n"
    "program would never have written them.\n"
    "\n"
    "A file the program would refuse is not printed: standard error gets\n"
    "\"vornak-tool inspect: \", the program's own message and, when the system\n"
    "gave one, the reason. Anything but a regular file (a folder, a device, a\n"
    "FIFO) is refused without being read; of a file, the bytes that its counts\n"
    "describe and a conclusions' block after them are read.\n"
    "\n"
    "Exit status: 0; 1 when the file cannot be read or the program would refuse\n"
    "it; 2 for bad usage.\n";

// The program's own message, with the path as given, then the system's
// reason when there is one. For anything but a regular file the message
// itself says what the path is.
void printRefusal(const LoadResult& result, const char* path) {
    std::string text = ToUtf8(FormatText(LoadErrorFormat(result), {FromUtf8(path)}));
    if (result.error != LoadError::NotRegularFile && result.systemError != 0) {
        text += ": " + std::string(std::strerror(result.systemError));
    }
    PrintError("inspect", text);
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

Json labJson(const LabState& s, ConclusionsError conclusionsError) {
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
    j["conclusions"] = ConclusionsJson(s.conclusions);
    const char* damaged = ConclusionsErrorName(conclusionsError);
    j["conclusionsDamaged"] = damaged ? Json(damaged) : Json(nullptr);
    return j;
}

int runInspect(int argc, char** argv) {
    if (argc != 2) {
        PrintError("inspect", "expects exactly one file name (see vornak-tool inspect --help)");
        return exitBadUsage;
    }
    const char* path = argv[1];
    LabState state;
    const LoadResult result = ReadDataFile(path, state);
    if (result.error != LoadError::None) {
        printRefusal(result, path);
        return exitBadFile;
    }
    PrintJson(labJson(state, result.conclusions));
    return exitOk;
}

const RegisterCommand registered{
    {"inspect", "print a saved laboratory (.vrk file) as JSON", kHelp, runInspect}};

} // namespace
} // namespace vornak::tool
