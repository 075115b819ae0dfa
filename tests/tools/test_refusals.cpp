// Every refusal of the tool gives its reason, in the language chosen: what
// stands under the name (a folder, a FIFO, a device, a link to nothing, a
// loop of links, a file), a full disk, a missing folder. POSIX only: a FIFO,
// /dev/full, links and a tmpfs are situations Windows has in no comparable
// form; its own refusals are the same texts from the same tables.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 1;  // a file refused (command.h's exitBadFile)
constexpr int kBadUsage = 2; // exitBadUsage
constexpr const char* kReference = "PH/37-204-102";
constexpr const char* kLoop = "demasiados enlaces simbólicos seguidos: quizá uno remite a sí mismo";
constexpr const char* kFifo = "es una tubería con nombre (FIFO), no un archivo";
constexpr const char* kDevice = "es un dispositivo, no un archivo";

struct Case {
    const char* name;
    std::vector<std::string> args; // "@x" stands for the test folder's x
    int status;
    std::string err; // the whole of standard error, "@x" as in args
};

// `text` with each "@name" (letters, digits, dots and slashes) replaced by that name's path in
// `dir`.
std::string expand(const std::string& text, const fs::path& dir) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '@') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '.' || text[end] == '/')) {
            ++end;
        }
        out += (dir / text.substr(i + 1, end - i - 1)).string();
        i = end - 1;
    }
    return out;
}

class RefusalTest : public ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        std::ofstream(dir / "ana.vrk") << "a student's work";
        fs::create_directory(dir / "carpeta");
        ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0666), 0);
        fs::create_symlink("nadie.vrk", dir / "roto.vrk");
        fs::create_symlink("bucle", dir / "bucle");
        std::ofstream(dir / "lista.csv") << "nombre\nAna\nLuis\n";
        std::ofstream(dir / "corta.csv") << "nombre,id\nAna,1\nLuis\n";
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    // 707 as the program shows it, then the reason as a sentence.
    static std::string cannotWrite(const std::string& path, const std::string& reason) {
        std::string sentence = reason;
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
        return "No se puede escribir al archivo: " + path + "\n(" + sentence + ".)";
    }
    // Each case run in the desktop's language: its exit status and the
    // whole of standard error.
    template <std::size_t N> void expectRefusals(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::string> args;
            for (const std::string& arg : c.args) {
                args.push_back(expand(arg, dir));
            }
            const ToolRun r = tool(args);
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.err, expand(c.err, dir));
        }
    }
};

