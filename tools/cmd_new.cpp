// vornak-tool new REF [--thaw N] -o FILE: a laboratory ready for a student.
#include <charconv>
#include <string>

#include "command.h"
#include "desk/classsetup.h"
#include "jsonout.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/system.h"
#include "labfiles.h"
#include "reference.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool new REF [--thaw N] [--force] -o FILE\n"
    "\n"
    "Writes a laboratory file that a student opens with Cargar, as if the enzyme of\n"
    "the reference number REF had been chosen and N aliquots thawed on day 1: the\n"
    "planning hour is over (10:00, morning), no assays, no analyses, 6 - N aliquots\n"
    "left frozen and 500 * N uL of enzyme solution thawed. Give the whole class one\n"
    "file to discuss one enzyme together, or each student a known enzyme to mark\n"
    "later with vornak-tool mark.\n"
    "\n"
    "Options:\n"
    "  -o FILE    the file to write (required)\n"
    "  --thaw N   aliquots thawed, 1 to 6 (default 2)\n"
    "  --force    replace FILE if it exists; without it an existing FILE is never\n"
    "             touched: the laboratory is written whole beside it and only\n"
    "             then given the name, if the name is still free, so a run\n"
    "             killed part-way leaves no FILE, never an empty one\n"
    "\n"
    "Nothing is printed on success.\n"
    "Example: vornak-tool new PH/37-204-102 --thaw 3 -o ana.vrk\n"
    "Exit status: 0; 1 when FILE exists (without --force) or cannot be written;\n"
    "2 for bad usage or a malformed REF.\n";

constexpr int kDefaultThaw = 2;

bool parseThaw(const std::string& text, int& thaw) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, thaw);
    return ec == std::errc{} && ptr == end && thaw >= 1 && thaw <= kAliquots;
}

int runNew(int argc, char** argv) {
    std::string reference, output;
    int thaw = kDefaultThaw;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" || arg == "--thaw") {
            if (i + 1 == argc) {
                PrintError("new", Message(ToolText::NeedsValueFormat, {arg, "new"}));
                return exitBadUsage;
            }
            const std::string value = argv[++i];
            if (arg == "-o") {
                output = value;
            } else if (!parseThaw(value, thaw)) {
                PrintError("new", Message(ToolText::ThawValueFormat, {kAliquots, value}));
                return exitBadUsage;
            }
        } else if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            PrintError("new", Message(ToolText::UnknownOptionFormat, {arg, "new"}));
            return exitBadUsage;
        } else if (reference.empty()) {
            reference = arg;
        } else {
            PrintError("new", Message(ToolText::ExpectsOneReferenceFormat, {"new"}));
            return exitBadUsage;
        }
    }
    if (reference.empty() || output.empty()) {
        PrintError("new", Message(ToolText::ExpectsReferenceAndFileFormat, {"new"}));
        return exitBadUsage;
    }
    // Read as decode reads it: blanks around it and either case.
    std::string problem;
    const auto enzyme = ReadReference(reference, problem);
    if (!enzyme) {
        PrintError("new", problem);
        return exitBadUsage;
    }

    // Without --force the laboratory goes under the name only if it is still
    // free when the whole file is written: a file that appears meanwhile is
    // kept, and a kill leaves no file at all, never an empty one.
    const IfExists ifExists = force ? IfExists::Replace : IfExists::Keep;
    if (ifExists == IfExists::Keep && NameTaken(output)) {
        PrintError("new", TakenNameText(output));
        return exitBadFile;
    }
    const std::string error = WriteLabFile(output, PreparedLab(*enzyme, thaw), ifExists);
    if (!error.empty()) {
        // Our write never leaves anything under the name, so a name taken
        // now was taken by someone else while we wrote.
        PrintError("new",
                   ifExists == IfExists::Keep && NameTaken(output) ? TakenNameText(output) : error);
        return exitBadFile;
    }
    return exitOk;
}

const RegisterCommand registered{
    {"new", "write a laboratory file for a student, with a chosen enzyme", kHelp, runNew}};

} // namespace
} // namespace vornak::tool
