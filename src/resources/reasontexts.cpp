// The reasons in Spanish and in English. Each is a short phrase that
// follows a file's name ("ana.vrk: es una carpeta"), so it starts in lower
// case and has no full stop; under the program's message it is written as
// a sentence, "(Es una carpeta.)", as 712 writes its own.
#include "resources/reasontexts.h"

#include <iterator>

#include "resources/namedtext.h"

namespace vornak {
namespace {

// Each entry stands at the index of its Reason, so ReasonString reaches a text with one array
// index and no search. The order here must therefore match VORNAK_REASON_TEXTS exactly. Two texts
// take printf-style arguments: DanglingLinkFormat takes one %s and SystemErrorFormat takes one %d.
constexpr NamedText<Reason> kSpanish[] = {
    {Reason::NoSuchFile, u"no existe el archivo o la carpeta"},
    {Reason::PermissionDenied, u"sin permiso"},
    {Reason::IsFolder, u"es una carpeta"},
    {Reason::NotFolder, u"no es una carpeta"},
    {Reason::DiskFull, u"el disco está lleno"},
    {Reason::QuotaExceeded, u"se ha agotado tu cuota de disco"},
    {Reason::TooManyLinks, u"demasiados enlaces simbólicos seguidos: quizá uno remite a sí mismo"},
    {Reason::AlreadyExists, u"ya existe"},
    {Reason::ReadOnlyDisk, u"el disco es de solo lectura"},
    {Reason::NoDevice, u"el dispositivo no existe o no responde"},
    {Reason::TooManyOpenFiles, u"hay demasiados archivos abiertos"},
    {Reason::InputOutput, u"error de lectura o escritura en el disco"},
    {Reason::NameTooLong, u"el nombre es demasiado largo"},
    {Reason::NoMemory, u"no hay memoria suficiente"},
    {Reason::FileTooLarge, u"el archivo es más grande de lo que admite el sistema"},
    {Reason::InvalidArgument, u"el sistema no admite la operación con este nombre"},
    {Reason::IsFifo, u"es una tubería con nombre (FIFO), no un archivo"},
    {Reason::IsDevice, u"es un dispositivo, no un archivo"},
    {Reason::IsSocket, u"es un socket, no un archivo"},
    {Reason::NotRegularFile, u"no es un archivo normal"},
    {Reason::DanglingLinkFormat, u"es un enlace simbólico a %s, que no existe"},
    {Reason::SystemErrorFormat, u"error del sistema número %d"},
};

// Same order as kSpanish, one entry for each Reason. Each English text carries the same
// placeholders as the Spanish entry of that name, so whichever language is chosen, the text can be
// filled with the same arguments.
constexpr NamedText<Reason> kEnglish[] = {
    {Reason::NoSuchFile, u"no such file or folder"},
    {Reason::PermissionDenied, u"permission denied"},
    {Reason::IsFolder, u"it is a folder"},
    {Reason::NotFolder, u"it is not a folder"},
    {Reason::DiskFull, u"the disk is full"},
    {Reason::QuotaExceeded, u"your disk quota is used up"},
    {Reason::TooManyLinks, u"too many symbolic links in a row: perhaps one leads back to itself"},
    {Reason::AlreadyExists, u"it already exists"},
    {Reason::ReadOnlyDisk, u"the disk is read-only"},
    {Reason::NoDevice, u"the device does not exist or does not answer"},
    {Reason::TooManyOpenFiles, u"too many open files"},
    {Reason::InputOutput, u"a read or write error on the disk"},
    {Reason::NameTooLong, u"the name is too long"},
    {Reason::NoMemory, u"not enough memory"},
    {Reason::FileTooLarge, u"the file is larger than the system allows"},
    {Reason::InvalidArgument, u"the system does not allow this with that name"},
    {Reason::IsFifo, u"it is a named pipe (FIFO), not a file"},
    {Reason::IsDevice, u"it is a device, not a file"},
    {Reason::IsSocket, u"it is a socket, not a file"},
    {Reason::NotRegularFile, u"it is not an ordinary file"},
    {Reason::DanglingLinkFormat, u"it is a symbolic link to %s, which does not exist"},
    {Reason::SystemErrorFormat, u"system error number %d"},
};

// IsCompleteNamedTable requires as many entries as Reason has names, each entry's id equal to its
// index, and a non-empty text. Adding a name to the list without a text here stops the build, and
// so does inserting a name out of place. For example, a name put after IsFolder makes NotFolder 4,
// while kSpanish[3] still names NotFolder.
static_assert(IsCompleteNamedTable(kSpanish, std::size(kAllReasons)),
              "the Spanish reasons must follow Reason's order, one text for each");
// This table is checked separately from the Spanish one, so a new Reason needs a text in both
// tables before this file compiles.
static_assert(IsCompleteNamedTable(kEnglish, std::size(kAllReasons)),
              "the English reasons must follow Reason's order, one text for each");

} // namespace

// Any language but English gets the Spanish text.
const char16_t* ReasonString(Reason id, Language language) {
    const auto& table = language == Language::English ? kEnglish : kSpanish;
    // The enumerator's value is the index, so Reason::IsFolder (2) reads entry 2, "es una carpeta"
    // or "it is a folder". The asserts above hold this for every named Reason. The id must be one
    // of those names, because nothing here checks the range. The pointer is to a string literal
    // and stays valid for the whole run.
    return table[static_cast<std::size_t>(id)].text;
}

} // namespace vornak
