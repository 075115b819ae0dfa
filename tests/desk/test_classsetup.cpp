// Setting up a class: the roster, the file names, the balanced draw.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desk/classsetup.h"
#include "lab/conclusionsblock.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

TEST(ReadRoster, ColumnsByTheirNames) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Student> students;
        TextEncoding encoding = TextEncoding::Utf8;
    };
    const Case cases[] = {
        {"Spanish names, e-mail as correo",
         "id;correo;nombre\nA1;ana@x.es;\"García López, Ana\"\nA2;;Luis\n",
         {{"García López, Ana", "A1", "ana@x.es"}, {"Luis", "A2", ""}}},
        {"English names, any case", "Name,EMAIL\nAna,a@x\n", {{"Ana", "", "a@x"}}},
        {"name only", "nombre\nAna\n", {{"Ana", "", ""}}},
        // LibreOffice in a Spanish locale: ";" between fields, CR LF, and an
        // empty row of the sheet in the middle and at the end.
        {"LibreOffice es_ES, an empty row",
         "nombre;id;correo;grupo;nota\r\nGarcía López, Ana;A1;ana@x.es;B;\r\n;;;;\r\n"
         "Pérez, Luis;A2;;B;7,5\r\n;;;;\r\n",
         {{"García López, Ana", "A1", "ana@x.es"}, {"Pérez, Luis", "A2", ""}}},
        // Excel's plain CSV on a Spanish Windows: í 0xED, ó 0xF3, ñ 0xF1, é
        // 0xE9, Š 0x8A, á 0xE1.
        {"Excel, Windows-1252",
         "nombre;id\r\nGarc\xED"
         "a L\xF3pez, Ana;A1\r\nMu\xF1oz, Jos\xE9;A2\r\n"
         "\x8Aimkov\xE1, Lenka;A3\r\n",
         {{"García López, Ana", "A1", ""}, {"Muñoz, José", "A2", ""}, {"Šimková, Lenka", "A3", ""}},
         TextEncoding::Windows1252},
        // Moodle's participants export; a student without a surname keeps
        // the first name alone.
        {"Moodle, Spanish",
         "Nombre,Apellido(s),Número de ID,Institución,Departamento,Dirección de correo\n"
         "Ana,García López,A1,,,ana@x.es\nLuis,Pérez,A2,,,luis@x.es\nEva,,A3,,,\n",
         {{"García López, Ana", "A1", "ana@x.es"},
          {"Pérez, Luis", "A2", "luis@x.es"},
          {"Eva", "A3", ""}}},
        {"Moodle, English",
         "First name,Surname,ID number,Email address\nAna,García López,A1,ana@x.es\n",
         {{"García López, Ana", "A1", "ana@x.es"}}},
        {"surname first, any case",
         "APELLIDOS;NOMBRE;ID\nGarcía López;Ana;7\n",
         {{"García López, Ana", "7", ""}}},
        {"a first name beside a surname", "Name;Surname\nAna;García\n", {{"García, Ana", "", ""}}},
        // A whole name wins over its parts: it is as the teacher wrote it.
        {"whole names as they are",
         "Nombre;Apellidos;Nombre completo\nAna;García;Ana García\n",
         {{"Ana García", "", ""}}},
        {"\"Apellidos, Nombre\"",
         "\"Apellidos, Nombre\";Correo\n\"García López, Ana\";a@x\n",
         {{"García López, Ana", "", "a@x"}}},
        {"only empty rows", "nombre;id\n;\n;\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster roster;
        std::string error;
        ASSERT_TRUE(ReadRoster(c.text, roster, error)) << error;
        EXPECT_EQ(roster.encoding, c.encoding);
        ASSERT_EQ(roster.students.size(), c.students.size());
        for (std::size_t i = 0; i < c.students.size(); ++i) {
            EXPECT_EQ(roster.students[i].name, c.students[i].name);
            EXPECT_EQ(roster.students[i].id, c.students[i].id);
            EXPECT_EQ(roster.students[i].email, c.students[i].email);
        }
    }
}

