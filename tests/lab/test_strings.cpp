#include <gtest/gtest.h>

#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

// Every numbered text the program shows, by area.
constexpr int kAllIds[] = {
    103, 104, 109, 113,                                                        // program
    201, 202, 203, 204, 205, 206, 207, 209, 210, 211, 212, 213, 214, 215,      // clock
    301, 302, 303, 304, 305, 306, 307, 308, 309,                               // enzyme
    401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411,                     // graph
    501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 512, 513,                // menu
    601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612, 613, 614, 615, // panel
    616, 617, 618, 619, 620, 621, 622, 623,                                    // assay
    702, 703, 705, 706, 707, 708, 709, 710,                                    // data file
    801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 814, 815, // kinetics
    816, 817, 818, 819, 820, 821,                                              //
    901, 902, 903, 904, 905, 906, 907, 908, 910, 912,                          // others
};

TEST(StringTable, EveryNumberedTextExists) {
    for (int id : kAllIds) {
        SCOPED_TRACE(id);
        const char16_t* s = LoadString(id);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s[0], u'\0');
    }
}

TEST(StringTable, UnknownIdsHaveNoText) {
    for (int id : {0, -1, 100, 208, 511, 701, 909, 911, 999, 100000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LoadString(id), nullptr);
        EXPECT_EQ(std::u16string_view(Str(id)), u"");
    }
}

// Texts typed from the program's documentation, odd spellings, control
// characters and blanks included.
TEST(StringTable, TextsAreExact) {
    struct Row {
        int id;
        const char* utf8;
    } rows[] = {
        {103, "Vornak"},
        {113, "Vornak: ERROR"},
        {204, "Miércoles"},
        {209, "  Tiempo:  \r\n %2d:%02d  \r\n   [no iniciada]   "},
        {210, "  Tiempo:  \r\n %2d:%02d  \r\n  %s (día %d)  "},
        {215, "Estas demasiado cansado para seguir trabajando."},
        {302, "deshidrogenasa"},
        {408, "MUY RÁPIDO!"},
        {410, "[ ? ]"},
        {510, "Te has ido a casa. ¿Deseas volver al trabajo?\n(Decir 'No' terminará el programa; "
              "decir 'Si' comenzará un nuevo día.)"},
        {604, " Enzima \r\n Solución Remanente: \r\n %dµL "},
        {607, "           \t\tF1 – Ayuda  \r\n     Presiona:\tF2 - Cómo funciona el programa  \r\n"
              "           \t\tF3 - Qué hacer a continuación  "},
        {609, "Es el día  %d."},
        {617, "No tienes la enzima suficiente para usar %gµL: los últimos %gµL no pueden usarse."},
        {619, "El pH elegido está fuera del rango util de %.2g a %.2g!"},
        {621, "Pensá! Estás gastando mucho sustrato."},
        {623, "\tOoops!\n\nHas tenido uno de esos accidentes irritantes que pasan inevitablemente "
              "(Derramado solución de enzima, romper una pipeta, etc) pero más a menudo cuando "
              "estás cansado!"},
        {708, "No se peude leer del archivo: %s\n(¿Existe?)"},
        {801, "Alguno de los experimentos seleccionados fue insatisfactorio.\nDicho experimento no "
              "se puede inluir el análisis cinético!"},
        {811, "Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g) "},
        {818, " Expt No   Vol (µL)       pH        S (mM)       I (mM)    V (µmol/min)"},
        {821, "  No.    De puntos usados\t    pH\t\tI (mM)\t\tKm\t      Vmax "},
        {905,
         "Has seleccionado solo un experimento satisfactorios – Necesitas por lo menos %d para "
         "un análisis de precisión significativo."},
        {910, "Vornak gráficos"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(ToUtf8(Str(r.id)), r.utf8);
    }
}

TEST(StringTable, TypeNameFillsItsFieldExactly) {
    // "deshidrogenasa" is 14 units: with its terminator it fills the 15-unit field.
    EXPECT_EQ(std::u16string_view(Str(302)).size(), 14u);
}

} // namespace
} // namespace vornak
