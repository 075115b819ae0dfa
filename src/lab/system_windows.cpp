// The system layer on Windows. Names arrive as UTF-8 and go to the wide
// (UTF-16) functions, so that a student's "José Martínez.vrk" is the same
// name whatever the console's code page. Files are Win32 handles: there is
// no text mode on that level, every byte is written and read as it is.
#include "lab/system.h"

#include <windows.h>

#include <algorithm>
#include <bcrypt.h>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <limits>
#include <shellapi.h>

namespace vornak {

namespace {

// One ReadFile or WriteFile moves at most a DWORD's worth; 1 GiB keeps well
// inside it.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;
// FILETIME counts 100 ns from 1601; time_t seconds from 1970.
constexpr int64_t kFileTimeTicksPerSecond = 10'000'000;
// This is the distance between the two epochs in FILETIME ticks; subtracting it gives ticks
// counted from 1970.
constexpr int64_t kFileTimeAtUnixEpoch = 116'444'736'000'000'000;

// The errno a POSIX system would give for the same refusal, so that the
// callers' messages (a folder, a read-only file, a full disk) are the same.
int errnoFrom(DWORD error) {
    // Any code not listed becomes EIO. Sharing and lock violations read as EACCES, the same as a
    // permission refusal.
    switch (error) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return EIO;
    }
}

int lastErrno() {
    return errnoFrom(::GetLastError());
}

// False for bytes that are not UTF-8: such a name cannot be spelled in UTF-16.
bool toWide(const std::string& text, std::wstring& wide) {
    // An empty name gives an empty wide string without any call, because a zero length would make
    // the conversion fail.
    wide.clear();
    if (text.empty()) {
        return true;
    }
    // The API takes an int length, so longer text is turned away rather than cut.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    const int size = static_cast<int>(text.size());
    // With no buffer, the call returns the UTF-16 length. MB_ERR_INVALID_CHARS makes bad UTF-8
    // fail instead of becoming replacement characters.
    const int units =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(units));
    // The second call fills the buffer, and success requires the same count the first call gave.
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                                 units) == units;
}

std::string fromWide(const wchar_t* wide) {
    // With length -1 the count includes the terminator, so 1 means an empty string; L"ab" gives 3,
    // which is cut to 2 bytes below.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes - 1)); // the terminator
    return text;
}

// The folder's name ready for a file name to follow.
std::string folderPrefix(const std::string& folder) {
    std::string prefix = folder;
    // A backslash is added unless the name already ends in "/", "\" or ":". So "clase" becomes
    // "clase\", while "C:" stays as it is and "C:*" lists that drive's current folder.
    if (!prefix.empty() && prefix.find_last_of("/\\:") != prefix.size() - 1) {
        prefix += '\\';
    }
    return prefix;
}

HANDLE handleOf(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

intptr_t storedHandle(HANDLE handle) {
    return reinterpret_cast<intptr_t>(handle);
}

// Attributes tell only a folder from anything else, so everything that is not a folder is taken as
// a regular file.
FileKind kindOfAttributes(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Directory : FileKind::Regular;
}

// GetFileType tells disk files, character devices and pipes apart; only a disk file is asked for
// its attributes, to tell a folder from a file.
FileKind kindOfHandle(HANDLE handle) {
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(handle, &info)) {
            return FileKind::Other;
        }
        return kindOfAttributes(info.dwFileAttributes);
    }
    case FILE_TYPE_CHAR:
        return FileKind::CharDevice;
    case FILE_TYPE_PIPE:
        return FileKind::Fifo;
    default:
        return FileKind::Other;
    }
}