TEST(ReadRoster, RefusalsNameTheLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"no column of names", "id,email\n1,a@x\n",
         "línea 1: no hay ninguna columna \"nombre\" ni \"name\""},
        {"a row with no name", "nombre,id\nAna,1\n,2\n", "línea 3: falta el nombre"},
        {"no name after an empty row", "nombre;id;correo\nAna;1;\n;;\n;;b@x\n",
         "línea 4: falta el nombre"},
        {"neither first name nor surname", "Nombre,Apellido(s),Número de ID\nAna,García,1\n,,2\n",
         "línea 3: falta el nombre"},
        {"a short line", "nombre,id\nAna,1\nLuis\n",
         "línea 3: el número de campos es 1 y la cabecera nombra 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster roster;
        std::string error;
        EXPECT_FALSE(ReadRoster(c.text, roster, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(roster.students.empty());
    }
}

TEST(SafeFileStem, EveryFileSystemTakesIt) {
    struct Case {
        const char* name;
        const char* stem;
    };
    // clang-format off
    const Case cases[] = {
        {"García López, Ana",       "Garcia_Lopez_Ana"},
        {"  Núñez   Peña  ",         "Nunez_Pena"},
        {"Jean-Luc O'Brien",        "Jean-Luc_O_Brien"},
        {"Çelik Øster",             "Celik_Oster"},
        {"a/b\\c:d*e?f\"g<h>i|j",   "a_b_c_d_e_f_g_h_i_j"},
        {"李小龙",                   "alumno"},          // no Latin letter left
        {"...",                     "alumno"},
        {"con",                     "alumno_con"},      // reserved on Windows
        {"COM1",                    "alumno_COM1"},
        {"Ana María de los Ángeles Fernández de la Concepción y Rodríguez del Valle",
                                    "Ana_Maria_de_los_Angeles_Fernandez_de_la_Concepcion_y_Rodrig"},
        // Latin Extended-A and the letters with no plain form of their own.
        {"Łukasz Żółć",             "Lukasz_Zolc"},
        {"Straße",                  "Strasse"},
        {"Søren Kierkegaard",       "Soren_Kierkegaard"},
        {"Æsa",                     "AEsa"},
        {"Œuvre",                   "OEuvre"},
        {"Dvořák, Antonín",         "Dvorak_Antonin"},
        {"Šťastná Ďurišová",        "Stastna_Durisova"},
        {"Ğülşen İnce",             "Gulsen_Ince"},
        {"Guðrún Þórsdóttir",       "Gudrun_THorsdottir"},
        {"Ştefan Ștefănescu",       "Stefan_Stefanescu"},      // cedilla and comma below
        {"Ĳsbrand ĸ ſ ŉ",           "IJsbrand_q_s_n"},         // the odd ones: two letters, or one
        {"ĀāĂăĄą ŰűŲųŴŵŶŷŸŹźŻżŽžſ", "AaAaAa_UuUuWwYyYZzZzZzs"}, // the ends of the block
        {"O’Brien, Seán “Shane”",   "O_Brien_Sean_Shane"},    // Windows-1252's quotes are punctuation
        {"Mª José «Pepa» Ruiz–Gil", "Ma_Jose_Pepa_Ruiz_Gil"},
        {"Ana × Luis ÷ 2",          "Ana_Luis_2"},            // signs of Latin-1 are no letters
        {"Jose\u0301 Pen\u0303a",    "Jose_Pena"},             // accents typed apart
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeFileStem(c.name), c.stem);
    }
}

// The roster's name travels in the file as conclusions with nothing but a
// name; a laboratory made without one (vornak-tool new) has no block at all.
TEST(PreparedLab, KeepsTheStudentsName) {
    struct Case {
        const char* name;
        std::u16string written;
    };
    const Case cases[] = {
        {"García López, Ana", u"García López, Ana"},
        {"Łukasz Żółć", u"Łukasz Żółć"},
        {"", u""},
    };
    const EnzymeProfile e = *DecodeReference(u"PH/37-204-102");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabState s = PreparedLab(e, 2, c.name);
        Conclusions expected;
        expected.studentName = c.written;
        EXPECT_EQ(s.conclusions, expected);

        const std::vector<uint8_t> image = EncodeLabState(s);
        LabState back;
        ASSERT_EQ(DecodeLabState(image.data(), image.size(), back), DecodeError::None);
        const auto end = static_cast<std::size_t>(LabImageBytes(0, 0));
        ASSERT_GE(image.size(), end);
        EXPECT_EQ(image.size() == end, c.written.empty());
        Conclusions read;
        ASSERT_EQ(DecodeConclusionsBlock(image.data() + end, image.size() - end, read),
                  ConclusionsError::None);
        EXPECT_EQ(read, expected);
    }
}

TEST(PreparedLab, DayOneAfterPlanning) {
    const EnzymeProfile e = *DecodeReference(u"PH/37-204-102");
    const LabState s = PreparedLab(e, 3);
    EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), "PH/37-204-102");
    EXPECT_EQ(s.progress.enzymeChosen, 1);
    EXPECT_EQ(s.progress.dayPhase, Morning);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.hour, 10);
    EXPECT_EQ(s.frozenAliquots, 3);
    EXPECT_EQ(s.thawedVolume, 1500);
}

// Which constants the two ionisations act on, and the inhibition: twelve
// combinations a class should meet.
int Pattern(const EnzymeProfile& e) {
    return (e.pKa1OnVmax * 2 + e.pKa2OnVmax) * 3 + e.inhibitionType;
}

TEST(DrawClassEnzymes, BalancedDifferentAndReproducible) {
    constexpr std::size_t kStudents = 30;
    SeededEntropy entropy(2027);
    const std::vector<EnzymeProfile> enzymes = DrawClassEnzymes(kStudents, std::nullopt, entropy);
    ASSERT_EQ(enzymes.size(), kStudents);
    std::set<std::u16string> references;
    std::map<int32_t, int> types;
    for (const EnzymeProfile& e : enzymes) {
        references.insert(e.referenceNo);
        ++types[e.typeId];
    }
    EXPECT_EQ(references.size(), kStudents);
    EXPECT_GT(types.size(), 1u);
    // Each block of twelve meets every combination once.
    for (std::size_t block = 0; block + 12 <= kStudents; block += 12) {
        std::set<int> seen;
        for (std::size_t i = block; i < block + 12; ++i) {
            seen.insert(Pattern(enzymes[i]));
        }
        EXPECT_EQ(seen.size(), 12u) << "block from " << block;
    }
    // The same seed, the same class.
    SeededEntropy again(2027);
    const std::vector<EnzymeProfile> same = DrawClassEnzymes(kStudents, std::nullopt, again);
    for (std::size_t i = 0; i < kStudents; ++i) {
        EXPECT_EQ(std::u16string(same[i].referenceNo), std::u16string(enzymes[i].referenceNo));
    }
}

TEST(DrawClassEnzymes, OneTypeWhenAsked) {
    SeededEntropy entropy(1);
    for (const EnzymeProfile& e : DrawClassEnzymes(20, 343, entropy)) {
        EXPECT_EQ(e.typeId, 343);
        EXPECT_EQ(ToUtf8(e.referenceNo).substr(0, 3), "HY/");
    }
}

} // namespace
} // namespace vornak
