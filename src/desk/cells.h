// A value of a table the desk writes (the marks, the gradebook, the key),
// typed, so that each output writes it its own way: JSON as a number or
// null, CSV as a person writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vornak {

// Empty, a truth value, a count, a stored 32-bit real, a computed real, text.
using Cell = std::variant<std::monostate, bool, int64_t, float, double, std::string>;

template <class T> Cell OptionalCell(const std::optional<T>& value) {
    return value ? Cell(*value) : Cell();
}

// A cell of a CSV file: empty for none (and for a real that is not finite),
// "true"/"false", a 32-bit real in the fewest digits that read back as it
// (7.3, not 7.30000019), a computed real in at most 9 significant digits.
// With a decimal comma (a Spanish spreadsheet) reals write "," for ".".
std::string CsvCellText(const Cell& cell, bool decimalComma = false);

// A real as a person writes it: when it is exactly a 32-bit value, the
// fewest digits that read back as that value; else at most 9 significant
// digits. Finite values only.
std::string RealCellText(double value);

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
};

// The table as a CSV file (see csvtable.h): comma-separated, or with a
// decimal comma semicolon-separated, as LibreOffice and Excel in a Spanish
// locale read numbers as numbers.
std::string CsvText(const Table& table, bool decimalComma = false);

} // namespace vornak
