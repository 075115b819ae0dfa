// vornak-tool class ROSTER.csv -o FOLDER: a laboratory for every student of a
// class, and the key that says whose enzyme is whose.
#include <cerrno>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "command.h"
#include "desk/cells.h"
#include "desk/classsetup.h"
#include "desk/gradebook.h"
#include "jsonout.h"
#include "lab/enzyme.h"
#include "lab/filereplace.h"
#include "lab/formattext.h"
#include "lab/system.h"
#include "lab/systemreason.h"
#include "labfiles.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

// Passed as the help text when the command is registered at the end of the file; its promises on
// exit codes, write order and the seed message match the order of steps in runClass.
constexpr const char* kHelp =
    "usage: vornak-tool class ROSTER.csv [--type T] [--thaw N] [--seed S] [--force]\n"
    "                         [--decimal-comma] -o FOLDER\n"
    "\n"
    "Sets up a class: for every student of ROSTER.csv a laboratory file in FOLDER,\n"
    "named after them (\"García López, Ana\" gives Garcia_Lopez_Ana.vrk, \"Łukasz\n"
    "Żółć\" Lukasz_Zolc.vrk: accents, blanks and punctuation made safe for any\n"
    "file system; a name met twice gets _2, _3), ready as vornak-tool new makes\n"
    "it, each with its own hidden enzyme and the student's name filled in under\n"
    "Conclusiones; and FOLDER/clave.csv, the key for the teacher: student, id,\n"
    "email, file, reference, enzymeType, inhibition, pKa1, pKa1ActsOn, pKa2,\n"
    "pKa2ActsOn, km, activityFactor. Give the key to vornak-tool mark --key when\n"
    "marking.\n"
    "\n"
    "The enzymes are drawn so that the class is balanced: the three kinds of\n"
    "inhibition and the four patterns of which constant (Km or Vmax) each\n"
    "ionisation acts on go round in turn, so any twelve students in a row meet\n"
    "all twelve combinations; no two students get the same reference number.\n"
    "\n"
    "The roster is a CSV file (comma or semicolon between fields; UTF-8 with or\n"
    "without a byte-order mark, or else read as Windows-1252, Excel's plain CSV)\n"
    "whose first line names its columns, in any case: the students' names as\n"
    "nombre, name, nombre completo or \"apellidos, nombre\", or as a first name\n"
    "(nombre, name, first name) and a surname (apellidos, apellido(s), surname),\n"
    "joined as \"Apellidos, Nombre\"; optionally id (or número de id, id number)\n"
    "and email (or correo, e-mail, dirección de correo, email address), carried\n"
    "to the key. Moodle's participants export is such a file. Empty rows are\n"
    "skipped.\n"
    "\n"
    "Options:\n"
    "  -o FOLDER  where to write (required); made if it does not exist\n"
    "  --type T   every enzyme of one type: PR, DH, HY, DC or PH\n"
    "  --thaw N   aliquots thawed, 1 to 6 (default 2)\n"
    "  --seed S   a whole number: the same roster and seed give the same class;\n"
    "             without it a seed is drawn. The seed is said on standard error\n"
    "             (\"vornak-tool class: seed S\") before any file is written, so\n"
    "             that a class cut short can be made again\n"
    "  --force    replace files of FOLDER with the same names; without it none\n"
    "             is touched and nothing is written\n"
    "  --decimal-comma  the key with \";\" between fields and \",\" as the decimal\n"
    "             point, as a spreadsheet in a Spanish locale reads them\n"
    "\n"
    "The key is written before the laboratories, so a run cut short never\n"
    "leaves laboratories without it.\n"
    "Prints {\"laboratories\", \"folder\", \"key\", \"seed\", \"rosterEncoding\"}: the\n"
    "seed to give again for the same class, and how the roster was read\n"
    "(\"UTF-8\" or \"windows-1252\").\n"
    "Example: vornak-tool class lista.csv --seed 2027 -o clase\n"
    "Exit status: 0; 1 when the roster cannot be read or has a malformed line\n"
    "(with its number), or a file exists (without --force) or cannot be\n"
    "written; 2 for bad usage.\n";

// Used when --thaw is not given; a given value must lie between 1 and kAliquots or the run stops
// with exitBadUsage.
constexpr int kDefaultThaw = 2;
// The teacher's key shares the folder with the laboratories, and fileNames steps past this name.
constexpr const char* kKeyName = "clave.csv";
constexpr const char* kExtension = ".vrk";

