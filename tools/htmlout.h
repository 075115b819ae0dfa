#pragma once
// HTML text for the report page: escaping and short numbers.

#include <string>
#include <string_view>

namespace vornak::tool {

// & < > " escaped, so the text can stand in an element or an attribute.
std::string HtmlEscape(std::string_view text);

// A number for a reader: `digits` significant digits, no exponent for the
// sizes the laboratory has ("0.0123", "4.95", "1200"); "—" when not finite.
std::string ShortNumber(double value, int digits = 4);

} // namespace vornak::tool
