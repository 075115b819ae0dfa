// vornak-tool class: a class set up in one command, and marked with its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "desk/csvtable.h"
#include "lab/conclusions.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ClassTest : public ToolTest {
  protected:
    // Each roster its own file: a table of cases makes them all first.
    std::string roster(const std::string& text) {
        const fs::path p = dir / ("lista" + std::to_string(++rosters) + ".csv");
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // The fourteen students of a Spanish spreadsheet: semicolons, a
    // byte-order mark, a name met twice.
    std::string fourteen() {
        std::string text = "\xEF\xBB\xBFnombre;id;correo\r\n";
        for (int i = 1; i <= 12; ++i) {
            text += "\"Alumno " + std::to_string(i) + ", Núñez\";A" + std::to_string(i) + ";a" +
                    std::to_string(i) + "@x.es\r\n";
        }
        text += "García, Ana;B1;\r\nGarcía, Ana;B2;\r\n";
        return roster(text);
    }
    int rosters = 0;
    CsvTable table(const std::string& text) {
        CsvTable t;
        std::string error;
        EXPECT_TRUE(ReadCsvTable(text, t, error)) << error;
        return t;
    }
};

TEST_F(ClassTest, RoundTripsThroughMarkWithTheKey) {
    const fs::path folder = dir / "clase";
    const ToolRun made = tool({"class", fourteen(), "--seed", "42", "-o", folder.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const json summary = json::parse(made.out);
    EXPECT_EQ(summary["laboratories"], 14);
    EXPECT_EQ(summary["seed"], 42);
    EXPECT_EQ(summary["key"], (folder / "clave.csv").string());

    const CsvTable key = table(slurp(folder / "clave.csv"));
    ASSERT_EQ(key.rows.size(), 14u);
    EXPECT_EQ(key.header[0], "student");
    std::vector<std::string> files;
    std::set<std::string> references;
    for (const auto& row : key.rows) {
        // Each file is a laboratory of the enzyme the key names.
        LabState s;
        const std::string image = slurp(folder / row[3]);
        ASSERT_EQ(DecodeLabState(reinterpret_cast<const uint8_t*>(image.data()), image.size(), s),
                  DecodeError::None)
            << row[3];
        EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), row[4]);
        EXPECT_EQ(s.day, 1);
        EXPECT_EQ(s.thawedVolume, 1000); // two aliquots by default
        files.push_back((folder / row[3]).string());
        references.insert(row[4]);
    }
    EXPECT_EQ(references.size(), 14u);
    EXPECT_EQ(key.rows[0][0], "Alumno 1, Núñez");
    EXPECT_EQ(key.rows[0][3], "Alumno_1_Nunez.vrk");
    EXPECT_EQ(key.rows[12][3], "Garcia_Ana.vrk");
    EXPECT_EQ(key.rows[13][3], "Garcia_Ana_2.vrk");
    EXPECT_EQ(key.rows[13][1], "B2");

    // Two students hand in nothing; the gradebook still has their rows.
    std::vector<std::string> args = {"mark", "--gradebook", "--key",
                                     (folder / "clave.csv").string()};
    args.insert(args.end(), files.begin(), files.end() - 2);
    const ToolRun marked = tool(args);
    ASSERT_EQ(marked.status, 0) << marked.err;
    const CsvTable book = table(marked.out);
    ASSERT_EQ(book.rows.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(book.rows[i][1], key.rows[i][0]); // student
        EXPECT_EQ(book.rows[i][2], key.rows[i][1]); // id
        EXPECT_EQ(book.rows[i][4], i < 12 ? "sin análisis" : "no entregado");
        EXPECT_EQ(book.rows[i][7], key.rows[i][4]); // reference, after score and warning
    }

    // The same roster and seed make the same class; without --force nothing
    // is touched.
    const std::string before = slurp(files[0]);
    const ToolRun again = tool({"class", fourteen(), "--seed", "42", "-o", folder.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("ya existe (añade --force para reemplazarlo); no se ha escrito nada"),
              std::string::npos)
        << again.err;
    const ToolRun forced =
        tool({"class", fourteen(), "--seed", "42", "--force", "-o", folder.string()});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(slurp(files[0]), before);
    EXPECT_EQ(table(slurp(folder / "clave.csv")).rows, key.rows);
}

// Rosters byte for byte as spreadsheets and Moodle write them: every
// student gets a laboratory named after them that opens with their name
// under Conclusiones, and a line of the key with their id and e-mail.
TEST_F(ClassTest, RostersAsSpreadsheetsWriteThem) {
    struct Expected {
        const char* student;
        const char* id;
        const char* email;
        const char* file;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;
        std::vector<Expected> students;
    };
    const Case cases[] = {
        // LibreOffice in a Spanish locale; the empty row of the sheet is
        // skipped, not refused.
        {"LibreOffice es_ES, an empty row",
         "nombre;id;correo;grupo;nota\r\nGarcía López, Ana;A1;ana@x.es;B;\r\n;;;;\r\n"
         "Pérez, Luis;A2;;B;7,5\r\n",
         "UTF-8",
         {{"García López, Ana", "A1", "ana@x.es", "Garcia_Lopez_Ana.vrk"},
          {"Pérez, Luis", "A2", "", "Perez_Luis.vrk"}}},
        // Excel's plain CSV on a Spanish Windows: á 0xE1, ñ 0xF1, é 0xE9, the
        // apostrophe Excel types 0x92, € 0x80 in a column not carried.
        {"Excel, Windows-1252",
         "Nombre;Correo;Cuota\r\nS\xE1nchez Mu\xF1oz, Jos\xE9;jose@x.es;30 \x80\r\n"
         "O\x92"
         "Brien, Se\xE1n;;\r\n",
         "windows-1252",
         {{"Sánchez Muñoz, José", "", "jose@x.es", "Sanchez_Munoz_Jose.vrk"},
          {"O’Brien, Seán", "", "", "O_Brien_Sean.vrk"}}},
        // Two Anas no longer meet as Ana.vrk and Ana_2.vrk.
        {"Moodle, Spanish",
         "Nombre,Apellido(s),Número de ID,Institución,Departamento,Dirección de correo\n"
         "Ana,García López,A1,IES Sur,,ana@x.es\nAna,Ruiz,A2,IES Sur,,ana.r@x.es\n",
         "UTF-8",
         {{"García López, Ana", "A1", "ana@x.es", "Garcia_Lopez_Ana.vrk"},
          {"Ruiz, Ana", "A2", "ana.r@x.es", "Ruiz_Ana.vrk"}}},
        {"Moodle, English",
         "First name,Surname,ID number,Email address\r\n"
         "Łukasz,Żółć,P1,lz@x.pl\r\nSøren,Kierkegaard,D1,sk@x.dk\r\n",
         "UTF-8",
         {{"Żółć, Łukasz", "P1", "lz@x.pl", "Zolc_Lukasz.vrk"},
          {"Kierkegaard, Søren", "D1", "sk@x.dk", "Kierkegaard_Soren.vrk"}}},
    };
    int classes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / ("clase" + std::to_string(++classes));
        const ToolRun made = tool({"class", roster(c.bytes), "--seed", "7", "-o", folder.string()});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(json::parse(made.out)["rosterEncoding"], c.encoding);
        const CsvTable key = table(slurp(folder / "clave.csv"));
        ASSERT_EQ(key.rows.size(), c.students.size());
        for (std::size_t i = 0; i < c.students.size(); ++i) {
            const Expected& e = c.students[i];
            SCOPED_TRACE(e.student);
            EXPECT_EQ(key.rows[i][0], e.student);
            EXPECT_EQ(key.rows[i][1], e.id);
            EXPECT_EQ(key.rows[i][2], e.email);
            EXPECT_EQ(key.rows[i][3], e.file);
            // The name and nothing else under Conclusiones.
            LabState lab;
            ASSERT_EQ(ReadDataFile((folder / e.file).string(), lab).error, LoadError::None);
            Conclusions expected;
            expected.studentName = FromUtf8(e.student);
            EXPECT_EQ(lab.conclusions, expected);
        }
    }
}

