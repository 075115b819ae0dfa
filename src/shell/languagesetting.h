// Which language this start of the program speaks: --lang, else the choice
// made under Ayuda › Idioma / Language at an earlier start, else the
// desktop's.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "resources/language.h"

namespace vornak {

// The settings file that remembers the choice, in the desktop's folder for
// settings (~/.config/vornak/vornak.conf on Linux).
QString LanguageSettingsPath();

// The language kept in the file at `path`, if it holds one of ours.
std::optional<Language> StoredLanguage(const QString& path = LanguageSettingsPath());
// Keeps `language` in the file at `path` for the next start. False when
// the file cannot be written.
bool StoreLanguage(Language language, const QString& path = LanguageSettingsPath());

// The program's arguments after Qt has taken its own: "--lang es", "--lang=en".
// The value is taken out of `arguments` so that it is not read as a file.
struct LanguageArgument {
    std::optional<Language> language; // none given
    QString error;                    // a --lang without a language of ours
};
LanguageArgument TakeLanguageArgument(QStringList& arguments);

// The language to speak: the argument, the stored choice, the desktop's
// (its environment, then the system's display languages).
Language StartupLanguage(std::optional<Language> argument, std::optional<Language> stored,
                         const EnvironmentLookup& getenv,
                         std::span<const std::string> systemLanguages = {});

} // namespace vornak
