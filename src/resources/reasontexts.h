// Why a file could not be read or written, in both languages: the reasons
// the program adds to its own message ("No se puede escribir al archivo:
// X") and the tool to its refusals. Our own words, not the C library's:
// it has no Spanish here, and Windows words its errors differently.
// lab/systemreason.h chooses the reason for an errno value or a kind of
// file.
#pragma once

#include "resources/language.h"
#include "resources/namedtext.h"

namespace vornak {

// clang-format off
#define VORNAK_REASON_TEXTS(X) \
    X(NoSuchFile)              /* ENOENT */ \
    X(PermissionDenied)        /* EACCES, EPERM */ \
    X(IsFolder)                /* EISDIR */ \
    X(NotFolder)               /* ENOTDIR */ \
    X(DiskFull)                /* ENOSPC */ \
    X(QuotaExceeded)           /* EDQUOT */ \
    X(TooManyLinks)            /* ELOOP */ \
    X(AlreadyExists)           /* EEXIST */ \
    X(ReadOnlyDisk)            /* EROFS */ \
    X(NoDevice)                /* ENXIO, ENODEV */ \
    X(TooManyOpenFiles)        /* EMFILE, ENFILE */ \
    X(InputOutput)             /* EIO */ \
    X(NameTooLong)             /* ENAMETOOLONG */ \
    X(NoMemory)                /* ENOMEM */ \
    X(FileTooLarge)            /* EFBIG */ \
    X(InvalidArgument)         /* EINVAL from anything but the writer */ \
    X(IsFifo)                  \
    X(IsDevice)                \
    X(IsSocket)                \
    X(NotRegularFile)          \
    X(DanglingLinkFormat)      /* %s: where the link leads */ \
    X(SystemErrorFormat)       /* %d: an errno value we have no words for */
// clang-format on

enum class Reason { VORNAK_REASON_TEXTS(VORNAK_NAME_ENUMERATOR) };

inline constexpr auto kAllReasons = AllNames<Reason, 0 VORNAK_REASON_TEXTS(VORNAK_NAME_COUNT)>();

const char16_t* ReasonString(Reason id, Language language);

inline const char16_t* Text(Reason id) {
    return ReasonString(id, CurrentLanguage());
}

} // namespace vornak
