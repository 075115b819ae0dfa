#pragma once
// Saved laboratories read for marking: every file through the program's own
// loader, so that a file the program would refuse is refused here with the
// program's message, and one bad file never stops the others.

#include <span>
#include <string>
#include <vector>

#include "desk/gradebook.h"
#include "lab/conclusionsblock.h"
#include "lab/filereplace.h"
#include "lab/labstate.h"

namespace vornak::tool {

struct LabFile {
    std::string path;  // as given on the command line
    LabState state;    // meaningful only when error is empty
    std::string error; // the program's message (UTF-8) when the file was refused
    // Why the conclusions' block was dropped (the laboratory loaded without
    // them); None when there was none or it was read.
    ConclusionsError conclusionsError = ConclusionsError::None;
};

LabFile ReadLabFile(const std::string& path);

// In the order given.
std::vector<LabFile> ReadLabFiles(std::span<const std::string> paths);

// The files as the desk's class roll and gradebook take them; they point
// into `files`, which must outlive them.
std::vector<HandedIn> HandedInFiles(const std::vector<LabFile>& files);

// A small text file the teacher keeps (a roster, a class's key), read whole
// into `text`. False with the reason in `error` when it cannot be read, is
// not a regular file, or is larger than any such table (16 MiB).
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Why a file cannot be put under `path` without --force, for a name that
// is taken: "PATH exists (give --force...)" for a file, or what else is
// there (a folder, a FIFO, a device, a link to nothing, a loop of links).
std::string TakenNameText(const std::string& path);

// Writes a laboratory as the program saves it; the program's message when it
// cannot, else empty. With IfExists::Keep a file under the name is kept
// (and the answer is the program's refusal).
std::string WriteLabFile(const std::string& path, const LabState& state,
                         IfExists ifExists = IfExists::Replace);

} // namespace vornak::tool
