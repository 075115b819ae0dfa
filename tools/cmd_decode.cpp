// vornak-tool decode REF: the enzyme a reference number stands for.
#include "command.h"
#include "jsonout.h"
#include "reference.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

constexpr const char* kHelp =
    "usage: vornak-tool decode REF\n"
    "\n"
    "Prints the enzyme that the reference number REF stands for, as one JSON object:\n"
    "referenceNo, typeId, typeName, activityFactor, specificActivityScale, km, pKa1,\n"
    "pKa2, pKa1OnVmax, pKa2OnVmax, inhibitionType. Reals are the 32-bit values the\n"
    "program uses, printed in the fewest digits that read back as them.\n"
    "\n"
    "REF has the form CC/ab-cdt-efg: CC the type's code (PR, DH, HY, DC, PH), a the Km\n"
    "entry (0-9), b the specific-activity entry (0-9), c the pKa1 entry (0-4), d the\n"
    "pKa2 entry (0-4), t the type (0-4, matching CC), e and f the pKa1/pKa2 flags\n"
    "(1 acts on Vmax, 0 on Km), g the inhibition type (0 Km, 1 Vmax, 2 both).\n"
    "Blanks around REF are ignored and its letters may be in either case; a refusal\n"
    "says which part is wrong.\n"
    "\n"
    "Example: vornak-tool decode PH/37-204-102\n"
    "Exit status: 0, or 2 when REF is not a well-formed reference number.\n";

// Only the form "decode REF" is accepted. argv[0] is the command word, so argc must be exactly 2.
// A missing or extra argument is refused with exit 2 before anything is parsed.
int runDecode(int argc, char** argv) {
    if (argc != 2) {
        PrintError("decode", Message(ToolText::ExpectsOneReferenceFormat, {"decode"}));
        return exitBadUsage;
    }
    std::string problem;
    // ReadReference returns an empty result when the text is malformed. It then fills problem with
    // the refusal, which is printed unchanged.
    const auto profile = ReadReference(argv[1], problem);
    if (!profile) {
        PrintError("decode", problem);
        return exitBadUsage;
    }
    // ProfileJson also builds the "enzyme" field of mark's output, so decode and mark print a
    // profile in the same shape.
    PrintJson(ProfileJson(*profile));
    return exitOk;
}

// This namespace-scope object is built during static initialization, before main runs. It pairs
// the word "decode" with its one-line summary, the help text and runDecode.
const RegisterCommand registered{
    {"decode", "print the enzyme a reference number stands for", kHelp, runDecode}};

} // namespace
} // namespace vornak::tool
