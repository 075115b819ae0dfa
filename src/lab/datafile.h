// The saved laboratory: a little-endian image of LabState,
// 148 + 36 N + 40 M bytes, no header: the fixed block (140 bytes), N, the
// N experiment records (36 bytes each), M, the M analysis records (40 bytes
// each). When the student has written conclusions, a block of its own
// follows the last analysis record (conclusionsblock.h: magic "VKCN",
// version, length, UTF-8 content, CRC-32). Readers that follow the counts,
// as every reader before the block did, stop before it; a file without it
// is exactly the image it always was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/conclusionsblock.h"
#include "lab/filereplace.h"
#include "lab/laboratory.h"
#include "lab/system.h"

namespace vornak {

constexpr std::size_t kFixedBlockBytes = 140; // profile, progress, clock and stock
constexpr std::size_t kExperimentBytes = 36;
constexpr std::size_t kAnalysisBytes = 40;
// More assays or analyses than any laboratory holds (the frozen stock runs
// out after a few thousand assays): a file whose counts say more is damaged
// however large it is, and is refused before anything is allocated, rather
// than filling memory and the lists with millions of empty records.
constexpr uint32_t kMostRecords = 2'000'000;

// The file's bytes for a state: padding and link fields zero, each text
// written up to its terminator (at most 14 units) and zero after it; then
// the conclusions' block, when there are any, or else the unread block the
// state was loaded with, as it was read.
std::vector<uint8_t> EncodeLabState(const LabState& state);

// 148 + 36 n + 40 m: where the image of n experiments and m analyses ends.
uint64_t LabImageBytes(uint64_t experiments, uint64_t analyses);

// Experiments: the fixed block, the experiment records or the analysis
// count is cut short (709). Analyses: the analysis records are (710). The
// NoMemory values: the records could not be allocated (the memory warnings).
enum class DecodeError { None, Experiments, Analyses, ExperimentsNoMemory, AnalysesNoMemory };
// Decodes into out only when the whole image is sound; otherwise says
// which part failed (709 or 710) and leaves out alone. Every byte is
// untrusted: counts are checked against the bytes left before anything is
// allocated, and each text keeps at most 14 units and always ends in a zero
// unit (units after the first zero read as zero). Bytes after the last
// analysis are ignored (the conclusions are left empty): this is the reader
// every older program was. Values are otherwise kept as they are.
DecodeError DecodeLabState(const uint8_t* data, std::size_t size, LabState& out);

// The whole load path short of the messages, shared by the program and the
// tool. Refusals: the name cannot be opened (CannotOpen, 708) or is not a
// regular file (NotRegularFile, 708: a folder, a device, a FIFO or a socket,
// looked at without opening it, or opened without blocking); reading failed
// (ReadFailed, 709); the rest as DecodeError.
enum class LoadError {
    None,
    CannotOpen,
    NotRegularFile,
    ReadFailed,
    Experiments,
    Analyses,
    ExperimentsNoMemory,
    AnalysesNoMemory,
};
struct LoadResult {
    LoadError error = LoadError::None;
    int systemError = 0;               // errno of the call that failed, 0 when none did
    FileKind kind = FileKind::Regular; // what was found instead, for NotRegularFile
    // After a successful load: why the bytes after the analyses were not a
    // sound conclusions block, which were then kept unread
    // (LabState::unreadConclusions); None when there were no such bytes or
    // the block was read.
    ConclusionsError conclusions = ConclusionsError::None;
};

// Reads the file `fileName` (bytes, as the file system takes them) into out,
// only when it is whole and sound. The counts N and M are checked against
// the file's size before anything else is read or allocated: a file too
// short for them is refused at once. Then the bytes they describe and what
// follows them are read once, into a buffer of the file's size; what
// follows is taken as the conclusions' block. More of it than
// kUnreadConclusionsLimit is not read at all (TooLong). A block that cannot
// be read never refuses the laboratory: it loads without conclusions,
// `conclusions` says why, and the bytes are kept in `unreadConclusions`.
LoadResult ReadDataFile(const std::string& fileName, LabState& out);

// The program's message for a refused load: the format (with %s for the
// path) and whether it is a warning (caption "Vornak: WARNING", warning icon)
// rather than an error (caption 113).
// A path that is not a regular file is named for what it is (a folder, a
// FIFO, a device, a socket); 708 stays for a file that cannot be opened.
const char16_t* LoadErrorFormat(const LoadResult& result);
// That message for the path `shown`, with the system's reason on a line of
// its own in parentheses when it adds something (not for a missing file,
// which 708 asks about, nor for what is not a file, which the message names).
std::u16string LoadErrorText(const LoadResult& result, const std::u16string& shown);
bool LoadErrorIsWarning(LoadError error);

// The clock a loaded file may carry is brought to a minute of 0 to 59, the
// whole hours moved into the hour, and the hour held within 0:00 .. 24:00
// (midnight): the clock steps it a minute at a time and would overflow, and
// shows it.
void NormaliseClock(LabState& state);

// Saves through ReplaceFile (filereplace.h): links followed, the old file
// whole after any failure, read-only files refused. Shows 707 on any failure,
// with the reason on a line of its own ("(el disco está lleno)"), and returns false; true on
// success. Paths are UTF-16; the file system gets their UTF-8 form.
bool SaveLabState(Laboratory& lab, const std::u16string& path);
// The same with the file system's own name (bytes, which need not be UTF-8:
// a name from a Windows zip may be Latin-1) and the path as the message
// shows it. The tool's paths take this way, untouched; its `new` keeps a
// file that exists (IfExists::Keep), which is then refused like any failure.
bool SaveLabStateAs(Laboratory& lab, const std::string& fileName, const std::u16string& shown,
                    IfExists ifExists = IfExists::Replace);
// ReadDataFile, then NormaliseClock; replaces the state only on success, then
// refreshes the main window. Shows 708/709/710 or a memory warning and returns
// false on failure. `result`, when given, receives ReadDataFile's answer, so that
// the caller can say (after its own word of success) that the conclusions
// were dropped.
bool LoadLabState(Laboratory& lab, const std::u16string& path, LoadResult* result = nullptr);
bool LoadLabStateFrom(Laboratory& lab, const std::string& fileName, const std::u16string& shown,
                      LoadResult* result = nullptr);

// The warning (caption "Vornak: WARNING", warning icon) that the file
// `shown` loaded without the conclusions it holds: 717 when a later version
// wrote them, 716 (damaged) for every other reason.
void ShowConclusionsDropped(Laboratory& lab, const std::u16string& shown, ConclusionsError why);

// Before a save: true unless the state holds a block it could not read and
// the student has written conclusions since, which would take its place;
// then asks (718, Sí/No, No by default) and is true on Sí.
bool MayReplaceUnreadConclusions(Laboratory& lab);
// The question before a save that would lose something: Sí/No from the main
// window, warning icon, No by default; true on Sí.
bool ConfirmBeforeSaving(Laboratory& lab, std::u16string text);

} // namespace vornak
