// Which language a start speaks, and the choice under Ayuda › Idioma /
// Language that the next start keeps.
#include <QAction>
#include <QTemporaryDir>

#include "shell/commands.h"
#include "shell/languagesetting.h"
#include "shell/mainwindow.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

struct ArgumentRow {
    QStringList arguments;
    std::optional<Language> language;
    bool error;
    QStringList left; // what is left for the file to open
};

TEST(LanguageSetting, LangArgumentIsTakenOutOfTheArguments) {
    const QString p = QStringLiteral("vornak");
    const QString file = QStringLiteral("lab.vrk");
    // clang-format off
    const ArgumentRow rows[] = {
        {{p},                                    std::nullopt,      false, {p}},
        {{p, file},                              std::nullopt,      false, {p, file}},
        {{p, "--lang", "en", file},              Language::English, false, {p, file}},
        {{p, file, "--lang", "es"},              Language::Spanish, false, {p, file}},
        {{p, "--lang=en"},                       Language::English, false, {p}},
        // Every one taken out, the last deciding: "es" is no laboratory.
        {{p, "--lang", "en", "--lang", "es"},    Language::Spanish, false, {p}},
        {{p, "--lang=es", file, "--lang", "en"}, Language::English, false, {p, file}},
        // The value is taken, never opened as a laboratory.
        {{p, "--lang", "fr", file},              std::nullopt,      true,  {p, file}},
        {{p, "--lang=english"},                  std::nullopt,      true,  {p}},
        {{p, "--lang"},                          std::nullopt,      true,  {p}},
    };
    // clang-format on
    for (const ArgumentRow& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        QStringList arguments = row.arguments;
        const LanguageArgument taken = TakeLanguageArgument(arguments);
        EXPECT_EQ(taken.language, row.language);
        EXPECT_EQ(!taken.error.isEmpty(), row.error);
        EXPECT_EQ(arguments, row.left);
    }
}

TEST(LanguageSetting, ArgumentThenStoredChoiceThenDesktop) {
    const auto spanishDesktop = [](const char* name) {
        return std::string_view(name) == "LANG" ? "es_ES.UTF-8" : nullptr;
    };
    // clang-format off
    const struct {
        std::optional<Language> argument;
        std::optional<Language> stored;
        Language expected;
    } rows[] = {
        {std::nullopt,      std::nullopt,      Language::Spanish},
        {std::nullopt,      Language::English, Language::English},
        {Language::English, std::nullopt,      Language::English},
        {Language::Spanish, Language::English, Language::Spanish},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(StartupLanguage(row.argument, row.stored, spanishDesktop), row.expected);
}

TEST(LanguageSetting, StoredChoiceSurvivesToTheNextStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("config/vornak/vornak.conf"));
    EXPECT_EQ(StoredLanguage(path), std::nullopt);
    ASSERT_TRUE(StoreLanguage(Language::English, path));
    EXPECT_EQ(StoredLanguage(path), Language::English);
    ASSERT_TRUE(StoreLanguage(Language::Spanish, path));
    EXPECT_EQ(StoredLanguage(path), Language::Spanish);

    // A value that is not one of ours is no choice at all.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("language=english\n");
    file.close();
    EXPECT_EQ(StoredLanguage(path), std::nullopt);

    // A folder in the way: the choice cannot be kept, and says so.
    const QString blocked = dir.filePath(QStringLiteral("file/vornak.conf"));
    QFile plain(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(StoreLanguage(Language::English, blocked));
}

// The choice is kept for the next start and the student is told so in the
// language chosen; a choice that cannot be kept is said to be lost.
TEST_F(ShellTest, LanguageChoiceIsKeptForTheNextStart) {
    // clang-format off
    const struct {
        int command;
        bool storeWorks;
        Language stored;
        const char16_t* told;
        MsgIcon icon;
    } rows[] = {
        {CmdLanguageEnglish, true,  Language::English,
         u"Vornak will speak English the next time you start it.", MsgIcon::Information},
        {CmdLanguageSpanish, true,  Language::Spanish,
         u"Vornak hablará español la próxima vez que lo inicies.", MsgIcon::Information},
        {CmdLanguageEnglish, false, Language::English,
         u"The chosen language could not be saved, so Vornak will go on using your desktop's language.",
         MsgIcon::Warning},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        ShellWindow w;
        std::vector<Language> stores;
        w.window->setLanguageStore([&](Language language) {
            stores.push_back(language);
            return row.storeWorks;
        });
        MessageLog::reset();
        w.window->commandAction(row.command)->trigger();
        EXPECT_EQ(stores, std::vector<Language>{row.stored});
        ASSERT_EQ(MessageLog::shown.size(), 1u);
        EXPECT_EQ(MessageLog::shown[0].text, std::u16string(row.told));
        EXPECT_EQ(MessageLog::shown[0].icon, row.icon);
        // This start goes on in its own language.
        EXPECT_EQ(CurrentLanguage(), Language::Spanish);
        // The item checked is the language the next start will speak.
        const int next = row.storeWorks ? row.command : CmdLanguageSpanish;
        EXPECT_TRUE(w.window->commandAction(next)->isChecked());
    }
}

} // namespace
} // namespace vornak::test
