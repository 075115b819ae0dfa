/*
 * Turns the report page's bilingual texts into UTF-8 in the current language, putting the given
 * pieces into the "{}" marks in order.
 */
#include "pagewords.h"

#include "lab/formattext.h"

namespace vornak::tool {

std::string Words(const BilingualText& text) {
    return ToUtf8(Text(text));
}

std::string Words(const BilingualText& text, std::initializer_list<std::string_view> pieces) {
    constexpr std::string_view kMark = "{}";
    const std::string pattern = Words(text);
    std::string out;
    out.reserve(pattern.size() + 32);
    std::size_t from = 0;
    // Pieces beyond the last "{}" are dropped, and any "{}" beyond the last piece stays in the
    // text as written; "{} of {}" with pieces "3" and "5" gives "3 of 5".
    for (const std::string_view piece : pieces) {
        const std::size_t at = pattern.find(kMark, from);
        if (at == std::string::npos) {
            break;
        }
        out.append(pattern, from, at - from);
        out += piece;
        from = at + kMark.size();
    }
    out.append(pattern, from);
    return out;
}

} // namespace vornak::tool
