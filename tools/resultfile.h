#pragma once
// A command's result written to the file named by -o (report's page,
// mark's table, inspect's JSON): through the program's one writer, so the
// file is the whole old one or the whole new one, never half written, and
// never written over a student's laboratory by a slip of the shell.

#include <string>
#include <string_view>

namespace vornak::tool {

// What -o writes, as the refusals name it.
enum class ResultKind { Page, Result };

// A name ending in .vrk (in any case), or a regular file that loads as a
// laboratory. Only a regular file is read, so that a FIFO does not block.
bool IsLaboratory(const std::string& path);

// False, with the refusal said as "vornak-tool COMMAND: ...", when `path`
// is a laboratory and `force` is not given.
bool MayWriteOver(const char* command, const std::string& path, bool force, ResultKind kind);

// `text` as the whole content of `path` (ReplaceFile: links followed, the
// old file's permission bits kept, a folder, a non-regular file or a
// read-only file refused and left as it is). False, with "PATH: REASON"
// said, when it cannot be written.
bool WriteResultFile(const char* command, const std::string& path, std::string_view text);

// `text` on standard output when `path` is empty, else WriteResultFile.
bool PutResult(const char* command, const std::string& path, std::string_view text);

} // namespace vornak::tool
