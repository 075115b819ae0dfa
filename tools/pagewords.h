#pragma once
// The report page's words in the current language, as the UTF-8 the page
// is written in. The page's texts are BilingualText constants beside the
// code that writes them; a text with pieces marks each with "{}". The
// pieces go in the order given, so both languages' texts must name them in
// the same order ("3 de 5", "3 of 5").

#include <initializer_list>
#include <string>
#include <string_view>

#include "resources/language.h"

namespace vornak::tool {

// The text in the current language.
std::string Words(const BilingualText& text);

// The text in the current language with each "{}" replaced, in order, by
// the next piece; the pieces are put in as they are (escape them first).
std::string Words(const BilingualText& text, std::initializer_list<std::string_view> pieces);

} // namespace vornak::tool