// Upper-cases the code first, so "dh" and "Dh" match like "DH". Only a two-character code can
// match, and the typeId of the first entry in kEnzymeTypes with that code is returned; any other
// input gives nullopt.
std::optional<int32_t> typeNamed(std::string code) {
    for (char& c : code) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const EnzymeType& t : kEnzymeTypes) {
        if (code.size() == 2 && code[0] == static_cast<char>(t.code[0]) &&
            code[1] == static_cast<char>(t.code[1])) {
            return t.typeId;
        }
    }
    return std::nullopt;
}

// Accepts the text only when from_chars consumed all of it. "12" passes, while "", " 12", "+12",
// "12x" and a value outside T's range fail. For the unsigned seed, "-1" fails too.
template <class T> bool wholeNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// File names for the students, in roster order, each used once.
std::vector<std::string> fileNames(const std::vector<Student>& students) {
    std::set<std::string> used;
    std::vector<std::string> names;
    for (const Student& s : students) {
        const std::string stem = SafeFileStem(s.name);
        std::string name = stem + kExtension;
        // Tries stem.vrk first, then stem_2.vrk, stem_3.vrk and so on, skipping anything already
        // handed out. Two students with the same stem S get S.vrk and S_2.vrk. If a later
        // student's own stem is S_2, the used set sends them on to S_2_2.vrk.
        for (int n = 2; used.count(name) || name == kKeyName; ++n) {
            name = stem + "_" + std::to_string(n) + kExtension;
        }
        used.insert(name);
        names.push_back(name);
    }
    return names;
}

// Why the laboratories cannot go into `folder`, made when it is missing;
// empty when they can. A name that is taken must be a folder, links
// followed: anything else is said for what it is.
std::u16string folderRefusal(const std::string& folder) {
    // MakeFolder returns 0 when it creates the folder. Any code other than EEXIST is reported as
    // it stands; EEXIST means the name is taken and must be inspected.
    const int failure = MakeFolder(folder);
    if (failure == 0) {
        return {};
    }
    if (failure != EEXIST) {
        return SystemErrorReason(failure);
    }
    WriteTarget target;
    // Follows links to what the name finally points at. A failure to resolve is reported with its
    // own code.
    if (const int resolving = ResolveWriteTarget(folder, target)) {
        return SystemErrorReason(resolving);
    }
    if (!target.exists) {
        return WriteFailureReason(folder, EEXIST); // a link to nothing
    }
    // A regular file gets the ENOTDIR reason, a directory passes, and any other kind is described
    // by FileKindReason.
    if (target.kind == FileKind::Regular) {
        return SystemErrorReason(ENOTDIR);
    }
    return target.kind == FileKind::Directory ? std::u16string() : FileKindReason(target.kind);
}