TEST_F(RefusalTest, NewAndClassSayWhatIsUnderTheName) {
    const std::string dangling = "es un enlace simbólico a " + at("nadie.vrk") + ", que no existe";
    // clang-format off
    const Case cases[] = {
        {"new: a file",            {"new", kReference, "-o", "@ana.vrk"},            kRefused,  "vornak-tool new: @ana.vrk ya existe (añade --force para reemplazarlo)\n"},
        {"new: a folder",          {"new", kReference, "-o", "@carpeta"},            kRefused,  "vornak-tool new: @carpeta: es una carpeta\n"},
        {"new: a FIFO",            {"new", kReference, "-o", "@tubo"},               kRefused,  "vornak-tool new: @tubo: " + std::string(kFifo) + "\n"},
        {"new: a device",          {"new", kReference, "-o", "/dev/full"},           kRefused,  "vornak-tool new: /dev/full: " + std::string(kDevice) + "\n"},
        {"new: a dangling link",   {"new", kReference, "-o", "@roto.vrk"},           kRefused,  "vornak-tool new: @roto.vrk: " + dangling + "\n"},
        {"new: a loop of links",   {"new", kReference, "-o", "@bucle"},              kRefused,  "vornak-tool new: @bucle: " + std::string(kLoop) + "\n"},
        {"new: no such folder",    {"new", kReference, "-o", "@no/hay.vrk"},         kRefused,  "vornak-tool new: " + cannotWrite("@no/hay.vrk", "no existe el archivo o la carpeta") + "\n"},
        {"new --force: a folder",  {"new", kReference, "--force", "-o", "@carpeta"}, kRefused,  "vornak-tool new: " + cannotWrite("@carpeta", "es una carpeta") + "\n"},
        {"new --force: a FIFO",    {"new", kReference, "--force", "-o", "@tubo"},    kRefused,  "vornak-tool new: " + cannotWrite("@tubo", kFifo) + "\n"},
        {"new --force: a device",  {"new", kReference, "--force", "-o", "/dev/full"},kRefused,  "vornak-tool new: " + cannotWrite("/dev/full", kDevice) + "\n"},
        {"new --force: a loop",    {"new", kReference, "--force", "-o", "@bucle"},   kRefused,  "vornak-tool new: " + cannotWrite("@bucle", kLoop) + "\n"},
        {"class: -o a file",       {"class", "@lista.csv", "-o", "@ana.vrk"},        kRefused,  "vornak-tool class: @ana.vrk: no es una carpeta\n"},
        {"class: -o a FIFO",       {"class", "@lista.csv", "-o", "@tubo"},           kRefused,  "vornak-tool class: @tubo: " + std::string(kFifo) + "\n"},
        {"class: -o a device",     {"class", "@lista.csv", "-o", "/dev/full"},       kRefused,  "vornak-tool class: /dev/full: " + std::string(kDevice) + "\n"},
        {"class: -o a loop",       {"class", "@lista.csv", "-o", "@bucle"},          kRefused,  "vornak-tool class: @bucle: " + std::string(kLoop) + "\n"},
        {"class: -o a dangling link", {"class", "@lista.csv", "-o", "@roto.vrk"},    kRefused,  "vornak-tool class: @roto.vrk: " + dangling + "\n"},
        {"class: no roster",       {"class", "@nadie.csv", "-o", "@clase"},          kRefused,  "vornak-tool class: @nadie.csv: no existe el archivo o la carpeta\n"},
        {"class: a roster folder", {"class", "@carpeta", "-o", "@clase"},            kRefused,  "vornak-tool class: @carpeta: es una carpeta\n"},
        {"new: a bad --thaw",      {"new", kReference, "--thaw", "7", "-o", "@x"},   kBadUsage, "vornak-tool new: --thaw admite un número entero del 1 al 6, no \"7\"\n"},
    };
    // clang-format on
    expectRefusals(cases);
    // Nothing was touched: the file, the FIFO, the links are as they were.
    EXPECT_EQ(slurp(dir / "ana.vrk"), "a student's work");
    EXPECT_TRUE(fs::is_fifo(dir / "tubo"));
    EXPECT_EQ(fs::read_symlink(dir / "roto.vrk"), "nadie.vrk");
    EXPECT_FALSE(fs::exists(dir / "nadie.vrk"));
    EXPECT_FALSE(fs::exists(dir / "clase"));
}

// A laboratory name of the class taken by a folder: said before anything
// is written.
TEST_F(RefusalTest, ClassSaysWhatTakesAStudentsName) {
    fs::create_directories(dir / "clase" / "Ana.vrk");
    const ToolRun r = tool({"class", at("lista.csv"), "-o", at("clase")});
    EXPECT_EQ(r.status, kRefused);
    EXPECT_EQ(r.err, "vornak-tool class: " + at("clase/Ana.vrk") +
                         ": es una carpeta; no se ha escrito nada\n");
    EXPECT_FALSE(fs::exists(dir / "clase" / "clave.csv"));
}

// A name in Latin-1, as a zip from Windows brings it: said byte for byte,
// not mended into UTF-8, so that the teacher finds the file it names.
TEST_F(RefusalTest, AFileNameIsSaidAsItIsOnDisk) {
    const std::string latin1 = at("caf\xE9.vrk");
    std::ofstream(latin1) << "a student's work";
    const ToolRun r = tool({"new", kReference, "-o", latin1});
    EXPECT_EQ(r.status, kRefused);
    EXPECT_EQ(r.err,
              "vornak-tool new: " + latin1 + " ya existe (añade --force para reemplazarlo)\n");
}

