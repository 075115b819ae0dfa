// The system layer's own promises, beyond what the loader and the writer
// show through it: the folder of a name, reading past the end, a
// reservation that never shrinks, the sweep's three conditions, and which
// process ids count as gone, and the system's display languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "childprocess.h"
#include "lab/system.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

class SystemTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::MakeTemporaryFolder("vornak-system"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST(FolderOf, KeepsTheFolderWithItsSlash) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // clang-format off
    const Case cases[] = {
        {"lab.vrk",            ""},
        {"clase/lab.vrk",      "clase/"},
        {"/tmp/clase/lab.vrk", "/tmp/clase/"},
        {"/lab.vrk",           "/"},
        {"clase/",             "clase/"},
#ifdef _WIN32
        {"a\\b.vrk",           "a\\"}, // a backslash ends a Windows folder
        {"C:lab.vrk",          "C:"},  // and so does a drive
#else
        {"a\\b.vrk",           ""}, // a backslash is part of a POSIX name
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

// One separator between folder and name, however the folder was typed
// ("class roster.csv -o cls/" printed "cls//clave.csv").
TEST(InFolder, OneSeparatorBetweenFolderAndName) {
    struct Case {
        const char* folder;
        const char* path;
    };
    // clang-format off
    const Case cases[] = {
#ifdef _WIN32
        {"cls",      "cls\\clave.csv"},
        {"cls\\",    "cls\\clave.csv"},
        {"C:",       "C:clave.csv"},
#else
        {"cls",      "cls/clave.csv"},
        {"cls/",     "cls/clave.csv"},
        {"/",        "/clave.csv"},
#endif
        {"",         "clave.csv"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(InFolder(c.folder, "clave.csv"), c.path);
    }
}

TEST_F(SystemTest, ReadingStopsWhereTheFileEnds) {
    const fs::path file = dir / "seis.bin";
    writeFile(file, "abcdef");
    InputFile input;
    FileKind kind = FileKind::Other;
    ASSERT_EQ(input.open(file.string(), kind), 0);
    EXPECT_EQ(kind, FileKind::Regular);
    EXPECT_EQ(input.size(), 6u);
    struct Case {
        uint64_t offset;
        std::size_t count;
        std::string read;
    };
    // clang-format off
    const Case cases[] = {
        {0, 6, "abcdef"},
        {4, 6, "ef"},
        {6, 4, ""},
        {9, 4, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::string into(c.count, '\0');
        std::size_t got = 99;
        EXPECT_EQ(input.readAt(c.offset, reinterpret_cast<uint8_t*>(into.data()), c.count, got), 0);
        EXPECT_EQ(into.substr(0, got), c.read);
    }
}

// The in-place writer reserves the new size before overwriting; a smaller
// reservation must not cut what is still the old content.
TEST_F(SystemTest, AReservationNeverShrinksTheFile) {
    const fs::path file = dir / "viejo.vrk";
    writeFile(file, "0123456789");
    OutputFile output;
    ASSERT_EQ(output.openExisting(file.string()), 0);
    EXPECT_EQ(output.reserve(4), 0);
    EXPECT_EQ(output.close(), 0);
    EXPECT_EQ(fs::file_size(file), 10u);
}

TEST_F(SystemTest, ANewFileOrFolderNeverTakesAUsedName) {
    writeFile(dir / "ocupado", "x");
    OutputFile output;
    EXPECT_EQ(output.createNew((dir / "ocupado").string()), EEXIST);
    EXPECT_FALSE(output.isOpen());
    EXPECT_EQ(MakeFolder((dir / "ocupado").string()), EEXIST);
    EXPECT_EQ(MakeFolder(dir.string()), EEXIST);
}

// Only a regular file that the filter accepts and that is old enough goes.
TEST_F(SystemTest, TheSweepTakesOnlyOldAcceptedRegularFiles) {
    constexpr auto kAge = std::chrono::seconds(60);
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* name;
        bool folder;
        bool accepted;
        std::chrono::seconds age;
        bool removed;
    };
    // clang-format off
    const Case cases[] = {
        {"viejo-aceptado",   false, true,  std::chrono::seconds(600), true},
        {"justo-un-minuto",  false, true,  std::chrono::seconds(61),  true},
        {"joven-aceptado",   false, true,  std::chrono::seconds(0),   false},
        {"viejo-rechazado",  false, false, std::chrono::seconds(600), false},
        {"carpeta-aceptada", true,  true,  std::chrono::seconds(600), false},
    };
    // clang-format on
    std::vector<std::string> accepted;
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        if (c.folder) {
            fs::create_directory(path);
        } else {
            writeFile(path, "x");
        }
        if (c.accepted) {
            accepted.push_back(c.name);
        }
#ifdef _WIN32
        // MinGW's library cannot date a folder (it sets times through
        // _wutime, which opens files only); a young folder is still a
        // folder, and must stay.
        if (c.folder) {
            continue;
        }
#endif
        fs::last_write_time(path, now - c.age);
    }
    std::vector<std::string> asked;
    RemoveOldFiles(dir.string() + "/", kAge, [&](std::string_view name) {
        asked.emplace_back(name);
        return std::find(accepted.begin(), accepted.end(), name) != accepted.end();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed);
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.name), asked.end());
    }
}

