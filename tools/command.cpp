/*
 * Keeps the process-wide command table sorted by name: each RegisterCommand constructor finds its
 * slot by binary search with strcmp and aborts on a name already there, so RegisteredCommands
 * yields commands in name order and FindCommand matches one exact name.
 */
#include "command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vornak::tool {

namespace {

// A function-local table: commands register from other translation units during static
// initialisation, whose order between files is unspecified.
std::vector<Command>& table() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

RegisterCommand::RegisterCommand(const Command& command) {
    auto& commands = table();
    auto at = std::lower_bound(
        commands.begin(), commands.end(), command,
        [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    // lower_bound stops at the first name not less than the new one, so a duplicate can only be at
    // that slot.
    if (at != commands.end() && std::strcmp(at->name, command.name) == 0) {
        std::fprintf(stderr, "vornak-tool: command \"%s\" registered twice\n", command.name);
        std::abort();
    }
    commands.insert(at, command);
}

std::span<const Command> RegisteredCommands() {
    return table();
}

// A case-sensitive, exact match: "Simulate" does not find "simulate".
const Command* FindCommand(const char* name) {
    for (const Command& command : table()) {
        if (std::strcmp(command.name, name) == 0) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace vornak::tool
