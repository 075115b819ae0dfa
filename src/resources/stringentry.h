// One entry of a numbered string table, and the compile-time check every
// table passes: sorted by number for the binary search, with a non-empty
// text for every name and nothing else. Private to the two tables.
#pragma once

#include <cstddef>
#include <span>

#include "resources/stringtable.h"

namespace vornak {

struct StringEntry {
    StrId id;
    const char16_t* text;
};

template <std::size_t N> constexpr bool IsCompleteStringTable(const StringEntry (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (table[i - 1].id >= table[i].id)
            return false;
    // Being sorted without duplicates, a table with a text for every name
    // and as many entries as names has no number without a name.
    for (StrId id : kAllStrIds) {
        bool found = false;
        for (const StringEntry& e : table)
            found = found || (e.id == id && e.text[0] != u'\0');
        if (!found)
            return false;
    }
    return N == std::size(kAllStrIds);
}

std::span<const StringEntry> SpanishStrings();
std::span<const StringEntry> EnglishStrings();

} // namespace vornak
