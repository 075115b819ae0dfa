// vornak-tool fit: the kinetic analysis's Michaelis–Menten fit over points
// read from standard input.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "fit.h"
#include "jsonout.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool fit < POINTS\n"
    "\n"
    "Fits V = Vmax*S/(Km + S) to the points read from standard input, one per\n"
    "line: S V (substrate in mM, initial velocity in umol/min), separated by\n"
    "blanks; blank lines are skipped. The fit is the program's: weighted least\n"
    "squares with a 3 % standard deviation on each rate, single precision,\n"
    "95 % confidence half-widths.\n"
    "\n"
    "Output: {\"outcome\", \"km\", \"kmHalfWidth\", \"vmax\", \"vmaxHalfWidth\",\n"
    "\"iterations\"}; outcome is Ok, NoMemory, SetupFailed, StepFailed,\n"
    "CovarianceFailed or NotMichaelisMenten, and the four numbers are null\n"
    "unless it is Ok. A failed fit still exits 0.\n"
    "\n"
    "Example: printf '0.5 1\\n1 1.33\\n2 1.6\\n4 1.78\\n8 1.88\\n' | vornak-tool fit\n"
    "Exit status: 0; 2 for arguments, a line that is not two decimal numbers,\n"
    "fewer than 5 points, a V of 0 or less, or all S equal (the program never\n"
    "fits such a set).\n";

constexpr std::size_t kMinPoints = 5;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The whole word must be one finite decimal number ("." as the point).
bool readNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

int refuse(const std::string& text) {
    PrintError("fit", text);
    return exitBadUsage;
}

int runFit(int argc, char**) {
    if (argc > 1)
        return refuse("takes no arguments; the points come on standard input");

    std::vector<float> s;
    std::vector<float> v;
    std::string line;
    for (int lineNo = 1; std::getline(std::cin, line); ++lineNo) {
        const std::vector<std::string> values = words(line);
        if (values.empty())
            continue;
        float x = 0.0f;
        float y = 0.0f;
        if (values.size() != 2 || !readNumber(values[0], x) || !readNumber(values[1], y))
            return refuse("line " + std::to_string(lineNo) + ": expected two numbers: S V");
        if (y <= 0.0f)
            return refuse("line " + std::to_string(lineNo) + ": V must be greater than 0");
        s.push_back(x);
        v.push_back(y);
    }
    if (s.size() < kMinPoints)
        return refuse("needs at least 5 points, got " + std::to_string(s.size()));
    if (std::all_of(s.begin(), s.end(), [&](float x) { return x == s.front(); }))
        return refuse("all points have the same S");

    const FitResult fit = FitMichaelisMenten(s, v);
    const bool ok = fit.outcome == FitOutcome::Ok;
    Json out;
    out["outcome"] = FitOutcomeName(fit.outcome);
    out["km"] = ok ? JsonFloat(fit.km) : Json(nullptr);
    out["kmHalfWidth"] = ok ? JsonFloat(fit.kmHalfWidth) : Json(nullptr);
    out["vmax"] = ok ? JsonFloat(fit.vmax) : Json(nullptr);
    out["vmaxHalfWidth"] = ok ? JsonFloat(fit.vmaxHalfWidth) : Json(nullptr);
    out["iterations"] = fit.iterations;
    PrintJson(out);
    return exitOk;
}

const RegisterCommand registered{
    {"fit", "fit Km and Vmax to S V points read from standard input", kHelp, runFit}};

} // namespace
} // namespace vornak::tool
