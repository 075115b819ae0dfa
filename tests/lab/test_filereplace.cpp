// Saving on a real file system: links, permissions, leftovers of saves
// that never finished, and a full disk. Permission cases run as an ordinary
// user: as root they run in a child process that has become "nobody".
// Only the sweep of leftovers runs on Windows too: links, FIFOs, mode bits,
// a save killed by a signal and a tmpfs mounted full are POSIX situations
// that Windows has in no comparable form.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "childprocess.h"
#include "fakelabui.h"
#include "filebytes.h"
#include "lab/datafile.h"
#include "lab/filereplace.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "lab/system.h"
#ifndef _WIN32
#include "ordinaryuser.h"
#endif

namespace vornak {
namespace {

namespace fs = std::filesystem;
// A laboratory with `assays` records: 148 + 36 assays bytes.
LabState stateWith(int assays, int32_t day) {
    LabState s;
    s.day = day;
    SetText(s.enzyme.referenceNo, u"PH/37-204-102");
    for (int i = 1; i <= assays; ++i) {
        s.experiments.push_back({i, 10.0f, 7.0f, 0.0f, 1.0f, 0.5f, 0});
    }
    return s;
}

using test::Bytes;
using test::filesIn;
using test::readFile;
using test::writeFile;
#ifndef _WIN32
using test::asOrdinaryUser;
using test::becomeNobody;
using test::inChild;
using test::ownedByTestUser;
#endif

class FileReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTemporaryFolder("vornak-replace");
#ifndef _WIN32
        // Others may pass through, for the cases run as nobody.
        fs::permissions(dir, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
#endif
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
        fs::remove_all(dir, ec);
    }

    Laboratory lab() {
        return Laboratory{state, ui, entropy, noise};
    }
    // SaveLabState with the message it showed: "" on success.
    std::string save(const fs::path& file) {
        ui.messages.clear();
        Laboratory l = lab();
        const bool saved = SaveLabState(l, FromUtf8(file.string()));
        const std::string message = ui.messages.empty() ? "" : ToUtf8(ui.messages.back().text);
        if (saved && message.empty()) {
            return "";
        }
        return saved ? "success with a message: " + message : message;
    }
    // 707, then the reason as the window shows it under the message.
    std::string refusal(const fs::path& file, const std::string& reason) {
        return "No se puede escribir al archivo: " + file.string() + "\n(" + reason + ")";
    }

    fs::path dir;
    LabState state = stateWith(3, 2);
    test::FakeLabUi ui;
    test::ScriptedEntropy entropy; // 1 every time: no accident
    NoiseGenerator noise;
};

#ifndef _WIN32
TEST_F(FileReplaceTest, LinksAreFollowedToTheirTargetAndStayLinks) {
    // run.vrk -> ../usb/run.vrk, the way a stick's file is linked from home.
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "usb");
    const Bytes image = EncodeLabState(state);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link, what it points to
        const char* target;                                     // where the bytes must land
        bool targetExists;
    };
    // clang-format off
    const Case cases[] = {
        {"relative link to an existing file", {{"home/run.vrk", "../usb/run.vrk"}},                 "usb/run.vrk", true},
        {"dangling link creates its target",  {{"home/new.vrk", "../usb/new.vrk"}},                 "usb/new.vrk", false},
        {"chain of an absolute and a relative link",
                                              {{"home/a.vrk", (dir / "home/b.vrk").string()},
                                               {"home/b.vrk", "../usb/chain.vrk"}},                 "usb/chain.vrk", true},
    };
    // clang-format on
    std::size_t links = 0;
    std::size_t targets = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / c.target;
        if (c.targetExists) {
            writeFile(target, Bytes(500, 0x11));
        }
        for (const auto& [link, to] : c.links) {
            fs::create_symlink(to, dir / link);
        }
        const fs::path saved = dir / c.links.front().first;
        EXPECT_EQ(save(saved), "");
        EXPECT_EQ(readFile(target), image);
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir / link).string(), to);
        }
        // Nothing but the links in the link's folder, nothing but the targets on the stick.
        links += c.links.size();
        EXPECT_EQ(filesIn(dir / "home"), links);
        EXPECT_EQ(filesIn(dir / "usb"), ++targets);
    }
}

