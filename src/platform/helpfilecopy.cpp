/*
 * On Unix, finds a directory owned by the effective user with mode 0700 and copies a file into it
 * through a temporary file with a random name, which is then renamed into place. Directory checks
 * use fstat on an open descriptor, and the copy is created and renamed relative to that descriptor
 * with openat and renameat, so the path is resolved only once. Fd closes its descriptor when it
 * leaves scope unless the descriptor was released. On other systems both functions return empty,
 * and the help file is then read from beside the program.
 */
#include "platform/helpfilecopy.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vornak {

#if defined(Q_OS_UNIX)

namespace {

// Owner may read, write and enter; nobody else gets anything. OpenPrivateDir compares it against
// all twelve mode bits, so setuid, setgid or sticky bits cause a refusal.
constexpr mode_t kPrivateMode = 0700;

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller; the destructor then closes nothing.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Opens a directory without following a link at its last component, and
// checks on the open handle that it is ours and closed to everybody else.
int OpenPrivateDir(const QByteArray& path) {
    Fd dir(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) {
        return -1;
    }
    struct stat st {};
    // Masking with 07777 keeps the special bits, so a directory with mode 01700 is refused, just
    // like one with 0755.
    if (::fstat(dir.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != kPrivateMode) {
        return -1;
    }
    return dir.release();
}

bool IsPrivateDir(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return false;
    }
    Fd dir(OpenPrivateDir(QFile::encodeName(path)));
    return dir.get() >= 0;
}

// write may store fewer bytes than it was asked to, so the loop continues from where it stopped; a
// call interrupted by a signal is retried.
bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool CopyContents(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        // read returns 0 only at end of file, so reaching this point means every byte has already
        // been written.
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!WriteAll(to, buffer, got)) {
            return false;
        }
    }
}

} // namespace

QString PrivateHelpDir() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateDir(runtime)) {
        return QDir::cleanPath(runtime);
    }
    const QString own = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/vornak-") +
                                        QString::number(::geteuid()));
    const QByteArray ownName = QFile::encodeName(own);
    if (::mkdir(ownName.constData(), kPrivateMode) == 0) {
        // Just made by us: the umask may have taken bits away, never added.
        Fd dir(::open(ownName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (dir.get() < 0 || ::fchmod(dir.get(), kPrivateMode) != 0) {
            return {};
        }
    } else if (errno != EEXIST) {
        return {};
    }
    return IsPrivateDir(own) ? own : QString();
}

QString CopyFileIntoPrivateDir(const QString& source, const QString& dir, const QString& fileName) {
    // A slash in the name would place the copy outside dir.
    if (dir.isEmpty() || fileName.isEmpty() || fileName.contains(u'/')) {
        return {};
    }
    Fd from(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (from.get() < 0 || ::fstat(from.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    Fd dirFd(OpenPrivateDir(QFile::encodeName(dir)));
    if (dirFd.get() < 0) {
        return {};
    }

    const QByteArray target = QFile::encodeName(fileName);
    QByteArray temporary;
    int toFd = -1;
    // Up to 16 hidden names are tried, built as a dot, the file name, a dot and a random hex
    // number. O_EXCL makes creation fail on any existing entry, and only that failure leads to
    // another try.
    for (int attempt = 0; attempt < 16 && toFd < 0; ++attempt) {
        temporary =
            "." + target + "." + QByteArray::number(QRandomGenerator::system()->generate(), 16);
        toFd = ::openat(dirFd.get(), temporary.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (toFd < 0 && errno != EEXIST) {
            return {};
        }
    }
    if (toFd < 0) {
        return {};
    }
    bool ok = CopyContents(from.get(), toFd);
    // The result of close is checked too, because a failed close can mean the data never reached
    // the file.
    ok = (::close(toFd) == 0) && ok;
    // rename() replaces whatever entry holds the name, a link included,
    // without looking through it.
    ok = ok && ::renameat(dirFd.get(), temporary.constData(), dirFd.get(), target.constData()) == 0;
    if (!ok) {
        ::unlinkat(dirFd.get(), temporary.constData(), 0);
        return {};
    }
    return QDir(dir).filePath(fileName);
}

#else

// Elsewhere the help file is opened from beside the program.
QString PrivateHelpDir() {
    return {};
}

QString CopyFileIntoPrivateDir(const QString&, const QString&, const QString&) {
    return {};
}

#endif

} // namespace vornak
