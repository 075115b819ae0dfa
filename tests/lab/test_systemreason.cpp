// The reason added to a refused file: our own words for each errno value in
// both languages, and, where the writer's answer stands for several things,
// what is really under the name.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "childprocess.h"
#include "lab/filereplace.h"
#include "lab/formattext.h"
#include "lab/systemreason.h"
#include "scopedlanguage.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// No system gives this number: the reason names it.
constexpr int kUnknownError = 9999;

// Each errno value maps to fixed words in each language. EACCES and EPERM share one wording, as do
// ENXIO and ENODEV, and an unknown value is named by its number.
TEST(SystemReason, EachErrorHasItsWordsInBothLanguages) {
    struct Row {
        int error;
        const char* spanish;
        const char* english;
    };
    // clang-format off
    const Row rows[] = {
        {ENOENT,        "no existe el archivo o la carpeta",    "no such file or folder"},
        {EACCES,        "sin permiso",                          "permission denied"},
        {EPERM,         "sin permiso",                          "permission denied"},
        {EISDIR,        "es una carpeta",                       "it is a folder"},
        {ENOTDIR,       "no es una carpeta",                    "it is not a folder"},
        {ENOSPC,        "el disco está lleno",                  "the disk is full"},
#ifdef EDQUOT
        {EDQUOT,        "se ha agotado tu cuota de disco",      "your disk quota is used up"},
#endif
        {ELOOP,         "demasiados enlaces simbólicos seguidos: quizá uno remite a sí mismo",
                        "too many symbolic links in a row: perhaps one leads back to itself"},
        {EEXIST,        "ya existe",                            "it already exists"},
        {EROFS,         "el disco es de solo lectura",          "the disk is read-only"},
        {ENXIO,         "el dispositivo no existe o no responde", "the device does not exist or does not answer"},
        {ENODEV,        "el dispositivo no existe o no responde", "the device does not exist or does not answer"},
        {EMFILE,        "hay demasiados archivos abiertos",     "too many open files"},
        {EIO,           "error de lectura o escritura en el disco", "a read or write error on the disk"},
        {ENAMETOOLONG,  "el nombre es demasiado largo",         "the name is too long"},
        {kUnknownError, "error del sistema número 9999",        "system error number 9999"},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Traced by the English words, since the Spanish ones repeat across rows.
        SCOPED_TRACE(r.english);
        {
            // The braces end the Spanish scope before the English one is created, so the two never
            // overlap.
            const test::ScopedLanguage spanish(Language::Spanish);
            EXPECT_EQ(ToUtf8(SystemErrorReason(r.error)), r.spanish);
        }
        const test::ScopedLanguage english(Language::English);
        EXPECT_EQ(ToUtf8(SystemErrorReason(r.error)), r.english);
    }
}

#ifndef _WIN32
// The writer answers EEXIST for any taken name (IfExists::Keep) and EINVAL
// for anything but a regular file; the reason says what the name holds.
TEST(SystemReason, AWriterRefusalNamesWhatIsUnderTheName) {
    // Sets up one name of each kind the reason must tell apart: a regular file, a folder, a FIFO,
    // a link to a missing file and a link to itself.
    const fs::path dir = test::MakeTemporaryFolder("vornak-reason");
    std::ofstream(dir / "ana.vrk") << "x";
    fs::create_directory(dir / "carpeta");
    // mkfifo with mode 0666 makes the named pipe, and it must succeed before any row runs.
    ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0666), 0);
    // The link target is relative, yet the expected reason names it joined to the folder, as
    // dir/nadie.vrk.
    fs::create_symlink("nadie.vrk", dir / "roto.vrk");
    // A link to its own name never resolves, which the system reports as ELOOP.
    fs::create_symlink("bucle", dir / "bucle");
    const std::string dangling =
        "es un enlace simbólico a " + (dir / "nadie.vrk").string() + ", que no existe";
    const std::string loop = "demasiados enlaces simbólicos seguidos: quizá uno remite a sí mismo";
    struct Row {
        const char* name;
        int error; // what ReplaceFile answers, checked below
        std::string reason;
    };
    // clang-format off
    const Row rows[] = {
        {"ana.vrk",   EEXIST, "ya existe"},
        {"carpeta",   EEXIST, "es una carpeta"},
        {"tubo",      EEXIST, "es una tubería con nombre (FIFO), no un archivo"},
        {"tubo",      EINVAL, "es una tubería con nombre (FIFO), no un archivo"},
        {"roto.vrk",  EEXIST, dangling},
        {"bucle",     EEXIST, loop},
        {"bucle",     ELOOP,  loop},
    };
    // clang-format on
    const test::ScopedLanguage spanish(Language::Spanish);
    for (const Row& r : rows) {
        const std::string path = (dir / r.name).string();
        SCOPED_TRACE(path);
        // Keep rows expect EEXIST for every taken name. Replace rows show the other refusals:
        // EINVAL for the FIFO and ELOOP for the looping link.
        const IfExists mode = r.error == EEXIST ? IfExists::Keep : IfExists::Replace;
        EXPECT_EQ(ReplaceFile(path, std::vector<uint8_t>{1}, mode), r.error);
        // The reason is drawn from what the path holds, so the FIFO and the loop give the same
        // words for both error values.
        EXPECT_EQ(ToUtf8(WriteFailureReason(path, r.error)), r.reason);
    }
    // /dev/null is a standard POSIX character device, so the device case needs no setup.
    EXPECT_EQ(ToUtf8(WriteFailureReason("/dev/null", EINVAL)), "es un dispositivo, no un archivo");
    test::RemoveTemporaryFolder(dir);
}
#endif

} // namespace
} // namespace vornak
