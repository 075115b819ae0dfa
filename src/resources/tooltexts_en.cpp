// The tool's texts in English: the same names as the Spanish ones, each
// with the same printf conversions in the same order.
#include <iterator>
#include <span>

#include "resources/namedtext.h"
#include "resources/tooltexts.h"

namespace vornak {
namespace {

// Each entry pairs a ToolText name with its English text, in the enum's order. The conversions
// must match the Spanish text one for one, so a caller passes the same arguments in the same order
// in either language; ThawValueFormat, for instance, takes an int (the highest allowed thaw) and
// then the rejected text. In the reference texts the form CC/ab-cdt-efg has 2+1+2+1+3+1+3 = 13
// characters, and the positions named match it. In PH/37-204-102 the 4th character is 3, the 5th
// is 7, the 7th is 2, the 8th is 0, the 9th is 4, the 11th is 1, the 12th is 0 and the 13th is 2.
// The two laboratory texts are each split across two adjacent u"" literals, which the compiler
// joins into one string.
constexpr NamedText<ToolText> kTable[] = {
    {ToolText::UnknownCommandFormat,
     u"vornak-tool: unknown command \"%s\" (try vornak-tool --help)"},
    {ToolText::LanguageValueFormat, u"vornak-tool: --lang takes es or en, not \"%s\""},
    {ToolText::HelpTakesOneCommand, u"vornak-tool help: one command name at most"},
    {ToolText::CannotWriteOutputFormat, u"cannot write the output: %s"},
    {ToolText::InternalErrorFormat, u"internal error: %s"},
    {ToolText::NeedsValueFormat, u"%s needs a value (see vornak-tool %s --help)"},
    {ToolText::NeedsFileNameFormat, u"%s needs a file name (see vornak-tool %s --help)"},
    {ToolText::NeedsKeyFormat, u"--key needs the class's clave.csv (see vornak-tool %s --help)"},
    {ToolText::UnknownOptionFormat, u"unknown option \"%s\" (see vornak-tool %s --help)"},
    {ToolText::ThawValueFormat, u"--thaw takes a whole number from 1 to %d, not \"%s\""},
    {ToolText::TypeValueFormat, u"--type takes PR, DH, HY, DC or PH, not \"%s\""},
    {ToolText::SeedValueFormat, u"--seed takes a whole number, not \"%s\""},
    {ToolText::PhaseValueFormat,
     u"unknown phase \"%s\" (morning, afternoon, overtime, evening, night)"},
    {ToolText::ForceGoesWithOutput, u"--force goes with -o"},
    {ToolText::CsvOrGradebook, u"--csv and --gradebook are two different tables: give one"},
    {ToolText::KeyGoesWithTable, u"--decimal-comma and --key go with --csv or --gradebook"},
    {ToolText::ExpectsOneReferenceFormat,
     u"expects one reference number (see vornak-tool %s --help)"},
    {ToolText::ExpectsReferenceFormat, u"expects a reference number (see vornak-tool %s --help)"},
    {ToolText::ExpectsReferenceAndFileFormat,
     u"expects a reference number and -o FILE (see vornak-tool %s --help)"},
    {ToolText::ExpectsOneRosterFormat, u"expects one roster (see vornak-tool %s --help)"},
    {ToolText::ExpectsRosterAndFolderFormat,
     u"expects a roster and -o FOLDER (see vornak-tool %s --help)"},
    {ToolText::ExpectsFilesFormat, u"expects one or more files (see vornak-tool %s --help)"},
    {ToolText::ExpectsFilesAndPageFormat,
     u"expects one or more files and -o PAGE.html (see vornak-tool %s --help)"},
    {ToolText::ExpectsOneFileFormat, u"expects exactly one file name (see vornak-tool %s --help)"},
    {ToolText::FitTakesNoArguments, u"takes no arguments; the points come on standard input"},
    {ToolText::LineFormat, u"line %d: %s"},
    {ToolText::ExpectedTwoNumbers, u"expected two numbers: S V"},
    {ToolText::ExpectedFourValues, u"expected four values: volume pH S I"},
    {ToolText::SMustBePositive, u"S must be greater than 0"},
    {ToolText::VMustBePositive, u"V must be greater than 0"},
    {ToolText::TooFewPointsFormat, u"needs at least %d points, got %d"},
    {ToolText::AllTheSameS, u"all points have the same S"},
    {ToolText::CannotReadInputFormat, u"cannot read standard input: %s"},
    {ToolText::TableTooLarge, u"larger than any class table"},
    {ToolText::CsvFieldCountFormat, u"line %d: %d fields where the header names %d"},
    {ToolText::CsvQuoteInsideFieldFormat, u"line %d: a quote inside an unquoted field"},
    {ToolText::CsvTextAfterQuoteFormat, u"line %d: text after a closing quote"},
    {ToolText::CsvQuoteNeverClosedFormat, u"line %d: a quote that is never closed"},
    {ToolText::CsvNoHeader, u"line 1: no header naming the columns"},
    {ToolText::RosterNoNameColumn, u"line 1: no column \"nombre\" or \"name\""},
    {ToolText::RosterNoNameFormat, u"line %d: no name"},
    {ToolText::KeyColumns, u"line 1: a key names the columns student, file and reference"},
    {ToolText::KeyBadReferenceFormat, u"line %d: \"%s\" is not a reference number"},
    {ToolText::NoStudents, u"no students"},
    {ToolText::NotAReferenceFormat, u"not a reference number: \"%s\": %s"},
    {ToolText::ReferenceEmpty, u"it is empty"},
    {ToolText::ReferenceShape, u"expected the form CC/ab-cdt-efg, as in PH/37-204-102"},
    {ToolText::ReferenceLengthFormat, u" (13 characters, not %d)"},
    {ToolText::ReferenceTypeCodeFormat, u"the type code %s is none of %s"},
    {ToolText::ReferenceKmDigit, u"the Km digit (4th character) is not 0-9"},
    {ToolText::ReferenceActivityDigit, u"the specific-activity digit (5th character) is not 0-9"},
    {ToolText::ReferencePKa1Digit, u"the pKa1 digit (7th character) is not 0-4"},
    {ToolText::ReferencePKa2Digit, u"the pKa2 digit (8th character) is not 0-4"},
    {ToolText::ReferenceTypeDigitFormat,
     u"the type digit (9th character) is %c, but the code %s has %c"},
    {ToolText::ReferencePKa1Flag, u"the pKa1 flag (11th character) is not 0 or 1"},
    {ToolText::ReferencePKa2Flag, u"the pKa2 flag (12th character) is not 0 or 1"},
    {ToolText::ReferenceInhibitionDigit, u"the inhibition digit (13th character) is not 0, 1 or 2"},
    {ToolText::ExistsFormat, u"%s exists (give --force to replace it)"},
    {ToolText::NothingWrittenFormat, u"%s; nothing written"},
    {ToolText::SeedFormat, u"seed %s"},
    {ToolText::LaboratoryNotPageFormat,
     u"%s is a Vornak laboratory, not a page: it is left as it is (give --force to write the "
     u"page over it)"},
    {ToolText::LaboratoryNotResultFormat,
     u"%s is a Vornak laboratory, not a result: it is left as it is (give --force to write the "
     u"result over it)"},
    {ToolText::FileReasonFormat, u"%s: %s"},
};

// The count comes from kAllToolTexts, which the VORNAK_TOOL_TEXTS list builds. A name added to
// that list without a matching entry here, or an entry out of order, stops the build instead of
// leaving a name with no English text.
static_assert(IsCompleteNamedTable(kTable, std::size(kAllToolTexts)),
              "the table must follow ToolText's order, with a text for each name");

} // namespace

// A span that views kTable without copying it. The table has static storage, so the span stays
// valid for the whole run of the program and callers may keep it.
std::span<const NamedText<ToolText>> EnglishToolTexts() {
    return kTable;
}

} // namespace vornak
