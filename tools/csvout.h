#pragma once
// CSV output shared by the commands of vornak-tool: RFC 4180, lines ended by
// CR LF, so that a spreadsheet opens it as it is.

#include <string>
#include <string_view>
#include <vector>

namespace vornak::tool {

// A field quoted when it holds a comma, a double quote, CR or LF (quotes
// doubled inside), else as it is.
std::string CsvField(std::string_view text);

// The fields joined by commas and ended by CR LF, appended to out.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

} // namespace vornak::tool
