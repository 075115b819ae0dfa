#include "lab/filereplace.h"

#include "lab/random.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vornak {

namespace {

// As the kernel counts when it follows links in a path.
constexpr int kMaxLinkHops = 40;
// Random names that are all taken (EEXIST) this many times: give up.
constexpr unsigned kNameAttempts = 100;

// "dir/sub/" for "dir/sub/file", "" for a bare name: the link targets and the
// temporary files are relative to it.
std::string folderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderToOpen(const std::string& path) {
    const std::string folder = folderPart(path);
    return folder.empty() ? std::string(".") : folder;
}

// Follows the links of the last component until a name that is not a link
// (or does not exist yet). The folders on the way may be links: the rename
// happens inside the folder found, so they do not matter.
int resolveLinks(const std::string& name, std::string& target, struct stat& info, bool& exists) {
    std::string path = name;
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            exists = false;
            target = path;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            target = path;
            return 0;
        }
        if (hops == kMaxLinkHops) {
            return ELOOP;
        }
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
            if (n < 0) {
                return errno;
            }
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2); // the link changed since lstat
        }
        if (link.empty()) {
            return ENOENT;
        }
        path = link.front() == '/' ? link : folderPart(path) + link;
    }
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool allHex(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Our temporary files carry a marker of their own, so that nothing but
// them is ever swept: ".vornak-save.<host>.<pid>.<random>.tmp". The host
// tells another machine's save in progress on a shared folder from ours;
// the pid whether its process still runs.
constexpr std::string_view kTemporaryMarker = ".vornak-save.";
constexpr std::string_view kTemporarySuffix = ".tmp";
// A temporary file younger than this may belong to a save in progress
// whatever its pid says (a pid of another namespace, a clock step).
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::string thisHost() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        return "localhost";
    }
    std::string name(host);
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

// "<folder>/.vornak-save.<host>.<pid>.<random>.tmp", beside the target so
// that the rename stays inside one file system.
std::string temporaryFileName(const std::string& target, const std::string& host) {
    char random[9] = {};
    std::to_chars(random, random + 8, SystemRandom32(), 16);
    return folderPart(target) + std::string(kTemporaryMarker) + host + "." +
           std::to_string(::getpid()) + "." + random + std::string(kTemporarySuffix);
}

// The process id in a name made by temporaryFileName on this host, or 0
// when the name is not one of those.
pid_t temporaryOwner(std::string_view name, std::string_view host) {
    if (!name.starts_with(kTemporaryMarker) || !name.ends_with(kTemporarySuffix)) {
        return 0;
    }
    name.remove_prefix(kTemporaryMarker.size());
    name.remove_suffix(kTemporarySuffix.size());
    if (!name.starts_with(host) || name.size() <= host.size() || name[host.size()] != '.') {
        return 0;
    }
    name.remove_prefix(host.size() + 1);
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || !allDigits(name.substr(0, dot)) ||
        !allHex(name.substr(dot + 1))) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    return error == std::errc() && end == name.data() + dot ? pid : 0;
}

// A save killed between creating its temporary file and the rename leaves the
// file behind, full size. Only our own temporaries of this host and user,
// older than a minute, whose process is gone are taken: a live process may
// be in the middle of its own save.
void removeStaleTemporaries(const std::string& folder, const std::string& host) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    const pid_t self = ::getpid();
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = temporaryOwner(entry->d_name, host);
        if (owner <= 0 || owner == self || ::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        if (now - modified >= kStaleAfter) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

int writeAll(int fd, const uint8_t* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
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

// Best effort: makes the rename itself durable. The new file is already in
// place, so a failure here is not reported.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Not atomic: a crash in the middle leaves a mixed file. Used only where the
// folder allows nothing else. The space is reserved before the first byte is
// overwritten, so that a full disk is found while the old content is whole.
int writeInPlace(int fd, std::span<const uint8_t> bytes) {
    const auto size = static_cast<off_t>(bytes.size());
#ifdef __linux__
    if (size > 0 && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
#endif
    if (const int error = writeAll(fd, bytes.data(), bytes.size(), 0)) {
        return error;
    }
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        return errno;
    }
    return 0;
}

int writeThroughTemporary(int fd, const std::string& temp, const std::string& target,
                          std::span<const uint8_t> bytes) {
    int error = writeAll(fd, bytes.data(), bytes.size(), 0);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    syncFolder(folderToOpen(target));
    return 0;
}

} // namespace

int ReplaceFile(const std::string& fileName, std::span<const uint8_t> bytes) {
    std::string target;
    struct stat old {};
    bool exists = false;
    if (const int error = resolveLinks(fileName, target, old, exists)) {
        return error;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    }
    // Opening the existing file for writing asks what "create or truncate"
    // would have asked, and is the way in when the folder is read-only.
    int inPlace = -1;
    if (exists) {
        inPlace = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (inPlace < 0) {
            return errno;
        }
        struct stat opened {};
        if (::fstat(inPlace, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(inPlace);
            return EINVAL; // replaced by something else since the look above
        }
    }
    const std::string host = thisHost();
    removeStaleTemporaries(folderToOpen(target), host);

    int fd = -1;
    std::string temp;
    int error = EEXIST;
    for (unsigned attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temp = temporaryFileName(target, host);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        if (inPlace >= 0 && (error == EACCES || error == EPERM || error == EROFS)) {
            error = writeInPlace(inPlace, bytes);
        }
        if (inPlace >= 0 && ::close(inPlace) != 0 && error == 0) {
            error = errno;
        }
        return error;
    }
    if (inPlace >= 0) {
        ::close(inPlace);
        // Best effort, as a copy would: the user's own file keeps its modes.
        ::fchmod(fd, old.st_mode & 0777);
    }
    return writeThroughTemporary(fd, temp, target, bytes);
}

} // namespace vornak
