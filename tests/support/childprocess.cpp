#include "childprocess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace vornak::test {

namespace {

// "NAME" of a "NAME=value" entry.
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// Windows compares environment names without regard to case.
bool SameName(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
#else
    return a == b;
#endif
}

// This process's environment less the names the child must not see or
// gets anew, then the new settings.
std::vector<std::string> ChildEntries(const std::vector<std::string>& current,
                                      const ChildEnvironment& environment) {
    std::vector<std::string> entries;
    for (const std::string& entry : current) {
        const std::string name = NameOf(entry);
        const auto named = [&](const std::string& other) { return SameName(name, NameOf(other)); };
        if (std::none_of(environment.unset.begin(), environment.unset.end(), named) &&
            std::none_of(environment.set.begin(), environment.set.end(), named)) {
            entries.push_back(entry);
        }
    }
    entries.insert(entries.end(), environment.set.begin(), environment.set.end());
    return entries;
}

#ifdef _WIN32

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

// One argument as the C runtime's command-line parser reads it back:
// quoted when it holds blanks or quotes (or is empty), a quote escaped with
// a backslash, and the backslashes before a quote (or before the closing
// quote) doubled.
std::wstring QuotedArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A file handle the child inherits; INVALID_HANDLE_VALUE when it cannot be
// opened. Folders open too (as a shell's "<folder" does on Linux), so that
// reading them fails in the child, not here.
HANDLE InheritedHandle(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.wstring().c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) {
            ::CloseHandle(h_);
        }
    }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

  private:
    HANDLE h_;
};

#endif

} // namespace

#ifdef _WIN32

int RunChild(const std::vector<std::string>& command, const ChildStreams& streams,
             const ChildEnvironment& environment) {
    if (command.empty()) {
        return kNoExitCode;
    }
    std::vector<std::string> current;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
            current.push_back(Narrow(entry));
        }
        ::FreeEnvironmentStringsW(block);
    }
    std::wstring block;
    for (const std::string& entry : ChildEntries(current, environment)) {
        block += Wide(entry);
        block += L'\0';
    }
    block += L'\0';

    std::wstring line;
    for (const std::string& arg : command) {
        line += (line.empty() ? L"" : L" ") + QuotedArgument(Wide(arg));
    }
    const Handle in(InheritedHandle(streams.in, GENERIC_READ, OPEN_EXISTING));
    const Handle out(InheritedHandle(streams.out, GENERIC_WRITE, CREATE_ALWAYS));
    const Handle err(InheritedHandle(streams.err, GENERIC_WRITE, CREATE_ALWAYS));
    if (!in.valid() || !out.valid() || !err.valid()) {
        return kNoExitCode;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // The program's path is given as its own, so that a program named by a
    // path is not looked up in the folders the command line search tries.
    const std::wstring program = std::filesystem::path(Wide(command[0])).make_preferred().wstring();
    const bool named = command[0].find_first_of("/\\") != std::string::npos;
    if (!::CreateProcessW(named ? program.c_str() : nullptr, line.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(),
                          environment.folder.empty() ? nullptr : environment.folder.c_str(),
                          &startup, &process)) {
        return kNoExitCode;
    }
    const Handle child(process.hProcess);
    const Handle thread(process.hThread);
    DWORD code = 0;
    if (::WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(child.get(), &code)) {
        return kNoExitCode;
    }
    return static_cast<int>(code);
}

// The test program itself, asked to run no test.
int64_t IdOfAnEndedProcess() {
    wchar_t self[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) {
        return kNoExitCode;
    }
    std::wstring line = QuotedArgument(self) + L" --gtest_filter=-*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process)) {
        return kNoExitCode;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // The id is free once the last handle to the process is closed.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

#else

int RunChild(const std::vector<std::string>& command, const ChildStreams& streams,
             const ChildEnvironment& environment) {
    if (command.empty()) {
        return kNoExitCode;
    }
    std::vector<std::string> current;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        current.emplace_back(*entry);
    }
    std::vector<std::string> entries = ChildEntries(current, environment);
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        return kNoExitCode;
    }
    const int opened =
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.in.c_str(), O_RDONLY,
                                           0) |
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.out.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644) |
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.err.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int moved =
        environment.folder.empty()
            ? 0
            : ::posix_spawn_file_actions_addchdir_np(&actions, environment.folder.c_str());
    pid_t child = -1;
    const int spawned = (opened | moved) != 0 ? EINVAL
                                              : ::posix_spawnp(&child, argv[0], &actions, nullptr,
                                                               argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return kNoExitCode;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return kNoExitCode;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kNoExitCode;
}

int64_t IdOfAnEndedProcess() {
    const pid_t child = ::fork();
    if (child < 0) {
        return kNoExitCode;
    }
    if (child == 0) {
        ::_exit(0);
    }
    // Reaped: the id is free.
    return ::waitpid(child, nullptr, 0) == child ? child : kNoExitCode;
}

#endif

std::filesystem::path MakeTemporaryFolder(const std::string& stem) {
    // The clock and a counter: unique within this process, and a name
    // taken by another process is simply passed over.
    static std::atomic<uint64_t> counter{0};
    const auto now =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        const std::filesystem::path candidate =
            base / (stem + "-" + std::to_string(now) + "-" + std::to_string(counter++));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            return candidate;
        }
        if (error) {
            throw std::filesystem::filesystem_error("cannot make a temporary folder", candidate,
                                                    error);
        }
    }
}

#ifdef _WIN32
namespace {

// The folder's entries are listed first and removed after: MinGW's
// remove_all reads the folder while it removes, and a file marked for
// deletion that is still listed keeps it going round for ever.
bool TryToRemove(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            entries.push_back(entry.path());
        }
        for (const std::filesystem::path& entry : entries) {
            TryToRemove(entry);
        }
    }
    std::filesystem::remove(path, error);
    return !error;
}

} // namespace
#endif

void RemoveTemporaryFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
    constexpr int kTries = 100;
    constexpr auto kPause = std::chrono::milliseconds(20);
    for (int i = 1; i < kTries; ++i) {
        if (TryToRemove(folder)) {
            return;
        }
        std::this_thread::sleep_for(kPause);
    }
    TryToRemove(folder);
    std::filesystem::remove(folder); // throws, saying why, when it is still there
#else
    std::filesystem::remove_all(folder);
#endif
}

} // namespace vornak::test
