/*
 * Produces HTML-safe text and compact numbers for the report page.
 */
#include "htmlout.h"

#include <charconv>
#include <cmath>

namespace vornak::tool {

// The single quote is not escaped, so attribute values must be put in double quotes.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Tries general notation first and keeps it when it has no exponent; otherwise, for magnitudes
// from 1e-7 up to 1e7, it rewrites the number in fixed notation with the decimals that keep
// `digits` significant digits.
std::string ShortNumber(double value, int digits) {
    if (!std::isfinite(value)) {
        return "—";
    }
    char text[64];
    auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    const std::string_view general(text, written.ptr - text);
    if (general.find('e') == std::string_view::npos) {
        return std::string(general);
    }
    // %g turns to exponents below 1e-4; fixed reads better down to 1e-7.
    if (std::fabs(value) >= 1e-7 && std::fabs(value) < 1e7) {
        // Example with digits 4: 0.00001234 has floor(log10) -5, so 4-1+5 = 8 decimals give
        // "0.00001234"; 12345 gives max(0, 4-1-4) = 0 decimals and "12345", five digits shown.
        const int decimals =
            std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
        written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    }
    return std::string(text, written.ptr);
}

} // namespace vornak::tool
