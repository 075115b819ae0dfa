// The Windows build of vornak-tool, run under wine, against this one: the
// same arguments, standard input and files give the same standard output,
// byte for byte, and the same exit status. script/test-windows names the
// .exe in VORNAK_WINDOWS_TOOL; without it the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "childprocess.h"
#include "lab/labstate.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// A stored float whose four bytes are CR LF (0x0D 0x0A), SUB (0x1A, where
// MS-DOS text ends) and 0x40: 2.40686... . A reader in text mode would
// turn the pair into LF or stop at SUB.
constexpr uint32_t kTextTrapBits = 0x401A0A0D;

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

class SameOnWindows : public ToolTest {};

TEST_F(SameOnWindows, EveryCommandWritesTheSameBytes) {
    const char* windowsTool = std::getenv("VORNAK_WINDOWS_TOOL");
    if (windowsTool == nullptr) {
        GTEST_SKIP() << "VORNAK_WINDOWS_TOOL names no Windows build of the tool";
    }
    ASSERT_TRUE(fs::is_regular_file(windowsTool)) << windowsTool;

    const std::string lukasz = "Łukasz Żak.vrk";
    const std::string jose = "José Martínez.vrk";
    const std::string trap = "trampa.vrk";
    saveLab(lukasz, ClassLab());
    LabState other = ClassLab();
    other.enzyme = *DecodeReference(u"PH/37-204-102");
    saveLab(jose, other);
    LabState trapped = ClassLab();
    AppendExperiment(trapped, 20, 7, std::bit_cast<float>(kTextTrapBits), 0, 3.9f);
    const std::vector<uint8_t> image = EncodeLabState(trapped);
    const uint8_t trapBytes[] = {0x0D, 0x0A, 0x1A};
    ASSERT_NE(std::search(image.begin(), image.end(), std::begin(trapBytes), std::end(trapBytes)),
              image.end());
    saveLab(trap, trapped);

    const std::string assays = "# vol pH S I\n10 7 1 0\n20 7 0.5 0\n\n10 3 1 0\n5 7 2 0.5\n";
    const std::string points = "0.1 0.331\n0.2 0.575\n0.3 0.748\n0.5 0.992\n1 1.352\n2 1.622\n";
    const std::vector<std::string> all = {lukasz, jose, trap};
    const auto mark = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"mark"};
        args.insert(args.end(), all.begin(), all.end());
        args.insert(args.end(), options.begin(), options.end());
        return args;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
    };
    // clang-format off
    const Case cases[] = {
        {"overview",                      {"--help"},                                "",               0},
        {"decode",                        {"decode", "PH/37-204-102"},               "",               0},
        {"decode in English",             {"--lang", "en", "decode", "HY/30-042-010"}, "",             0},
        {"decode, a wrong type digit",    {"decode", "PH/37-203-102"},               "",               2},
        {"simulate, LF",                  {"simulate", "PH/37-204-102"},             assays,           0},
        {"simulate, CR LF",               {"simulate", "PH/37-204-102"},             WithCrLf(assays), 0},
        {"fit, LF",                       {"fit"},                                   points,           0},
        {"fit, CR LF",                    {"fit"},                                   WithCrLf(points), 0},
        {"inspect, a non-ASCII name",     {"inspect", lukasz},                       "",               0},
        {"inspect, CR LF and SUB inside", {"inspect", trap},                         "",               0},
        {"inspect, no such file",         {"inspect", "nadie.vrk"},                  "",               1},
        {"mark",                          mark({}),                                  "",               0},
        {"mark --csv",                    mark({"--csv"}),                           "",               0},
        {"mark --csv --decimal-comma",    mark({"--csv", "--decimal-comma"}),        "",               0},
        {"mark --gradebook",              mark({"--gradebook"}),                     "",               0},
    };
    // clang-format on
    // The language is the test's; wine turns the arguments into UTF-16 by
    // the character set of its locale, which must be UTF-8.
    const test::ChildEnvironment environment{{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"},
                                             {"LANG=es_ES.UTF-8", "LC_CTYPE=C.UTF-8"},
                                             dir};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "in", std::ios::binary) << c.input;
        std::vector<std::string> onLinux = {VORNAK_TOOL_PATH};
        std::vector<std::string> onWindows = {"wine", windowsTool};
        onLinux.insert(onLinux.end(), c.args.begin(), c.args.end());
        onWindows.insert(onWindows.end(), c.args.begin(), c.args.end());
        const int linuxStatus = test::RunChild(
            onLinux, {dir / "in", dir / "linux.out", dir / "linux.err"}, environment);
        const int windowsStatus = test::RunChild(
            onWindows, {dir / "in", dir / "windows.out", dir / "windows.err"}, environment);
        EXPECT_EQ(linuxStatus, c.status) << slurp(dir / "linux.err");
        EXPECT_EQ(windowsStatus, c.status) << slurp(dir / "windows.err");
        const std::string out = slurp(dir / "linux.out");
        EXPECT_EQ(slurp(dir / "windows.out"), out);
        EXPECT_EQ(out.empty(), c.status != 0);
    }
}

} // namespace
} // namespace vornak
