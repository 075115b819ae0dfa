#include "shell/languagesetting.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vornak {

namespace {

constexpr const char* kLanguageKey = "language";

} // namespace

QString LanguageSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vornak/vornak.conf");
}

std::optional<Language> StoredLanguage(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    const QByteArray code = settings.value(QLatin1String(kLanguageKey)).toString().toUtf8();
    // Only the bare codes we write count: a hand-edited "english" is ignored
    // rather than guessed at.
    if (code != "es" && code != "en")
        return std::nullopt;
    return ParseLanguageCode(code.toStdString());
}

bool StoreLanguage(Language language, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QLatin1String(kLanguageKey), QLatin1String(LanguageCode(language)));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

LanguageArgument TakeLanguageArgument(QStringList& arguments) {
    LanguageArgument result;
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        qsizetype taken = 0;
        if (arguments[i] == option) {
            taken = i + 1 < arguments.size() ? 2 : 1;
            value = taken == 2 ? arguments[i + 1] : QString();
        } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
            taken = 1;
            value = arguments[i].mid(option.size() + 1);
        } else {
            continue;
        }
        arguments.remove(i, taken);
        if (value == QLatin1String("es"))
            result.language = Language::Spanish;
        else if (value == QLatin1String("en"))
            result.language = Language::English;
        else
            result.error = QStringLiteral("vornak: --lang takes es or en, not \"%1\"").arg(value);
        return result;
    }
    return result;
}

Language StartupLanguage(std::optional<Language> argument, std::optional<Language> stored,
                         const EnvironmentLookup& getenv) {
    if (argument)
        return *argument;
    if (stored)
        return *stored;
    return LanguageFromEnvironment(getenv);
}

} // namespace vornak
