// Writing a whole file so that a failure never costs the old one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vornak {

// What becomes of a file already under the name.
enum class IfExists {
    Replace, // the steps below
    Keep,    // refused with EEXIST, whenever it appeared (see below)
};

// Gives the file `fileName` (a file-system name, bytes as the system takes
// them) exactly the content `bytes`. Returns 0 on success, else the errno of
// the step that failed.
//
// - Symbolic links are followed to their final target, which is the file
//   written; the links themselves stay as they are. A dangling link creates
//   its target.
// - Normally the bytes go to a temporary file beside the target (flushed to
//   disk), renamed over it: the target is always the whole old or the whole
//   new file. The replacement keeps the old file's permission bits.
// - An existing target the user could not open for writing is refused
//   (EACCES), although the folder would allow the rename: its owner made it
//   read-only.
// - When the folder refuses the temporary file (EACCES, EPERM, EROFS) but the
//   existing target can be written, it is written in place. Room for the new
//   size is reserved first where the file system can, so a full disk leaves
//   the old content.
// - Anything but a regular file as target is refused: a folder with EISDIR,
//   a device, FIFO or socket with EINVAL (it would be replaced by a file).
// - Temporary files ("<folder>/.vornak-save.<host>.<pid>.<random>.tmp") that
//   earlier saves of this user on this host left behind when their process
//   died are removed first, once they are a minute old. No other name is
//   ever removed.
//
// With IfExists::Keep, a name that is taken (a dangling link too) is never
// touched and the answer is EEXIST, also when the name appears while the
// bytes are written: the whole file is written as a temporary and moved to
// the name only if it is still free, in one step of the system (LinkNoReplace),
// so that at no moment is there a half-made file, or an empty one, under it.
// A kill leaves the name free (and a temporary that a later save sweeps).
// There is no in-place way then: a folder that refuses the temporary refuses
// the file.
//
// On Windows (lab/system_windows.cpp) the same steps run with the system's
// means: the rename is MoveFileExW with write-through; the replacement takes
// the folder's access rules instead of the old file's bits; a dangling link
// is replaced as the name it is; and a listing names no owner, so the host
// and the process in the temporary's name alone say whose it is.
int ReplaceFile(const std::string& fileName, std::span<const uint8_t> bytes,
                IfExists ifExists = IfExists::Replace);

} // namespace vornak
