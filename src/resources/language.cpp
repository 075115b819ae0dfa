#include "resources/language.h"

#include <atomic>

namespace vornak {

namespace {

std::atomic<Language> gLanguage{Language::Spanish};

} // namespace

Language CurrentLanguage() {
    return gLanguage.load(std::memory_order_relaxed);
}

void SetCurrentLanguage(Language language) {
    gLanguage.store(language, std::memory_order_relaxed);
}

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "es";
}

std::optional<Language> ParseLanguageCode(std::string_view code) {
    // The language part of a locale name ends at the territory, the
    // encoding or the modifier: "es_AR.UTF-8", "en-GB", "es@euro".
    const std::size_t end = code.find_first_of("_-.@");
    const std::string_view part = code.substr(0, end);
    if (part == "es")
        return Language::Spanish;
    if (part == "en")
        return Language::English;
    return std::nullopt;
}

Language LanguageFromEnvironment(const EnvironmentLookup& getenv,
                                 std::span<const std::string> systemLanguages) {
    if (const char* list = getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (auto language = ParseLanguageCode(rest.substr(0, colon)))
                return *language;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // The locale for messages is the first of these that is set: LC_ALL
    // overrides the others, so a Spanish LANG under LC_ALL=fr_FR is French.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value)
            return ParseLanguageCode(value).value_or(Language::English);
    }
    for (const std::string& name : systemLanguages) {
        if (auto language = ParseLanguageCode(name))
            return *language;
    }
    return Language::English;
}

} // namespace vornak
