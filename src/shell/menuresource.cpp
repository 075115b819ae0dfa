#include "shell/menuresource.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "shell/commands.h"

namespace vornak {

namespace {

using K = MenuEntryKind;

constexpr std::array kMenu300{
    MenuEntry{K::Popup, 0, u"&Archivo"},
    MenuEntry{K::Item, CmdSave, u"&Guardar..."},
    MenuEntry{K::Item, CmdLoad, u"&Cargar..."},
    MenuEntry{K::Separator, 0, nullptr},
    MenuEntry{K::Item, CmdRestart, u"&Reiniciar"},
    MenuEntry{K::Separator, 0, nullptr},
    MenuEntry{K::Item, CmdPrinterSetup, u"Configurar &impresora..."},
    MenuEntry{K::Separator, 0, nullptr},
    MenuEntry{K::Item, CmdExit, u"&Salir"},
    MenuEntry{K::Popup, 0, u"E&nzima"},
    MenuEntry{K::Item, CmdEnzymeInfo, u"&Información..."},
    MenuEntry{K::Item, CmdSelectEnzyme, u"&Reseleccionar..."},
    MenuEntry{K::BarItem, CmdExperiment, u"&Experimento"},
    MenuEntry{K::Popup, 0, u"&Resultados"},
    MenuEntry{K::Item, CmdResultList, u"Lista de resultados e&xperimentales..."},
    MenuEntry{K::Item, CmdAnalysisList, u"Lista de análisis ciné&ticos..."},
    MenuEntry{K::Item, CmdCopyResults, u"&Copiar los resultados al portapapeles"},
    // "&C" is Copiar's in this menu.
    MenuEntry{K::Item, CmdConclusions, u"Co&nclusiones..."},
    // Not "&Análisis": Alt+A would alternate with Archivo, and "Alt+A C", meant
    // as Archivo › Cargar, could run Análisis › Cinético and cost half an hour.
    MenuEntry{K::Popup, 0, u"Aná&lisis"},
    MenuEntry{K::Item, CmdPrecision, u"&Precisión..."},
    MenuEntry{K::Item, CmdKinetic, u"&Cinético..."},
    MenuEntry{K::Item, CmdPhProfile, u"Perfil de p&H..."},
    MenuEntry{K::Popup, 0, u"&Volver a casa"},
    MenuEntry{K::Item, CmdGoHomeAsk, u"&Volver a casa"},
    MenuEntry{K::Popup, 0, u"A&yuda"},
    MenuEntry{K::Item, CmdHelpContents, u"&Contenidos"},
    MenuEntry{K::Item, CmdHowItWorks, u"Cómo &funciona el programa"},
    MenuEntry{K::Item, CmdWhatToDo, u"&Que hacer ahora"},
    MenuEntry{K::Separator, 0, nullptr},
    MenuEntry{K::Item, CmdAbout, u"&Acerca de Vornak..."},
    // The site name and "..." are appended (MoreProgramsLabel).
    MenuEntry{K::Item, CmdMorePrograms, u"&Más programas de "},
};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

std::span<const MenuEntry> MenuResource300() {
    return kMenu300;
}

QString PublisherSite() {
    return QStringLiteral(VORNAK_PUBLISHER_SITE);
}

QString MoreProgramsLabel(const QString& site) {
    return text(kMenu300.back().label) + site + QStringLiteral("...");
}

QUrl MoreProgramsUrl(const QString& site) {
    return QUrl(QStringLiteral("https://") + site + QString::fromLatin1(kMoreProgramsPath));
}

BuiltMenu BuildMenuBar(QMenuBar* bar, const QString& publisherSite) {
    BuiltMenu built;
    QMenu* popup = nullptr;
    for (const MenuEntry& e : kMenu300) {
        switch (e.kind) {
        case K::Popup:
            popup = bar->addMenu(text(e.label));
            built.popups.append(popup);
            break;
        case K::Separator:
            popup->addSeparator();
            break;
        case K::Item:
        case K::BarItem: {
            if (e.command == CmdMorePrograms && publisherSite.isEmpty())
                break;
            const QString label =
                e.command == CmdMorePrograms ? MoreProgramsLabel(publisherSite) : text(e.label);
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