// The offset is split into two DWORDs for ReadFile or WriteFile: 2^32 + 5 gives OffsetHigh 1 and
// Offset 5.
OVERLAPPED at(uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

bool missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

// A colon also ends a folder, so "C:x" gives "C:" and "a\b/c" gives "a\b/".
std::string FolderOf(const std::string& path) {
    const std::size_t end = path.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    // "C:\\" and "clase\\" already end in a separator.
    if (folder.empty() || FolderOf(folder).size() == folder.size())
        return folder + name;
    // Otherwise a backslash goes between the two, so "clase" and "a.vrk" give "clase\a.vrk".
    return folder + '\\' + name;
}

InputFile::~InputFile() {
    if (isOpen()) {
        ::CloseHandle(handleOf(handle_));
    }
}

int InputFile::open(const std::string& name, FileKind& kind) {
    std::wstring wide;
    // Bytes that are not UTF-8 can name no file here, and they are reported as EILSEQ.
    if (!toWide(name, wide)) {
        return EILSEQ;
    }
    // Only folders are caught before opening; devices and pipes are caught by the handle's type
    // after CreateFileW.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = FileKind::Directory;
        return 0;
    }
    // Every sharing mode is granted, so the file can be read while another program has it open for
    // writing or deletes it.
    const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastErrno();
    }
    kind = kindOfHandle(handle);
    LARGE_INTEGER size{};
    // The size is asked for only when the file is regular; if that fails, the handle is closed
    // before the error is returned.
    if (kind == FileKind::Regular && !::GetFileSizeEx(handle, &size)) {
        const int error = lastErrno();
        ::CloseHandle(handle);
        return error;
    }
    if (kind != FileKind::Regular) {
        ::CloseHandle(handle);
        return 0;
    }
    handle_ = storedHandle(handle);
    size_ = static_cast<uint64_t>(size.QuadPart);
    return 0;
}

int InputFile::readAt(uint64_t offset, uint8_t* into, std::size_t count, std::size_t& got) {
    got = 0;
    while (got < count) {
        OVERLAPPED where = at(offset + got);
        // A single call moves at most 1 GiB, because ReadFile counts in a DWORD; 3 GiB therefore
        // takes three calls.
        const auto want = static_cast<DWORD>(std::min(count - got, kLargestTransfer));
        DWORD n = 0;
        if (!::ReadFile(handleOf(handle_), into + got, want, &n, &where)) {
            const DWORD error = ::GetLastError();
            // An end of file reported as an error counts as success, with got holding what was
            // read.
            return error == ERROR_HANDLE_EOF ? 0 : errnoFrom(error);
        }
        // A zero-byte read also means end of file.
        if (n == 0) {
            break;
        }
        got += n;
    }
    return 0;
}

// A symbolic link is followed to its final target, as on POSIX; a dangling
// one cannot be resolved here and is replaced as the name it is.
int ResolveWriteTarget(const std::string& name, WriteTarget& target) {
    std::wstring wide;
    if (!toWide(name, wide)) {
        return EILSEQ;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing file, or a missing folder on the way, means a new file will be made under the name
    // as given.
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        if (!missing(error)) {
            return errnoFrom(error);
        }
        target = WriteTarget{name, false, FileKind::Regular, 0};
        return 0;
    }
    std::string path = name;
    // For a reparse point, opening without FILE_FLAG_OPEN_REPARSE_POINT reaches the final target,
    // whose path GetFinalPathNameByHandleW returns. FILE_FLAG_BACKUP_SEMANTICS lets folders open
    // as well.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        const HANDLE link =
            ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (link != INVALID_HANDLE_VALUE) {
            wchar_t final[MAX_PATH * 4] = {};
            const DWORD length = ::GetFinalPathNameByHandleW(link, final, MAX_PATH * 4, 0);
            // A length at or beyond the buffer means the buffer was too small, and the name is
            // kept as given. When the resolution succeeds, the attributes are read again for the
            // target.
            if (length > 0 && length < MAX_PATH * 4) {
                path = fromWide(final);
                ::GetFileAttributesExW(final, GetFileExInfoStandard, &data);
            }
            ::CloseHandle(link);
        }
    }
    // Windows has no mode bits, so the read-only attribute maps to 0444 and anything else to 0666.
    const bool readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    target =
        WriteTarget{path, true, kindOfAttributes(data.dwFileAttributes), readOnly ? 0444u : 0666u};
    return 0;
}

OutputFile::~OutputFile() {
    if (isOpen()) {
        ::CloseHandle(handleOf(handle_));
    }
}

int OutputFile::openExisting(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    // FILE_FLAG_OPEN_REPARSE_POINT opens the name itself rather than what a link leads to, as
    // O_NOFOLLOW does on POSIX.
    const HANDLE handle = ::CreateFileW(
        wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastErrno();
    }
    handle_ = storedHandle(handle);
    // handle_ is stored first so that close() releases it when the kind check fails.
    if (kindOfHandle(handle) != FileKind::Regular) {
        close();
        return EINVAL; // replaced by something else since the caller looked
    }
    return 0;
}

