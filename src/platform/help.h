// Help topics, read out of the compiled help file by our own viewer.
#pragma once

#include <QString>

namespace vornak {

class HelpViewer;

// The help file's table of contents.
inline constexpr const char16_t* kHelpContentsTopic = u"cont0001.htm";

// Decided once at start-up: the help file copied into a directory only
// this user can write, or the file beside the program.
void InitHelpFilePath(const QString& programDir);
QString HelpFilePath();
void SetHelpFilePath(const QString& path); // tests

// Opens the topic ("dlg0006.htm") in the help viewer window; never blocks,
// never reports failure.
void ShowHelpTopic(const QString& topic);

// For tests: the last topic requested, and how many requests there were.
QString LastHelpTopic();
int HelpRequestCount();
// The viewer window, or nullptr before the first topic was shown.
HelpViewer* HelpViewerWindow();
// Closes the viewer window and lets it go; the next topic opens a new one
// beside its owner. Tests call it so that a viewer one test opened, still
// on screen and the active window, does not take the keys of the next.
void CloseHelpViewer();

} // namespace vornak