// IfExists::Keep: whatever holds the name, a dangling link too, is left as
// it is; a free name gets the whole file and nothing else is left beside it.
TEST_F(FileReplaceTest, KeepNeverTouchesATakenName) {
    writeFile(dir / "taken.vrk", Bytes(3, 0x41));
    fs::create_symlink("nowhere.vrk", dir / "dangling.vrk");
    fs::create_directory(dir / "folder.vrk");
    const Bytes bytes(100, 0x42);
    struct Case {
        const char* name;
        int error;
    };
    const Case cases[] = {
        {"free.vrk", 0}, {"taken.vrk", EEXIST}, {"dangling.vrk", EEXIST}, {"folder.vrk", EEXIST}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceFile((dir / c.name).string(), bytes, IfExists::Keep), c.error);
    }
    EXPECT_EQ(readFile(dir / "free.vrk"), bytes);
    EXPECT_EQ(readFile(dir / "taken.vrk"), Bytes(3, 0x41));
    EXPECT_EQ(fs::read_symlink(dir / "dangling.vrk"), "nowhere.vrk");
    EXPECT_FALSE(fs::exists(dir / "nowhere.vrk"));
    EXPECT_EQ(filesIn(dir), 4u); // no temporary left beside them
}

TEST_F(FileReplaceTest, LinkLoopIsRefusedWith707) {
    fs::create_symlink("b.vrk", dir / "a.vrk");
    fs::create_symlink("a.vrk", dir / "b.vrk");
    EXPECT_EQ(save(dir / "a.vrk"),
              refusal(dir / "a.vrk",
                      "Demasiados enlaces simbólicos seguidos: quizá uno remite a sí mismo."));
    EXPECT_EQ(ReplaceFile((dir / "a.vrk").string(), Bytes{1}), ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "a.vrk"));
    EXPECT_EQ(filesIn(dir), 2u);
}

TEST_F(FileReplaceTest, WhatIsNotARegularFileIsNeverReplaced) {
    ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0666), 0);
    fs::create_symlink("tubo", dir / "enlace");
    const std::string fifo = "Es una tubería con nombre (FIFO), no un archivo.";
    EXPECT_EQ(save(dir / "tubo"), refusal(dir / "tubo", fifo));
    EXPECT_EQ(save(dir / "enlace"), refusal(dir / "enlace", fifo));
    EXPECT_EQ(ReplaceFile((dir / "tubo").string(), Bytes{1}), EINVAL);
    EXPECT_TRUE(fs::is_fifo(dir / "tubo"));
    EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
    EXPECT_EQ(filesIn(dir), 2u);
}

// What "create or truncate" would allow is allowed, what it would refuse is
// refused; a read-only folder does not stop a file that can be written in place.
TEST_F(FileReplaceTest, PermissionsOfTheFileAndTheFolder) {
    using P = fs::perms;
    const P readOnlyFolder{0555};
    const P writableFolder{0755};
    const P everyoneWrites{0666};
    const P readOnlyFile{0444};
    const P ownerWrites{0640};
    struct Case {
        const char* name;
        P folder;
        bool fileExists;
        P file;
        bool saved;
    };
    // clang-format off
    const Case cases[] = {
        {"writable file, read-only folder: written in place", readOnlyFolder, true,  everyoneWrites, true},
        {"read-only file, writable folder: refused",          writableFolder, true,  readOnlyFile,   false},
        {"read-only file, read-only folder: refused",         readOnlyFolder, true,  readOnlyFile,   false},
        {"no file, read-only folder: refused",                readOnlyFolder, false, P::none,        false},
        {"own file, writable folder: replaced, modes kept",   writableFolder, true,  ownerWrites,    true},
    };
    // clang-format on
    const Bytes old(300, 0x42);
    const Bytes image = EncodeLabState(state);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / ("carpeta" + std::to_string(++n));
        const fs::path file = folder / "lab.vrk";
        fs::create_directory(folder);
        if (c.fileExists) {
            writeFile(file, old);
            ownedByTestUser(file);
            fs::permissions(file, c.file);
        }
        ownedByTestUser(folder);
        fs::permissions(folder, c.folder);

        EXPECT_CHILD_OK(asOrdinaryUser([&]() -> std::string {
            const std::string said = save(file);
            const std::string expected = c.saved ? "" : refusal(file, "Sin permiso.");
            return said == expected ? "" : "said \"" + said + "\"";
        }));
        EXPECT_EQ(fs::exists(file), c.fileExists);
        if (c.fileExists) {
            EXPECT_EQ(readFile(file), c.saved ? image : old);
            EXPECT_EQ(fs::status(file).permissions() & P::all, c.file);
        }
        EXPECT_EQ(filesIn(folder), c.fileExists ? 1u : 0u); // no temporary file left
    }
}

