// vornak-tool inspect FILE [-o OUT]: a saved laboratory as JSON.
#include <string>

#include "command.h"
#include "conclusionsjson.h"
#include "jsonout.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"
#include "resultfile.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

// Implements the inspect command, which loads a saved laboratory and prints it as a single JSON
// object. runInspect parses the arguments, checks that OUT may be overwritten, reads FILE into a
// LabState and hands the JSON text to PutResult. labJson builds that object: it converts the two
// record lists with the helpers here and uses shared helpers for the enzyme profile, the
// conclusions and their status. A namespace-scope RegisterCommand object is built from the
// command's name, summary, this help text and runInspect. The help text is also the reference for
// every JSON field and exit status.
constexpr const char* kHelp =
    "usage: vornak-tool inspect FILE [-o OUT [--force]]\n"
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
    "  conclusionsStatus  ok, or why the conclusions' block after the analyses\n"
    "                  was not read: newer-version (written by a later Vornak),\n"
    "                  or damaged: wrong-length, too-long, unknown-version,\n"
    "                  bad-crc, bad-utf8, bad-content; the laboratory itself is\n"
    "                  printed all the same, and the program keeps such a block\n"
    "                  in the file when it saves\n"
    "  conclusionsDamaged  the same reason, null when read (a later version's\n"
    "                  block is unknown-version here, as before)\n"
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
    "Options:\n"
    "  -o OUT   the JSON written to OUT instead of standard output, as report\n"
    "           writes its page: OUT is the whole old file until the new one is\n"
    "           complete, never half written; its permission bits are kept; a\n"
    "           link is followed to its target; a read-only file, a folder or\n"
    "           anything but a regular file is refused\n"
    "  --force  with -o: write even over a Vornak laboratory (a name ending in\n"
    "           .vrk, or a file that loads as one); without it such a file is\n"
    "           refused, so that a student's work is never lost to a typo\n"
    "\n"
    "Exit status: 0; 1 when the file cannot be read or the program would refuse\n"
    "it, or the JSON could not be written (standard output or OUT); 2 for bad\n"
    "usage.\n";

// The program's own message, with the path as given, then the system's
// reason when there is one. For anything but a regular file the message
// itself says what the path is.
void printRefusal(const LoadResult& result, const char* path) {
    PrintError("inspect", ToUtf8(LoadErrorText(result, FromUtf8(path))));
}

// Each record becomes one object, in list order. Reals go through JsonFloat, while number and
// selection are stored unchanged.
Json experimentsJson(const ExperimentList& list) {
    // Starting from an explicit array means an empty list prints as [] rather than null.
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

// Follows the same pattern as experimentsJson. The half-widths are kept as separate fields next to
// km and vmax, not combined into one value.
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

// The conclusions' error comes from the LoadResult, not from the state, so it is passed in
// separately. PutConclusionsStatus adds the status fields after the conclusions object.
Json labJson(const LabState& s, ConclusionsError conclusionsError) {
    Json j;
    j["enzyme"] = ProfileJson(s.enzyme);
    const ProgressRecord& g = s.progress;
    // The progress fields are nested under one key. dayPhase stays a raw number, and the help text
    // explains its values.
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
    PutConclusionsStatus(j, conclusionsError);
    return j;
}

int runInspect(int argc, char** argv) {
    std::string path, output;
    bool force = false;
    // Options and the file name may appear in any order. For example, "-o out.json lab.vrk" and
    // "lab.vrk -o out.json" give the same result.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o") {
            // When -o is the last argument, no name follows it. This is bad usage, reported before
            // any file is touched.
            if (i + 1 == argc) {
                PrintError("inspect", Message(ToolText::NeedsFileNameFormat, {arg, "inspect"}));
                return exitBadUsage;
            }
            output = argv[++i];
        } else if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            PrintError("inspect", Message(ToolText::UnknownOptionFormat, {arg, "inspect"}));
            return exitBadUsage;
        } else if (path.empty()) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        PrintError("inspect", Message(ToolText::ExpectsOneFileFormat, {"inspect"}));
        return exitBadUsage;
    }
    // --force only relaxes the overwrite check on OUT, so it is rejected without -o.
    if (force && output.empty()) {
        PrintError("inspect", Message(ToolText::ForceGoesWithOutput));
        return exitBadUsage;
    }
    // This check runs before FILE is read, so a refused OUT fails with exit 1 without loading
    // anything. ResultKind::Result selects the same rules that report uses for its page.
    if (!output.empty() && !MayWriteOver("inspect", output, force, ResultKind::Result)) {
        return exitBadFile;
    }
    LabState state;
    // A problem in the conclusions' block does not set result.error. It is carried in
    // result.conclusions, and the laboratory is still printed.
    const LoadResult result = ReadDataFile(path, state);
    if (result.error != LoadError::None) {
        // On any load error nothing is written, not even to OUT, and the exit status is 1.
        printRefusal(result, path.c_str());
        return exitBadFile;
    }
    // Without -o, output stays empty and is passed as is. A failed write gives exit 1, just like
    // an unreadable file.
    if (!PutResult("inspect", output, JsonText(labJson(state, result.conclusions)))) {
        return exitBadFile;
    }
    return exitOk;
}

// The name, summary and help text given here are what the tool's command list and help show for
// inspect.
const RegisterCommand registered{
    {"inspect", "print a saved laboratory (.vrk file) as JSON", kHelp, runInspect}};

} // namespace
} // namespace vornak::tool
