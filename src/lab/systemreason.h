// Why a file could not be read or written, in the current language, from
// our own table (resources/reasontexts.h): the window adds it under its
// message and the tool after a file's name. A short phrase in lower case.
#pragma once

#include <string>

#include "lab/system.h"

namespace vornak {

// The reason for an errno value, as lab/system.h returns them on both
// systems; a value with no words of ours is named by its number.
std::u16string SystemErrorReason(int error);

// What a name is when a file was wanted: a folder, a FIFO, a device...
std::u16string FileKindReason(FileKind kind);

// The reason the writer (lab/filereplace.h) refused `fileName` with
// `error`. Its EEXIST (a taken name, with IfExists::Keep) and EINVAL
// (anything but a regular file) stand for several things, so the name is
// looked at again to say which: a folder, a FIFO, a device, a link that
// leads nowhere or round in a loop, or a file that is simply there.
std::u16string WriteFailureReason(const std::string& fileName, int error);

} // namespace vornak
