// The tool's texts in Spanish, the language of the program; English in
// tooltexts_en.cpp. In the order of VORNAK_TOOL_TEXTS.
#include "resources/tooltexts.h"

#include <iterator>
#include <span>

#include "resources/namedtext.h"

namespace vornak {

// Declared in this file so ToolString can reach the English table. ToolString indexes whatever
// span this returns by ToolText value without checking its size, so that span must hold one entry
// per name, in the order kTable uses.
std::span<const NamedText<ToolText>> EnglishToolTexts();

namespace {

// The Spanish table, one row per ToolText name, where a row's position is the value its name
// converts to; ToolString relies on that position rather than on the id stored in the row. Names
// ending in Format are printf-style patterns whose %s, %d and %c are filled by the caller in
// order; NeedsValueFormat, for instance, takes two strings. Both languages' rows for one name must
// carry the same specifiers in the same order, since the caller passes the same arguments
// whichever table was chosen.
constexpr NamedText<ToolText> kTable[] = {
    {ToolText::UnknownCommandFormat,
     u"vornak-tool: la orden \"%s\" no existe (véase vornak-tool --help)"},
    {ToolText::LanguageValueFormat, u"vornak-tool: --lang admite es o en, no \"%s\""},
    {ToolText::HelpTakesOneCommand, u"vornak-tool help: como mucho, el nombre de una orden"},
    {ToolText::CannotWriteOutputFormat, u"no se puede escribir la salida: %s"},
    {ToolText::InternalErrorFormat, u"error interno: %s"},
    {ToolText::NeedsValueFormat, u"%s necesita un valor (véase vornak-tool %s --help)"},
    {ToolText::NeedsFileNameFormat,
     u"%s necesita el nombre de un archivo (véase vornak-tool %s --help)"},
    {ToolText::NeedsKeyFormat, u"--key necesita el clave.csv de la clase (véase vornak-tool %s "
                               u"--help)"},
    {ToolText::UnknownOptionFormat, u"la opción \"%s\" no existe (véase vornak-tool %s --help)"},
    {ToolText::ThawValueFormat, u"--thaw admite un número entero del 1 al %d, no \"%s\""},
    {ToolText::TypeValueFormat, u"--type admite PR, DH, HY, DC o PH, no \"%s\""},
    {ToolText::SeedValueFormat, u"--seed admite un número entero, no \"%s\""},
    {ToolText::PhaseValueFormat,
     u"la fase \"%s\" no existe (morning, afternoon, overtime, evening o night)"},
    {ToolText::ForceGoesWithOutput, u"--force va con -o"},
    {ToolText::CsvOrGradebook, u"--csv y --gradebook son dos tablas distintas: elige una"},
    {ToolText::KeyGoesWithTable, u"--decimal-comma y --key van con --csv o --gradebook"},
    {ToolText::ExpectsOneReferenceFormat,
     u"espera un solo número de referencia (véase vornak-tool %s --help)"},
    {ToolText::ExpectsReferenceFormat,
     u"espera un número de referencia (véase vornak-tool %s --help)"},
    {ToolText::ExpectsReferenceAndFileFormat,
     u"espera un número de referencia y -o ARCHIVO (véase vornak-tool %s --help)"},
    {ToolText::ExpectsOneRosterFormat,
     u"espera una sola lista de alumnos (véase vornak-tool %s --help)"},
    {ToolText::ExpectsRosterAndFolderFormat,
     u"espera una lista de alumnos y -o CARPETA (véase vornak-tool %s --help)"},
    {ToolText::ExpectsFilesFormat, u"espera uno o más archivos (véase vornak-tool %s --help)"},
    {ToolText::ExpectsFilesAndPageFormat,
     u"espera uno o más archivos y -o PÁGINA.html (véase vornak-tool %s --help)"},
    {ToolText::ExpectsOneFileFormat,
     u"espera un solo nombre de archivo (véase vornak-tool %s --help)"},
    {ToolText::FitTakesNoArguments,
     u"no admite argumentos: los puntos se leen de la entrada estándar"},
    {ToolText::LineFormat, u"línea %d: %s"},
    {ToolText::ExpectedTwoNumbers, u"se esperaban dos números: S V"},
    {ToolText::ExpectedFourValues, u"se esperaban cuatro valores: volumen pH S I"},
    {ToolText::SMustBePositive, u"S debe ser mayor que 0"},
    {ToolText::VMustBePositive, u"V debe ser mayor que 0"},
    {ToolText::TooFewPointsFormat, u"hacen falta al menos %d puntos y hay %d"},
    {ToolText::AllTheSameS, u"todos los puntos tienen la misma S"},
    {ToolText::CannotReadInputFormat, u"no se puede leer la entrada estándar: %s"},
    {ToolText::TableTooLarge, u"es más grande que cualquier tabla de una clase"},
    {ToolText::CsvFieldCountFormat, u"línea %d: el número de campos es %d y la cabecera nombra %d"},
    {ToolText::CsvQuoteInsideFieldFormat,
     u"línea %d: hay comillas dentro de un campo sin comillas"},
    {ToolText::CsvTextAfterQuoteFormat, u"línea %d: hay texto después de cerrar las comillas"},
    {ToolText::CsvQuoteNeverClosedFormat, u"línea %d: unas comillas que no se cierran nunca"},
    {ToolText::CsvNoHeader, u"línea 1: falta la cabecera con los nombres de las columnas"},
    {ToolText::RosterNoNameColumn, u"línea 1: no hay ninguna columna \"nombre\" ni \"name\""},
    {ToolText::RosterNoNameFormat, u"línea %d: falta el nombre"},
    {ToolText::KeyColumns, u"línea 1: una clave nombra las columnas student, file y reference"},
    {ToolText::KeyBadReferenceFormat, u"línea %d: \"%s\" no es un número de referencia"},
    {ToolText::NoStudents, u"la lista no tiene ningún alumno"},
    {ToolText::NotAReferenceFormat, u"\"%s\" no es un número de referencia: %s"},
    {ToolText::ReferenceEmpty, u"está vacío"},
    {ToolText::ReferenceShape, u"se esperaba la forma CC/ab-cdt-efg, como en PH/37-204-102"},
    {ToolText::ReferenceLengthFormat, u" (13 caracteres, no %d)"},
    {ToolText::ReferenceTypeCodeFormat, u"el código de tipo %s no es ninguno de estos: %s"},
    {ToolText::ReferenceKmDigit, u"la cifra de Km (4.º carácter) no es de 0 a 9"},
    {ToolText::ReferenceActivityDigit,
     u"la cifra de la actividad específica (5.º carácter) no es de 0 a 9"},
    {ToolText::ReferencePKa1Digit, u"la cifra del pKa1 (7.º carácter) no es de 0 a 4"},
    {ToolText::ReferencePKa2Digit, u"la cifra del pKa2 (8.º carácter) no es de 0 a 4"},
    {ToolText::ReferenceTypeDigitFormat,
     u"la cifra del tipo (9.º carácter) es %c, pero al código %s le corresponde %c"},
    {ToolText::ReferencePKa1Flag, u"la marca del pKa1 (11.º carácter) no es 0 ni 1"},
    {ToolText::ReferencePKa2Flag, u"la marca del pKa2 (12.º carácter) no es 0 ni 1"},
    {ToolText::ReferenceInhibitionDigit,
     u"la cifra de la inhibición (13.er carácter) no es 0, 1 ni 2"},
    {ToolText::ExistsFormat, u"%s ya existe (añade --force para reemplazarlo)"},
    {ToolText::NothingWrittenFormat, u"%s; no se ha escrito nada"},
    {ToolText::SeedFormat, u"semilla %s"},
    {ToolText::LaboratoryNotPageFormat,
     u"%s es un laboratorio de Vornak, no una página: se deja como está (añade --force para "
     u"escribir la página encima)"},
    {ToolText::LaboratoryNotResultFormat,
     u"%s es un laboratorio de Vornak, no un resultado: se deja como está (añade --force para "
     u"escribir el resultado encima)"},
    {ToolText::FileReasonFormat, u"%s: %s"},
};

// Evaluated at compile time against the number of entries in kAllToolTexts, so a table that fails
// the check stops the build with this message instead of letting ToolString hand out the wrong
// name's text at run time.
static_assert(IsCompleteNamedTable(kTable, std::size(kAllToolTexts)),
              "the table must follow ToolText's order, with a text for each name");

} // namespace

// Returns the text for id in the chosen language by position alone. Only Language::English selects
// the English table; any other value of language gets the Spanish one. id must be one of
// ToolText's names, since the index is not checked against the table's size. The pointer returned
// is a string literal in a static table, valid for the whole program and not to be freed; for a
// Format text the caller still has to fill its specifiers.
const char16_t* ToolString(ToolText id, Language language) {
    // std::span(kTable) deduces a span of fixed extent, and the conditional operator converts it
    // to the dynamic-extent type that EnglishToolTexts() returns, so both arms yield the same span
    // type and table can hold either.
    const std::span<const NamedText<ToolText>> table =
        language == Language::English ? EnglishToolTexts() : std::span(kTable);
    // The enum's value is the index. If ToolText::LanguageValueFormat converts to 1, the Spanish
    // lookup reads kTable[1], the second row, and returns the --lang message with its one %s; the
    // id stored in that row is never read here.
    return table[static_cast<std::size_t>(id)].text;
}

} // namespace vornak
