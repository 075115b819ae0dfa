// What the tool writes, when writing fails or is cut short: a result that
// did not all reach standard output is an error; -o writes a whole file or
// none, by the save rules; a killed `new` or `class` leaves nothing half
// made. POSIX only: /dev/full, mode bits, a tmpfs and a kill at a chosen
// fsync are situations Windows has in no comparable form.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoster = "nombre\nAna\nLuis\nMarta\n";
constexpr int kStudents = 3;

class OutputTest : public ToolTest {
  protected:
    std::string roster() {
        std::ofstream(dir / "lista.csv") << kRoster;
        return (dir / "lista.csv").string();
    }
    // Run as nobody when the tests run as root, for whom no file is
    // read-only; empty when the tests run as an ordinary user already.
    // False when root cannot drop to nobody.
    bool dropRoot(std::vector<std::string>& runAs) {
        if (::geteuid() != 0) {
            return true;
        }
        if (std::system("command -v setpriv >/dev/null") != 0) {
            return false;
        }
        runAs = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        return true;
    }
#ifdef VORNAK_KILL_AT_SYNC_PATH
    // The next tool run killed at its `n`th fsync (killatsync.cpp).
    void killAtSync(int n) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        extraEnvironment = {
            "LD_PRELOAD=" VORNAK_KILL_AT_SYNC_PATH, "VORNAK_KILL_AT_SYNC=" + std::to_string(n),
            // A sanitized tool brings its runtime; ours comes first.
            std::string("ASAN_OPTIONS=verify_asan_link_order=0:") + (asan ? asan : "")};
    }
#endif
    std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Each command that prints a result, into a device that is always full:
// exit 1 and the reason, where the tool used to exit 0 with nothing written.
TEST_F(OutputTest, AResultThatCannotBeWrittenIsAnError) {
    const std::string lab = saveLab("a.vrk", ClassLab());
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // clang-format off
    const Case cases[] = {
        {{"mark", lab},                   ""},
        {{"mark", lab, "--csv"},          ""},
        {{"mark", lab, "--gradebook"},    ""},
        {{"inspect", lab},                ""},
        {{"decode", "PH/37-204-102"},     ""},
        {{"simulate", "PH/37-204-102"},   "10 7 1 0\n"},
        {{"fit"},                         "0.5 1\n1 1.33\n2 1.6\n4 1.78\n8 1.88\n"},
        {{"class", roster(), "-o", (dir / "clase").string()}, ""},
    };
    // clang-format on
    stdoutPath = "/dev/full";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const ToolRun r = tool(c.args, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("vornak-tool " + c.args[0] +
                             ": no se puede escribir la salida: el disco está lleno\n"),
                  std::string::npos)
            << r.err;
    }
    // The same output to a file that can hold it is no error.
    stdoutPath.clear();
    EXPECT_EQ(tool({"decode", "PH/37-204-102"}).status, 0);
}

// A full file system, as the teacher's disk is: the marks cut off part-way
// are said, not passed off as the class's marks.
TEST_F(OutputTest, AFullDiskCutsTheTableAndSaysSo) {
    std::vector<std::string> args = {"mark"};
    for (int i = 0; i < 10; ++i) {
        args.push_back(saveLab("l" + std::to_string(i) + ".vrk", ClassLab()));
    }
    const ToolRun whole = tool(args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const fs::path mountPoint = dir / "lleno";
    fs::create_directory(mountPoint);
    // A private tmpfs of one page less than the table, mounted in a mount
    // namespace of the child's own, and standard output redirected into it.
    const std::size_t room = 4096;
    ASSERT_GT(whole.out.size(), room);
    const std::vector<std::string> runAs = onFullDisk(
        mountPoint, room, "exec > " + quoted((mountPoint / "notas.csv").string()) + "; ");
    const ToolRun r = tool(args, "", runAs);
    if (fullDiskSkipped(r)) {
        GTEST_SKIP() << "this test may not mount a tmpfs (needs root and unshare): " << r.err;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vornak-tool mark: no se puede escribir la salida: el disco está lleno\n");
}

// -o through the program's one writer, for mark's three forms and inspect:
// the result whole, or the old file as it was.
TEST_F(OutputTest, MinusOWritesByTheSaveRules) {
    std::vector<std::string> runAs;
    if (!dropRoot(runAs)) {
        GTEST_SKIP() << "root, and no setpriv to drop it";
    }
    const auto own = [&](const fs::path& p) {
        if (!runAs.empty()) {
            ASSERT_EQ(::lchown(p.c_str(), 65534, 65534), 0) << p;
        }
    };
    own(dir);
    const std::string lab = saveLab("a.vrk", ClassLab());
    own(lab);
    const std::string labBytes = slurp(lab);
    const std::string old = "lo de ayer\n";
    using P = fs::perms;
    struct Command {
        std::vector<std::string> args;
    };
    const Command commands[] = {{{"mark", lab}},
                                {{"mark", lab, "--csv"}},
                                {{"mark", lab, "--gradebook"}},
                                {{"inspect", lab}}};
    struct Case {
        const char* name;
        const char* target;
        bool force;
        int status;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {"a new file",                  "notas.csv",     false, 0, true},
        {"an old file",                 "viejo.csv",     false, 0, true},
        {"a read-only file",            "fijo.csv",      false, 1, false},
        {"a folder",                    "carpeta",       false, 1, false},
        {"a new name ending in .vrk",   "b.vrk",         false, 1, false},
        {"a laboratory named .csv",     "entregado.csv", false, 1, false},
        {"a laboratory, with --force",  "entregado.csv", true,  0, true},
    };
    // clang-format on
    for (const Command& command : commands) {
        const ToolRun expected = tool(command.args);
        ASSERT_EQ(expected.status, 0) << expected.err;
        for (const Case& c : cases) {
            SCOPED_TRACE(command.args[0] + " " + command.args.back() + ": " + c.name);
            std::ofstream(dir / "viejo.csv") << old;
            std::ofstream(dir / "fijo.csv") << old;
            fs::permissions(dir / "fijo.csv", P::owner_read | P::group_read | P::others_read);
            fs::create_directory(dir / "carpeta");
            saveLab("entregado.csv", ClassLab());
            for (const char* name : {"viejo.csv", "fijo.csv", "carpeta", "entregado.csv"}) {
                own(dir / name);
            }
            const fs::path target = dir / c.target;
            const std::string before = fs::is_regular_file(target) ? slurp(target) : "";
            std::vector<std::string> args = command.args;
            args.insert(args.end(), {"-o", target.string()});
            if (c.force) {
                args.push_back("--force");
            }
            const ToolRun r = tool(args, "", runAs);
            EXPECT_EQ(r.status, c.status) << r.err;
            EXPECT_EQ(r.out, "");
            if (c.written) {
                EXPECT_EQ(slurp(target), expected.out);
            } else {
                EXPECT_NE(r.err, "");
                EXPECT_EQ(fs::is_regular_file(target) ? slurp(target) : "", before);
            }
            fs::remove(dir / "notas.csv");
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "carpeta"));
    EXPECT_FALSE(fs::exists(dir / "b.vrk"));
    EXPECT_EQ(slurp(lab), labBytes);
    // No temporary file left behind.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"a.vrk", "carpeta", "entregado.csv", "err",
                                                      "fijo.csv", "in", "out", "viejo.csv"}));
    EXPECT_EQ(tool({"inspect", lab, "--force"}).status, 2); // --force without -o
}

