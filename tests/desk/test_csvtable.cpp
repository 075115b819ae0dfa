// Tables as spreadsheets write them, and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk/cells.h"
#include "desk/csvtable.h"

namespace vornak {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(ReadCsvTable, WhatSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        std::vector<std::string> header;
        Rows rows;
        std::vector<int> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",                 "nombre,id\nAna,1\nLuis,2\n",              ',', {"nombre", "id"}, {{"Ana", "1"}, {"Luis", "2"}}, {2, 3}},
        {"byte-order mark, CR LF", "\xEF\xBB\xBFnombre,id\r\nAna,1\r\n",     ',', {"nombre", "id"}, {{"Ana", "1"}},                {2}},
        {"semicolons",            "nombre;id\n\"García, Ana\";1\n",          ';', {"nombre", "id"}, {{"García, Ana", "1"}},        {2}},
        {"quotes and a line end", "name,note\n\"A \"\"B\"\"\",\"x\ny\"\nC,\n", ',', {"name", "note"}, {{"A \"B\"", "x\ny"}, {"C", ""}}, {2, 4}},
        {"blank lines, blanks",   "\n name , id \n\n  Ana  ,  7 \n\n",        ',', {"name", "id"},   {{"Ana", "7"}},                {4}},
        {"no last line end",      "name\nAna",                              ',', {"name"},         {{"Ana"}},                     {2}},
        // An empty row of the sheet keeps its separators; one with fewer
        // fields than the header is as empty.
        {"empty rows of a sheet", "nombre;id;nota\n;;\nAna;1;\n ; ; \n;\n\"\";;\n", ';', {"nombre", "id", "nota"}, {{"Ana", "1", ""}}, {3}},
        {"an empty first row",    ",,\nname,id\nAna,1\n",                   ',', {"name", "id"},   {{"Ana", "1"}},                {3}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvTable table;
        std::string error;
        ASSERT_TRUE(ReadCsvTable(c.text, table, error)) << error;
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(table.header, c.header);
        EXPECT_EQ(table.rows, c.rows);
        EXPECT_EQ(table.lineNumbers, c.lines);
    }
}

// Excel's plain "CSV" writes the code page of a Western Windows; every
// byte of it is a character, so a file that is not UTF-8 is always read.
TEST(TextAsUtf8, Windows1252WhenNotUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
        TextEncoding encoding;
    };
    // clang-format off
    const Case cases[] = {
        {"UTF-8 as it is",          "Garc\xC3\xAD" "a, \xE2\x82\xAC",     "García, €",           TextEncoding::Utf8},
        {"nothing",                 "",                                    "",                    TextEncoding::Utf8},
        {"Latin-1's part",          "Garc\xED" "a L\xF3pez, Mu\xF1oz \xC9", "García López, Muñoz É", TextEncoding::Windows1252},
        // 0x80-0x9F, Windows' own: none of them is what Latin-1 puts there.
        {"euro, quotes, dashes",    "\x80 \x91\x92\x93\x94 \x96\x97 \x85",   "€ ‘’“” –— …",         TextEncoding::Windows1252},
        {"letters among them",      "\x8A\x9A \x8E\x9E \x8C\x9C \x9F \x83",  "Šš Žž Œœ Ÿ ƒ",        TextEncoding::Windows1252},
        {"the five unassigned",     "\x81\x8D\x8F\x90\x9D",                "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", TextEncoding::Windows1252},
        // One byte that cannot be UTF-8 and the whole file is Windows-1252:
        // a file is written in one code page.
        {"UTF-8 look-alike, then not", "\xC3\xB1 \xF1",                     "Ã± ñ",                TextEncoding::Windows1252},
        {"a cut UTF-8 sequence",    "Ni\xC3o",                              "NiÃo",                TextEncoding::Windows1252},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string utf8 = "left over";
        EXPECT_EQ(TextAsUtf8(c.bytes, utf8), c.encoding);
        EXPECT_EQ(utf8, c.utf8);
    }
}

// The table's texts are UTF-8 whatever the file was, and it says which.
TEST(ReadCsvTable, Windows1252TableReadAsUtf8) {
    CsvTable table;
    std::string error;
    ASSERT_TRUE(ReadCsvTable("nombre;cuota\r\nPe\xF1"
                             "a, In\xE9s;30 \x80\r\n;\r\n",
                             table, error))
        << error;
    EXPECT_EQ(table.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(table.rows, (Rows{{"Peña, Inés", "30 €"}}));
    ASSERT_TRUE(ReadCsvTable("\xEF\xBB\xBFnombre\nPe\xC3\xB1"
                             "a\n",
                             table, error))
        << error;
    EXPECT_EQ(table.encoding, TextEncoding::Utf8);
    EXPECT_EQ(table.rows, (Rows{{"Peña"}}));
}

TEST(ReadCsvTable, FaultsNameTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"too many fields", "name,id\nAna,1\nLuis,2,3\n",
         "línea 3: el número de campos es 3 y la cabecera nombra 2"},
        {"too few fields", "name,id\n\nAna\n",
         "línea 3: el número de campos es 1 y la cabecera nombra 2"},
        {"too many, all empty but one", "name,id\nAna,1\n,,x\n",
         "línea 3: el número de campos es 3 y la cabecera nombra 2"},
        {"unclosed quote", "name\nAna\n\"Luis\n", "línea 3: unas comillas que no se cierran nunca"},
        {"quote inside a field", "name\nAn\"a\n",
         "línea 2: hay comillas dentro de un campo sin comillas"},
        {"text after a quote", "name\n\"Ana\"x\n",
         "línea 2: hay texto después de cerrar las comillas"},
        {"nothing at all", "", "línea 1: falta la cabecera con los nombres de las columnas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvTable table;
        std::string error;
        EXPECT_FALSE(ReadCsvTable(c.text, table, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CsvCellText, AsAPersonWritesIt) {
    struct Case {
        Cell cell;
        const char* point;
        const char* comma;
    };
    // clang-format off
    const Case cases[] = {
        {Cell(),              "",           ""},
        {true,                "true",       "true"},
        {int64_t{-12},        "-12",        "-12"},
        {7.3f,                "7.3",        "7,3"},
        {0.9f,                "0.9",        "0,9"},
        {1.04f,               "1.04",       "1,04"},
        {0.000256f,           "0.000256",   "0,000256"},
        {2.0 / 3.0,           "0.666666667", "0,666666667"},
        {std::string("a.b"),  "a.b",        "a.b"},   // text keeps its points
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(CsvCellText(c.cell), c.point);
        EXPECT_EQ(CsvCellText(c.cell, true), c.comma);
    }
}

// A table written with a decimal comma reads back with the same fields: a
// separator or a quote inside a field is quoted, numbers are not.
TEST(CsvText, DecimalCommaRoundTrips) {
    Table table;
    table.header = {"student", "pH", "share"};
    table.rows = {{std::string("Pérez; Luis"), 7.3f, 0.5}, {std::string("\"Ana\""), 6.65f, Cell()}};
    const std::string text = CsvText(table, true);
    EXPECT_EQ(text, "student;pH;share\r\n\"Pérez; Luis\";7,3;0,5\r\n\"\"\"Ana\"\"\";6,65;\r\n");
    CsvTable back;
    std::string error;
    ASSERT_TRUE(ReadCsvTable(text, back, error)) << error;
    EXPECT_EQ(back.separator, ';');
    EXPECT_EQ(back.rows, (Rows{{"Pérez; Luis", "7,3", "0,5"}, {"\"Ana\"", "6,65", ""}}));
}

} // namespace
} // namespace vornak
