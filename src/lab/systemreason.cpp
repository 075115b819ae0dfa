/*
 * Turns errno values and file kinds into short phrases from the reason table. reasonFor maps an
 * errno to a Reason and reports whether that Reason has words of its own. SystemErrorReason
 * returns those words, or fills the catch-all format with the number. WriteFailureReason looks at
 * the name again for EEXIST and EINVAL, which stand for several things, and otherwise falls back
 * to SystemErrorReason.
 */
#include "lab/systemreason.h"

#include <cerrno>

#include "lab/formattext.h"
#include "resources/reasontexts.h"

namespace vornak {
namespace {

// known starts true and is cleared only in the default branch. Several errno values share one
// Reason: EACCES and EPERM, ENXIO and ENODEV, EMFILE and ENFILE.
Reason reasonFor(int error, bool& known) {
    known = true;
    switch (error) {
    case ENOENT:
        return Reason::NoSuchFile;
    case EACCES:
    case EPERM:
        return Reason::PermissionDenied;
    case EISDIR:
        return Reason::IsFolder;
    case ENOTDIR:
        return Reason::NotFolder;
    case ENOSPC:
        return Reason::DiskFull;
#ifdef EDQUOT // not in the Windows C library, whose disks say ENOSPC
    case EDQUOT:
        return Reason::QuotaExceeded;
#endif
    case ELOOP:
        return Reason::TooManyLinks;
    case EEXIST:
        return Reason::AlreadyExists;
    case EROFS:
        return Reason::ReadOnlyDisk;
    case ENXIO:
    case ENODEV:
        return Reason::NoDevice;
    case EMFILE:
    case ENFILE:
        return Reason::TooManyOpenFiles;
    case EIO:
        return Reason::InputOutput;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    case ENOMEM:
        return Reason::NoMemory;
    case EFBIG:
        return Reason::FileTooLarge;
    case EINVAL:
        return Reason::InvalidArgument;
    default:
        known = false;
        return Reason::SystemErrorFormat;
    }
}

} // namespace

std::u16string SystemErrorReason(int error) {
    bool known = false;
    const Reason reason = reasonFor(error, known);
    // A mapped error returns its text as it is. An unmapped one gets the SystemErrorFormat text
    // with the errno number filled in by FormatText.
    return known ? std::u16string(Text(reason)) : FormatText(Text(reason), {error});
}

std::u16string FileKindReason(FileKind kind) {
    switch (kind) {
    case FileKind::Directory:
        return Text(Reason::IsFolder);
    case FileKind::Fifo:
        return Text(Reason::IsFifo);
    case FileKind::CharDevice:
    case FileKind::BlockDevice:
        return Text(Reason::IsDevice);
    case FileKind::Socket:
        return Text(Reason::IsSocket);
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    // Regular and Other leave the switch and end here, as NotRegularFile.
    return Text(Reason::NotRegularFile);
}

std::u16string WriteFailureReason(const std::string& fileName, int error) {
    if (error == EEXIST || error == EINVAL) {
        WriteTarget target;
        // A nonzero result from ResolveWriteTarget is itself an errno, and it is reported in place
        // of the writer's error.
        if (const int resolving = ResolveWriteTarget(fileName, target)) {
            return SystemErrorReason(resolving);
        }
        if (target.exists && target.kind != FileKind::Regular) {
            return FileKindReason(target.kind);
        }
        // A name that is taken although nothing is at the end of its links.
        if (!target.exists && NameTaken(fileName)) {
            // The name is taken but its target does not exist, so the path the links lead to is
            // shown, converted from UTF-8.
            return FormatText(Text(Reason::DanglingLinkFormat), {FromUtf8(target.path)});
        }
    }
    // Every other case ends here, including a regular file that is simply there.
    return SystemErrorReason(error);
}

} // namespace vornak
