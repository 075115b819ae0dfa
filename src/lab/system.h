// The core's one door to the operating system: files, folders, processes
// and entropy. Everything else in lab, analysis, desk and the tool is
// standard C++. There are two implementations, chosen by CMake:
// system_posix.cpp and system_windows.cpp.
//
// Names are UTF-8 bytes everywhere (on POSIX passed to the system as they
// are; on Windows converted to UTF-16). Errors are errno values (<cerrno>),
// 0 for success, so that callers tell EACCES from EISDIR the same way on
// both systems.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

// What a name turned out to be. Windows knows only regular files, folders,
// character devices (NUL, CON) and pipes.
enum class FileKind { Regular, Directory, Fifo, CharDevice, BlockDevice, Socket, Other };

// "dir/sub/" for "dir/sub/file", "" for a bare name (on Windows "\" and a
// drive's "C:" end a folder too).
std::string FolderOf(const std::string& path);
// name inside folder, joined with the system's own separator.
std::string InFolder(const std::string& folder, const std::string& name);

// ---- Reading -------------------------------------------------------------

// A file opened for reading, in binary, closed with the object.
class InputFile {
  public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // The name is looked at before it is opened: opening a device can have
    // effects of its own (a tape rewinds, a terminal is taken), and a FIFO
    // would wait for a writer. It is opened without blocking and looked at
    // again, in case the name was replaced in between. Anything but a
    // regular file is closed again and told in `kind`; the answer is then 0.
    int open(const std::string& name, FileKind& kind);
    bool isOpen() const { return handle_ != kClosed; }
    uint64_t size() const { return size_; } // as found when opened

    // Up to `count` bytes at `offset`; fewer only where the file ends.
    // `got` counts what was read, also when an error stops the reading.
    int readAt(uint64_t offset, uint8_t* into, std::size_t count, std::size_t& got);

  private:
    static constexpr intptr_t kClosed = -1; // a descriptor or a HANDLE
    intptr_t handle_ = kClosed;
    uint64_t size_ = 0;
};

// ---- Writing ---------------------------------------------------------------

// The file a name leads to, links followed to their final target (a
// dangling link leads to the name its target would have).
struct WriteTarget {
    std::string path;
    bool exists = false;
    FileKind kind = FileKind::Regular;
    uint32_t permissions = 0; // the mode's 0777 bits, where the system has them
};
int ResolveWriteTarget(const std::string& name, WriteTarget& target);

// A file opened for writing, in binary, closed with the object unless
// close() was called.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // An existing regular file, links not followed (EINVAL when something
    // else is found under the name).
    int openExisting(const std::string& path);
    // A new file; EEXIST when the name is taken.
    int createNew(const std::string& path);
    bool isOpen() const { return handle_ != kClosed; }

    int writeAt(uint64_t offset, std::span<const uint8_t> bytes);
    // Room for `size` bytes, where the file system can reserve it (0 where
    // it cannot); never shrinks the file.
    int reserve(uint64_t size);
    int truncate(uint64_t size);
    int sync();
    // Best effort: the 0777 bits, where the system has them.
    void setPermissions(uint32_t permissions);
    int close();

  private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle_ = kClosed;
};

// `from` renamed to `to`, replacing it; durable once this returns 0.
int RenameReplacing(const std::string& from, const std::string& to);
// `from` given the name `to` only if no file has it (EEXIST when one has),
// in one step, so that no other process ever sees `to` half made; `from`
// is gone once this returns 0. Durable as RenameReplacing is, after
// SyncFolder.
int LinkNoReplace(const std::string& from, const std::string& to);
// Best effort: makes a rename in `folder` durable.
void SyncFolder(const std::string& folder);
int RemoveFile(const std::string& path);
// EEXIST when the name is taken.
int MakeFolder(const std::string& path);
// Anything under the name, a dangling link included.
bool NameTaken(const std::string& path);
// A regular file, links followed.
bool IsRegularFile(const std::string& path);

// What a name leads to (links followed) as it stands now: never cached, so
// two looks a minute apart tell whether someone wrote the file in between.
struct FileStatus {
    FileKind kind = FileKind::Regular;
    uint64_t size = 0;
    int64_t modifiedNanoseconds = 0; // since 1970, as finely as the system keeps it
};
int StatusOf(const std::string& name, FileStatus& status);

// The names in `folder` (not "." and ".."), as the system spells them: on
// POSIX bytes that need not be UTF-8, such as a Latin-1 name from a zip.
int FolderNames(const std::string& folder, std::vector<std::string>& names);

// Removes from `folder` the regular files of this user last modified at
// least `age` ago whose names `mayRemove` accepts; `mayRemove` is asked
// first. Nothing is reported: the sweep is a courtesy.
void RemoveOldFiles(const std::string& folder, std::chrono::seconds age,
                    const std::function<bool(std::string_view name)>& mayRemove);

// ---- Processes and entropy -------------------------------------------------

int64_t ThisProcessId();
// True only when the system says no process has the id.
bool ProcessGone(int64_t pid);
// This machine's name; empty when it cannot be had.
std::string HostName();
// Unpredictable bytes from the system's generator; false when it fails.
bool FillWithSystemRandom(std::span<uint8_t> bytes);

// ---- The desktop ---------------------------------------------------------------

// The display languages the user chose in the system's settings, most
// preferred first, as locale names ("es-AR", "en-US"). Windows keeps them
// there and sets no LANG; elsewhere the environment is the desktop's whole
// word and this is empty.
std::vector<std::string> DesktopLanguages();

// ---- The tool's console ------------------------------------------------------

// Standard output written byte for byte ("\n" stays "\n" on Windows).
void SetBinaryStandardOutput();
// The program's arguments as UTF-8 (on Windows from the wide command line,
// whatever the console's code page), the program's name first.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

} // namespace vornak
