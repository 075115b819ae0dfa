#include "lab/filereplace.h"

#include "lab/random.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string_view>

#include "lab/system.h"

namespace vornak {

namespace {

// Random names that are all taken (EEXIST) this many times: give up.
constexpr unsigned kNameAttempts = 100;

std::string folderToOpen(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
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
    std::string name = HostName();
    if (name.empty()) {
        return "localhost";
    }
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
    return FolderOf(target) + std::string(kTemporaryMarker) + host + "." +
           std::to_string(ThisProcessId()) + "." + random + std::string(kTemporarySuffix);
}

// The process id in a name made by temporaryFileName on this host, or 0
// when the name is not one of those.
int64_t temporaryOwner(std::string_view name, std::string_view host) {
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
    int64_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    return error == std::errc() && end == name.data() + dot ? pid : 0;
}

// A save killed between creating its temporary file and the rename leaves the
// file behind, full size. Only our own temporaries of this host and user,
// older than a minute, whose process is gone are taken: a live process may
// be in the middle of its own save.
void removeStaleTemporaries(const std::string& folder, const std::string& host) {
    const int64_t self = ThisProcessId();
    RemoveOldFiles(folder, kStaleAfter, [&](std::string_view name) {
        const int64_t owner = temporaryOwner(name, host);
        return owner > 0 && owner != self && ProcessGone(owner);
    });
}

// Not atomic: a crash in the middle leaves a mixed file. Used only where the
// folder allows nothing else. The space is reserved before the first byte is
// overwritten, so that a full disk is found while the old content is whole.
int writeInPlace(OutputFile& file, std::span<const uint8_t> bytes) {
    if (const int error = file.reserve(bytes.size())) {
        return error;
    }
    if (const int error = file.writeAt(0, bytes)) {
        return error;
    }
    if (const int error = file.truncate(bytes.size())) {
        return error;
    }
    return file.sync();
}

int writeThroughTemporary(OutputFile& file, const std::string& temp, const std::string& target,
                          std::span<const uint8_t> bytes, IfExists ifExists) {
    int error = file.writeAt(0, bytes);
    if (error == 0) {
        error = file.sync();
    }
    if (const int closing = file.close(); closing != 0 && error == 0) {
        error = closing;
    }
    if (error == 0) {
        error = ifExists == IfExists::Replace ? RenameReplacing(temp, target)
                                              : LinkNoReplace(temp, target);
    }
    if (error != 0) {
        RemoveFile(temp);
        return error;
    }
    SyncFolder(folderToOpen(target));
    return 0;
}

} // namespace

int ReplaceFile(const std::string& fileName, std::span<const uint8_t> bytes, IfExists ifExists) {
    WriteTarget target;
    if (ifExists == IfExists::Keep) {
        // The name itself, not where a link leads: a link is a taken name.
        if (NameTaken(fileName)) {
            return EEXIST;
        }
        target.path = fileName;
    } else if (const int error = ResolveWriteTarget(fileName, target)) {
        return error;
    }
    if (target.exists && target.kind != FileKind::Regular) {
        return target.kind == FileKind::Directory ? EISDIR : EINVAL;
    }
    // Opening the existing file for writing asks what "create or truncate"
    // would have asked, and is the way in when the folder is read-only.
    OutputFile inPlace;
    if (target.exists) {
        if (const int error = inPlace.openExisting(target.path)) {
            return error;
        }
    }
    const std::string host = thisHost();
    removeStaleTemporaries(folderToOpen(target.path), host);

    OutputFile file;
    std::string temp;
    int error = EEXIST;
    for (unsigned attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temp = temporaryFileName(target.path, host);
        error = file.createNew(temp);
    }
    if (!file.isOpen()) {
        if (inPlace.isOpen() && (error == EACCES || error == EPERM || error == EROFS)) {
            error = writeInPlace(inPlace, bytes);
        }
        if (inPlace.isOpen()) {
            if (const int closing = inPlace.close(); closing != 0 && error == 0) {
                error = closing;
            }
        }
        return error;
    }
    if (inPlace.isOpen()) {
        inPlace.close();
        // Best effort, as a copy would: the user's own file keeps its modes.
        file.setPermissions(target.permissions);
    }
    return writeThroughTemporary(file, temp, target.path, bytes, ifExists);
}

} // namespace vornak
