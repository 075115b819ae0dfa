// Menu resource 300: the main window's menu bar as data, and the builder
// that turns it into a QMenuBar.
#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

namespace vornak {

enum class MenuEntryKind {
    Popup,     // a popup on the bar; the items that follow belong to it
    Item,      // a command in the current popup
    Separator, // in the current popup
    BarItem,   // a command directly on the bar
    Submenu,   // a submenu in the current popup; the SubItems that follow belong to it
    SubItem,   // a checkable command in the current submenu, one of a group
};

struct MenuEntry {
    MenuEntryKind kind;
    int command;             // 0 for popups, submenus and separators
    const char16_t* label;   // Spanish
    const char16_t* english; // the same in English
};

// The entries of menu 300 in order.
std::span<const MenuEntry> MenuResource300();

// The publisher's site, a host name fixed when the program is built (the
// CMake setting VORNAK_PUBLISHER_SITE); empty when there is none.
QString PublisherSite();
// The label of command 325: the fixed words, the site name and "...".
QString MoreProgramsLabel(const QString& site = PublisherSite());
// The page command 325 opens.
QUrl MoreProgramsUrl(const QString& site = PublisherSite());

// The label in the current language.
QString MenuLabel(const MenuEntry& entry);

// Fills the bar. Every command item carries its number in QAction::data().
// Returns the actions by command number and the popups in bar order.
struct BuiltMenu {
    QHash<int, QAction*> actions;
    QList<QMenu*> popups;
};
// Without a publisher's site the item of command 325 is left out.
BuiltMenu BuildMenuBar(QMenuBar* bar, const QString& publisherSite = PublisherSite());

} // namespace vornak
