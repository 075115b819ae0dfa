/*
 * Reads and writes saved laboratories through the program's own loader and saver, with a silent UI
 * that keeps the last message as the reason for a failure. ReadLabFile clears the state of a
 * refused file, and HandedInFiles passes on only the states of files that were read, as pointers
 * into the caller's vector. ReadTextFile reads a small regular file whole, and TakenNameText
 * explains why a name cannot be written to.
 */
#include "labfiles.h"

#include <cerrno>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "lab/random.h"
#include "lab/system.h"
#include "lab/systemreason.h"
#include "quietlabui.h"
#include "resources/stringtable.h"
#include "toolmessage.h"

namespace vornak::tool {
namespace {

// Loading and saving draw no random numbers; the laboratory only needs the
// references.
Laboratory quietLab(LabState& state, QuietLabUi& ui) {
    return Laboratory{state, ui, ProcessEntropy(), ProcessNoise()};
}

} // namespace

LabFile ReadLabFile(const std::string& path) {
    LabFile file;
    file.path = path;
    QuietLabUi ui;
    Laboratory lab = quietLab(file.state, ui);
    LoadResult result;
    // A load can succeed while dropping the conclusions' block; why it was dropped is kept apart
    // from the file's error.
    if (LoadLabStateFrom(lab, path, FromUtf8(path), &result)) {
        file.conclusionsError = result.conclusions;
    } else {
        // The loader always explains a refusal; the fallback only keeps the
        // entry from looking like a success if that ever changes.
        file.error = ui.lastMessage.empty()
                         ? ToUtf8(FormatText(Str(StrId::CannotReadFileFormat), {FromUtf8(path)}))
                         : ui.lastMessage;
        // Discards whatever the failed load left in the state.
        file.state = LabState{};
    }
    return file;
}

std::vector<LabFile> ReadLabFiles(std::span<const std::string> paths) {
    std::vector<LabFile> files;
    files.reserve(paths.size());
    for (const std::string& path : paths) {
        files.push_back(ReadLabFile(path));
    }
    return files;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    // 16 << 20 is 16,777,216 bytes, 16 MiB.
    constexpr uint64_t kLargestTable = uint64_t{16} << 20;
    InputFile file;
    FileKind kind = FileKind::Regular;
    // open returns a nonzero system error code on failure, turned into its reason text.
    if (const int failure = file.open(path, kind)) {
        error = ToUtf8(SystemErrorReason(failure));
        return false;
    }
    if (kind != FileKind::Regular) {
        error = ToUtf8(FileKindReason(kind));
        return false;
    }
    if (file.size() > kLargestTable) {
        error = Message(ToolText::TableTooLarge);
        return false;
    }
    // Sized to the file's reported length, then cut to the bytes the read actually delivered.
    text.assign(static_cast<std::size_t>(file.size()), '\0');
    std::size_t got = 0;
    // A failing read keeps what came before it, as a file that shrank would.
    file.readAt(0, reinterpret_cast<uint8_t*>(text.data()), text.size(), got);
    text.resize(got);
    return true;
}

std::string WriteLabFile(const std::string& path, const LabState& state, IfExists ifExists) {
    // The laboratory takes its state by non-const reference, so a copy is saved rather than the
    // caller's const state.
    LabState copy = state;
    QuietLabUi ui;
    Laboratory lab = quietLab(copy, ui);
    if (!SaveLabStateAs(lab, path, FromUtf8(path), ifExists)) {
        return ui.lastMessage.empty()
                   ? ToUtf8(FormatText(Str(StrId::CannotWriteFileFormat), {FromUtf8(path)}))
                   : ui.lastMessage;
    }
    return {};
}

std::string TakenNameText(const std::string& path) {
    WriteTarget target;
    // Only an existing regular file gets the --force message; anything else at the name, or a name
    // that cannot be resolved, gets the reason a write would give for EEXIST.
    if (ResolveWriteTarget(path, target) == 0 && target.exists &&
        target.kind == FileKind::Regular) {
        return Message(ToolText::ExistsFormat, {path});
    }
    return FileReason(path, WriteFailureReason(path, EEXIST));
}

std::vector<HandedIn> HandedInFiles(const std::vector<LabFile>& files) {
    std::vector<HandedIn> handedIn;
    handedIn.reserve(files.size());
    for (const LabFile& f : files) {
        // A refused file gets a null state pointer and keeps its error; the pointers stay valid
        // only while `files` is not resized or destroyed.
        handedIn.push_back(
            {f.path, f.error.empty() ? &f.state : nullptr, f.error, f.conclusionsError});
    }
    return handedIn;
}

} // namespace vornak::tool
