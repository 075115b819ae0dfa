// vornak-tool in Spanish and in English: --lang, else the desktop's
// language; the report page and the program's messages follow it, the JSON
// and CSV never do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// The class's laboratory (a plateau of Vmax at low pH, and an analysis with
// no true Vmax) with an answer of every kind in the conclusions: the page
// uses every text it has.
LabState everyTextLab() {
    LabState s = ClassLab();
    Conclusions& c = s.conclusions;
    c.studentName = u"Ana";
    c.vmaxPH = VmaxPHAnswer{VmaxPHShape::Optimum, 7.2};
    c.vmaxOverKmOptimumPH = 7.0;
    c.pKa1 = PKaAnswer{6.0, std::nullopt};
    c.pKa2 = PKaAnswer{8.0, ActsOn::Vmax};
    c.kinetic = KineticAnswer{7, Estimate{0.5, 0.05}, Estimate{4.9, 0.2}, 1};
    c.inhibition = InhibitionKind::Uncompetitive;
    c.ki = 40;
    c.precision = PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, 3, 2.0};
    return s;
}

// Words of the Spanish page, each of which the English page must have
// replaced ("mal" and "sí" as whole cells: "normal" is in the styles).
// clang-format off
const std::vector<std::string> kSpanishWords = {
    "informe",     "Archivo",    "Referencia", "Ensayos",      "Días",       "Enzima",
    "enzima",      "hidratasa",  "Análisis",   "análisis",     "límites",    "dentro",
    "Dentro",      "verdadera",  "Verdadero",  "marcada",      "volúmenes",  "puntos",
    "inhibidor",   "Alumno",     "alumno",     "Conclusiones", "Pregunta",   "Respondida",
    "Tolerancia",  "Veredicto",  ">bien<",     ">mal<",        ">sí<",       "juzgar",
    "sobre",       "óptimo",     "meseta",     "competitiva",  "grupo",      "Perfiles",
    "precisión",   "Precisión",  "Tipo",       "la forma",     "laboratorios", "No se peude"};
// clang-format on

// Texts only the English page has.
const std::vector<std::string> kEnglishTexts = {
    "<title>Vornak: class report</title>",
    "<caption>The hidden enzyme</caption>",
    "<td class=\"text\">hydratase</td>",
    "Cannot read from the file: ",
    "<th>Km within limits</th>",
    "not marked (different volumes)",
    ">student's fit</text>",
    "Conclusions by Ana:",
    "Written conclusions: 1 of 2 laboratories",
    "<th>Kinetic analyses</th>",
    "plateau at low pH, falls as the pH increases",
    "Vmax / true</text>",
};

struct LanguageCase {
    const char* name;
    std::vector<std::string> desktop; // the language variables set
    std::vector<std::string> before;  // words before the command
    std::vector<std::string> after;   // words after the command's own
    const char* lang;                 // the page's lang attribute
};

class LanguageTest : public ToolTest {
  protected:
    // The page of everyTextLab and a file that is not there, in the
    // language that `c` makes; the status must say the missing file.
    std::string reportPage(const LanguageCase& c) {
        const std::string lab = saveLab("ana.vrk", everyTextLab());
        const std::string page = (dir / "page.html").string();
        std::vector<std::string> args = c.before;
        for (const std::string& word : {std::string("report"), lab, (dir / "missing.vrk").string(),
                                        std::string("-o"), page}) {
            args.push_back(word);
        }
        args.insert(args.end(), c.after.begin(), c.after.end());
        desktop = c.desktop;
        const ToolRun r = tool(args);
        EXPECT_EQ(r.status, 1) << r.err;
        return slurp(page);
    }
};

TEST_F(LanguageTest, TheReportSpeaksTheChosenLanguage) {
    // clang-format off
    const LanguageCase cases[] = {
        {"--lang en over a Spanish desktop",  {"LANG=es_ES.UTF-8"},                 {"--lang", "en"}, {},               "en"},
        {"--lang=es over an English desktop", {"LANG=en_US.UTF-8"},                 {"--lang=es"},    {},               "es"},
        {"--lang after the command",          {"LANG=es_ES.UTF-8"},                 {},               {"--lang", "en"}, "en"},
        {"the last --lang counts",            {},                                   {"--lang=en"},    {"--lang=es"},    "es"},
        {"LANGUAGE's first language of ours", {"LANGUAGE=fr:en_GB:es", "LANG=es_ES.UTF-8"}, {},       {},               "en"},
        {"LANG alone",                        {"LANG=es_AR.UTF-8"},                 {},               {},               "es"},
        {"LC_ALL before LANG",                {"LC_ALL=en_US.UTF-8", "LANG=es_ES.UTF-8"}, {},         {},               "en"},
        {"LC_MESSAGES before LANG",           {"LC_MESSAGES=es_ES.UTF-8", "LANG=en_US.UTF-8"}, {},    {},               "es"},
        {"a desktop in neither language",     {"LANG=fr_FR.UTF-8"},                 {},               {},               "en"},
        {"no desktop language at all",        {},                                   {},               {},               "en"},
    };
    // clang-format on
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html = reportPage(c);
        const bool english = std::string(c.lang) == "en";
        EXPECT_NE(html.find("<html lang=\"" + std::string(c.lang) + "\">"), std::string::npos);
        for (const std::string& word : kSpanishWords) {
            EXPECT_EQ(html.find(word) == std::string::npos, english) << word;
        }
        for (const std::string& text : kEnglishTexts) {
            EXPECT_EQ(html.find(text) != std::string::npos, english) << text;
        }
    }
}

