// The fixture of the vornak-tool tests: the built tool run as a separate
// process, the way a teacher runs it, in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "childprocess.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"

namespace vornak {

// Two kinetic analyses at pH 7 (one with inhibitor) of a hydratase whose
// pKa2 acts on Vmax; a third at pH 5 where two volumes were used.
inline LabState ClassLab() {
    LabState s;
    s.enzyme = *DecodeReference(u"HY/30-042-010");
    s.day = 3;
    for (float substrate : {0.25f, 0.5f, 1.0f, 2.0f, 5.0f}) {
        AppendExperiment(s, 20, 7, substrate, 0, 4.95f * substrate / (0.5f + substrate));
        AppendExperiment(s, 20, 7, substrate, 0.75f, 4.95f * substrate / (1.0f + substrate));
    }
    AppendExperiment(s, 20, 5, 1, 0, 2.6f);
    AppendExperiment(s, 30, 5, 2, 0, 4.6f);
    AppendAnalysis(s, 0.52f, 0.03f, 4.8f, 0.1f, 7, 0, 5);
    AppendAnalysis(s, 0.95f, 0.1f, 5.0f, 0.2f, 7, 0.75f, 5);
    // Two volumes at pH 5, and limits that hold neither's true Vmax (4.9995
    // µmol/min at 20 µL, 7.4993 at 30 µL): a Vmax that cannot be marked.
    AppendAnalysis(s, 0.6f, 0.2f, 6.2f, 0.2f, 5, 0, 2);
    return s;
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An argument for a POSIX shell's command line.
inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

class ToolTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::MakeTemporaryFolder("vornak-tool"); }
    void TearDown() override { test::RemoveTemporaryFolder(dir); }

    // runAs: a command that runs the tool, such as one that runs it as
    // another user; its words come before the tool's path.
    ToolRun tool(const std::vector<std::string>& args, const std::string& input = "",
                 const std::vector<std::string>& runAs = {}) {
        std::ofstream(dir / "in", std::ios::binary) << input;
        std::vector<std::string> command = runAs;
        command.push_back(VORNAK_TOOL_PATH);
        command.insert(command.end(), args.begin(), args.end());
        // The desktop's language variables are the test's, never the
        // runner's: without --lang the tool speaks the desktop's language.
        std::vector<std::string> settings = desktop;
        settings.insert(settings.end(), extraEnvironment.begin(), extraEnvironment.end());
        const test::ChildEnvironment environment{
            {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}, settings, {}};
        const test::ChildStreams streams{stdinPath.empty() ? dir / "in" : stdinPath,
                                         stdoutPath.empty() ? dir / "out" : stdoutPath,
                                         dir / "err"};
        ToolRun r;
        r.status = test::RunChild(command, streams, environment);
        r.out = stdoutPath.empty() ? slurp(dir / "out") : std::string();
        r.err = slurp(dir / "err");
#ifdef _WIN32
        // Standard error is the console's text, with Windows' line ends;
        // standard output is written byte for byte on both systems.
        for (std::size_t at; (at = r.err.find("\r\n")) != std::string::npos;) {
            r.err.erase(at, 1);
        }
#endif
        return r;
    }

    // A laboratory saved as the program saves it; the file's path.
    std::string saveLab(const std::string& name, const LabState& state) {
        const std::vector<uint8_t> image = EncodeLabState(state);
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
        return path;
    }

#ifndef _WIN32
    // The words that run the tool on a full disk: in a mount namespace of
    // its own, a private tmpfs of `room` bytes at `mountPoint`, after
    // `setUp` (shell commands, such as a file that fills it). The run exits
    // with kNoRoomForTheTest when it may not mount; see fullDiskSkipped.
    static std::vector<std::string> onFullDisk(const std::filesystem::path& mountPoint,
                                               std::size_t room, const std::string& setUp) {
        // "$0" is the tool: a shell's -c takes the words after it as $0, $1, ...
        return {"unshare",
                "--mount",
                "--propagation",
                "private",
                "sh",
                "-c",
                "mount -t tmpfs -o size=" + std::to_string(room) + " tmpfs " +
                    quoted(mountPoint.string()) + " || exit " + std::to_string(kNoRoomForTheTest) +
                    "; " + setUp + "exec \"$0\" \"$@\""};
    }
    static bool fullDiskSkipped(const ToolRun& r) {
        return r.status == kNoRoomForTheTest || r.status == test::kNoExitCode ||
               r.err.starts_with("unshare:");
    }
    static constexpr int kNoRoomForTheTest = 99;
#endif

    std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            out.push_back(text.substr(start, end - start));
        }
        EXPECT_EQ(start, text.size()) << "output does not end with a newline";
        return out;
    }

    std::filesystem::path dir;
    // The desktop the tool runs on, as NAME=value settings: a Spanish one,
    // the desktop the tests were written on.
    std::vector<std::string> desktop = {"LANG=es_ES.UTF-8"};
    std::filesystem::path stdinPath;  // when set, standard input comes from here, not `input`
    std::filesystem::path stdoutPath; // when set, standard output goes here (out stays empty)
    std::vector<std::string> extraEnvironment; // NAME=value settings besides the desktop's
};

} // namespace vornak
