// The save and load file dialogs (Qt's own, non-native so they can carry
// a Help button) and the file name they remember between uses.
#pragma once

#include <QString>

#include <string>

class QFileDialog;
class QModelIndex;
class QWidget;

namespace vornak {

struct AppState;
struct LabState;
struct Laboratory;

// Guardar: the dialog, then, over the file this session last loaded or
// saved, a question when it has changed on disk since (719), and one when
// new conclusions would replace a block this version could not read (718);
// a No to either writes nothing. `session` keeps the file's stamp.
void PromptAndSave(QWidget* owner, Laboratory& lab, AppState& session);
void PromptAndLoad(QWidget* owner, Laboratory& lab, AppState& session);
// Loads the file named on the command line (a file manager opening a .vrk)
// as Cargar would: remembered for the next save, the same messages. True
// when it loaded. `name` is the system's (bytes that need not be UTF-8),
// and a relative name is taken from the working folder.
bool LoadNamedFile(Laboratory& lab, AppState& session, const std::string& name);

// What the dialogs' file list shows in its size and date columns for a
// file: in the edition's locale (QLocale's default), not the desktop's as
// Qt would. Null for other columns, folders and other models.
QString FileDetailText(const QModelIndex& index);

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
