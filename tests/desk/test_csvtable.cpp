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

TEST(ReadCsvTable, FaultsNameTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"too many fields", "name,id\nAna,1\nLuis,2,3\n",
         "line 3: 3 fields where the header names 2"},
        {"too few fields", "name,id\n\nAna\n", "line 3: 1 fields where the header names 2"},
        {"unclosed quote", "name\nAna\n\"Luis\n", "line 3: a quote that is never closed"},
        {"quote inside a field", "name\nAn\"a\n", "line 2: a quote inside an unquoted field"},
        {"text after a quote", "name\n\"Ana\"x\n", "line 2: text after a closing quote"},
        {"nothing at all", "", "line 1: no header naming the columns"},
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
