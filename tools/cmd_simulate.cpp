// vornak-tool simulate REF [--phase P]: assays of a known enzyme, as the
// program would measure them.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "jsonout.h"
#include "lab/assay.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/random.h"
#include "reference.h"
#include "textinput.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

// The usage text that main prints for `help simulate` and for `simulate --help`, before
// runSimulate would run, so runSimulate never parses those options.
constexpr const char* kHelp =
    "usage: vornak-tool simulate REF [--phase morning|afternoon|overtime|evening|night]\n"
    "\n"
    "Reads assays from standard input, one per line: volume pH S I (enzyme solution\n"
    "in uL, pH, substrate and inhibitor in mM), separated by blanks; blank lines,\n"
    "lines starting with # and a byte-order mark are skipped. Each value is read as\n"
    "the program reads a typed field: its leading decimal number, 0 when there is\n"
    "none. For each assay one line is printed:\n"
    "  the stored velocity in umol/min, as %0.4f\n"
    "  TooSlow, TooFast or Accident\n"
    "  refused: MESSAGE   the program's message for a volume below 5 uL, a pH\n"
    "                     outside 4..10, S outside 0..100 mM or I below 0; or\n"
    "                     \"the rate is not a finite number\" for values beyond\n"
    "                     the range of the program's 32-bit reals\n"
    "There is no stock of enzyme and no clock: any volume of 5 uL or more is taken.\n"
    "Noise is the program's: the n-th assay performed (refused lines do not count)\n"
    "gets the n-th deviate of the noise sequence, as in a fresh program run.\n"
    "Without --phase no accident ever happens; with it, accidents are drawn with\n"
    "the odds of that part of the day (1 in 90, 90, 68, 18, 9) from the system's\n"
    "random source, and the first assay never has one.\n"
    "\n"
    "Example: printf '10 7 1 0\\n' | vornak-tool simulate PH/37-204-102\n"
    "Exit status: 0; 1 when standard input cannot be read; 2 for bad usage, a\n"
    "malformed REF or a line without exactly four values (the lines before it are\n"
    "printed).\n";

// A linear search over the five exact, lower-case names: "Night" or an empty value gives nullopt,
// which runSimulate reports as bad usage.
std::optional<int32_t> phaseNamed(std::string_view name) {
    constexpr std::pair<std::string_view, int32_t> phases[] = {{"morning", Morning},
                                                               {"afternoon", Afternoon},
                                                               {"overtime", Overtime},
                                                               {"evening", Evening},
                                                               {"night", Night}};
    for (const auto& [text, phase] : phases) {
        if (name == text) {
            return phase;
        }
    }
    return std::nullopt;
}

// The float is widened to double without loss and rounded to four decimals, e.g. 1.5f gives
// "1.5000"; 64 chars hold even the widest float, about 3.4e38, with its 39 integer digits, a sign
// and ".0000".
std::string fixed4(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::fixed, 4);
    return std::string(text, written.ptr);
}

// Converts the UTF-8 word to the program's text type and reads it with the program's own
// FieldValue, so each column is read as a typed field would be.
float typedNumber(const std::string& word) {
    return FieldValue(FromUtf8(word));
}

// Statuses other than Measured map straight to their line; a measured outcome may still carry a
// code instead of a rate, so the codes are checked before the number is formatted.
std::string outcomeText(const AssayOutcome& outcome) {
    switch (outcome.status) {
    case AssayStatus::Refused:
        return "refused: " + ToUtf8(outcome.refusal);
    case AssayStatus::RateNotFinite:
        return "refused: the rate is not a finite number";
    case AssayStatus::Spoilt:
        return "Accident";
    case AssayStatus::Measured:
        break;
    }
    // The velocity field doubles as a carrier for the TooFast and TooSlow codes, compared here by
    // value.
    if (outcome.velocity == OutcomeCode::TooFast) {
        return "TooFast";
    }
    if (outcome.velocity == OutcomeCode::TooSlow) {
        return "TooSlow";
    }
    return fixed4(outcome.velocity);
}

