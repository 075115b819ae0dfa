// The gradebook: one row per student, whatever state their file is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "desk/gradebook.h"
#include "lab/enzyme.h"

namespace vornak {
namespace {

// HY/30-042-010: Km 0.5 mM, pKa1 4.3 on Km, pKa2 9.0 on Vmax, competitive.
// At pH 7 without inhibitor: Km' = 0.5·(1 + 10^-2.7) = 0.500997631 mM and
// Vmax' = 0.25·20/1.01 = 4.95049505 µmol/min for 20 µL.
LabState Marked(int analysesInside, int analysesOutside) {
    LabState s;
    // DecodeReference is dereferenced at once, so the reference must decode; day 3 is the only
    // progress field set besides kineticDone.
    s.enzyme = *DecodeReference(u"HY/30-042-010");
    s.day = 3;
    // Five substrate concentrations at 20 µL, pH 7 and no inhibitor make the series the analyses
    // are marked at, so Km' is 0.500997631 mM and Vmax' is 4.95049505 µmol/min.
    for (float substrate : {0.25f, 0.5f, 1.0f, 2.0f, 5.0f}) {
        AppendExperiment(s, 20, 7, substrate, 0, 1.0f);
    }
    for (int i = 0; i < analysesInside; ++i) {
        // 0.5 ± 0.01 spans 0.49–0.51 and holds 0.500997631; 4.95 ± 0.01 spans 4.94–4.96 and holds
        // 4.95049505.
        AppendAnalysis(s, 0.5f, 0.01f, 4.95f, 0.01f, 7, 0, 5); // both inside
    }
    for (int i = 0; i < analysesOutside; ++i) {
        // 0.6 ± 0.01 (0.59–0.61) misses Km' 0.501 and 4.0 ± 0.01 misses Vmax' 4.95, so both count
        // as outside.
        AppendAnalysis(s, 0.6f, 0.01f, 4.0f, 0.01f, 7, 0, 5); // both outside
    }
    // The count of kinetic analyses done is kept equal to the analyses just appended.
    s.progress.kineticDone = analysesInside + analysesOutside;
    return s;
}

// Renders a cell with a decimal point, as a spreadsheet would show it, so each expectation
// compares plain strings; an empty Cell gives "".
std::string Text(const Cell& cell) {
    return CsvCellText(cell);
}

TEST(Gradebook, EveryStudentARowWithTheirStatus) {
    // Two analyses inside and one outside: the row should show 3 analyses and shares of 2/3,
    // written as 0.6667.
    const LabState good = Marked(2, 1);
    // With no analyses the shares would be 0/0, so they are expected empty and the status is "sin
    // análisis".
    const LabState none = Marked(0, 0);
    // The unreadable file has no state, only its error text, which becomes its status; its student
    // and id stay empty.
    const std::vector<HandedIn> files = {
        {"entregas/Garcia_Ana.vrk", &good, ""},
        {"entregas/Perez_Luis.vrk", &none, ""},
        {"entregas/roto.vrk", nullptr, "Error leyendo los datos experimentales del archivo: roto"},
    };
    // Eva's file is in the key but not among the files, so she gets a fourth row after the three
    // files, marked "no entregado".
    const std::vector<KeyEntry> key = {
        {{"García, Ana", "A1", "ana@x.es"}, "Garcia_Ana.vrk", "HY/30-042-010"},
        {{"Pérez, Luis", "A2", ""}, "Perez_Luis.vrk", "HY/30-042-010"},
        {{"Ruiz, Eva", "A3", "eva@x.es"}, "Ruiz_Eva.vrk", "PH/37-204-102"},
    };
    const Table t = Gradebook(files, &key);
    // Looks columns up by header name so the test does not depend on their order; a missing name
    // records a failure and falls back to column 0 so the loop goes on.
    const auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < t.header.size(); ++i) {
            if (t.header[i] == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    ASSERT_EQ(t.rows.size(), 4u);
    struct Row {
        const char* file;
        const char* student;
        const char* id;
        const char* status;
        const char* analyses;
        const char* kmShare;
        const char* vmaxShare;
    };
    // 2 of 3 analyses inside: 0.6667 (four decimals of the fraction).
    // clang-format off
    const Row rows[] = {
        {"entregas/Garcia_Ana.vrk", "García, Ana", "A1", "ok",           "3", "0.6667", "0.6667"},
        {"entregas/Perez_Luis.vrk", "Pérez, Luis", "A2", "sin análisis", "0", "",       ""},
        {"entregas/roto.vrk",       "",            "",   "Error leyendo los datos experimentales del archivo: roto", "", "", ""},
        {"Ruiz_Eva.vrk",            "Ruiz, Eva",   "A3", "no entregado", "",  "",       ""},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].file);
        const std::vector<Cell>& r = t.rows[i];
        // Every row, even that of an unreadable or missing file, has one cell per header column.
        ASSERT_EQ(r.size(), t.header.size());
        EXPECT_EQ(Text(r[column("file")]), rows[i].file);
        EXPECT_EQ(Text(r[column("student")]), rows[i].student);
        EXPECT_EQ(Text(r[column("id")]), rows[i].id);
        EXPECT_EQ(Text(r[column("status")]), rows[i].status);
        EXPECT_EQ(Text(r[column("analyses")]), rows[i].analyses);
        EXPECT_EQ(Text(r[column("kmShare")]), rows[i].kmShare);
        EXPECT_EQ(Text(r[column("vmaxShare")]), rows[i].vmaxShare);
    }
    EXPECT_EQ(Text(t.rows[0][column("reference")]), "HY/30-042-010");
    // Of this enzyme's two pKas only pKa2 9.0 acts on Vmax, so Vmax stays level below it and falls
    // above: a plateau below.
    EXPECT_EQ(Text(t.rows[0][column("vmaxPHShape")]), "plateau-below");
    EXPECT_EQ(Text(t.rows[0][column("kmWithin")]), "2");
    EXPECT_EQ(Text(t.rows[0][column("vmaxMarked")]), "3");
    // The row of a file not handed in takes its reference from the key entry.
    EXPECT_EQ(Text(t.rows[3][column("reference")]), "PH/37-204-102");