TEST_F(LanguageTest, TheProgramsMessagesFollowTheLanguage) {
    const std::string missing = (dir / "missing.vrk").string();
    // clang-format off
    const struct {
        const char* lang;
        const char* message;
    } cases[] = {
        {"es", "vornak-tool inspect: No se peude leer del archivo: "},
        {"en", "vornak-tool inspect: Cannot read from the file: "},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const ToolRun r = tool({"inspect", missing, "--lang", c.lang});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
}

TEST_F(LanguageTest, ALanguageNotOfOursIsBadUsage) {
    // clang-format off
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--lang", "xx", "decode", "HY/30-042-010"}, "vornak-tool: --lang admite es o en, no \"xx\"\n"},
        {{"decode", "HY/30-042-010", "--lang=fr"},    "vornak-tool: --lang admite es o en, no \"fr\"\n"},
        {{"decode", "HY/30-042-010", "--lang=ES"},    "vornak-tool: --lang admite es o en, no \"ES\"\n"},
        {{"decode", "HY/30-042-010", "--lang"},       "vornak-tool: --lang admite es o en, no \"\"\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

// Keys, headers and values are data for programs and spreadsheets: the same
// bytes whichever language the teacher reads.
TEST_F(LanguageTest, JsonAndCsvAreTheSameInBothLanguages) {
    const std::string lab = saveLab("ana.vrk", everyTextLab());
    const std::string points = "0.5 1\n1 1.33\n2 1.6\n4 1.78\n8 1.88\n";
    // clang-format off
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"decode", "HY/30-042-010"},   ""},
        {{"inspect", lab},              ""},
        {{"mark", lab},                 ""},
        {{"mark", "--csv", lab},        ""},
        {{"mark", "--gradebook", lab},  ""},
        {{"simulate", "HY/30-042-010"}, "10 7 1 0\n20 7 0.5 0\n"},
        {{"fit"},                       points},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        std::vector<std::string> spanish = c.args, english = c.args;
        spanish.insert(spanish.end(), {"--lang", "es"});
        english.insert(english.end(), {"--lang", "en"});
        const ToolRun es = tool(spanish, c.input);
        const ToolRun en = tool(english, c.input);
        EXPECT_EQ(es.status, 0) << es.err;
        EXPECT_EQ(en.status, 0) << en.err;
        EXPECT_FALSE(es.out.empty());
        EXPECT_EQ(es.out, en.out);
    }
}

// A laboratory keeps the Spanish type name whatever the language, as the
// program writes it: a class prepared in English is the same files.
TEST_F(LanguageTest, NewAndClassWriteTheSameFilesInBothLanguages) {
    const std::string roster = (dir / "roster.csv").string();
    std::ofstream(roster, std::ios::binary) << "name\nAna\nLuis\n";
    for (const char* lang : {"es", "en"}) {
        SCOPED_TRACE(lang);
        const fs::path folder = dir / lang;
        ASSERT_EQ(
            tool({"class", roster, "--seed", "7", "-o", folder.string(), "--lang", lang}).status,
            0);
        ASSERT_EQ(
            tool({"new", "HY/30-042-010", "-o", (folder / "new.vrk").string(), "--lang", lang})
                .status,
            0);
    }
    std::size_t files = 0;
    for (const fs::directory_entry& spanish : fs::directory_iterator(dir / "es")) {
        SCOPED_TRACE(spanish.path().filename().string());
        EXPECT_EQ(slurp(spanish.path()), slurp(dir / "en" / spanish.path().filename()));
        ++files;
    }
    EXPECT_EQ(files, 4u); // two students' laboratories, the key, the new one
}

} // namespace
} // namespace vornak
