/*
 * Turns the bytes of a teacher's spreadsheet export into a CsvTable, and writes fields and rows
 * back out. Reading first settles the character set with TextAsUtf8, drops a byte-order mark and
 * picks the separator from the first line. It then walks the text once, tracking quoted and
 * unquoted fields. Each finished field goes to endField and each finished line to endRow, which
 * takes the header from the first non-blank row and checks every later row against it.
 */
#include "desk/csvtable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "lab/formattext.h"

namespace vornak {

std::string TableError(ToolText id, std::initializer_list<FormatArg> args) {
    return ToUtf8(FormatText(Text(id), args));
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Windows-1252 differs from Latin-1 (byte n is U+00nn) only in these 32
// bytes, where it puts the euro, curly quotes, dashes and the few letters
// of French, Czech and Finnish that Latin-1 lacks.
constexpr unsigned char kFirstWindowsByte = 0x80;
// clang-format off
constexpr auto kWindows1252From0x80 = std::to_array<char16_t>({
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // € . ‚ ƒ „ … † ‡
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F', // ˆ ‰ Š ‹ Œ . Ž .
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // . ‘ ’ “ ” • – —
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178', // ˜ ™ š › œ . ž Ÿ
});
// clang-format on

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Reads only up to the first line end outside quotes. A comma there settles on the comma at once,
// and the semicolon wins only when that line has one and no comma: "a,b" gives ',', "a;b" gives
// ';', and a lone name gives ','.
char separatorOf(std::string_view text) {
    bool quoted = false;
    bool semicolon = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == ',') {
            return ',';
        } else if (!quoted && c == ';') {
            semicolon = true;
        }
    }
    return semicolon ? ';' : ',';
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const char* TextEncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Windows1252 ? "windows-1252" : "UTF-8";
}

// Tries strict UTF-8 first, and only when that fails maps each byte to one UTF-16 unit. A file
// that mixes valid UTF-8 with one stray high byte is therefore read whole as Windows-1252.
TextEncoding TextAsUtf8(std::string_view bytes, std::string& utf8) {
    std::u16string units;
    if (FromUtf8Strict(bytes, units)) {
        utf8.assign(bytes);
        return TextEncoding::Utf8;
    }
    units.clear();
    units.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Below 0x80 this unsigned subtraction wraps to a huge value, which the byte test keeps
        // from being used. Bytes 0x80 to 0x9F take their table entry, and bytes from 0xA0 up keep
        // their own value.
        const std::size_t fromFirst = static_cast<std::size_t>(byte) - kFirstWindowsByte;
        const bool windowsOwn =
            byte >= kFirstWindowsByte && fromFirst < kWindows1252From0x80.size();
        units += windowsOwn ? kWindows1252From0x80[fromFirst] : static_cast<char16_t>(byte);
    }
    utf8 = ToUtf8(units);
    return TextEncoding::Windows1252;
}

bool ReadCsvTable(std::string_view bytes, CsvTable& table, std::string& error) {
    table = CsvTable{};
    std::string utf8;
    table.encoding = TextAsUtf8(bytes, utf8);
    std::string_view text = utf8;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    table.separator = separatorOf(text);

    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;    // inside a quoted field
    // Stays set after the closing quote until the field ends, so blanks after it are dropped and
    // any other text is refused.
    bool wasQuoted = false; // the current field was quoted (kept as is)
    // line counts every physical line, including those inside quoted fields; rowLine is the line a
    // row began on, and it is the one reported for a wrong field count or an unclosed quote.
    int line = 1;
    int rowLine = 1;
    const auto endField = [&] {
        fields.push_back(wasQuoted ? field : trimmed(field));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&]() -> bool {
        endField();
        // Rows of empty fields are dropped before the header check, so leading blank lines never
        // become the header and a ";;;;" row is never held against the field count.
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& f) { return f.empty(); })) {
            fields.clear();
            return true; // a blank line, or an empty row of the sheet
        }
        if (table.header.empty()) {
            table.header = fields;
        } else if (fields.size() != table.header.size()) {
            error = TableError(ToolText::CsvFieldCountFormat,
                               {static_cast<int>(rowLine), static_cast<int>(fields.size()),
                                static_cast<int>(table.header.size())});
            return false;
        } else {
            table.rows.push_back(fields);
            table.lineNumbers.push_back(rowLine);
        }
        fields.clear();
        return true;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') {
                    ++line;
                }
                field += c;
            }
            continue;
        }
        if (c == '"') {
            // Blanks before an opening quote are allowed and dropped; any other text before it is
            // refused.
            if (!trimmed(field).empty()) {
                error = TableError(ToolText::CsvQuoteInsideFieldFormat, {static_cast<int>(line)});
                return false;
            }
            field.clear();
            quoted = true;
            wasQuoted = true;
        } else if (c == table.separator) {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue; // the LF ends the row
        } else if (c == '\n' || c == '\r') {
            if (!endRow()) {
                return false;
            }
            ++line;
            rowLine = line;
        } else {
            if (wasQuoted) {
                if (c != ' ' && c != '\t') {
                    error = TableError(ToolText::CsvTextAfterQuoteFormat, {static_cast<int>(line)});
                    return false;
                }
                continue;
            }
            field += c;
        }
    }
    if (quoted) {
        error = TableError(ToolText::CsvQuoteNeverClosedFormat, {static_cast<int>(rowLine)});
        return false;
    }
    // Ends the last row when the text has no final line end; when it has one, the fields here are
    // all empty and endRow drops them.
    if (!endRow()) {
        return false;
    }
    if (table.header.empty()) {
        error = TableError(ToolText::CsvNoHeader);
        return false;
    }
    // Quoted header names were kept as written, so they are trimmed here too.
    for (std::string& name : table.header) {
        name = trimmed(name);
    }
    return true;
}

std::string CsvField(std::string_view text, char separator) {
    // The closing '\0' ends the set as a C string for find_first_of; it is not itself searched
    // for.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& fields, char separator) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) {
            out += separator;
        }
        first = false;
        out += CsvField(field, separator);
    }
    out += "\r\n";
}

// Columns are scanned left to right and the names are tried within each, so the leftmost matching
// column wins whatever the order of the names.
int CsvColumn(const CsvTable& table, std::initializer_list<std::string_view> names) {
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        for (std::string_view name : names) {
            if (equalIgnoringCase(table.header[i], name)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

} // namespace vornak