// Runs every check that can refuse before writing anything: usage (exitBadUsage), roster, folder,
// then taken names (exitBadFile). Only after that does it draw enzymes and write the key and then
// each laboratory.
int runClass(int argc, char** argv) {
    std::string roster, folder;
    int thaw = kDefaultThaw;
    std::optional<int32_t> type;
    std::optional<uint64_t> seed;
    bool force = false;
    bool decimalComma = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // These four options take the next argument as their value and skip over it. If nothing
        // follows, it is a usage error rather than a missing roster.
        if (arg == "-o" || arg == "--thaw" || arg == "--type" || arg == "--seed") {
            if (i + 1 == argc) {
                PrintError("class", Message(ToolText::NeedsValueFormat, {arg, "class"}));
                return exitBadUsage;
            }
            const std::string value = argv[++i];
            if (arg == "-o") {
                folder = value;
            } else if (arg == "--thaw") {
                if (!wholeNumber(value, thaw) || thaw < 1 || thaw > kAliquots) {
                    PrintError("class", Message(ToolText::ThawValueFormat, {kAliquots, value}));
                    return exitBadUsage;
                }
            } else if (arg == "--type") {
                type = typeNamed(value);
                if (!type) {
                    PrintError("class", Message(ToolText::TypeValueFormat, {value}));
                    return exitBadUsage;
                }
            } else {
                uint64_t s = 0;
                if (!wholeNumber(value, s)) {
                    PrintError("class", Message(ToolText::SeedValueFormat, {value}));
                    return exitBadUsage;
                }
                seed = s;
            }
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "--decimal-comma") {
            decimalComma = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            PrintError("class", Message(ToolText::UnknownOptionFormat, {arg, "class"}));
            return exitBadUsage;
        } else if (roster.empty()) {
            roster = arg;
        } else {
            PrintError("class", Message(ToolText::ExpectsOneRosterFormat, {"class"}));
            return exitBadUsage;
        }
    }
    if (roster.empty() || folder.empty()) {
        PrintError("class", Message(ToolText::ExpectsRosterAndFolderFormat, {"class"}));
        return exitBadUsage;
    }

    std::string text, error;
    Roster read;
    // ReadRoster runs only when the file was read; either step leaves its reason in error.
    if (!ReadTextFile(roster, text, error) || !ReadRoster(text, read, error)) {
        PrintError("class", FileReason(roster, FromUtf8(error)));
        return exitBadFile;
    }
    const std::vector<Student>& students = read.students;
    if (students.empty()) {
        PrintError("class", FileReason(roster, Text(ToolText::NoStudents)));
        return exitBadFile;
    }

    if (const std::u16string why = folderRefusal(folder); !why.empty()) {
        PrintError("class", FileReason(folder, why));
        return exitBadFile;
    }
    const std::vector<std::string> names = fileNames(students);
    const auto inFolder = [&](const std::string& name) { return InFolder(folder, name); };
    // With --force this check is skipped and ReplaceFile overwrites. Without it, every student
    // file and the key are checked first, and the first taken name stops the run before anything
    // is written.
    if (!force) {
        std::vector<std::string> all = names;
        all.push_back(kKeyName);
        for (const std::string& name : all) {
            if (NameTaken(inFolder(name))) {
                PrintError("class", Message(ToolText::NothingWrittenFormat,
                                            {TakenNameText(inFolder(name))}));
                return exitBadFile;
            }
        }
    }

    if (!seed) {
        SystemEntropy entropy;
        // Builds a 64-bit seed from two draws, one for the high 32 bits and one for the low.
        seed = (uint64_t{entropy.next()} << 32) | entropy.next();
    }
    // Before any file is written: a run killed half-way can be made again
    // with --seed, the same class.
    PrintError("class", Message(ToolText::SeedFormat, {std::to_string(*seed)}));
    // From here every enzyme is drawn from the seeded source alone. The same seed, student count
    // and --type therefore give the same draws.
    SeededEntropy entropy(*seed);
    // Returns one profile per student, so index i lines up enzymes, students and names.
    const std::vector<EnzymeProfile> enzymes = DrawClassEnzymes(students.size(), type, entropy);

    // The key first: a key that names files not yet written is harmless,
    // laboratories that no key explains are not.
    std::vector<KeyEntry> key;
    // Each row pairs the student with their file name and enzyme reference number, in roster
    // order.
    for (std::size_t i = 0; i < students.size(); ++i) {
        key.push_back({students[i], names[i], FieldUtf8(enzymes[i].referenceNo)});
    }
    const std::string keyText = CsvText(KeyTable(key), decimalComma);
    // ReplaceFile returns 0 on success and an error code otherwise, which is turned into a reason
    // naming the key's path.
    if (const int failure =
            ReplaceFile(inFolder(kKeyName), std::vector<uint8_t>(keyText.begin(), keyText.end()))) {
        PrintError("class",
                   FileReason(inFolder(kKeyName), WriteFailureReason(inFolder(kKeyName), failure)));
        return exitBadFile;
    }
    // Laboratories are written in roster order, and the first failure stops the run. Files already
    // written stay, and the key written before them lists every student.
    for (std::size_t i = 0; i < students.size(); ++i) {
        error = WriteLabFile(inFolder(names[i]), PreparedLab(enzymes[i], thaw, students[i].name));
        if (!error.empty()) {
            PrintError("class", error);
            return exitBadFile;
        }
    }
    Json summary;
    // The seed in the summary is the one actually used, whether given or drawn, so passing it to
    // --seed remakes the class.
    summary["laboratories"] = students.size();
    summary["folder"] = folder;
    summary["key"] = inFolder(kKeyName);
    summary["seed"] = *seed;
    summary["rosterEncoding"] = TextEncodingName(read.encoding);
    PrintJson(summary);
    return exitOk;
}

// Registers runClass under the name "class" with its one-line summary and kHelp.
const RegisterCommand registered{
    {"class", "set up a class: a laboratory per student of a roster, and the key", kHelp,
     runClass}};

} // namespace
} // namespace vornak::tool
