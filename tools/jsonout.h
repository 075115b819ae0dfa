#pragma once
// JSON output shared by the commands of vornak-tool.

#include <nlohmann/json.hpp>

#include "lab/labstate.h"

namespace vornak::tool {

// Objects keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

// A 32-bit real, kept in the document as the double it is exactly. PrintJson
// writes it in the fewest digits that read back as that float: 0.5 prints
// as 0.5, 1.04f as 1.04 (not 1.03999996), 6.0f as 6. NaN and infinities
// have no JSON form and print as null.
Json JsonFloat(float value);

// A 64-bit real as it is; null when it is not finite.
Json JsonReal(double value);

// A 32-bit real in the fewest significant digits that read back as the same
// float: 7.3f as "7.3", 0.9f as "0.9", 1.04f as "1.04".
std::string ShortestFloatText(float value);

// The profile with the field names of EnzymeProfile, in their order.
Json ProfileJson(const EnzymeProfile& enzyme);

// One JSON document on stdout, indented by two blanks, ending with a newline.
// The library escapes the strings (text that is not valid UTF-8 is replaced);
// reals are written here as RealCellText writes them (cells.h): a value that
// is exactly a 32-bit real in its fewest digits, any other with %.9g; the
// library's own double output is not always the shortest (7.69999981 came
// out as 7.6999998099999996).
void PrintJson(const Json& document);
// The same text, for a file.
std::string JsonText(const Json& document);

// A message for stderr: "vornak-tool CMD: text\n".
void PrintError(const char* command, const std::string& text);

} // namespace vornak::tool
