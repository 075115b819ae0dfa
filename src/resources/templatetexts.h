// The English texts of the dialog templates, by their Spanish text.
#pragma once

#include <span>

namespace vornak {

struct TemplateText {
    const char16_t* spanish;
    const char16_t* english;
};

// Every pair, for the test that finds each Spanish text a translation.
std::span<const TemplateText> EnglishTemplateTexts();
// The English text of a Spanish template text; a text that reads the same in
// both languages (a unit, a symbol, a list header) comes back unchanged.
const char16_t* EnglishTemplateText(const char16_t* spanish);

} // namespace vornak
