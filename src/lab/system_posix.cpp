// The system layer on Linux and other POSIX systems.
#include "lab/system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornak {

namespace {

// As the kernel counts when it follows links in a path.
constexpr int kMaxLinkHops = 40;

// Maps the type bits of st_mode to FileKind; any type not listed here, such as a symbolic link
// seen by lstat, becomes Other.
FileKind kindOf(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FileKind::Regular;
    case S_IFDIR:
        return FileKind::Directory;
    case S_IFIFO:
        return FileKind::Fifo;
    case S_IFCHR:
        return FileKind::CharDevice;
    case S_IFBLK:
        return FileKind::BlockDevice;
    case S_IFSOCK:
        return FileKind::Socket;
    default:
        return FileKind::Other;
    }
}

// Handles are kept as intptr_t so that one header fits both systems; on this side each one holds a
// plain descriptor.
int descriptor(intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

// Keeps the trailing slash: "a/b/c" gives "a/b/", "/x" gives "/" and "x" gives "".
// ResolveWriteTarget relies on this when it puts a relative link target in front.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    // "/" and "clase/" already end in a separator, and no folder is this one.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

InputFile::~InputFile() {
    if (isOpen()) {
        ::close(descriptor(handle_));
    }
}

// stat follows links, so a link to a FIFO is turned away before any open; a failing stat falls
// through to open, which then reports the error.
int InputFile::open(const std::string& name, FileKind& kind) {
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        kind = kindOf(info.st_mode);
        return 0;
    }
    // O_NONBLOCK keeps a FIFO that was swapped in after the stat from waiting for a writer.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // This second look, on the open descriptor, describes what was actually opened, whatever the
    // name pointed to at the stat.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    kind = kindOf(info.st_mode);
    if (kind != FileKind::Regular) {
        ::close(fd);
        return 0;
    }
    handle_ = fd;
    size_ = static_cast<uint64_t>(info.st_size);
    return 0;
}

// Loops because pread may return fewer bytes than asked. EINTR is retried, and a zero return means
// end of file, which leaves got below count.
int InputFile::readAt(uint64_t offset, uint8_t* into, std::size_t count, std::size_t& got) {
    got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(descriptor(handle_), into + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// Follows the links of the last component until a name that is not a link
// (or does not exist yet). The folders on the way may be links: the rename
// happens inside the folder found, so they do not matter.
int ResolveWriteTarget(const std::string& name, WriteTarget& target) {
    std::string path = name;
    struct stat info {};
    // Each pass resolves one link. A relative target is taken against the link's own folder, so
    // "d/l" pointing to "x" becomes "d/x".
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target = WriteTarget{path, false, FileKind::Regular, 0};
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = WriteTarget{path, true, kindOf(info.st_mode),
                                 static_cast<uint32_t>(info.st_mode & 0777)};
            return 0;
        }
        // A chain of more than 40 links is treated as a loop and gets the error the kernel would
        // give.
        if (hops == kMaxLinkHops) {
            return ELOOP;
        }
        // A link's st_size is the length of its target; 255 is used when the size reads as 0, and
        // the extra byte lets a complete read be told from a cut one.
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
            if (n < 0) {
                return errno;
            }
            // readlink neither terminates nor reports truncation, so only a result shorter than
            // the buffer is known to be whole.
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2); // the link changed since lstat
        }
        // An empty target names nothing and is reported as a missing file.
        if (link.empty()) {
            return ENOENT;
        }
        path = link.front() == '/' ? link : FolderOf(path) + link;
    }
}

OutputFile::~OutputFile() {
    if (isOpen()) {
        ::close(descriptor(handle_));
    }
}

int OutputFile::openExisting(const std::string& path) {
    // O_NOFOLLOW makes open fail on a link, so the path passed in must already be the final
    // target.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    handle_ = fd;
    struct stat opened {};
    // handle_ is set first so that close() releases the descriptor when the check fails.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close();
        return EINVAL; // replaced by something else since the caller looked
    }
    return 0;
}

int OutputFile::createNew(const std::string& path) {
    // O_EXCL makes the creation fail with EEXIST when anything holds the name, a dangling link
    // included; the umask reduces the 0666.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    handle_ = fd;
    return 0;
}

