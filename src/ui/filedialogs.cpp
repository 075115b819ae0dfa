#include "ui/filedialogs.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "lab/system.h"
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
// The same file as the system names it. Usually the shown path's UTF-8,
// but a name from a Windows zip may be Latin-1 bytes that Qt can only show
// with U+FFFD and would never find again from that: loads and saves take
// these bytes.
std::string gDataFileName;
// Where the last confirmed file was, so the next dialog opens there.
QString gLastDirectory;

QString Q(const char16_t* s) {
    return QString::fromUtf16(s);
}

constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Qt's file list writes sizes and dates in the desktop's locale: "12/17/26
// 11:44 PM" in the Spanish edition on an English desktop. Written here in
// the edition's (the default locale, set at start-up) from the file's own
// size and time.
class EditionLocaleDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString text = FileDetailText(index);
        if (!text.isNull())
            option->text = text;
    }
};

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
    // The delegate's own call for the modification time.
    const QString wideDate =
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    // The type of a laboratory ("Vornak laboratory", or "unknown" where the
    // desktop does not know .vrk), and of a folder.
    if (header->count() > kTypeColumn) {
        const QMimeDatabase types;
        int widest = 0;
        for (const QString& type :
             {types.mimeTypeForFile(QStringLiteral("x.vrk"), QMimeDatabase::MatchExtension)
                  .comment(),
              types.mimeTypeForName(QStringLiteral("inode/directory")).comment(),
              types.mimeTypeForName(QStringLiteral("application/octet-stream")).comment()})
            widest = std::max(widest, fm.horizontalAdvance(type));
        header->resizeSection(kTypeColumn,
                              std::max(header->sectionSize(kTypeColumn), widest + padding));
    }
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

// The system's name for a path Qt gives: UTF-8 on every system (the
// system layer turns it into UTF-16 on Windows). Empty for a path no
// system can hold (an unpaired surrogate).
std::string SystemName(const QString& path) {
    std::string name;
    return ToUtf8Strict(path.toStdU16String(), name) ? name : std::string();
}

QString ShownName(const std::string& name) {
    return QString::fromStdU16String(FromUtf8(name));
}

void Remember(const std::string& name) {
    std::string absolute = name;
    if (!QDir::isAbsolutePath(ShownName(name)))
        absolute = InFolder(SystemName(QDir::currentPath()), name);
    const QString shown = ShownName(absolute);
    // The name is shown to the student in messages, so in the system's own
    // form: Qt's '/' would read "C:/Users/ana/lab.vrk" on Windows.
    gDataFilePath = QDir::toNativeSeparators(QDir::cleanPath(shown));
    gDataFileTitle = QFileInfo(shown).fileName();
    gDataFileName = absolute;
    gLastDirectory = QFileInfo(shown).absolutePath();
}

void Remember(const QFileInfo& chosen) {
    Remember(SystemName(chosen.absoluteFilePath()));
}

// The .vrk files of `folder` whose names are not UTF-8, which Qt's own
// list leaves out: each with the name the system knows and the one shown.
struct UnshownFile {
    std::string name;
    QString shown;
};
std::vector<UnshownFile> UnshownFiles(const QString& folder) {
    std::vector<UnshownFile> found;
    const std::string systemFolder = SystemName(folder);
    std::vector<std::string> names;
    if (systemFolder.empty() || FolderNames(systemFolder, names) != 0)
        return found;
    const std::string suffix = "." + ToUtf8(kDefaultSuffix);
    for (const std::string& name : names) {
        std::u16string decoded;
        if (FromUtf8Strict(name, decoded) || name.size() <= suffix.size())
            continue;
        const std::string ending = name.substr(name.size() - suffix.size());
        if (QString::fromLatin1(ending).compare(QString::fromLatin1(suffix), Qt::CaseInsensitive))
            continue;
        const std::string path = InFolder(systemFolder, name);
        FileStatus status;
        if (StatusOf(path, status) == 0 && status.kind == FileKind::Regular)
            found.push_back({path, ShownName(name)});
    }
    std::sort(found.begin(), found.end(),
              [](const UnshownFile& a, const UnshownFile& b) { return a.shown < b.shown; });
    return found;
}

