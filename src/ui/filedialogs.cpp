#include "ui/filedialogs.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "platform/help.h"
#include "platform/screenplacement.h"
#include "resources/stringtable.h"
#include "ui/appstate.h"

namespace vornak {

namespace {
constexpr const char16_t* kDefaultSuffix = u"vrk";

// Process-wide because the remembered file belongs to the session, not to
// a run: Guardar, Cargar, the file named on the command line and a restart
// of the run all see the same one.
QString gDataFilePath;
QString gDataFileTitle;
// Where the last confirmed file was, so the next dialog opens there.
QString gLastDirectory;

QString Q(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Qt sizes the detail view's columns for English titles and an American
// date, so "Última modificación" and a Spanish date are cut, and the
// dialog opens too narrow to show the columns side by side. Each column is
// widened to its title (and the date column to a wide date in the format
// the view uses), then the dialog grows until the view holds them all,
// as far as the screen allows.
void FitDetailColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !dialog.layout())
        return;
    QHeaderView* header = view->header();
    const QFontMetrics fm(view->font());
    const int padding = 2 * fm.averageCharWidth();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::max(header->sectionSize(column),
                                               header->sectionSizeHint(column) + padding));
    // The file view's own call for the modification time.
    const QString wideDate = QLocale::system().toString(
        QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    constexpr int kDateColumn = 3;
    if (header->count() > kDateColumn)
        header->resizeSection(kDateColumn, std::max(header->sectionSize(kDateColumn),
                                                    fm.horizontalAdvance(wideDate) + padding));

    // Shown, the dialog knows its screen: its owner's, or the primary one.
    const int maxWidth = dialog.screen()->availableGeometry().width() - 40;
    // The splitter may hand part of each step to the side bar: a few
    // rounds settle it. On first show a resize lays out the children at once.
    for (int round = 0; round < 4; ++round) {
        const int needed = header->length() + view->verticalScrollBar()->sizeHint().width() +
                           2 * view->frameWidth();
        const int missing = needed - view->width();
        if (missing <= 0 || dialog.width() >= maxWidth)
            break;
        dialog.resize(std::min(maxWidth, dialog.width() + missing), dialog.height());
    }
}

void Remember(const QFileInfo& chosen) {
    // The name is shown to the student in messages, so in the system's own
    // form: Qt's '/' would read "C:/Users/ana/lab.vrk" on Windows.
    gDataFilePath = QDir::toNativeSeparators(chosen.absoluteFilePath());
    gDataFileTitle = chosen.fileName();
    gLastDirectory = chosen.absolutePath();
}

// Shows the dialog; true when a file was confirmed, which is then
// remembered in DataFilePath and DataFileTitle.
bool ChooseFile(QWidget* owner, LabState& state, bool save) {
    gDataFilePath = gDataFileTitle;
    QFileDialog dialog(owner, Q(Str(save ? StrId::SaveDataTitle : StrId::LoadDataTitle)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Q(Text(kVornakFileFilter)));
    // A name typed without extension gets ".vrk"; in the load dialog this
    // also finds "run" as the existing "run.vrk".
    dialog.setDefaultSuffix(Q(kDefaultSuffix));
    if (!gLastDirectory.isEmpty())
        dialog.setDirectory(gLastDirectory);
    if (!gDataFileTitle.isEmpty())
        dialog.selectFile(gDataFileTitle);
    AddFileDialogHelp(dialog, state);
    // No style icons on its buttons, like every other button of the program.
    if (QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            button->setIcon(QIcon());
    // Centred on the screen like every dialog of the program, rather than
    // over the main window, at the width its columns need.
    OnFirstShow(dialog, [&dialog] {
        FitDetailColumns(dialog);
        KeepWithinScreen(dialog);
        CentreOnScreen(dialog);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    Remember(QFileInfo(files.first()));
    return true;
}

// Looked at afresh: QFileInfo would otherwise answer from its cache.
DataFileStamp StampOf(const QString& path) {
    const QFileInfo info(path);
    return {path, info.exists() ? info.size() : -1, info.lastModified()};
}

// False when `path` is the file this session last loaded or saved, it has
// changed on disk since, and the student would rather not replace it. A
// file that is gone has nothing to lose.
bool MayReplaceChangedFile(Laboratory& lab, const AppState& session, const QString& path) {
    const DataFileStamp& seen = session.dataFile;
    if (seen.path.isEmpty() || seen.path != path)
        return true;
    const DataFileStamp now = StampOf(path);
    if (now.size < 0 || (now.size == seen.size && now.modified == seen.modified))
        return true;
    return ConfirmBeforeSaving(
        lab, FormatText(Str(StrId::FileChangedOnDiskFormat), {path.toStdU16String()}));
}

void ShowDone(Laboratory& lab, StrId format) {
    Message done;
    done.text = FormatText(Str(format), {gDataFilePath.toStdU16String()});
    done.caption = Str(StrId::ProgramName);
    done.owner = Owner::MainWindow;
    lab.ui.showMessage(done);
}
} // namespace

QString DataFilePath() {
    return gDataFilePath;
}
QString DataFileTitle() {
    return gDataFileTitle;
}
void ResetDataFileNames() {
    gDataFilePath.clear();
    gDataFileTitle.clear();
    gLastDirectory.clear();
}

QString FileDialogHelpTopic(const QString& title) {
    if (title == Q(Str(StrId::SaveDataTitle)))
        return QStringLiteral("dlg000e.htm");
    if (title == Q(Str(StrId::LoadDataTitle)))
        return QStringLiteral("dlg0007.htm");
    return QString::fromUtf16(kHelpContentsTopic);
}

void AddFileDialogHelp(QFileDialog& dialog, LabState& state) {
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    buttons->addButton(QDialogButtonBox::Help);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [&dialog, &state] {
        state.progress.helpViewed = 1;
        ShowHelpTopic(FileDialogHelpTopic(dialog.windowTitle()));
    });
}

void PromptAndSave(QWidget* owner, Laboratory& lab, AppState& session) {
    if (!ChooseFile(owner, lab.state, true))
        return;
    if (!MayReplaceChangedFile(lab, session, gDataFilePath) || !MayReplaceUnreadConclusions(lab))
        return;
    if (SaveLabState(lab, gDataFilePath.toStdU16String())) {
        session.dataFile = StampOf(gDataFilePath);
        ShowDone(lab, StrId::DataSavedFormat);
    }
}

namespace {
bool LoadRemembered(Laboratory& lab, AppState& session) {
    // Taken before reading: a change made while the file is read is then
    // seen as a change, never missed.
    const DataFileStamp before = StampOf(gDataFilePath);
    // A successful load has already refreshed the main window. Conclusions
    // that could not be read are said after the load is: the laboratory
    // itself is whole.
    const std::u16string path = gDataFilePath.toStdU16String();
    LoadResult result;
    if (!LoadLabState(lab, path, &result))
        return false;
    session.dataFile = before;
    ShowDone(lab, StrId::DataLoadedFormat);
    if (result.conclusions != ConclusionsError::None)
        ShowConclusionsDropped(lab, path, result.conclusions);
    return true;
}
} // namespace

void PromptAndLoad(QWidget* owner, Laboratory& lab, AppState& session) {
    if (ChooseFile(owner, lab.state, false))
        LoadRemembered(lab, session);
}

bool LoadNamedFile(Laboratory& lab, AppState& session, const QString& path) {
    Remember(QFileInfo(path));
    return LoadRemembered(lab, session);
}

} // namespace vornak
