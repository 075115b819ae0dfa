// One entry of a table whose texts are named, not numbered (the tool's own
// texts, the reasons the system gives), and the compile-time check every
// such table passes. The entries stand in the order of their enumeration,
// so a name is its entry's index and a lookup is one step.
#pragma once

#include <array>
#include <cstddef>

namespace vornak {

// For an X-macro list of names X(name): the enumeration's body and the
// number of names, as in `enum class Reason { LIST(VORNAK_NAME_ENUMERATOR) };`.
#define VORNAK_NAME_ENUMERATOR(name) name,
#define VORNAK_NAME_COUNT(name) +1

// Every name of an enumeration of `N` names that has no values of its own,
// in order: the list the tests and the tables' checks go through.
template <class Id, std::size_t N> constexpr std::array<Id, N> AllNames() {
    std::array<Id, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = static_cast<Id>(i);
    return names;
}

template <class Id> struct NamedText {
    Id id;
    const char16_t* text;
};

// In the enumeration's order, a non-empty text for each of its `count`
// names and nothing else.
template <class Id, std::size_t N>
constexpr bool IsCompleteNamedTable(const NamedText<Id> (&table)[N], std::size_t count) {
    if (N != count)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].id != static_cast<Id>(i) || table[i].text == nullptr ||
            table[i].text[0] == u'\0')
            return false;
    return true;
}

} // namespace vornak
