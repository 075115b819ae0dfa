/*
 * Turns menu 300, a fixed table of bilingual entries, into a Qt menu bar and supplies the labels
 * and address of the "more programs" item. BuildMenuBar walks the table once, in order, as a small
 * state machine: a Popup or Submenu entry becomes the container for the entries that follow it.
 * The table's order therefore carries the structure, and MoreProgramsLabel depends on the last
 * entry.
 */
#include "shell/menuresource.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "resources/language.h"
#include "shell/commands.h"

namespace vornak {

namespace {

using K = MenuEntryKind;

// clang-format off
constexpr std::array kMenu300{
    MenuEntry{K::Popup,     0,                  u"&Archivo",                     u"&File"},
    MenuEntry{K::Item,      CmdSave,            u"&Guardar...",                  u"&Save..."},
    MenuEntry{K::Item,      CmdLoad,            u"&Cargar...",                   u"&Load..."},
    MenuEntry{K::Separator, 0,                  nullptr,                         nullptr},
    MenuEntry{K::Item,      CmdRestart,         u"&Reiniciar",                   u"&Restart"},
    MenuEntry{K::Separator, 0,                  nullptr,                         nullptr},
    MenuEntry{K::Item,      CmdPrinterSetup,    u"Configurar &impresora...",     u"&Printer setup..."},
    MenuEntry{K::Separator, 0,                  nullptr,                         nullptr},
    MenuEntry{K::Item,      CmdExit,            u"&Salir",                       u"E&xit"},
    MenuEntry{K::Popup,     0,                  u"E&nzima",                      u"E&nzyme"},
    MenuEntry{K::Item,      CmdEnzymeInfo,      u"&Información...",              u"&Information..."},
    MenuEntry{K::Item,      CmdSelectEnzyme,    u"&Reseleccionar...",            u"&Reselect..."},
    MenuEntry{K::BarItem,   CmdExperiment,      u"&Experimento",                 u"&Experiment"},
    MenuEntry{K::Popup,     0,                  u"&Resultados",                  u"&Results"},
    MenuEntry{K::Item,      CmdResultList,      u"Lista de resultados e&xperimentales...",
                                                u"List of e&xperimental results..."},
    MenuEntry{K::Item,      CmdAnalysisList,    u"Lista de análisis ciné&ticos...",
                                                u"List of &kinetic analyses..."},
    MenuEntry{K::Item,      CmdCopyResults,     u"&Copiar los resultados al portapapeles",
                                                u"&Copy the results to the clipboard"},
    // "&C" is Copiar's in this menu.
    MenuEntry{K::Item,      CmdConclusions,     u"Co&nclusiones...",             u"C&onclusions..."},
    // Not "&Análisis": Alt+A would alternate with Archivo, and "Alt+A C", meant
    // as Archivo › Cargar, could run Análisis › Cinético and cost half an hour.
    MenuEntry{K::Popup,     0,                  u"Aná&lisis",                    u"&Analysis"},
    MenuEntry{K::Item,      CmdPrecision,       u"&Precisión...",                u"&Precision..."},
    MenuEntry{K::Item,      CmdKinetic,         u"&Cinético...",                 u"&Kinetic..."},
    MenuEntry{K::Item,      CmdPhProfile,       u"Perfil de p&H...",             u"p&H profile..."},
    MenuEntry{K::Popup,     0,                  u"&Volver a casa",               u"&Go home"},
    MenuEntry{K::Item,      CmdGoHomeAsk,       u"&Volver a casa",               u"&Go home"},
    MenuEntry{K::Popup,     0,                  u"A&yuda",                       u"&Help"},
    MenuEntry{K::Item,      CmdHelpContents,    u"&Contenidos",                  u"&Contents"},
    MenuEntry{K::Item,      CmdHowItWorks,      u"Cómo &funciona el programa",   u"&How the program works"},
    MenuEntry{K::Item,      CmdWhatToDo,        u"&Que hacer ahora",             u"&What to do next"},
    MenuEntry{K::Separator, 0,                  nullptr,                         nullptr},
    // Written in both languages in both editions: a student who has started
    // in the wrong language must find it.
    MenuEntry{K::Submenu,   0,                  u"&Idioma / Language",           u"&Idioma / Language"},
    MenuEntry{K::SubItem,   CmdLanguageSpanish, u"&Español",                     u"&Español"},
    MenuEntry{K::SubItem,   CmdLanguageEnglish, u"E&nglish",                     u"E&nglish"},
    MenuEntry{K::Separator, 0,                  nullptr,                         nullptr},
    MenuEntry{K::Item,      CmdAbout,           u"&Acerca de Vornak...",         u"&About Vornak..."},
    // The site name and "..." are appended (MoreProgramsLabel).
    MenuEntry{K::Item,      CmdMorePrograms,    u"&Más programas de ",           u"&More programs from "},
};
// clang-format on

} // namespace

// Both strings go to Text, which picks the one for the current language, and the UTF-16 result is
// copied into a QString.
QString MenuLabel(const MenuEntry& entry) {
    return QString::fromUtf16(Text(BilingualText{entry.label, entry.english}));
}

// The span views the static table, so it stays valid for the whole run and needs no copy.
std::span<const MenuEntry> MenuResource300() {
    return kMenu300;
}

QString PublisherSite() {
    return QStringLiteral(VORNAK_PUBLISHER_SITE);
}

// This reads kMenu300.back(), so the "more programs" entry must stay last in the table, or this
// label would take another entry's words.
QString MoreProgramsLabel(const QString& site) {
    return MenuLabel(kMenu300.back()) + site + QStringLiteral("...");
}

// The path is Latin-1 text appended after the host, so the site must be a bare host name with no
// scheme or trailing slash.
QUrl MoreProgramsUrl(const QString& site) {
    return QUrl(QStringLiteral("https://") + site + QString::fromLatin1(kMoreProgramsPath));
}

// The table must begin with a Popup, and every SubItem must follow a Submenu, because popup,
// submenu and group start as null and are only set by those entries. Separators always go into the
// current popup, never into a submenu. The returned popups list holds the six popups in bar order,
// while the bar shows seven entries, because the Experimento BarItem is not a popup.
BuiltMenu BuildMenuBar(QMenuBar* bar, const QString& publisherSite) {
    BuiltMenu built;
    QMenu* popup = nullptr;
    QMenu* submenu = nullptr;
    QActionGroup* group = nullptr;
    for (const MenuEntry& e : kMenu300) {
        switch (e.kind) {
        case K::Popup:
            popup = bar->addMenu(MenuLabel(e));
            built.popups.append(popup);
            break;
        case K::Submenu:
            submenu = popup->addMenu(MenuLabel(e));
            // The group is parented to the submenu, so it is deleted with it. A QActionGroup is
            // exclusive by default, so checking one language unchecks the other; which one starts
            // checked is not set here.
            group = new QActionGroup(submenu);
            break;
        case K::Separator:
            popup->addSeparator();
            break;
        case K::SubItem: {
            QAction* action = submenu->addAction(MenuLabel(e));
            action->setCheckable(true);
            group->addAction(action);
            action->setData(e.command);
            // Hash keys are command numbers; a command listed twice would keep only its later
            // action in the hash, while both stay in the menu.
            built.actions.insert(e.command, action);
            break;
        }
        case K::Item:
        case K::BarItem: {
            // Without a site the item is never created, so actions holds no entry for
            // CmdMorePrograms and a lookup by that number finds nothing.
            if (e.command == CmdMorePrograms && publisherSite.isEmpty())
                break;
            const QString label =
                e.command == CmdMorePrograms ? MoreProgramsLabel(publisherSite) : MenuLabel(e);
            QAction* action =
                e.kind == K::BarItem ? bar->addAction(label) : popup->addAction(label);
            action->setData(e.command);
            built.actions.insert(e.command, action);
            break;
        }
        }
    }
    return built;
}

} // namespace vornak