    // Without a key: the files alone, no names.
    const Table bare = Gradebook(files, nullptr);
    ASSERT_EQ(bare.rows.size(), 3u);
    // Indexes the keyless table with t's column positions, so both tables must share one header
    // layout.
    EXPECT_EQ(Text(bare.rows[0][column("student")]), "");
}

// The free-function form of the lookup above, for tests that build more than one table; it returns
// 0 after recording a failure.
std::size_t ColumnOf(const Table& t, const std::string& name) {
    for (std::size_t i = 0; i < t.header.size(); ++i) {
        if (t.header[i] == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// Copies only the reference number of another decoded profile, so the kinetics and the one inside
// analysis stay those of HY/30-042-010 while the file claims a different enzyme.
LabState WithReference(const char16_t* reference) {
    LabState s = Marked(1, 0);
    const EnzymeProfile e = *DecodeReference(reference);
    std::copy(std::begin(e.referenceNo), std::end(e.referenceNo), s.enzyme.referenceNo);
    return s;
}

// A class of three, each with their own enzyme; the files come back renamed
// by a browser, a course site or a careless hand, and are matched by the
// reference inside them before their name.
TEST(Gradebook, HandInsMatchedByTheirEnzymeFirst) {
    const std::vector<KeyEntry> key = {
        {{"García López, Ana", "0001000", ""}, "Garcia_Lopez_Ana.vrk", "HY/30-042-010"},
        {{"Pérez, Luis", "A2", ""}, "Perez_Luis.vrk", "HY/31-042-010"},
        {{"Ruiz, Eva", "A3", ""}, "Ruiz_Eva.vrk", "HY/32-042-010"},
        {{"Sanz, Olga", "A4", ""}, "Sanz_Olga.vrk", "HY/33-042-010"},
    };
    const LabState ana = WithReference(u"HY/30-042-010");
    const LabState luis = WithReference(u"HY/31-042-010");
    // HY/39 matches no key entry, so this file can only be matched by name, and the test expects
    // it to stay unattributed.
    const LabState stranger = WithReference(u"HY/39-042-010");
    struct Row {
        const char* what;
        HandedIn file;
        const char* student; // in the row
        const char* warning;
    };
    // clang-format off
    const Row rows[] = {
        {"a browser's re-download", {"in/Garcia_Lopez_Ana (1).vrk", &ana, ""},           "García López, Ana", ""},
        {"Luis's file under Ana's name", {"in/Garcia_Lopez_Ana.vrk", &luis, ""},       "Pérez, Luis",       "la referencia es de Pérez, Luis; el nombre del archivo, de García López, Ana"},
        {"a reference of no student", {"in/Ruiz_Eva.vrk", &stranger, ""},               "",                  "la referencia HY/39-042-010 no está en la clave"},
        {"unreadable, course site name", {"in/Olga Sanz_90021_assignsubmission_file_sanz_olga.VRK", nullptr, "Error"}, "Sanz, Olga", ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The reference inside the file decides before the file name; a warning is set when the
        // two disagree or the reference is unknown, and an unreadable file is matched by its name
        // alone.
        const Attribution a = AttributeHandIn(r.file, key);
        EXPECT_EQ(a.entry ? a.entry->student.name : "", r.student);
        EXPECT_EQ(a.warning, r.warning);
    }

    std::vector<HandedIn> files;
    for (const Row& r : rows) {
        files.push_back(r.file);
    }
    // The file named Ruiz_Eva.vrk carries an unknown reference and is not given to Eva, so she
    // still gets a row as not handed in.
    const Table t = Gradebook(files, &key);
    // Four files, and Eva, who handed in nothing of hers.
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(CsvCellText(t.rows[4][ColumnOf(t, "student")]), "Ruiz, Eva");
    EXPECT_EQ(CsvCellText(t.rows[4][ColumnOf(t, "status")]), "no entregado");
    // The all-digit id with leading zeros is written as a formula so a spreadsheet keeps it as
    // text, while "A2" stays as it is.
    EXPECT_EQ(CsvCellText(t.rows[0][ColumnOf(t, "id")]), "=\"0001000\"");
    EXPECT_EQ(CsvCellText(t.rows[1][ColumnOf(t, "id")]), "A2");
    EXPECT_EQ(CsvCellText(t.rows[1][ColumnOf(t, "warning")]),
              "la referencia es de Pérez, Luis; el nombre del archivo, de García López, Ana");
}

TEST(Gradebook, SameHandInNameAsBrowsersAndCourseSitesPassItOn) {
    struct Row {
        const char* handedIn;
        bool same;
    };
    // clang-format off
    const Row rows[] = {
        {"Garcia_Lopez_Ana.vrk",                                           true},
        {"garcia_lopez_ana.VRK",                                           true},
        {"Garcia_Lopez_Ana (1).vrk",                                       true},
        {"Garcia_Lopez_Ana(12).vrk",                                       true},
        {"Ana García_90021_assignsubmission_file_Garcia_Lopez_Ana.vrk",    true},
        {"Garcia_Lopez_Ana_2.vrk",                                         false},
        {"Garcia_Lopez_Ana (x).vrk",                                       false},
        {"Garcia_Lopez.vrk",                                               false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handedIn);
        // Names match ignoring case, a " (n)" or "(n)" numeric suffix and a course-site prefix
        // ending in "_file_"; "_2", "(x)" and a shorter name do not.
        EXPECT_EQ(SameHandInName(r.handedIn, "Garcia_Lopez_Ana.vrk"), r.same);
    }
}

// Damaged conclusions have a status of their own; the score is the share of
// the items marked right: here 1 Km and 1 Vmax of one analysis, and of the
// conclusions one pKa right and one wrong (unjudged items do not count).
TEST(Gradebook, StatusOfDamagedConclusionsAndTheScore) {
    // One analysis inside: its Km and Vmax are the two right items from the kinetics.
    LabState s = Marked(1, 0);
    s.conclusions.pKa2 = PKaAnswer{9.1, ActsOn::Vmax}; // true 9.0 on Vmax: right
    s.conclusions.pKa1 = PKaAnswer{5.0, ActsOn::Km};   // true 4.3: wrong
    s.conclusions.ki = 1.0; // competitive: a Ki, judged? yes, 0.75 true: wrong
    // All three files share one state; only the second and third carry a conclusions error, which
    // replaces the status "ok".
    const std::vector<HandedIn> files = {
        {"a.vrk", &s, ""},
        {"b.vrk", &s, "", ConclusionsError::BadCrc},
        {"c.vrk", &s, "", ConclusionsError::NewerVersion},
    };
    const Table t = Gradebook(files, nullptr);
    // Right: Km, Vmax, pKa2 = 3 of 5 marked (Km, Vmax, pKa1, pKa2, Ki).
    EXPECT_EQ(CsvCellText(t.rows[0][ColumnOf(t, "score")]), "60");
    EXPECT_EQ(CsvCellText(t.rows[0][ColumnOf(t, "status")]), "ok");
    EXPECT_EQ(CsvCellText(t.rows[1][ColumnOf(t, "status")]), "conclusiones dañadas (bad-crc)");
    // A later version's conclusions are not damaged: this one cannot read them.
    EXPECT_EQ(CsvCellText(t.rows[2][ColumnOf(t, "status")]),
              "conclusiones de una versión más reciente");
    const LabState nothing = Marked(0, 0);
    // With no analyses and no conclusions nothing is marked, so the score is empty rather than 0.
    EXPECT_EQ(
        CsvCellText(Gradebook({{"c.vrk", &nothing, ""}}, nullptr).rows[0][ColumnOf(t, "score")]),
        "");
}

TEST(KeyTable, ReadsBackAsItWasWritten) {
    const std::vector<KeyEntry> key = {
        {{"García López, Ana", "A1", "ana@x.es"}, "Garcia_Lopez_Ana.vrk", "HY/30-042-010"},
        {{"Luis \"Lucho\" Pérez", "", ""}, "Luis_Lucho_Perez.vrk", "PH/37-204-102"},
    };
    for (bool decimalComma : {false, true}) {
        SCOPED_TRACE(decimalComma);
        // The key is written with a decimal point and then with a decimal comma, and each must
        // read back field for field.
        const std::string text = CsvText(KeyTable(key), decimalComma);
        std::vector<KeyEntry> back;
        std::string error;
        ASSERT_TRUE(ReadKey(text, back, error)) << error;
        ASSERT_EQ(back.size(), key.size());
        for (std::size_t i = 0; i < key.size(); ++i) {
            EXPECT_EQ(back[i].student.name, key[i].student.name);
            EXPECT_EQ(back[i].student.id, key[i].student.id);
            EXPECT_EQ(back[i].student.email, key[i].student.email);
            EXPECT_EQ(back[i].file, key[i].file);
            EXPECT_EQ(back[i].reference, key[i].reference);
        }
    }
    const std::string first = CsvText(KeyTable({key[0]}));
    // The written row carries the decoded enzyme after the reference: its kind, inhibition, each
    // pKa with what it acts on, and Km.
    EXPECT_NE(first.find(",hidratasa,competitive,4.3,Km,9,Vmax,0.5,1\r\n"), std::string::npos)
        << first;
    std::vector<KeyEntry> back;
    std::string error;
    EXPECT_FALSE(ReadKey("student,file,reference\nAna,a.vrk,XX/00-000-000\n", back, error));
    EXPECT_EQ(error, "línea 2: \"XX/00-000-000\" no es un número de referencia");
}

} // namespace
} // namespace vornak
