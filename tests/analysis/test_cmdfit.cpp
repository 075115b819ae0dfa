// vornak-tool fit, run as a program: its JSON and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "childprocess.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// What one run of the tool leaves behind: its exit status and the full text it wrote to the out
// and err files, read back after the child has ended.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Reads the whole file in binary mode, so line ends and any trailing bytes come back unchanged for
// JSON parsing and the emptiness checks.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each call gets its own temporary folder named after the running test, writes the input there,
// runs the tool's fit command with any extra arguments appended after "fit", reads back out and
// err, and removes the folder, so only the returned strings outlive the call.
ToolRun RunFit(const std::string& input, const std::vector<std::string>& extraArgs = {}) {
    const fs::path dir = test::MakeTemporaryFolder(
        std::string("vornak-fit-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // input file before the child is started.
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::vector<std::string> command = {VORNAK_TOOL_PATH, "fit"};
    command.insert(command.end(), extraArgs.begin(), extraArgs.end());
    ToolRun r;
    r.exitCode = test::RunChild(command, {dir / "in", dir / "out", dir / "err"});
    r.out = ReadAll(dir / "out");
    r.err = ReadAll(dir / "err");
    test::RemoveTemporaryFolder(dir);
    return r;
}

// The input carries an empty line and leading space and tab, so the tool must skip both. Expected
// values come from calling FitMichaelisMenten on the same nine points. Sorting and comparing the
// keys checks that an Ok answer holds exactly these six keys and no advice key.
TEST(ToolFit, PrintsTheFitAsJson) {
    const std::string input = "0.1 0.331\n0.2 0.575\n0.3 0.748\n\n0.5 0.992\n0.75 1.214\n"
                              "1 1.352\n1.5 1.487\n  2\t1.622\n3 1.701\n";
    const ToolRun r = RunFit(input);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const std::vector<float> s = {0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
    const std::vector<float> v = {0.331f, 0.575f, 0.748f, 0.992f, 1.214f,
                                  1.352f, 1.487f, 1.622f, 1.701f};
    const FitResult f = FitMichaelisMenten(s, v);
    ASSERT_EQ(f.outcome, FitOutcome::Ok);
    EXPECT_EQ(j.at("outcome"), "Ok");
    // The printed digits give the same float back.
    EXPECT_EQ(j.at("km").get<float>(), f.km);
    EXPECT_EQ(j.at("kmHalfWidth").get<float>(), f.kmHalfWidth);
    EXPECT_EQ(j.at("vmax").get<float>(), f.vmax);
    EXPECT_EQ(j.at("vmaxHalfWidth").get<float>(), f.vmaxHalfWidth);
    EXPECT_EQ(j.at("iterations").get<int>(), f.iterations);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"iterations", "km", "kmHalfWidth", "outcome", "vmax",
                                              "vmaxHalfWidth"}));
}

// A fit that ends in a refusal still exits 0 and prints JSON: the outcome, the advice as its
// hyphenated name or null for none, and null for all four numbers.
TEST(ToolFit, AFailedFitIsAnAnswerToo) {
    struct Row {
        const char* name;
        std::string input;
        std::string outcome;
        nlohmann::json advice;
    };
    const Row rows[] = {
        {"saturated", "1 1.01\n2 1.00\n5 1.00\n10 0.99\n20 1.00\n", "NotMichaelisMenten",
         "lower-substrate"},
        {"every S far below Km", "0.1 0.2\n0.2 0.4\n0.5 1\n1 2\n2 4\n", "KmNotDetermined",
         "higher-substrate"},
        {"falling", "0.5 1.2\n1 1\n2 0.8\n4 0.6\n8 0.4\n", "NotMichaelisMenten", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun r = RunFit(row.input);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j.at("outcome"), row.outcome);
        EXPECT_EQ(j.at("advice"), row.advice);
        EXPECT_TRUE(j.at("km").is_null());
        EXPECT_TRUE(j.at("kmHalfWidth").is_null());
        EXPECT_TRUE(j.at("vmax").is_null());
        EXPECT_TRUE(j.at("vmaxHalfWidth").is_null());
    }
}

// Input the tool refuses to fit (fewer than five points, a V of zero or below, a single S, a
// malformed or non-finite number, a positional argument) ends with exit status 2, nothing on
// standard output and a message on standard error.
TEST(ToolFit, RefusesSetsTheProgramNeverFits) {
    struct Row {
        const char* name;
        std::string input;
        std::vector<std::string> args;
    };
    const Row rows[] = {
        {"four points", "0.1 0.3\n0.2 0.5\n0.5 1\n1 1.3\n", {}},
        {"no points", "", {}},
        {"a V of 0", "0.1 0.3\n0.2 0.5\n0.5 0\n1 1.3\n2 1.6\n", {}},
        {"a negative V", "0.1 0.3\n0.2 0.5\n0.5 -1\n1 1.3\n2 1.6\n", {}},
        {"all S equal", "1 0.9\n1 1.0\n1 1.1\n1 1.0\n1 0.95\n", {}},
        {"three numbers on a line", "0.1 0.3 7\n0.2 0.5\n0.5 1\n1 1.3\n2 1.6\n", {}},
        {"a decimal comma", "0,1 0.3\n0.2 0.5\n0.5 1\n1 1.3\n2 1.6\n", {}},
        {"nan", "0.1 nan\n0.2 0.5\n0.5 1\n1 1.3\n2 1.6\n", {}},
        {"inf", "inf 0.3\n0.2 0.5\n0.5 1\n1 1.3\n2 1.6\n", {}},
        {"an argument", "0.1 0.3\n0.2 0.5\n0.5 1\n1 1.3\n2 1.6\n", {"points.txt"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ToolRun run = RunFit(r.input, r.args);
        // Status 2 keeps refused input apart from the 0 that every fit, failed or not, returns.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace
} // namespace vornak
