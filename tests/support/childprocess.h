// Another program run to its end, the way a person runs it from a shell:
// its standard streams read from and written to files, its environment
// this process's with a few names changed. One door for the tests that run
// the built tool, on Linux (posix_spawn) and on Windows (CreateProcessW),
// so the same test checks both; no shell is involved, so no quoting rules
// of one stand between the test and the arguments the program receives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vornak::test {

struct ChildStreams {
    std::filesystem::path in;  // standard input is read from here
    std::filesystem::path out; // standard output is written here (truncated first)
    std::filesystem::path err; // standard error is written here (truncated first)
};

struct ChildEnvironment {
    std::vector<std::string> unset; // names removed from this process's environment
    std::vector<std::string> set;   // NAME=value settings added after that
    std::filesystem::path folder;   // the folder it starts in; empty: this process's
};

// The program's exit code, or kNoExitCode when it could not be started or
// did not end by exiting (killed by a signal). `command` is the program and
// its arguments as UTF-8; a program named without a folder is looked up in
// PATH.
constexpr int kNoExitCode = -1;
int RunChild(const std::vector<std::string>& command, const ChildStreams& streams,
             const ChildEnvironment& environment = {});

// The id of a process that has ended and been waited for: an id that,
// for a while, no process has. kNoExitCode when none could be started.
int64_t IdOfAnEndedProcess();

// A new, empty folder of this test's own under the system's temporary
// folder, named from `stem` and something unique.
std::filesystem::path MakeTemporaryFolder(const std::string& stem);

// Removes a folder made by MakeTemporaryFolder and all in it. On Windows
// (under wine) the handles of a child that has ended may be closed a moment
// after it is seen to end, so its files are only marked for deletion and
// the folder is not yet empty: the removal is tried again for a while.
void RemoveTemporaryFolder(const std::filesystem::path& folder);

} // namespace vornak::test
