/*
 * Turns typed cells into CSV text. Empty and non-finite values write nothing, and booleans write
 * as words. Reals that are exactly a float take the shortest float digits, and others take up to
 * kComputedDigits significant digits. CsvText writes the header, then each row's cells through
 * AppendCsvRow, with the separator chosen by the decimal mark.
 */
#include "desk/cells.h"

#include "desk/csvtable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace vornak {

namespace {

// Significant digits for a double that is not exactly a float, e.g. 1.0/3 → "0.333333333".
constexpr int kComputedDigits = 9;

// Only '.' is replaced, so it applies to numeric text written here and not to string cells.
std::string withComma(std::string text, bool decimalComma) {
    if (decimalComma) {
        std::replace(text.begin(), text.end(), '.', ',');
    }
    return text;
}

} // namespace

std::string RealCellText(double value) {
    char text[32];
    // A stored 32-bit value that reached here as a double (a pKa, a truth
    // taken from the rate law's float) is written as the float it is, so
    // that 4.3 does not come out as 4.30000019.
    const auto asFloat = static_cast<float>(value);
    // The round trip through float decides the format. 4.3f widened to double equals its float and
    // writes "4.3". A computed 0.1 + 0.2 is not any float and writes 9 digits, "0.3".
    const auto written = double(asFloat) == value
                             ? std::to_chars(text, text + sizeof text, asFloat)
                             : std::to_chars(text, text + sizeof text, value,
                                             std::chars_format::general, kComputedDigits);
    return std::string(text, written.ptr);
}

std::string CsvCellText(const Cell& cell, bool decimalComma) {
    return std::visit(
        [decimalComma](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            char text[32];
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                // Infinities and NaN become empty cells rather than "inf"/"nan" text.
                if (!std::isfinite(v)) {
                    return {};
                }
                const auto written = std::to_chars(text, text + sizeof text, v);
                return withComma(std::string(text, written.ptr), decimalComma);
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v)) {
                    return {};
                }
                return withComma(RealCellText(v), decimalComma);
            } else {
                // Text cells are returned unchanged; only the row writer sees them after this.
                return v;
            }
        },
        cell);
}

std::string CsvText(const Table& table, bool decimalComma) {
    // With a decimal comma, "1,5" must not be split, so fields are separated by ';'.
    const char separator = decimalComma ? ';' : ',';
    std::string out;
    AppendCsvRow(out, table.header, separator);
    std::vector<std::string> fields;
    for (const std::vector<Cell>& row : table.rows) {
        fields.clear();
        for (const Cell& cell : row) {
            fields.push_back(CsvCellText(cell, decimalComma));
        }
        AppendCsvRow(out, fields, separator);
    }
    return out;
}

} // namespace vornak