// The key in a Spanish spreadsheet's form: the same class as the plain key,
// with ";" between fields and decimal commas; mark --key still reads it.
TEST_F(ClassTest, KeyWithADecimalComma) {
    const std::string names = roster("nombre;id\nGarcía, Ana;A1\nPérez, Luis;A2\nRuiz, Eva;A3\n");
    const fs::path plain = dir / "punto", comma = dir / "coma";
    ASSERT_EQ(tool({"class", names, "--seed", "11", "-o", plain.string()}).status, 0);
    const ToolRun made =
        tool({"class", names, "--seed", "11", "--decimal-comma", "-o", comma.string()});
    ASSERT_EQ(made.status, 0) << made.err;

    const CsvTable withPoints = table(slurp(plain / "clave.csv"));
    const CsvTable withCommas = table(slurp(comma / "clave.csv"));
    EXPECT_EQ(withPoints.separator, ',');
    EXPECT_EQ(withCommas.separator, ';');
    EXPECT_EQ(withCommas.header, withPoints.header);
    ASSERT_EQ(withCommas.rows.size(), 3u);
    ASSERT_EQ(withPoints.rows.size(), 3u);
    const std::set<std::string> reals = {"pKa1", "pKa2", "km", "activityFactor"};
    int commas = 0;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < withPoints.header.size(); ++c) {
            SCOPED_TRACE(withPoints.header[c]);
            std::string expected = withPoints.rows[r][c];
            if (reals.count(withPoints.header[c])) {
                std::replace(expected.begin(), expected.end(), '.', ',');
                commas += expected.find(',') != std::string::npos;
            }
            EXPECT_EQ(withCommas.rows[r][c], expected);
        }
    }
    EXPECT_GT(commas, 0) << "no real with a fraction in the class";

    std::vector<std::string> args = {"mark", "--gradebook", "--key",
                                     (comma / "clave.csv").string()};
    for (const auto& row : withCommas.rows) {
        args.push_back((comma / row[3]).string());
    }
    const ToolRun marked = tool(args);
    ASSERT_EQ(marked.status, 0) << marked.err;
    const CsvTable book = table(marked.out);
    ASSERT_EQ(book.rows.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(book.rows[r][1], withCommas.rows[r][0]); // student
        EXPECT_EQ(book.rows[r][2], withCommas.rows[r][1]); // id
    }
}

