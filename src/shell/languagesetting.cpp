#include "shell/languagesetting.h"

#include "lab/filereplace.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vornak {

namespace {

// The whole file is one line, "language=es" or "language=en"; anything
// longer than this is not ours.
constexpr qint64 kLargestSettingsFile = 4096;
constexpr QByteArrayView kLanguageLine = "language=";

} // namespace

QString LanguageSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vornak/vornak.conf");
}

std::optional<Language> StoredLanguage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSettingsFile)
        return std::nullopt;
    const QByteArray content = file.read(kLargestSettingsFile);
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray value = line.trimmed();
        if (!value.startsWith(kLanguageLine))
            continue;
        // Only the bare codes we write count: a hand-edited "english" is
        // ignored rather than guessed at.
        const QByteArray code = value.mid(kLanguageLine.size());
        if (code == "es")
            return Language::Spanish;
        if (code == "en")
            return Language::English;
    }
    return std::nullopt;
}

bool StoreLanguage(Language language, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray line = kLanguageLine.toByteArray() + LanguageCode(language) + '\n';
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.constData());
    return ReplaceFile(QFile::encodeName(path).toStdString(),
                       {bytes, static_cast<std::size_t>(line.size())}) == 0;
}

LanguageArgument TakeLanguageArgument(QStringList& arguments) {
    LanguageArgument result;
    const QString option = QStringLiteral("--lang");
    // Every --lang is taken out, the last one deciding, as in the tool: a
    // second one left behind would have its value opened as a laboratory.
    for (qsizetype i = 1; i < arguments.size();) {
        QString value;
        qsizetype taken = 0;
        if (arguments[i] == option) {
            taken = i + 1 < arguments.size() ? 2 : 1;
            value = taken == 2 ? arguments[i + 1] : QString();
        } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
            taken = 1;
            value = arguments[i].mid(option.size() + 1);
        } else {
            ++i;
            continue;
        }
        arguments.remove(i, taken);
        if (value == QLatin1String("es")) {
            result.language = Language::Spanish;
        } else if (value == QLatin1String("en")) {
            result.language = Language::English;
        } else {
            result.language.reset();
            result.error = QStringLiteral("vornak: --lang takes es or en, not \"%1\"").arg(value);
            return result;
        }
    }
    return result;
}

Language StartupLanguage(std::optional<Language> argument, std::optional<Language> stored,
                         const EnvironmentLookup& getenv,
                         std::span<const std::string> systemLanguages) {
    if (argument)
        return *argument;
    if (stored)
        return *stored;
    return LanguageFromEnvironment(getenv, systemLanguages);
}

} // namespace vornak
