// The save and load file dialogs (Qt's own, non-native so they can carry
// a Help button) and the file name they remember between uses.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace vornak {

struct LabState;
struct Laboratory;

void PromptAndSave(QWidget* owner, Laboratory& lab);
void PromptAndLoad(QWidget* owner, Laboratory& lab);
// Loads the file named on the command line (a file manager opening a .vrk)
// as Cargar would: remembered for the next save, the same messages. True
// when it loaded.
bool LoadNamedFile(Laboratory& lab, const QString& path);

// The file chosen in the last confirmed dialog: full path and bare name.
// Empty at start; kept across restarts of the run, never saved.
QString DataFilePath();
QString DataFileTitle();
void ResetDataFileNames(); // tests

// The help topic of a file dialog, chosen by its title: the save dialog's
// "dlg000e.htm", the load dialog's "dlg0007.htm", otherwise "cont0001.htm".
QString FileDialogHelpTopic(const QString& title);

// Adds the Ayuda button to a non-native file dialog: it marks helpViewed
// and opens the dialog's topic, leaving the dialog open.
void AddFileDialogHelp(QFileDialog& dialog, LabState& state);

} // namespace vornak
