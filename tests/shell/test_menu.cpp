// Menu 300 as the student sees it, and which items the state grays.
#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "scopedlanguage.h"
#include "shell/commands.h"
#include "shell/menuresource.h"
#include "shell/menurules.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

// The bar as a flat list: "[Popup]", "Item", "-" for a separator, and
// "Submenu >" followed by its items as "> Item".
std::vector<std::string> describe(QMenuBar* bar) {
    std::vector<std::string> out;
    for (QAction* a : bar->actions()) {
        if (a->menu()) {
            out.push_back("[" + a->text().toStdString() + "]");
            for (QAction* item : a->menu()->actions()) {
                if (item->menu()) {
                    out.push_back(item->text().toStdString() + " >");
                    for (QAction* sub : item->menu()->actions())
                        out.push_back("> " + sub->text().toStdString());
                } else {
                    out.push_back(item->isSeparator() ? "-" : item->text().toStdString());
                }
            }
        } else {
            out.push_back(a->text().toStdString());
        }
    }
    return out;
}

struct MenuOrderRow {
    Language language;
    std::vector<std::string> entries; // More programs, which depends on the build, aside
    const char* morePrograms;
};

// clang-format off
const MenuOrderRow kMenuOrders[] = {
    {Language::Spanish,
     {"[&Archivo]", "&Guardar...", "&Cargar...", "-", "&Reiniciar", "-", "Configurar &impresora...",
      "-", "&Salir",
      "[E&nzima]", "&Información...", "&Reseleccionar...",
      "&Experimento",
      "[&Resultados]", "Lista de resultados e&xperimentales...", "Lista de análisis ciné&ticos...",
      "&Copiar los resultados al portapapeles", "Co&nclusiones...",
      "[Aná&lisis]", "&Precisión...", "&Cinético...", "Perfil de p&H...",
      "[&Volver a casa]", "&Volver a casa",
      "[A&yuda]", "&Contenidos", "Cómo &funciona el programa", "&Que hacer ahora", "-",
      "&Idioma / Language >", "> &Español", "> E&nglish", "-", "&Acerca de Vornak..."},
     "&Más programas de "},
    {Language::English,
     {"[&File]", "&Save...", "&Load...", "-", "&Restart", "-", "&Printer setup...", "-", "E&xit",
      "[E&nzyme]", "&Information...", "&Reselect...",
      "&Experiment",
      "[&Results]", "List of e&xperimental results...", "List of &kinetic analyses...",
      "&Copy the results to the clipboard", "C&onclusions...",
      "[&Analysis]", "&Precision...", "&Kinetic...", "p&H profile...",
      "[&Go home]", "&Go home",
      "[&Help]", "&Contents", "&How the program works", "&What to do next", "-",
      "&Idioma / Language >", "> &Español", "> E&nglish", "-", "&About Vornak..."},
     "&More programs from "},
};
// clang-format on

TEST_F(ShellTest, MenuBarHasMenu300InOrder) {
    for (const MenuOrderRow& row : kMenuOrders) {
        SCOPED_TRACE(LanguageCode(row.language));
        const ScopedLanguage language(row.language);
        ShellWindow w;
        std::vector<std::string> expected = row.entries;
        // The last item names the build's publisher site, when it has one.
        const std::string site = VORNAK_PUBLISHER_SITE;
        if (!site.empty())
            expected.push_back(row.morePrograms + site + "...");
        EXPECT_EQ(describe(w.window->menuBar()), expected);
        // The item of the language this start speaks is the one checked.
        const int spoken =
            row.language == Language::English ? CmdLanguageEnglish : CmdLanguageSpanish;
        EXPECT_TRUE(w.window->commandAction(spoken)->isChecked());
        // Experimento is a command on the bar itself, not a popup.
        QAction* experiment = w.window->commandAction(CmdExperiment);
        ASSERT_NE(experiment, nullptr);
        EXPECT_EQ(experiment->menu(), nullptr);
        EXPECT_TRUE(w.window->menuBar()->actions().contains(experiment));
    }
}