// argv[0] is the command name, so parsing starts at 1; options may come before or after the one
// REF, and a later --phase replaces an earlier one.
int runSimulate(int argc, char** argv) {
    const char* reference = nullptr;
    std::optional<int32_t> phase;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view phaseName;
        // The value is taken from the next argument, whatever it is; with none left the command
        // stops with exit status 2.
        if (arg == "--phase") {
            if (i + 1 >= argc) {
                PrintError("simulate", Message(ToolText::NeedsValueFormat, {arg, "simulate"}));
                return exitBadUsage;
            }
            phaseName = argv[++i];
        } else if (arg.starts_with("--phase=")) {
            // Skips the eight characters of "--phase=": "--phase=night" gives "night", and
            // "--phase=" gives an empty name that phaseNamed refuses.
            phaseName = arg.substr(8);
        } else if (arg.starts_with("-") && arg.size() > 1) {
            PrintError("simulate", Message(ToolText::UnknownOptionFormat, {arg, "simulate"}));
            return exitBadUsage;
        } else if (!reference) {
            reference = argv[i];
            // Only the two --phase branches reach the phase lookup below.
            continue;
        } else {
            PrintError("simulate", Message(ToolText::ExpectsOneReferenceFormat, {"simulate"}));
            return exitBadUsage;
        }
        phase = phaseNamed(phaseName);
        if (!phase) {
            PrintError("simulate", Message(ToolText::PhaseValueFormat, {phaseName}));
            return exitBadUsage;
        }
    }
    if (!reference) {
        PrintError("simulate", Message(ToolText::ExpectsReferenceFormat, {"simulate"}));
        return exitBadUsage;
    }
    std::string problem;
    // On failure ReadReference leaves its reason in problem, which is printed as it is.
    const auto enzyme = ReadReference(reference, problem);
    if (!enzyme) {
        PrintError("simulate", problem);
        return exitBadUsage;
    }

    NoiseGenerator noise; // fresh: the same sequence as a newly started program
    SystemEntropy entropy;
    // No stock and no clock; without a phase, no accident.
    AssayBench bench;
    // Without --phase no accidents are drawn and the bench carries NoPhase.
    bench.accidents = phase ? Accidents::ByDayPhase : Accidents::Never;
    bench.dayPhase = phase.value_or(NoPhase);
    InputLines input(stdin);
    // next returns false both at the end and on a read error; the two are told apart only after
    // the loop.
    for (std::string line; input.next(line);) {
        if (IsBlankOrComment(line)) {
            continue;
        }
        const std::vector<std::string> values = Words(line);
        // A line with too many or too few values ends the run; the results already written are
        // flushed first so that they reach stdout before the error goes to stderr.
        if (values.size() != 4) {
            std::cout.flush();
            PrintError("simulate",
                       Message(ToolText::LineFormat, {static_cast<int>(input.lineNumber()),
                                                      Text(ToolText::ExpectedFourValues)}));
            return exitBadUsage;
        }
        const AssayInputs inputs{typedNumber(values[0]), typedNumber(values[1]),
                                 typedNumber(values[2]), typedNumber(values[3])};
        const AssayOutcome outcome = PerformAssay(*enzyme, bench, inputs, noise, entropy);
        // Only performed assays advance the experiment number, so a refused line leaves the next
        // assay with the same number it would have had.
        if (outcome.performed()) {
            ++bench.experimentNo;
        }
        // endl flushes each result as soon as it is known.
        std::cout << outcomeText(outcome) << std::endl;
    }
    // A read error after some lines still exits with 1, with every line read so far already
    // answered.
    if (!input.error().empty()) {
        PrintError("simulate", Message(ToolText::CannotReadInputFormat, {input.error()}));
        return exitBadFile;
    }
    return exitOk;
}

// Constructed during static initialisation; its constructor adds this command to the shared table
// that main searches by name.
const RegisterCommand registered{
    {"simulate", "measure assays of a known enzyme read from standard input", kHelp, runSimulate}};

} // namespace
} // namespace vornak::tool
