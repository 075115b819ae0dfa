// The teacher's tool's own texts (vornak-tool's refusals and errors), in
// Spanish and in English, named by what they say. They are not the
// program's, so they stay out of its numbered table; the tool prints the
// program's own messages (a file refused, an assay refused) from that one.
// Each text is printf-style for FormatText, with the same conversions in
// the same order in both languages (a test compares them); a file's name
// and a reason (lab/systemreason.h) go in as %s. Command and option names
// are typed as they are in both languages.
#pragma once

#include "resources/language.h"
#include "resources/namedtext.h"

namespace vornak {

// clang-format off
#define VORNAK_TOOL_TEXTS(X) \
    /* the command line as a whole */ \
    X(UnknownCommandFormat)           \
    X(LanguageValueFormat)            \
    X(HelpTakesOneCommand)            \
    X(CannotWriteOutputFormat)        \
    X(InternalErrorFormat)            \
    /* options and arguments: %s the option, %s the command */ \
    X(NeedsValueFormat)               \
    X(NeedsFileNameFormat)            \
    X(NeedsKeyFormat)                 \
    X(UnknownOptionFormat)            \
    X(ThawValueFormat)                \
    X(TypeValueFormat)                \
    X(SeedValueFormat)                \
    X(PhaseValueFormat)               \
    X(ForceGoesWithOutput)            \
    X(CsvOrGradebook)                 \
    X(KeyGoesWithTable)               \
    X(ExpectsOneReferenceFormat)      \
    X(ExpectsReferenceFormat)         \
    X(ExpectsReferenceAndFileFormat)  \
    X(ExpectsOneRosterFormat)         \
    X(ExpectsRosterAndFolderFormat)   \
    X(ExpectsFilesFormat)             \
    X(ExpectsFilesAndPageFormat)      \
    X(ExpectsOneFileFormat)           \
    X(FitTakesNoArguments)            \
    /* reading: standard input, tables, reference numbers */ \
    X(LineFormat)                     \
    X(ExpectedTwoNumbers)             \
    X(ExpectedFourValues)             \
    X(SMustBePositive)                \
    X(VMustBePositive)                \
    X(TooFewPointsFormat)             \
    X(AllTheSameS)                    \
    X(CannotReadInputFormat)          \
    X(TableTooLarge)                  \
    /* the desk's tables: the roster, the key */ \
    X(CsvFieldCountFormat)            \
    X(CsvQuoteInsideFieldFormat)      \
    X(CsvTextAfterQuoteFormat)        \
    X(CsvQuoteNeverClosedFormat)      \
    X(CsvNoHeader)                    \
    X(RosterNoNameColumn)             \
    X(RosterNoNameFormat)             \
    X(KeyColumns)                     \
    X(KeyBadReferenceFormat)          \
    X(NoStudents)                     \
    X(NotAReferenceFormat)            \
    X(ReferenceEmpty)                 \
    X(ReferenceShape)                 \
    X(ReferenceLengthFormat)          \
    X(ReferenceTypeCodeFormat)        \
    X(ReferenceKmDigit)               \
    X(ReferenceActivityDigit)         \
    X(ReferencePKa1Digit)             \
    X(ReferencePKa2Digit)             \
    X(ReferenceTypeDigitFormat)       \
    X(ReferencePKa1Flag)              \
    X(ReferencePKa2Flag)              \
    X(ReferenceInhibitionDigit)       \
    /* writing: %s a file's name, then a reason */ \
    X(ExistsFormat)                   \
    X(NothingWrittenFormat)           \
    X(SeedFormat)                     \
    X(LaboratoryNotPageFormat)        \
    X(LaboratoryNotResultFormat)      \
    X(FileReasonFormat)
// clang-format on

enum class ToolText { VORNAK_TOOL_TEXTS(VORNAK_NAME_ENUMERATOR) };

inline constexpr auto kAllToolTexts = AllNames<ToolText, 0 VORNAK_TOOL_TEXTS(VORNAK_NAME_COUNT)>();

const char16_t* ToolString(ToolText id, Language language);

inline const char16_t* Text(ToolText id) {
    return ToolString(id, CurrentLanguage());
}

} // namespace vornak