#endif // !_WIN32

// The host part of our temporaries' names, asked of the system here rather
// than of the program where it can be.
std::string TestHostName() {
#ifdef _WIN32
    return HostName();
#else
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
#endif
}

// Sets a file's modification time this far in the past.
void Age(const fs::path& path, std::chrono::seconds age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST_F(FileReplaceTest, OnlyOurOwnStaleTemporaryFilesAreSwept) {
    // A process id that is certainly free: a child that has ended.
    const int64_t dead = test::IdOfAnEndedProcess();
    ASSERT_NE(dead, test::kNoExitCode);
    const std::string deadPid = std::to_string(dead);
    const std::string livePid = std::to_string(ThisProcessId());
    const std::string ours = ".vornak-save." + TestHostName() + ".";

    const fs::path folder = dir / "clase";
    const fs::path other = dir / "otra";
    fs::create_directory(folder);
    fs::create_directory(other);
    const fs::path file = folder / "run.vrk";
    writeFile(file, Bytes(148, 0));
    constexpr auto old = std::chrono::minutes(5);
    constexpr auto fresh = std::chrono::seconds(10);
    struct Case {
        fs::path path;
        std::chrono::seconds age;
        bool removed;
    };
    // clang-format off
    const Case cases[] = {
        {folder / (ours + deadPid + ".1a2b3c4d.tmp"),                 old,   true},
        {folder / (ours + deadPid + ".0.tmp"),                        old,   true},
        {folder / (ours + deadPid + ".1a2b3c4d.tmp.x"),               old,   false}, // not a name we make
        {folder / (ours + deadPid + ".tmp"),                          old,   false},
        {folder / (ours + "x" + deadPid + ".1a2b.tmp"),               old,   false},
        {folder / (ours + deadPid + ".XYZ.tmp"),                      old,   false},
        {folder / (ours + deadPid + ".5e5e.tmp2"),                    fresh, false},
        {folder / (ours + deadPid + ".77aa.tmp"),                     fresh, false}, // a minute not yet passed
        {folder / (ours + livePid + ".1a2b3c4d.tmp"),                 old,   false}, // its save may be running
        {folder / (".vornak-save.otra-maquina." + deadPid + ".1a2b.tmp"), old, false}, // another host's save
        {folder / (".vornak-save." + deadPid + ".1a2b.tmp"),          old,   false},
        // The user's own files that once looked like our temporaries.
        {folder / ".notas.2024.12.16.tmp",                            old,   false},
        {folder / (".run.vrk." + deadPid + ".12345.0.tmp"),           old,   false},
        {folder / (".notas." + deadPid + ".1.2.tmp"),                 old,   false},
        {other / (ours + deadPid + ".1a2b3c4d.tmp"),                  old,   false}, // another folder
    };
    // clang-format on
    for (const Case& c : cases) {
        writeFile(c.path, Bytes(1000, 0x33));
        Age(c.path, c.age);
    }
    // Not a regular file, and another user's file, under our own names.
    const fs::path folderNamedLikeOurs = folder / (ours + deadPid + ".abcd.tmp");
    fs::create_directory(folderNamedLikeOurs);
#ifndef _WIN32
    // MinGW's library cannot date a folder (see the system layer's sweep
    // test); a young folder must stay all the same.
    Age(folderNamedLikeOurs, old);
#endif
    const fs::path othersFile = folder / (ours + deadPid + ".dcba.tmp");
    writeFile(othersFile, Bytes(10, 0x44));
    Age(othersFile, old);
#ifdef _WIN32
    const bool asRoot = false; // files have no owner to give away here
#else
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(othersFile.c_str(), 65534, 65534), 0);
    }
