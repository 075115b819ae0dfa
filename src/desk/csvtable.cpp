#include "desk/csvtable.h"

#include <algorithm>
#include <cctype>

namespace vornak {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool ReadCsvTable(std::string_view text, CsvTable& table, std::string& error) {
    table = CsvTable{};
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    table.separator = separatorOf(text);

    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field was quoted (kept as is)
    bool lineHasText = false;
    int line = 1;
    int rowLine = 1;
    const auto endField = [&] {
        fields.push_back(wasQuoted ? field : trimmed(field));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&]() -> bool {
        endField();
        if (!lineHasText) {
            fields.clear();
            return true; // a blank line
        }
        if (table.header.empty()) {
            table.header = fields;
        } else if (fields.size() != table.header.size()) {
            error = "line " + std::to_string(rowLine) + ": " + std::to_string(fields.size()) +
                    " fields where the header names " + std::to_string(table.header.size());
            return false;
        } else {
            table.rows.push_back(fields);
            table.lineNumbers.push_back(rowLine);
        }
        fields.clear();
        lineHasText = false;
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
            if (!trimmed(field).empty()) {
                error = "line " + std::to_string(line) + ": a quote inside an unquoted field";
                return false;
            }
            field.clear();
            quoted = true;
            wasQuoted = true;
            lineHasText = true;
        } else if (c == table.separator) {
            endField();
            lineHasText = true;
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
                    error = "line " + std::to_string(line) + ": text after a closing quote";
                    return false;
                }
                continue;
            }
            field += c;
            if (c != ' ' && c != '\t') {
                lineHasText = true;
            }
        }
    }
    if (quoted) {
        error = "line " + std::to_string(rowLine) + ": a quote that is never closed";
        return false;
    }
    if (!endRow()) {
        return false;
    }
    if (table.header.empty()) {
        error = "line 1: no header naming the columns";
        return false;
    }
    for (std::string& name : table.header) {
        name = trimmed(name);
    }
    return true;
}

std::string CsvField(std::string_view text, char separator) {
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
