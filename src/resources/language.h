// The language the program speaks: Spanish, the original edition, or
// English. One process speaks one language, chosen once at start-up before
// any text is shown, so the choice is process-wide like the C locale.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vornak {

enum class Language { Spanish, English };

inline constexpr Language kAllLanguages[] = {Language::Spanish, Language::English};

// Spanish until SetCurrentLanguage says otherwise: the tests and every
// caller written before the English edition expect the original texts.
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

// "es" or "en", as --lang and the page's lang attribute write it.
const char* LanguageCode(Language language);
// "es", "en", or a locale name starting with one of them ("es_AR.UTF-8",
// "en-GB"); anything else has no language of ours.
std::optional<Language> ParseLanguageCode(std::string_view code);

// The desktop's preference, read the way Qt reads it on Unix: the list in
// LANGUAGE (colon-separated), then the locale for messages (the first set
// of LC_ALL, LC_MESSAGES and LANG). When none of the three is set, as on
// Windows, the system's display languages decide (systemLanguages, most
// preferred first). The first entry that is Spanish or English wins; a list
// with neither gets English, the language most courses share. getenv and
// the system's list are parameters so that tests can give a desktop of
// their own.
using EnvironmentLookup = std::function<const char*(const char* name)>;
Language LanguageFromEnvironment(const EnvironmentLookup& getenv,
                                 std::span<const std::string> systemLanguages = {});

// A text that is not in the numbered table, in both languages.
struct BilingualText {
    const char16_t* spanish;
    const char16_t* english;
};

inline const char16_t* InLanguage(const BilingualText& text, Language language) {
    return language == Language::English ? text.english : text.spanish;
}

// The text in the current language.
inline const char16_t* Text(const BilingualText& text) {
    return InLanguage(text, CurrentLanguage());
}

} // namespace vornak