// A disk with no room left: the laboratory of new, the key of class.
TEST_F(RefusalTest, AFullDiskIsSaid) {
    const fs::path mountPoint = dir / "lleno";
    fs::create_directory(mountPoint);
    // One page, taken whole by a file before the tool runs.
    constexpr std::size_t kPage = 4096;
    const std::string fill = "head -c " + std::to_string(kPage) + " /dev/zero > " +
                             quoted((mountPoint / "relleno").string()) + "; ";
    const std::string lab = (mountPoint / "ana.vrk").string();
    const std::string key = (mountPoint / "clase" / "clave.csv").string();
    struct FullCase {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    // clang-format off
    const FullCase cases[] = {
        {"new",         {"new", kReference, "-o", lab},                        "vornak-tool new: " + cannotWrite(lab, "el disco está lleno") + "\n"},
        {"new --force", {"new", kReference, "--force", "-o", lab},             "vornak-tool new: " + cannotWrite(lab, "el disco está lleno") + "\n"},
        {"class",       {"class", at("lista.csv"), "--seed", "1", "-o", (mountPoint / "clase").string()},
                                                                               "vornak-tool class: semilla 1\nvornak-tool class: " + key + ": el disco está lleno\n"},
    };
    // clang-format on
    for (const FullCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = tool(c.args, "", onFullDisk(mountPoint, kPage, fill));
        if (fullDiskSkipped(r)) {
            GTEST_SKIP() << "this test may not mount a tmpfs (needs root and unshare): " << r.err;
        }
        EXPECT_EQ(r.status, kRefused);
        EXPECT_EQ(r.err, c.err);
    }
}

// With Spanish chosen, no refusal keeps a word of the English it used to
// print; with English chosen, the same refusals are English.
TEST_F(RefusalTest, EveryRefusalSpeaksTheChosenLanguage) {
    const std::vector<std::vector<std::string>> refusals = {
        {"frob"},
        {"help", "new", "class"},
        {"new", kReference, "-o", at("ana.vrk")},
        {"new", kReference, "-o", at("carpeta")},
        {"new", kReference, "-o", at("roto.vrk")},
        {"new", kReference, "--force", "-o", at("tubo")},
        {"new", kReference, "--frob", "-o", at("x.vrk")},
        {"new", kReference, "--thaw"},
        {"new", kReference},
        {"new", "XX/37-204-102", "-o", at("x.vrk")},
        {"class", at("lista.csv"), "-o", at("ana.vrk")},
        {"class", at("lista.csv"), "--type", "ZZ", "-o", at("clase")},
        {"class", at("lista.csv"), "--seed", "x", "-o", at("clase")},
        {"class", at("nadie.csv"), "-o", at("clase")},
        {"class", at("corta.csv"), "-o", at("clase")},
        {"mark", "--key", at("lista.csv"), "--csv", at("ana.vrk")},
        {"inspect", at("nadie.vrk")},
        {"inspect", at("ana.vrk"), "--force"},
        {"inspect", at("ana.vrk"), "-o", at("ana.vrk")},
        {"mark", "--csv", "--gradebook", at("ana.vrk")},
        {"mark", "--key", at("nadie.csv"), "--csv", at("ana.vrk")},
        {"report", at("ana.vrk"), "-o", at("carpeta")},
        {"report", at("ana.vrk")},
        {"decode", "PH/37-204-10"},
        {"simulate", kReference, "--phase", "noon"},
        {"fit", "x"},
    };
    // The words of the old texts, each of which a Spanish refusal had.
    // clang-format off
    const std::vector<std::string> englishWords = {
        "exists", "give --force", "is a ", "not a ", "No such", "unknown", "needs", "expects",
        "cannot", "Cannot", "denied", "takes", "folder", "directory", "line ", "left as it is",
        "one command", "the type code", "goes with", "different tables"};
    // clang-format on
    for (const auto& args : refusals) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const ToolRun spanish = tool(args);
        EXPECT_NE(spanish.status, 0);
        ASSERT_NE(spanish.err, "");
        for (const std::string& word : englishWords) {
            EXPECT_EQ(spanish.err.find(word), std::string::npos) << word << " in " << spanish.err;
        }
        std::vector<std::string> inEnglish = args;
        inEnglish.push_back("--lang=en");
        const ToolRun english = tool(inEnglish);
        EXPECT_EQ(english.status, spanish.status);
        EXPECT_NE(english.err, spanish.err);
    }
    // A few in English, whole.
    // clang-format off
    const Case english[] = {
        {"a file",       {"new", kReference, "-o", "@ana.vrk"},            kRefused, "vornak-tool new: @ana.vrk exists (give --force to replace it)\n"},
        {"a folder",     {"new", kReference, "--force", "-o", "@carpeta"}, kRefused, "vornak-tool new: Cannot write to the file: @carpeta\n(It is a folder.)\n"},
        {"a link loop",  {"new", kReference, "-o", "@bucle"},              kRefused, "vornak-tool new: @bucle: too many symbolic links in a row: perhaps one leads back to itself\n"},
        {"-o a file",    {"class", "@lista.csv", "-o", "@ana.vrk"},        kRefused, "vornak-tool class: @ana.vrk: it is not a folder\n"},
        {"a laboratory", {"inspect", "@ana.vrk", "-o", "@ana.vrk"},        kRefused, "vornak-tool inspect: @ana.vrk is a Vornak laboratory, not a result: it is left as it is (give --force to write the result over it)\n"},
    };
    // clang-format on
    desktop = {"LANG=en_GB.UTF-8"};
    expectRefusals(english);
}

} // namespace
} // namespace vornak
#endif