int OutputFile::createNew(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    // CREATE_NEW fails with ERROR_FILE_EXISTS, which maps to EEXIST, when the name is taken.
    // Leaving out FILE_SHARE_WRITE keeps other writers out while the file is open.
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastErrno();
    }
    handle_ = storedHandle(handle);
    return 0;
}

int OutputFile::writeAt(uint64_t offset, std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED where = at(offset + done);
        // The same 1 GiB split as in readAt applies; done moves on by what WriteFile reports, so a
        // short write carries on at the next offset.
        const auto want = static_cast<DWORD>(std::min(bytes.size() - done, kLargestTransfer));
        DWORD n = 0;
        if (!::WriteFile(handleOf(handle_), bytes.data() + done, want, &n, &where)) {
            return lastErrno();
        }
        done += n;
    }
    return 0;
}

// The allocation grows without the end of the file moving, as fallocate's
// does; a smaller allocation would cut the file, so it is never asked for.
int OutputFile::reserve(uint64_t size) {
    LARGE_INTEGER current{};
    // Nothing happens for zero, for a size not above the current end, or when the size query
    // fails; a 10-byte file asked to reserve 8 is left untouched, and 0 is returned.
    if (size == 0 || !::GetFileSizeEx(handleOf(handle_), &current) ||
        size <= static_cast<uint64_t>(current.QuadPart)) {
        return 0;
    }
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFileInformationByHandle(handleOf(handle_), FileAllocationInfo, &allocation,
                                     sizeof allocation)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    // Only a full disk is reported. Any other refusal means the file system cannot reserve, which
    // the header counts as 0.
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? ENOSPC : 0;
}

int OutputFile::truncate(uint64_t size) {
    // Moves the end of file to size, cutting the file or lengthening it, as ftruncate does.
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : lastErrno();
}

int OutputFile::sync() {
    return ::FlushFileBuffers(handleOf(handle_)) ? 0 : lastErrno();
}

// The new file takes the folder's access rules, as any file made there; an
// old file the user could not write was refused before this is reached.
void OutputFile::setPermissions(uint32_t) {}

// handle_ is marked closed before CloseHandle runs, so the destructor does not close the handle a
// second time.
int OutputFile::close() {
    const HANDLE handle = handleOf(handle_);
    handle_ = kClosed;
    return ::CloseHandle(handle) ? 0 : lastErrno();
}

int RenameReplacing(const std::string& from, const std::string& to) {
    std::wstring wideFrom, wideTo;
    if (!toWide(from, wideFrom) || !toWide(to, wideTo)) {
        return EILSEQ;
    }
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move is on disk, which is what
    // makes the rename durable.
    return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastErrno();
}

// Without MOVEFILE_REPLACE_EXISTING the move fails with ERROR_ALREADY_EXISTS
// when the name is taken, checked and moved in one step by the file system.
int LinkNoReplace(const std::string& from, const std::string& to) {
    std::wstring wideFrom, wideTo;
    if (!toWide(from, wideFrom) || !toWide(to, wideTo)) {
        return EILSEQ;
    }
    return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_WRITE_THROUGH) ? 0
                                                                                   : lastErrno();
}

// MOVEFILE_WRITE_THROUGH has made the rename durable already.
void SyncFolder(const std::string&) {}

int RemoveFile(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    return ::DeleteFileW(wide.c_str()) ? 0 : lastErrno();
}

int MakeFolder(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    return ::CreateDirectoryW(wide.c_str(), nullptr) ? 0 : lastErrno();
}

