/*
 * Writes CSV rows: a field is quoted only when it holds a comma, quote, CR or LF, and rows are
 * joined by commas and end in CR LF.
 */
#include "csvout.h"

namespace vornak::tool {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    // Example: a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

// An empty field list appends only CR LF.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += CsvField(field);
    }
    out += "\r\n";
}

} // namespace vornak::tool