// What Guardar compares to tell whether someone wrote the file since: the
// size and a modification time that moves when only the time is changed;
// and the folder's names as the system spells them, a Latin-1 one from a
// zip included (which only POSIX can hold).
TEST_F(SystemTest, StatusAndNamesAsTheSystemHasThem) {
    const fs::path file = dir / "lab.vrk";
    writeFile(file, "12345");
    // Whole seconds: Windows' C library sets a file's time to the second.
    const auto whole = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file));
    fs::last_write_time(file, whole);
    FileStatus before;
    ASSERT_EQ(StatusOf(file.string(), before), 0);
    EXPECT_EQ(before.kind, FileKind::Regular);
    EXPECT_EQ(before.size, 5u);
    fs::last_write_time(file, whole + std::chrono::seconds(1));
    FileStatus after;
    ASSERT_EQ(StatusOf(file.string(), after), 0);
    EXPECT_EQ(after.modifiedNanoseconds - before.modifiedNanoseconds, 1'000'000'000);
    FileStatus folder;
    ASSERT_EQ(StatusOf(dir.string(), folder), 0);
    EXPECT_EQ(folder.kind, FileKind::Directory);
    FileStatus missing;
    EXPECT_EQ(StatusOf((dir / "no.vrk").string(), missing), ENOENT);

    std::vector<std::string> expected = {"lab.vrk"};
#ifndef _WIN32
    const std::string latin1 = "Jos\xe9.vrk";
    writeFile(dir / latin1, "x");
    expected.push_back(latin1);
#endif
    std::vector<std::string> names;
    ASSERT_EQ(FolderNames(dir.string(), names), 0);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(FolderNames((dir / "no").string(), names), ENOENT);
}

TEST(ProcessGone, OnlyAnIdNoProcessHasIsGone) {
    const int64_t child = test::IdOfAnEndedProcess();
    ASSERT_NE(child, test::kNoExitCode);
    struct Case {
        int64_t pid;
        bool gone;
    };
    // clang-format off
    const Case cases[] = {
        {ThisProcessId(),           false},
        {child,                     true},
        {0,                         false}, // kill(0) would mean the whole group
        {-1,                        false},
#ifdef _WIN32
        {int64_t{UINT32_MAX} + 1,   false}, // no DWORD holds it
#else
        {int64_t{INT_MAX} + 1,      false}, // no pid_t holds it
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pid);
        EXPECT_EQ(ProcessGone(c.pid), c.gone);
    }
}

// Windows names the user's display languages as locale names; a Unix
// desktop speaks through its environment alone.
TEST(DesktopLanguages, LocaleNamesOnWindowsNoneElsewhere) {
    const std::vector<std::string> languages = DesktopLanguages();
#ifdef _WIN32
    ASSERT_FALSE(languages.empty());
    for (const std::string& name : languages) {
        SCOPED_TRACE(name);
        const std::string part = name.substr(0, name.find('-'));
        EXPECT_GE(part.size(), 2u);
        EXPECT_TRUE(
            std::all_of(part.begin(), part.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    }
#else
    EXPECT_TRUE(languages.empty());
#endif
}

} // namespace
} // namespace vornak
