#pragma once
// The commands of vornak-tool. Each command lives in its own tools/cmd_*.cpp and
// registers itself at static-initialisation time, so main.cpp never lists them:
//
//     namespace {
//     int runFit(int argc, char** argv);
//     const vornak::tool::RegisterCommand registered{{
//         "fit", "one-line summary", "full help text (usage, options, output)", runFit}};
//     }
//
// Calling convention of `run`: argv[0] is the command name, argv[1..argc-1] its
// arguments (the program name and the global options are already removed).
// `CMD --help` and `help CMD` are handled by main.cpp before `run` is called, so a
// command only parses its own arguments.
// A command writes exactly one JSON document to stdout on success, and its errors to
// stderr. It returns one of the exit codes below.

#include <span>

namespace vornak::tool {

struct Command {
    const char* name;    // the word typed after the program name, e.g. "decode"
    const char* summary; // one line for the command list of `vornak-tool --help`
    const char* help;    // full usage text printed by `help CMD` and `CMD --help`
    int (*run)(int argc, char** argv);
};

// Exit codes shared by every command.
constexpr int exitOk = 0;
constexpr int exitBadFile = 1;  // a file could not be read, or was refused
constexpr int exitBadUsage = 2; // bad arguments or bad input values

// Registers a command in the process-wide table. Use one namespace-scope object per
// command; registering two commands with the same name is a programming error and
// aborts at start-up.
struct RegisterCommand {
    explicit RegisterCommand(const Command& command);
};

// The registered commands, sorted by name. Valid after static initialisation.
std::span<const Command> RegisteredCommands();

// The command named `name`, or nullptr.
const Command* FindCommand(const char* name);

} // namespace vornak::tool
