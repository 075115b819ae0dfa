/*
 * Tests how InitHelpFilePath decides where the session's help file lives, and how PrivateHelpDir
 * finds or makes the per-user directory. The program directory's Vornak_es.chm is copied into
 * XDG_RUNTIME_DIR when that directory is 0700. A 0755 runtime directory is refused in favour of
 * vornak-<euid> under TMPDIR. HelpFilePath falls back to the source path when no safe place
 * exists, when there is no source, or when the copy fails. Each test starts from a fresh
 * QTemporaryDir holding program/ and tmp/, with both variables cleared by fixture members, then
 * plants directories, links or files and checks the path, bytes, modes and leftovers.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/help.h"
#include "platform/helpfilecopy.h"
#include "scopedhelpfile.h"

namespace vornak {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // Records whether the variable was set, and its old value, before changing it; a null
    // QByteArray unsets the variable rather than setting it empty.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Restores the earlier state exactly: a variable that was unset is removed again rather than
    // left set to an empty value.
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Kept apart from old_ because an unset variable and one set to an empty string both read back
    // as an empty old_.
    bool had_;
    QByteArray old_;
};

// ASSERT_TRUE in a void helper returns only from this helper on failure, not from the calling
// test; the file is closed when QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Gives an empty array when the file cannot be opened, so a missing copy compares unequal to the
// expected bytes instead of failing here.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses lstat so a symbolic link reports its own mode, not its target's; gives 0 when nothing is at
// the path, which passes neither S_ISDIR nor S_ISREG.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return 0;
    }
    return st.st_mode;
}

// The chmod sets the exact mode on the last component, since mkpath's directories are shaped by
// the umask.
QString MakeDir(const QString& path, mode_t mode) {
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

class HelpFileCopyTest : public testing::Test {
  protected:
    // ownDir_ is only a name here, built from the effective user id; the directory is not created,
    // so each test decides whether and how it exists.
    void SetUp() override {
        ASSERT_TRUE(work_.isValid());
        programDir_ = MakeDir(work_.filePath(QStringLiteral("program")), 0755);
        source_ = QDir(programDir_).filePath(QStringLiteral("Vornak_es.chm"));
        WriteFile(source_, QByteArrayLiteral("help file bytes"));
        tmp_ = MakeDir(work_.filePath(QStringLiteral("tmp")), 0755);
        ownDir_ = QDir(tmp_).filePath(QStringLiteral("vornak-%1").arg(::geteuid()));
    }

    QTemporaryDir work_;
    QString programDir_, source_, tmp_, ownDir_;
    // Members are built before SetUp, so both variables are unset for the whole test and restored
    // after it; a test's own ScopedEnv is destroyed first and returns to this unset state.
    ScopedEnv tmpdir_{"TMPDIR", QByteArray()};
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", QByteArray()};
    // InitHelpFilePath names the session's help file: given back afterwards.
    test::ScopedHelpFile helpFile_{QString()};
};

TEST_F(HelpFileCopyTest, CopiedIntoThePrivateRuntimeDirectory) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0700);
    // A 0700 runtime directory is accepted, so the copy goes straight into it and TMPDIR is never
    // consulted.
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    InitHelpFilePath(programDir_);
    EXPECT_EQ(HelpFilePath(), QDir(runtime).filePath(QStringLiteral("Vornak_es.chm")));
    EXPECT_EQ(ReadFile(HelpFilePath()), QByteArrayLiteral("help file bytes"));
    // Nothing but the copy is left behind.
    EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vornak_es.chm")});
}

TEST_F(HelpFileCopyTest, OpenRuntimeDirectoryRefusedForOurOwnUnderTmp) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0755);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    ScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp_));
    InitHelpFilePath(programDir_);
    EXPECT_EQ(HelpFilePath(), QDir(ownDir_).filePath(QStringLiteral("Vornak_es.chm")));
    // 07777 keeps only the permission bits; the file-type bits are checked by S_ISDIR on the next
    // line.
    EXPECT_EQ(ModeOf(ownDir_) & 07777, 0700u);
    EXPECT_TRUE(S_ISDIR(ModeOf(ownDir_)));
    EXPECT_EQ(ReadFile(HelpFilePath()), QByteArrayLiteral("help file bytes"));
}

TEST_F(HelpFileCopyTest, OwnDirectoryCreatedPrivateWhateverTheUmask) {
    ScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp_));
    // mkdir(0700) under this mask gives 0500; the directory is set to 0700.
    const mode_t oldMask = ::umask(0277);
    const QString dir = PrivateHelpDir();
    ::umask(oldMask);
    EXPECT_EQ(dir, ownDir_);
    EXPECT_EQ(ModeOf(ownDir_) & 07777, 0700u);
    // Found again on the next start.
    EXPECT_EQ(PrivateHelpDir(), ownDir_);
}

TEST_F(HelpFileCopyTest, UnsafeOwnDirectoryFallsBackToTheSource) {
    ScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp_));
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const QString elsewhere = MakeDir(work_.filePath(QStringLiteral("elsewhere")), 0700);
    const Case cases[] = {
        {"group-writable directory", [&] { MakeDir(ownDir_, 0770); }},
        {"world-readable directory", [&] { MakeDir(ownDir_, 0755); }},
        {"link to a private directory", [&] { QFile::link(elsewhere, ownDir_); }},
        {"plain file", [&] { WriteFile(ownDir_, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        // Each planted entry must make PrivateHelpDir give an empty string, and InitHelpFilePath
        // then falls back to the help file where it lies.
        EXPECT_EQ(PrivateHelpDir(), QString());
        InitHelpFilePath(programDir_);
        EXPECT_EQ(HelpFilePath(), source_);
        // The link case must not have written a copy through the link into its private target.
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
        // Clear the plant for the next case.
        if (QFileInfo(ownDir_).isSymLink() || QFileInfo(ownDir_).isFile()) {
            // A link or plain file is removed as a single entry; only a real directory is removed
            // with its contents.
            QFile::remove(ownDir_);
        } else {
            QDir(ownDir_).removeRecursively();
        }
    }
}

TEST_F(HelpFileCopyTest, LinkPlantedAtTheDestinationIsReplacedNotFollowed) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0700);
    const QString victim = work_.filePath(QStringLiteral("victim.txt"));
    WriteFile(victim, QByteArrayLiteral("precious"));
    const QString destination = QDir(runtime).filePath(QStringLiteral("Vornak_es.chm"));
    // A link at the destination pointing to a file outside the runtime directory: the copy must
    // replace the link itself, leaving the target untouched.
    ASSERT_TRUE(QFile::link(victim, destination));

    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    InitHelpFilePath(programDir_);
    EXPECT_EQ(HelpFilePath(), destination);
    EXPECT_EQ(ReadFile(victim), QByteArrayLiteral("precious"));
    EXPECT_FALSE(QFileInfo(destination).isSymLink());
    // ModeOf uses lstat, so S_ISREG here shows that a regular file now stands where the link was.
    EXPECT_TRUE(S_ISREG(ModeOf(destination)));
    EXPECT_EQ(ReadFile(destination), QByteArrayLiteral("help file bytes"));
}

TEST_F(HelpFileCopyTest, ExistingCopyReplaced) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0700);
    const QString destination = QDir(runtime).filePath(QStringLiteral("Vornak_es.chm"));
    WriteFile(destination, QByteArrayLiteral("old help"));
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    InitHelpFilePath(programDir_);
    EXPECT_EQ(ReadFile(destination), QByteArrayLiteral("help file bytes"));
}

TEST_F(HelpFileCopyTest, MissingSourceUsesTheSourcePath) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0700);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // With no source to copy, nothing is created in the runtime directory and the path stays on
    // the missing source.
    QFile::remove(source_);
    InitHelpFilePath(programDir_);
    EXPECT_EQ(HelpFilePath(), source_);
    EXPECT_TRUE(QDir(runtime).isEmpty());
}

TEST_F(HelpFileCopyTest, DirectoryAtTheDestinationFailsCleanly) {
    const QString runtime = MakeDir(work_.filePath(QStringLiteral("run")), 0700);
    // A directory under the copy's name cannot be replaced by a file, so the copy fails and the
    // source path is used.
    MakeDir(QDir(runtime).filePath(QStringLiteral("Vornak_es.chm")), 0700);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    InitHelpFilePath(programDir_);
    EXPECT_EQ(HelpFilePath(), source_);
    // The temporary file was removed again.
    EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vornak_es.chm")});
}

} // namespace
} // namespace vornak
