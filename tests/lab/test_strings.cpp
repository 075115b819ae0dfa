/*
 * Checks the string table against kAllStrIds. Each listed id loads non-empty text, and a number
 * loads text exactly when one listed id has it. Unknown numbers give a null pointer from
 * LoadString and an empty string from Str, and chosen texts must match their UTF-8 spelling byte
 * for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

// Every name has a text, and no number has a text without a name: a wrong
// id fails to compile or fails here, never shows an empty box.
TEST(StringTable, EveryNameHasItsText) {
    for (StrId id : kAllStrIds) {
        SCOPED_TRACE(int(id));
        // A null pointer here would mean a listed id with no entry in the table.
        const char16_t* s = LoadString(id);
        ASSERT_NE(s, nullptr);
        // An empty first unit means the text is empty even though the id is known.
        EXPECT_NE(s[0], u'\0');
    }
}

TEST(StringTable, EveryNumberWithTextHasOneName) {
    // Past the last group (1000s) by a whole group.
    constexpr int kBeyondEveryGroup = 2000;
    // Starting at -1 covers negative values. Counting matches in kAllStrIds catches a name listed
    // twice, and the second check ties having text to having exactly one name.
    for (int number = -1; number <= kBeyondEveryGroup; ++number) {
        const auto names = std::count(std::begin(kAllStrIds), std::end(kAllStrIds), StrId(number));
        SCOPED_TRACE(number);
        EXPECT_LE(names, 1);
        EXPECT_EQ(LoadString(StrId(number)) != nullptr, names == 1);
    }
}

TEST(StringTable, UnknownNumbersHaveNoText) {
    // Numbers with no name, both small and far past 2000. LoadString gives null for them, while
    // Str turns the missing text into an empty string.
    for (int number : {0, -1, 100, 208, 511, 701, 909, 911, 999, 100000}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LoadString(StrId(number)), nullptr);
        EXPECT_EQ(std::u16string_view(Str(StrId(number))), u"");
    }
}

// Texts typed from the program's documentation, odd spellings, control
// characters and blanks included.
TEST(StringTable, TextsAreExact) {
    // Expected texts are UTF-8 literals; ToUtf8 converts the table's char16_t text so that the two
    // are compared as bytes.
    struct Row {
        StrId id;
        const char* utf8;
    } rows[] = {
        {StrId::ProgramName, "Vornak"},
        {StrId::ErrorCaption, "Vornak: ERROR"},
        {StrId::Wednesday, "Miércoles"},
        {StrId::ClockNotStarted, "  Tiempo:  \r\n %2d:%02d  \r\n   [no iniciada]   "},
        {StrId::ClockRunning, "  Tiempo:  \r\n %2d:%02d  \r\n  %s (día %d)  "},
        {StrId::TooTiredToWork, "Estas demasiado cansado para seguir trabajando."},
        {StrId::Dehydrogenase, "deshidrogenasa"},
        {StrId::TooFastLabel, "MUY RÁPIDO!"},
        {StrId::UnknownOutcomeLabel, "[ ? ]"},
        {StrId::BackToWorkQuestion,
         "Te has ido a casa. ¿Deseas volver al trabajo?\n(Decir 'No' terminará el programa; "
         "decir 'Si' comenzará un nuevo día.)"},
        {StrId::StockMicrolitresFormat, " Enzima \r\n Solución Remanente: \r\n %dµL "},
        {StrId::HelpKeysWithPrompt,
         "           \t\tF1 – Ayuda  \r\n     Presiona:\tF2 - Cómo funciona el programa  \r\n"
         "           \t\tF3 - Qué hacer a continuación  "},
        {StrId::DayNumberFormat, "Es el día  %d."},
        {StrId::LastMicrolitresUnusableFormat,
         "No tienes la enzima suficiente para usar %gµL: los últimos %gµL no pueden usarse."},
        {StrId::PhOutOfRangeFormat, "El pH elegido está fuera del rango util de %.2g a %.2g!"},
        {StrId::WastingSubstrate, "Pensá! Estás gastando mucho sustrato."},
        {StrId::Accident,
         "\tOoops!\n\nHas tenido uno de esos accidentes irritantes que pasan inevitablemente "
         "(Derramado solución de enzima, romper una pipeta, etc) pero más a menudo cuando "
         "estás cansado!"},
        {StrId::CannotReadFileFormat, "No se peude leer del archivo: %s\n(¿Existe?)"},
        {StrId::UnsatisfactorySelected,
         "Alguno de los experimentos seleccionados fue insatisfactorio.\nDicho experimento no "
         "se puede inluir el análisis cinético!"},
        {StrId::KineticResultFormat, "Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g) "},
        {StrId::PlainExperimentHeader,
         " Expt No   Vol (µL)       pH        S (mM)       I (mM)    V (µmol/min)"},
        {StrId::PrintedAnalysisHeader,
         "  No.    De puntos usados\t    pH\t\tI (mM)\t\tKm\t      Vmax "},
        {StrId::OnlyOneSatisfactoryFormat,
         "Has seleccionado solo un experimento satisfactorios – Necesitas por lo menos %d para "
         "un análisis de precisión significativo."},
        {StrId::GraphicsDocumentName, "Vornak gráficos"},
    };
    // Tracing by the numeric id shows which row failed even when a text holds only spaces or
    // control characters.
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.id));
        EXPECT_EQ(ToUtf8(Str(r.id)), r.utf8);
    }
}

TEST(StringTable, TypeNameFillsItsFieldExactly) {
    // "deshidrogenasa" is 14 units: with its terminator it fills the 15-unit field.
    EXPECT_EQ(std::u16string_view(Str(StrId::Dehydrogenase)).size(), 14u);
}

} // namespace
} // namespace vornak
