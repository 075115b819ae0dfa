// Setting up a class: the roster, the file names, the balanced draw.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desk/classsetup.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

TEST(ReadRoster, ColumnsByTheirNames) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Student> students;
    };
    const Case cases[] = {
        {"Spanish names, e-mail as correo",
         "id;correo;nombre\nA1;ana@x.es;\"García López, Ana\"\nA2;;Luis\n",
         {{"García López, Ana", "A1", "ana@x.es"}, {"Luis", "A2", ""}}},
        {"English names, any case", "Name,EMAIL\nAna,a@x\n", {{"Ana", "", "a@x"}}},
        {"name only", "nombre\nAna\n", {{"Ana", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Student> students;
        std::string error;
        ASSERT_TRUE(ReadRoster(c.text, students, error)) << error;
        ASSERT_EQ(students.size(), c.students.size());
        for (std::size_t i = 0; i < students.size(); ++i) {
            EXPECT_EQ(students[i].name, c.students[i].name);
            EXPECT_EQ(students[i].id, c.students[i].id);
            EXPECT_EQ(students[i].email, c.students[i].email);
        }
    }
    std::vector<Student> students;
    std::string error;
    EXPECT_FALSE(ReadRoster("id,email\n1,a@x\n", students, error));
    EXPECT_EQ(error, "line 1: no column \"nombre\" or \"name\"");
    EXPECT_FALSE(ReadRoster("nombre,id\nAna,1\n,2\n", students, error));
    EXPECT_EQ(error, "line 3: no name");
    EXPECT_FALSE(ReadRoster("nombre,id\nAna,1\nLuis\n", students, error));
    EXPECT_EQ(error, "line 3: 1 fields where the header names 2");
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
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeFileStem(c.name), c.stem);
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
