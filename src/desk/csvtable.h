// Tables that teachers keep in spreadsheets: a class roster, the key of a
// class. Read as RFC 4180 with either separator a spreadsheet writes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct CsvTable {
    std::vector<std::string> header; // as written, blanks around each name dropped
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers; // of each row's first line, from 1
    char separator = ',';
};

// Reads a table whose first line names its columns. The separator is the
// comma, or the semicolon when the header line has one outside quotes and
// no comma (a Spanish spreadsheet's choice). A UTF-8 byte-order mark is
// skipped; lines end in LF or CR LF; quoted fields may hold separators,
// doubled quotes and line ends; blank lines are skipped. Every row must have
// as many fields as the header. False with `error` ("line N: ...") on the
// first fault.
bool ReadCsvTable(std::string_view text, CsvTable& table, std::string& error);

// Writing, for the same spreadsheets: RFC 4180 with lines ended by CR LF. A
// field is quoted when it holds the separator, a double quote, CR or LF
// (quotes doubled inside), else written as it is.
std::string CsvField(std::string_view text, char separator = ',');
// The fields joined by the separator and ended by CR LF, appended to out.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields, char separator = ',');

// The index of the first column whose name (compared without regard to
// ASCII case) is one of `names`, or -1.
int CsvColumn(const CsvTable& table, std::initializer_list<std::string_view> names);

} // namespace vornak