// The letter after "&" of a text, lower-cased; 0 when it has none.
QChar Mnemonic(const QString& text) {
    const int at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// Alt and a letter reach one menu, and within it one item: a shared letter
// makes the keys cycle, and a command the student did not mean runs.
TEST_F(ShellTest, MnemonicsAreUniqueOnTheBarAndInEachMenu) {
    for (Language lang : kAllLanguages) {
        SCOPED_TRACE(LanguageCode(lang));
        const ScopedLanguage language(lang);
        ShellWindow w;
        const auto expectUnique = [](const QList<QAction*>& actions, const QString& where) {
            QMap<QChar, QString> seen;
            for (QAction* a : actions) {
                if (a->isSeparator())
                    continue;
                const QChar m = Mnemonic(a->text());
                EXPECT_FALSE(m.isNull()) << where.toStdString() << ": " << a->text().toStdString();
                EXPECT_FALSE(seen.contains(m))
                    << where.toStdString() << ": " << a->text().toStdString() << " and "
                    << seen.value(m).toStdString();
                seen.insert(m, a->text());
            }
        };
        expectUnique(w.window->menuBar()->actions(), QStringLiteral("the bar"));
        for (QAction* a : w.window->menuBar()->actions()) {
            if (!a->menu())
                continue;
            expectUnique(a->menu()->actions(), a->text());
            for (QAction* item : a->menu()->actions())
                if (item->menu())
                    expectUnique(item->menu()->actions(), item->text());
        }
    }
}

// Whatever the build's setting, the menu follows the site it is given: a
// site names the item and its page; no site, no item, and the Ayuda popup
// ends with About.
TEST_F(ShellTest, MoreProgramsItemFollowsThePublisherSite) {
    QMenuBar named;
    const BuiltMenu withSite = BuildMenuBar(&named, QStringLiteral("programas.example.net"));
    ASSERT_TRUE(withSite.actions.contains(CmdMorePrograms));
    EXPECT_EQ(withSite.actions.value(CmdMorePrograms)->text(),
              QStringLiteral("&Más programas de programas.example.net..."));
    EXPECT_EQ(withSite.popups.last()->actions().last(), withSite.actions.value(CmdMorePrograms));
    EXPECT_EQ(MoreProgramsUrl(QStringLiteral("programas.example.net")),
              QUrl(QStringLiteral("https://programas.example.net/apps/")));

    QMenuBar bare;
    const BuiltMenu without = BuildMenuBar(&bare, QString());
    EXPECT_FALSE(without.actions.contains(CmdMorePrograms));
    EXPECT_EQ(without.actions.size(), withSite.actions.size() - 1);
    EXPECT_EQ(without.popups.last()->actions().last()->text(),
              QStringLiteral("&Acerca de Vornak..."));
}

struct GatingRow {
    const char* name;
    int enzymeChosen;
    int nextExperimentNo;
    int kineticDone;
    std::vector<int> grayed; // everything else enabled
};

class MenuGating : public ShellTest, public ::testing::WithParamInterface<GatingRow> {};

TEST_P(MenuGating, PopupsGrayExactlyTheseItems) {
    const GatingRow& row = GetParam();
    ShellWindow w;
    w.state.progress.enzymeChosen = row.enzymeChosen;
    w.state.progress.nextExperimentNo = row.nextExperimentNo;
    w.state.progress.kineticDone = row.kineticDone;
    for (QMenu* popup : w.window->popups())
        emit popup->aboutToShow();

    for (const MenuEntry& e : MenuResource300()) {
        if (e.command == 0)
            continue;
        SCOPED_TRACE(e.command);
        const bool grayed =
            std::find(row.grayed.begin(), row.grayed.end(), e.command) != row.grayed.end();
        EXPECT_EQ(w.window->commandAction(e.command)->isEnabled(), !grayed);
        EXPECT_EQ(CommandEnabled(e.command, w.state), !grayed);
    }
}

// Rules: enzyme for 301 303 306 308 315 320; one assay (next > 1) for 309 310;
// a kinetic analysis for 311; five assays (next > 5) for 312 313 314.
INSTANTIATE_TEST_SUITE_P(
    States, MenuGating,
    ::testing::Values(
        GatingRow{
            "NoEnzyme", 0, 1, 0, {301, 303, 306, 308, 315, 320, 309, 310, 311, 312, 313, 314}},
        GatingRow{"EnzymeNoAssay", 1, 1, 0, {309, 310, 311, 312, 313, 314}},
        GatingRow{"OneAssay", 1, 2, 0, {311, 312, 313, 314}},
        GatingRow{"FourAssays", 1, 5, 0, {311, 312, 313, 314}},
        GatingRow{"FiveAssays", 1, 6, 0, {311}}, GatingRow{"OneKinetic", 1, 6, 1, {}},
        // A run whose enzyme was dropped keeps its lists: only the enzyme rules gray.
        GatingRow{"ListsWithoutEnzyme", 0, 9, 2, {301, 303, 306, 308, 315, 320}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, SelectLabelFollowsTheEnzyme) {
    ShellWindow w;
    QAction* select = w.window->commandAction(CmdSelectEnzyme);
    w.state.progress.enzymeChosen = 0;
    w.window->applyMenuRules();
    EXPECT_EQ(select->text(), QStringLiteral("&Seleccionar..."));
    EXPECT_TRUE(select->isEnabled());
    w.state.progress.enzymeChosen = 1;
    emit w.window->popups()[1]->aboutToShow();
    EXPECT_EQ(select->text(), QStringLiteral("&Reseleccionar..."));
    EXPECT_EQ(select->data().toInt(), CmdSelectEnzyme);
}

TEST_F(ShellTest, RefreshAppliesTheRulesWithoutOpeningAPopup) {
    ShellWindow w;
    w.state.progress.enzymeChosen = 1;
    w.window->refresh();
    EXPECT_TRUE(w.window->commandAction(CmdExperiment)->isEnabled());
    w.state.progress.enzymeChosen = 0;
    w.window->refresh();
    EXPECT_FALSE(w.window->commandAction(CmdExperiment)->isEnabled());
    EXPECT_FALSE(w.window->commandAction(CmdSave)->isEnabled());
}

} // namespace
} // namespace vornak::test
