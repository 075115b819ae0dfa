// Tables that teachers keep in spreadsheets: a class roster, the key of a
// class. Read as RFC 4180 with either separator a spreadsheet writes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lab/formattext.h"
#include "resources/tooltexts.h"

namespace vornak {

// A refusal of a table (resources/tooltexts.h) in the current language,
// filled in, as UTF-8: the tool says it to the teacher as it is.
std::string TableError(ToolText id, std::initializer_list<FormatArg> args = {});

// The character sets a spreadsheet saves a table in: UTF-8 (LibreOffice,
// Excel's "CSV UTF-8"), or Windows-1252 (Excel's plain "CSV" on a Spanish or
// other Western Windows).
enum class TextEncoding { Utf8, Windows1252 };
// Their IANA names: "UTF-8", "windows-1252".
const char* TextEncodingName(TextEncoding encoding);

struct CsvTable {
    std::vector<std::string> header; // as written, blanks around each name dropped
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers; // of each row's first line, from 1
    char separator = ',';
    TextEncoding encoding = TextEncoding::Utf8; // what the bytes were read as
};

// Reads a table whose first line names its columns. The separator is the
// comma, or the semicolon when the header line has one outside quotes and
// no comma (a Spanish spreadsheet's choice). Bytes that are not well-formed
// UTF-8 are read as Windows-1252, and the table's texts are UTF-8 either
// way. A UTF-8 byte-order mark is skipped; lines end in LF or CR LF; quoted
// fields may hold separators, doubled quotes and line ends; blank lines are
// skipped, and so are rows whose fields are all empty (the ";;;;" that
// LibreOffice and Excel write for an empty row of the sheet), whatever their
// number of fields. Every other row must have as many fields as the header.
// False with `error` ("línea N: ...", "line N: ...") on the first fault.
bool ReadCsvTable(std::string_view text, CsvTable& table, std::string& error);

// The bytes as UTF-8: unchanged when they are well-formed UTF-8, else read
// as Windows-1252, every byte a character (the five bytes that code page
// leaves unassigned, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, as the control
// characters of the same numbers, as Windows itself reads them).
TextEncoding TextAsUtf8(std::string_view bytes, std::string& utf8);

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
