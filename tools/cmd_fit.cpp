// vornak-tool fit: the kinetic analysis's Michaelis–Menten fit over points
// read from standard input.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "command.h"
#include "jsonout.h"
#include "textinput.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool fit < POINTS\n"
    "\n"
    "Fits V = Vmax*S/(Km + S) to the points read from standard input, one per\n"
    "line: S V (substrate in mM, initial velocity in umol/min), separated by\n"
    "blanks, with \".\" as the decimal point and an optional sign; blank lines,\n"
    "lines starting with # and a byte-order mark are skipped. The fit is the\n"
    "program's: weighted least squares with a 3 % standard deviation on each rate,\n"
    "single precision, 95 % confidence half-widths (1.96 standard errors, the\n"
    "standard deviation of each rate being known).\n"
    "\n"
    "Output: {\"outcome\", \"km\", \"kmHalfWidth\", \"vmax\", \"vmaxHalfWidth\",\n"
    "\"iterations\"}; outcome is Ok, KmNotDetermined (the data bound Km on one\n"
    "side only: its lower limit would be 0 or less), NotMichaelisMenten, or one\n"
    "of the algorithm's own faults NoMemory, SetupFailed, StepFailed and\n"
    "CovarianceFailed; the four numbers are null unless it is Ok. For\n"
    "KmNotDetermined and NotMichaelisMenten \"advice\" says what the data call\n"
    "for: \"higher-substrate\" (every S far below Km), \"lower-substrate\" (the\n"
    "enzyme saturated), \"wider-substrate-range\" (S spread over less than\n"
    "threefold, too narrow to show either) or null (a shape no change of S\n"
    "mends). A failed fit still exits 0.\n"
    "\n"
    "Example: printf '0.5 1\\n1 1.33\\n2 1.6\\n4 1.78\\n8 1.88\\n' | vornak-tool fit\n"
    "Exit status: 0; 1 when standard input cannot be read; 2 for arguments, a line\n"
    "that is not two decimal numbers, an S or a V of 0 or less, fewer than 5\n"
    "points, or all S equal (the program never fits such a set).\n";

// At least five points are needed. Fewer are refused with exit 2 before any fit, and the message
// gives both the minimum and the number actually read.
constexpr std::size_t kMinPoints = 5;

// The whole word must be one finite decimal number ("." as the point). A
// spreadsheet may write "+0.5"; from_chars takes no plus sign itself.
bool readNumber(const std::string& word, float& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // The plus is dropped only when another character follows it and that character is not a sign.
    // A lone "+", "+-1" and "++1" keep their plus, so from_chars rejects them.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // The check ptr == end refuses trailing text such as "1.5x". An out-of-range value sets ec.
    // isfinite refuses the "inf" and "nan" spellings that from_chars accepts for floating point.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Every refusal is printed under "fit" and ends with exit 2, so each bad-input branch can return
// in one statement.
int refuse(const std::string& text) {
    PrintError("fit", text);
    return exitBadUsage;
}

// The second parameter is unnamed because the command takes no arguments, and any argument is
// refused.
int runFit(int argc, char**) {
    if (argc > 1)
        return refuse(Message(ToolText::FitTakesNoArguments));

    std::vector<float> s;
    std::vector<float> v;
    InputLines input(stdin);
    // The loop ends when next() returns false. That happens both at end of input and on a read
    // error, which is told apart after the loop.
    for (std::string line; input.next(line);) {
        if (IsBlankOrComment(line))
            continue;
        const std::vector<std::string> values = Words(line);
        // The lambda captures by reference, so each refusal reads input.lineNumber() at the moment
        // of the fault and reports the offending line.
        const auto onLine = [&](ToolText fault) {
            return Message(ToolText::LineFormat,
                           {static_cast<int>(input.lineNumber()), Text(fault)});
        };
        float x = 0.0f;
        float y = 0.0f;
        // A line with one word, or with three or more, fails the word count before either number
        // is parsed.
        if (values.size() != 2 || !readNumber(values[0], x) || !readNumber(values[1], y))
            return refuse(onLine(ToolText::ExpectedTwoNumbers));
        // S is tested before V, so a line "0 0" is reported for its S. Zero and negative values
        // are both refused.
        if (x <= 0.0f)
            return refuse(onLine(ToolText::SMustBePositive));
        if (y <= 0.0f)
            return refuse(onLine(ToolText::VMustBePositive));
        s.push_back(x);
        v.push_back(y);
    }
    // A read error found after the loop discards the points gathered so far. It exits with 1
    // rather than 2, since the input could not be read, which is not bad usage.
    if (!input.error().empty()) {
        PrintError("fit", Message(ToolText::CannotReadInputFormat, {input.error()}));
        return exitBadFile;
    }
    if (s.size() < kMinPoints)
        return refuse(Message(ToolText::TooFewPointsFormat,
                              {static_cast<int>(kMinPoints), static_cast<int>(s.size())}));
    // This check runs only once at least five points exist, so front() is valid. For example, five
    // lines all with S = 1 are refused here, even though their V values differ.
    if (std::all_of(s.begin(), s.end(), [&](float x) { return x == s.front(); }))
        return refuse(Message(ToolText::AllTheSameS));

    // The fit is reached only with five or more positive points whose S values are not all the
    // same.
    const FitResult fit = FitMichaelisMenten(s, v);
    const bool ok = fit.outcome == FitOutcome::Ok;
    Json out;
    out["outcome"] = FitOutcomeName(fit.outcome);
    // When the outcome is not Ok, all four numbers are written as JSON null, so a failed fit never
    // shows partial estimates.
    out["km"] = ok ? JsonFloat(fit.km) : Json(nullptr);
    out["kmHalfWidth"] = ok ? JsonFloat(fit.kmHalfWidth) : Json(nullptr);
    out["vmax"] = ok ? JsonFloat(fit.vmax) : Json(nullptr);
    out["vmaxHalfWidth"] = ok ? JsonFloat(fit.vmaxHalfWidth) : Json(nullptr);
    // Iterations are printed for every outcome, including the algorithm's own faults.
    out["iterations"] = fit.iterations;
    // The "advice" key exists only for these two outcomes. For the others it is absent rather than
    // null. FitAdviceName returning a null pointer is printed as JSON null.
    if (fit.outcome == FitOutcome::KmNotDetermined ||
        fit.outcome == FitOutcome::NotMichaelisMenten) {
        const char* advice = FitAdviceName(fit.advice);
        out["advice"] = advice ? Json(advice) : Json(nullptr);
    }
    PrintJson(out);
    // A fit that ran but failed still exits 0. Its failure is carried only by the "outcome" field.
    return exitOk;
}

const RegisterCommand registered{
    {"fit", "fit Km and Vmax to S V points read from standard input", kHelp, runFit}};

} // namespace
} // namespace vornak::tool