#ifdef VORNAK_KILL_AT_SYNC_PATH
// The tool killed at its first and second fsync, as `strace -e
// inject=fsync:signal=KILL` would: the laboratory written but not yet in
// place, then in place but not yet durable. The name is free or holds the
// whole laboratory, never an empty placeholder that `new` then calls taken
// and the program cannot read.
TEST_F(OutputTest, AKilledNewLeavesNoFileOrAWholeOne) {
    for (int killAt : {1, 2}) {
        SCOPED_TRACE(killAt);
        const fs::path file = dir / ("ana" + std::to_string(killAt) + ".vrk");
        killAtSync(killAt);
        const ToolRun killed = tool({"new", "PH/37-204-102", "-o", file.string()});
        ASSERT_EQ(killed.status, test::kNoExitCode) << killed.err;
        extraEnvironment.clear();
        if (fs::exists(file)) {
            LabState state;
            EXPECT_EQ(ReadDataFile(file.string(), state).error, LoadError::None);
            EXPECT_EQ(ToUtf8(state.enzyme.referenceNo), "PH/37-204-102");
        } else {
            const ToolRun again = tool({"new", "PH/37-204-102", "-o", file.string()});
            EXPECT_EQ(again.status, 0) << again.err;
        }
    }
}

// `class` killed at every fsync it makes: whenever a laboratory is there,
// so is the key; and the seed, said before any file is written, makes the
// same class again.
TEST_F(OutputTest, AKilledClassLeavesTheKeyAndTheSeed) {
    const std::string list = roster();
    const std::regex seedLine("vornak-tool class: semilla ([0-9]+)\n");
    // A file's fsync and its folder's for the key and each laboratory.
    const int syncs = 2 * (kStudents + 1);
    int roundsWithLaboratories = 0;
    for (int killAt = 1; killAt <= syncs; ++killAt) {
        SCOPED_TRACE(killAt);
        const fs::path folder = dir / ("clase" + std::to_string(killAt));
        killAtSync(killAt);
        const ToolRun killed = tool({"class", list, "-o", folder.string()});
        extraEnvironment.clear();
        ASSERT_EQ(killed.status, test::kNoExitCode) << killed.err;
        std::smatch seed;
        const bool seedSaid = std::regex_search(killed.err, seed, seedLine);
        EXPECT_TRUE(seedSaid) << killed.err;
        int laboratories = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            laboratories += entry.path().extension() == ".vrk";
        }
        roundsWithLaboratories += laboratories > 0;
        if (laboratories > 0) {
            EXPECT_TRUE(fs::exists(folder / "clave.csv"));
        }
        if (seedSaid && fs::exists(folder / "clave.csv")) {
            const fs::path again = dir / ("otra" + std::to_string(killAt));
            const ToolRun remade =
                tool({"class", list, "--seed", seed[1].str(), "-o", again.string()});
            ASSERT_EQ(remade.status, 0) << remade.err;
            EXPECT_EQ(slurp(again / "clave.csv"), slurp(folder / "clave.csv"));
        }
    }
    EXPECT_GT(roundsWithLaboratories, 0); // the kills reached the laboratories
}
#endif

} // namespace
} // namespace vornak

#endif // !_WIN32