// Loops on short writes, moving the pointer and the offset on by whatever pwrite reports.
int OutputFile::writeAt(uint64_t offset, std::span<const uint8_t> bytes) {
    const uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    auto at = static_cast<off_t>(offset);
    while (size > 0) {
        const ssize_t n = ::pwrite(descriptor(handle_), data, size, at);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Only Linux has fallocate here. Mode 0 allocates without ever shrinking the file, and file
// systems that cannot reserve return 0, as the header says.
int OutputFile::reserve([[maybe_unused]] uint64_t size) {
#ifdef __linux__
    if (size > 0 && ::fallocate(descriptor(handle_), 0, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
#endif
    return 0;
}

int OutputFile::truncate(uint64_t size) {
    return ::ftruncate(descriptor(handle_), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int OutputFile::sync() {
    return ::fsync(descriptor(handle_)) == 0 ? 0 : errno;
}

void OutputFile::setPermissions(uint32_t permissions) {
    ::fchmod(descriptor(handle_), static_cast<mode_t>(permissions & 0777));
}

// handle_ is marked closed before close(2) runs, so the destructor does not close the descriptor a
// second time, even when this returns an error.
int OutputFile::close() {
    const int fd = descriptor(handle_);
    handle_ = kClosed;
    return ::close(fd) == 0 ? 0 : errno;
}

int RenameReplacing(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// renameat2 with RENAME_NOREPLACE checks the name and renames in one step. The errors listed below
// mean the call or the flag is unsupported, and the hard-link path is used instead.
int LinkNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // A file system without it (NFS) still has hard links, which are never
    // made over an existing name either.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    // link fails with EEXIST when the name is taken. Both names exist until the unlink, and the
    // unlink's result is ignored, so 0 is returned once the link is made.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    ::unlink(from.c_str());
    return 0;
}

void SyncFolder(const std::string& folder) {
    // fsync on the folder's descriptor writes its entries, so a rename made inside it survives a
    // crash; any failure is ignored.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

// lstat does not follow links, so a dangling link counts as taken.
bool NameTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// st_mtim keeps nanoseconds, so 5 s and 250 ns give 5000000250.
int StatusOf(const std::string& name, FileStatus& status) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        return errno;
    }
    status.kind = kindOf(info.st_mode);
    status.size = static_cast<uint64_t>(info.st_size);
    constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
    status.modifiedNanoseconds =
        static_cast<int64_t>(info.st_mtim.tv_sec) * kNanosecondsPerSecond + info.st_mtim.tv_nsec;
    return 0;
}

int FolderNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    // An empty folder name means the current directory, which matches FolderOf returning "" for a
    // bare name.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return errno;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return 0;
}

// mayRemove is asked before fstatat, so a rejected name costs no system call. The entry is then
// checked without following links; it must be a regular file owned by the effective user.
void RemoveOldFiles(const std::string& folder, std::chrono::seconds age,
                    const std::function<bool(std::string_view name)>& mayRemove) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(dir)) {
        if (!mayRemove(entry->d_name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        // Only whole seconds are compared, because the nanoseconds are dropped.
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        if (now - modified >= age) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

int64_t ThisProcessId() {
    return ::getpid();
}

// kill with signal 0 only probes. ESRCH means no such process; EPERM means one exists that may not
// be signalled, so that process counts as alive.
bool ProcessGone(int64_t pid) {
    // An id no pid_t can hold names no process of ours.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string HostName() {
    char host[256] = {};
    // The last byte is never written, so the name stays terminated even when gethostname truncates
    // it.
    if (::gethostname(host, sizeof host - 1) != 0) {
        return {};
    }
    return host;
}

std::vector<std::string> DesktopLanguages() {
    return {};
}

// getrandom can return fewer bytes than asked or fail with EINTR; both cases loop until the span
// is full.
bool FillWithSystemRandom(std::span<uint8_t> bytes) {
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + have, bytes.size() - have, 0);
        if (n > 0) {
            have += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

void SetBinaryStandardOutput() {
    // POSIX streams have no text mode.
}

// argv on POSIX is already the bytes as they were given, and it is passed on unchanged.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace vornak