#endif

    EXPECT_EQ(save(file), "");
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(folderNamedLikeOurs));
    if (asRoot) {
        EXPECT_TRUE(fs::exists(othersFile));
    }
    EXPECT_EQ(readFile(file), EncodeLabState(state));
}

#ifndef _WIN32
// Saves killed at random moments: the file is always the whole old or the
// whole new one, what they left behind is named as our own temporary file,
// and it goes with the first save after it has aged a minute.
TEST_F(FileReplaceTest, KilledSavesLeaveTheOldOrTheNewFile) {
    const fs::path file = dir / "run.vrk";
    const LabState before = stateWith(10, 1);
    const LabState after = stateWith(3000, 2); // about 108 kB, so a kill often lands mid-write
    const Bytes oldImage = EncodeLabState(before);
    const Bytes newImage = EncodeLabState(after);
    state = before;
    ASSERT_EQ(save(file), "");

    std::mt19937 random(12345); // fixed: the same moments on every run
    std::uniform_int_distribution<int> delay(0, 3000);
    int leftovers = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            state = after;
            for (;;) {
                Laboratory l = lab();
                SaveLabState(l, FromUtf8(file.string()));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const Bytes now = readFile(file);
        EXPECT_TRUE(now == oldImage || now == newImage) << "round " << round;
        leftovers = static_cast<int>(filesIn(dir)) - 1;
    }
    const std::string ours = ".vornak-save." + HostName() + ".";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path() != file) {
            EXPECT_TRUE(entry.path().filename().string().starts_with(ours)) << entry.path();
            Age(entry.path(), std::chrono::minutes(2));
        }
    }
    state = before;
    ASSERT_EQ(save(file), "");
    EXPECT_EQ(filesIn(dir), 1u) << leftovers << " left before the last save";
    EXPECT_EQ(readFile(file), oldImage);
}

// A small tmpfs, filled up: the atomic path and the in-place path both find
// the full disk before the old content is touched.
TEST_F(FileReplaceTest, FullFileSystemLeavesTheOldFile) {
    const fs::path mountPoint = dir / "lleno";
    fs::create_directory(mountPoint);
    const fs::path file = mountPoint / "lab.vrk";
    const Bytes old(100, 0x42);
    state = stateWith(500, 3); // 18 kB: more than the room left
    const std::string expected = refusal(file, "El disco está lleno.");

    EXPECT_CHILD_OK(inChild([&]() -> std::string {
        // A mount namespace of its own, so nothing outlives the child.
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            return "SKIP: this test may not mount a tmpfs (needs root and a mount namespace)";
        }
        writeFile(file, old);
        ::chmod(file.c_str(), 0666);
        {
            std::ofstream filler(mountPoint / "relleno", std::ios::binary);
            const std::vector<char> block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
                filler.flush();
            }
        }
        std::string fault;
        if (const std::string said = save(file); said != expected) {
            fault += "atomic path said \"" + said + "\"; ";
        }
        if (readFile(file) != old || filesIn(mountPoint) != 2) {
            fault += "atomic path touched the old file or left a file; ";
        }
        // The same as an ordinary user in a folder it cannot write: in place.
        ::chmod(mountPoint.c_str(), 0555);
        if (!becomeNobody()) {
            return fault + "cannot become nobody";
        }
        ui.messages.clear();
        if (const std::string said = save(file); said != expected) {
            fault += "in-place path said \"" + said + "\"; ";
        }
        if (readFile(file) != old) {
            fault += "in-place path touched the old file; ";
        }
        return fault;
    }));
}
#endif // !_WIN32

} // namespace
} // namespace vornak