// Qt's dialog with, under its list, a second list of the files Qt's cannot
// show (hidden while the folder has none). Choosing one there confirms the
// dialog with the system's own name; so does confirming a name typed or
// proposed that only such a file matches, as when Guardar proposes the
// file that was loaded.
class FileDialog : public QFileDialog {
  public:
    FileDialog(QWidget* owner, const QString& title) : QFileDialog(owner, title) {
        setOption(QFileDialog::DontUseNativeDialog);
        if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
            details->setItemDelegate(new EditionLocaleDelegate(details));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        label_ = new QLabel(QString::fromUtf16(Str(StrId::UndecodableNamesLabel)), this);
        list_ = new QListWidget(this);
        label_->setBuddy(list_);
        list_->setMaximumHeight(list_->fontMetrics().height() * kUnshownRows +
                                2 * list_->frameWidth());
        if (grid) {
            const int row = grid->rowCount();
            grid->addWidget(label_, row, 0, 1, grid->columnCount());
            grid->addWidget(list_, row + 1, 0, 1, grid->columnCount());
        }
        // The folder shown changes with every way there is to move (the
        // list, the path typed, the side bar, setDirectory): the model's
        // root follows them all.
        if (auto* model = findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::rootPathChanged, this, &FileDialog::listUnshown);
        connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            const std::size_t index = std::size_t(list_->row(item));
            if (index < unshown_.size())
                choose(unshown_[index].name);
        });
    }
    void listUnshown(const QString& folder) {
        unshown_ = UnshownFiles(folder);
        list_->clear();
        for (const UnshownFile& file : unshown_)
            list_->addItem(file.shown);
        label_->setVisible(!unshown_.empty());
        list_->setVisible(!unshown_.empty());
    }
    // The system's name of the confirmed file; empty when Qt's own list
    // or name field gave it.
    const std::string& chosenName() const { return chosen_; }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !QFileInfo::exists(files.first())) {
            // Two such names can show alike; the file this session loaded
            // or saved is then the one meant.
            const QString wanted = QDir::cleanPath(files.first());
            const UnshownFile* match = nullptr;
            for (const UnshownFile& file : unshown_) {
                if (QDir::cleanPath(ShownName(file.name)) == wanted &&
                    (!match || file.name == gDataFileName))
                    match = &file;
            }
            if (match) {
                choose(match->name);
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    static constexpr int kUnshownRows = 4;

    void choose(const std::string& name) {
        // Qt's own question before replacing, in Qt's own words.
        if (acceptMode() == QFileDialog::AcceptSave &&
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(ShownName(name)).fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        chosen_ = name;
        QDialog::accept();
    }

    QLabel* label_ = nullptr;
    QListWidget* list_ = nullptr;
    std::vector<UnshownFile> unshown_;
    std::string chosen_;
};

// Shows the dialog; true when a file was confirmed, which is then
// remembered in DataFilePath and DataFileTitle.
bool ChooseFile(QWidget* owner, LabState& state, bool save) {
    FileDialog dialog(owner, Q(Str(save ? StrId::SaveDataTitle : StrId::LoadDataTitle)));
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
    dialog.listUnshown(dialog.directory().absolutePath());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!dialog.chosenName().empty()) {
        Remember(dialog.chosenName());
        return true;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    Remember(QFileInfo(files.first()));
    return true;
}

// Looked at afresh, by the system's own name.
DataFileStamp StampOf(const std::string& name) {
    FileStatus status;
    if (name.empty() || StatusOf(name, status) != 0)
        return {name, -1, 0};
    return {name, qint64(status.size), status.modifiedNanoseconds};
}

// False when `path` is the file this session last loaded or saved, it has
// changed on disk since, and the student would rather not replace it. A
// file that is gone has nothing to lose.
bool MayReplaceChangedFile(Laboratory& lab, const AppState& session, const std::string& name) {
    const DataFileStamp& seen = session.dataFile;
    if (seen.name.empty() || seen.name != name)
        return true;
    const DataFileStamp now = StampOf(name);
    if (now.size < 0 || (now.size == seen.size && now.modified == seen.modified))
        return true;
    return ConfirmBeforeSaving(
        lab, FormatText(Str(StrId::FileChangedOnDiskFormat), {gDataFilePath.toStdU16String()}));
}

void ShowDone(Laboratory& lab, StrId format) {
    Message done;
    done.text = FormatText(Str(format), {gDataFilePath.toStdU16String()});
    done.caption = Str(StrId::ProgramName);
    done.owner = Owner::MainWindow;
    lab.ui.showMessage(done);
}
} // namespace

QString FileDetailText(const QModelIndex& index) {
    const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    if (!files || files->isDir(index))
        return {};
    const QLocale edition;
    if (index.column() == kSizeColumn)
        return edition.formattedDataSize(files->size(index));
    if (index.column() == kDateColumn)
        return edition.toString(files->lastModified(index), QLocale::ShortFormat);
    return {};
}

QString DataFilePath() {
    return gDataFilePath;
}
QString DataFileTitle() {
    return gDataFileTitle;
}
void ResetDataFileNames() {
    gDataFileName.clear();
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
    if (!MayReplaceChangedFile(lab, session, gDataFileName) || !MayReplaceUnreadConclusions(lab))
        return;
    if (SaveLabStateAs(lab, gDataFileName, gDataFilePath.toStdU16String())) {
        session.dataFile = StampOf(gDataFileName);
        ShowDone(lab, StrId::DataSavedFormat);
    }
}

namespace {
bool LoadRemembered(Laboratory& lab, AppState& session) {
    // Taken before reading: a change made while the file is read is then
    // seen as a change, never missed.
    const DataFileStamp before = StampOf(gDataFileName);
    // A successful load has already refreshed the main window. Conclusions
    // that could not be read are said after the load is: the laboratory
    // itself is whole.
    const std::u16string path = gDataFilePath.toStdU16String();
    LoadResult result;
    if (!LoadLabStateFrom(lab, gDataFileName, path, &result))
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

bool LoadNamedFile(Laboratory& lab, AppState& session, const std::string& name) {
    Remember(name);
    return LoadRemembered(lab, session);
}

} // namespace vornak