// GetFileAttributesW does not follow a symbolic link, so a dangling link counts as taken.
bool NameTaken(const std::string& path) {
    std::wstring wide;
    return toWide(path, wide) && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsRegularFile(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Folders and devices are excluded, and any other attributes count as a regular file.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Windows names no owner in a listing; the host and process in our
// temporaries' names, and the folder's access rules, stand for it.
int StatusOf(const std::string& name, FileStatus& status) {
    std::wstring wide;
    if (!toWide(name, wide)) {
        // A name that is not UTF-8 can name no file here, so it reads as missing.
        return ENOENT;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        return lastErrno();
    }
    // Attributes tell only a folder from a regular file, so no other kind is reported.
    status.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Directory
                                                                          : FileKind::Regular;
    status.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const int64_t ticks = (static_cast<int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
    constexpr int64_t kNanosecondsPerTick = 100;
    // The ticks are 100 ns each, so after the epoch is moved to 1970 they are multiplied by 100;
    // 10000000 ticks past the offset give 1000000000 ns.
    status.modifiedNanoseconds = (ticks - kFileTimeAtUnixEpoch) * kNanosecondsPerTick;
    return 0;
}

int FolderNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    const std::string prefix = folderPrefix(folder);
    std::wstring pattern;
    // The "*" pattern lists everything in the folder; a name that cannot become UTF-16 reads as a
    // missing folder.
    if (!toWide(prefix + "*", pattern)) {
        return ENOENT;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return lastErrno();
    }
    do {
        // Each name is turned back into UTF-8, and an empty result from the conversion is skipped.
        std::string name = fromWide(entry.cFileName);
        if (!name.empty() && name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return 0;
}

void RemoveOldFiles(const std::string& folder, std::chrono::seconds age,
                    const std::function<bool(std::string_view name)>& mayRemove) {
    const std::string prefix = folderPrefix(folder);
    std::wstring pattern;
    if (!toWide(prefix + "*", pattern)) {
        return;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return;
    }
    const auto now = std::chrono::system_clock::now();
    do {
        const std::string name = fromWide(entry.cFileName);
        constexpr DWORD notRegular =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        // Folders, reparse points and devices are passed over, and no owner is compared, because
        // the listing names none.
        if (name.empty() || !mayRemove(name) || (entry.dwFileAttributes & notRegular) != 0) {
            continue;
        }
        const int64_t ticks = (static_cast<int64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) |
                              entry.ftLastWriteTime.dwLowDateTime;
        // Only whole seconds count: the ticks since 1970 are divided by 10^7.
        const auto modified = std::chrono::system_clock::from_time_t(
            static_cast<time_t>((ticks - kFileTimeAtUnixEpoch) / kFileTimeTicksPerSecond));
        if (now - modified >= age) {
            // RemoveFile's result is ignored, as the sweep reports nothing.
            RemoveFile(prefix + name);
        }
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
}

int64_t ThisProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessGone(int64_t pid) {
    // An id outside the DWORD range names no process and is never reported as gone.
    if (pid <= 0 || pid > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Access denied means someone else's live process.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A process handle can outlive the process. Any exit code other than STILL_ACTIVE means the
    // process has ended, and a failed query counts as not gone.
    DWORD code = 0;
    const bool exited = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return exited;
}

std::string HostName() {
    wchar_t name[256] = {};
    // size counts wide characters, the terminator included.
    DWORD size = 256;
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name, &size)) {
        return {};
    }
    return fromWide(name);
}

std::vector<std::string> DesktopLanguages() {
    // The names come as one buffer of strings, each ended by a zero, the
    // whole ended by another.
    ULONG count = 0;
    ULONG units = 0;
    // With no buffer, the call reports in units the length needed, every terminator included; zero
    // units gives an empty list.
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &units) || units == 0) {
        return {};
    }
    std::wstring names(units, L'\0');
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &units)) {
        return {};
    }
    std::vector<std::string> languages;
    // Each step moves past one name and its terminator, and the final empty string stops the walk;
    // "es-AR\0en-US\0\0" gives two names.
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += std::wcslen(name) + 1) {
        languages.push_back(fromWide(name));
    }
    return languages;
}

bool FillWithSystemRandom(std::span<uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // BCryptGenRandom takes a ULONG count, so large spans go in pieces of 1 GiB. With a null
        // algorithm handle, the flag selects the system's preferred generator.
        const auto count = static_cast<ULONG>(std::min(bytes.size() - done, kLargestTransfer));
        if (::BCryptGenRandom(nullptr, bytes.data() + done, count,
                              BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
            return false;
        }
        done += count;
    }
    return true;
}

void SetBinaryStandardOutput() {
    // The stream is flushed first so that text already buffered is written before the mode
    // changes.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    // The wide command line keeps every character, whatever the code page; argv is used only when
    // parsing fails.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(fromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

} // namespace vornak
