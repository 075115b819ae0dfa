#pragma once
// JSON output shared by the commands of vornak-tool.

#include <nlohmann/json.hpp>

#include "labstate.h"

namespace vornak::tool {

// Objects keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

// A 32-bit real as printed with %.9g (enough digits to give the same float
// back): 0.5 prints as 0.5, 1.04f as 1.03999996. The %.9g text is read back as
// a double so that the JSON writer, which prints the shortest text of a
// double, prints exactly those digits (a whole number keeps a ".0"). NaN and
// infinities have no JSON form and print as null.
Json JsonFloat(float value);

// A fixed 15-unit text field up to its terminator, as UTF-8.
std::string FieldText(const char16_t (&field)[kTextUnits]);

// The profile with the field names of EnzymeProfile, in their order.
Json ProfileJson(const EnzymeProfile& enzyme);

// One JSON document on stdout, indented, ending with a newline. Text that is
// not valid UTF-8 is replaced rather than aborting the output.
void PrintJson(const Json& document);

// A message for stderr: "vornak-tool CMD: text\n".
void PrintError(const char* command, const std::string& text);

} // namespace vornak::tool