TEST_F(ClassTest, OneTypeAndTheThaw) {
    const fs::path folder = dir / "hidratasas";
    const ToolRun made = tool({"class", roster("name\nAna\nLuis\nEva\n"), "--type", "hy", "--thaw",
                               "3", "-o", folder.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const auto& row : table(slurp(folder / "clave.csv")).rows) {
        EXPECT_EQ(row[4].substr(0, 3), "HY/");
        EXPECT_EQ(row[5], "hidratasa");
        LabState s;
        const std::string image = slurp(folder / row[3]);
        ASSERT_EQ(DecodeLabState(reinterpret_cast<const uint8_t*>(image.data()), image.size(), s),
                  DecodeError::None);
        EXPECT_EQ(s.frozenAliquots, 3);
    }
}

TEST_F(ClassTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* error;
    };
    const std::string folder = (dir / "nada").string();
    const Case cases[] = {
        {"a malformed line",
         {"class", roster("nombre,id\nAna,1\nLuis,2,3\n"), "-o", folder},
         1,
         "línea 3: el número de campos es 3 y la cabecera nombra 2"},
        {"no name column", {"class", roster("id\n1\n"), "-o", folder}, 1, "no hay ninguna columna"},
        {"no students",
         {"class", roster("nombre\n"), "-o", folder},
         1,
         "la lista no tiene ningún alumno"},
        {"only empty rows",
         {"class", roster("nombre;id\n;\n;\n"), "-o", folder},
         1,
         "la lista no tiene ningún alumno"},
        {"a row with no name",
         {"class", roster("nombre;correo;nota\nAna;a@x;\n;;\n;b@x;\n"), "-o", folder},
         1,
         "línea 4: falta el nombre"},
        {"missing roster", {"class", (dir / "no.csv").string(), "-o", folder}, 1, "no.csv"},
        {"unknown type",
         {"class", roster("nombre\nAna\n"), "--type", "XX", "-o", folder},
         2,
         "--type"},
        {"bad seed", {"class", roster("nombre\nAna\n"), "--seed", "-1", "-o", folder}, 2, "--seed"},
        {"no folder", {"class", roster("nombre\nAna\n")}, 2, "-o CARPETA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(folder));
    }
}

// A Spanish spreadsheet reads a decimal comma as a number only with ";"
// between fields: every number cell is digits with at most one comma.
TEST_F(ClassTest, GradebookWithADecimalComma) {
    // Twelve students: a balanced class meets every pattern, plateaus too.
    const fs::path folder = dir / "clase";
    std::string names = "nombre\n";
    for (int i = 1; i <= 12; ++i) {
        names += "Alumno " + std::to_string(i) + "\n";
    }
    ASSERT_EQ(tool({"class", roster(names), "--seed", "3", "-o", folder.string()}).status, 0);
    const CsvTable key = table(slurp(folder / "clave.csv"));
    std::vector<std::string> args = {"mark", "--gradebook", "--decimal-comma"};
    for (const auto& row : key.rows) {
        args.push_back((folder / row[3]).string());
    }
    const ToolRun r = tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('.', r.out.find("\r\n")), r.out.find(".vrk", r.out.find("\r\n")))
        << "no decimal point but in the file names";
    const CsvTable book = table(r.out);
    EXPECT_EQ(book.separator, ';');
    const int halfPlateau = CsvColumn(book, {"vmaxHalfPlateauPH"});
    ASSERT_GE(halfPlateau, 0);
    EXPECT_TRUE(std::any_of(book.rows.begin(), book.rows.end(), [&](const auto& row) {
        return !row[static_cast<std::size_t>(halfPlateau)].empty();
    }));
    const std::regex number("-?[0-9]+(,[0-9]+)?(e-?[0-9]+)?");
    for (const char* column :
         {"pKa1", "pKa2", "pHOptimumVmaxOverKm", "vmaxHalfPlateauPH", "days", "enzymeUsed"}) {
        SCOPED_TRACE(column);
        const int c = CsvColumn(book, {column});
        ASSERT_GE(c, 0);
        for (const auto& row : book.rows) {
            const std::string& cell = row[static_cast<std::size_t>(c)];
            // Empty where it does not apply; else a number as typed (5,8, not
            // 5,80000019).
            EXPECT_TRUE(cell.empty() || std::regex_match(cell, number)) << cell;
            EXPECT_LE(cell.size(), 6u) << cell;
        }
    }
}

} // namespace
} // namespace vornak
