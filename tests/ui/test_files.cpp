// Save and load through the real (non-native) file dialogs, typed into
// like a student would.
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "conclusionsbytes.h"
#include "fakelabui.h"
#include "freshsession.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "lab/random.h"
#include "platform/help.h"
#include "resources/stringtable.h"
#include "test_selection_support.h"
#include "ui/appstate.h"
#include "ui/filedialogs.h"

namespace vornak::test {
namespace {

// Drives the save and load prompts end to end: each test arms a responder for the file dialog the
// prompt will open, then calls PromptAndSave or PromptAndLoad, which does not return until the
// responder types a name, clicks a button or rejects the dialog. The fixture shares one laboratory
// state, a fake UI that records messages and hands out queued answers, and a temporary folder for
// the files. Tests then compare the recorded messages, the file's bytes against EncodeLabState and
// the loaded state. A responder must be armed before the prompt call, because the prompt blocks in
// the modal dialog; kSettleMs is the delay every file-dialog responder passes to OnModal.
constexpr int kSettleMs = 300;

// Replaces whatever the name field holds, including a name the dialog proposes, with keystrokes as
// a user types them: select all, then Backspace, then the new text. A missing fileNameEdit records
// a fatal failure and returns from this helper only.
void TypeName(QFileDialog* dialog, const QString& name) {
    QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(edit);
    // The completer's popup would swallow the next click.
    edit->setCompleter(nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
}

// Clicks Save or Open according to the dialog's accept mode, so one helper serves both prompts,
// and it uses a real mouse click on the button rather than calling accept().
void Confirm(QFileDialog* dialog) {
    QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* accept =
        box->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                    : QDialogButtonBox::Open);
    ASSERT_TRUE(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
}

// The action runs on the next QFileDialog to appear, which is the one the following prompt call
// opens.
void OnFileDialog(std::function<void(QFileDialog*)> action) {
    OnModal<QFileDialog>(std::move(action), kSettleMs);
}

// Null when the dialog's button box has no Help button, which the help test asserts against.
QPushButton* HelpButton(QFileDialog* dialog) {
    return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help);
}

// Each test gets a fresh temporary folder and a laboratory with three experiments and one
// analysis, so a saved file has a known size.
class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Three experiments and one analysis: the size checks of 148 + 3 * 36 + 40 bytes depend on
        // these counts.
        state = StateWith({{10, 7, 0.5f, 0, 1.5f}, {10, 7, 1, 0, 2.1f}, {10, 7, 2, 0, -1}});
        state.analyses.push_back({1, 0.25f, 0.03f, 3.2f, 0.1f, 7, 0, 5});
        SetText(state.enzyme.referenceNo, u"P1234");
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // Guardar or Cargar of `file` typed into the dialog; Qt's own question
    // about replacing an existing file is answered Sí.
    void saveAs(const QString& file) {
        // Checked before the dialog opens, since after the first save the file exists either way;
        // only an existing file makes Qt ask about replacing it.
        const bool exists = QFile::exists(file);
        OnFileDialog([file, exists](QFileDialog* dialog) {
            TypeName(dialog, file);
            // Qt's replace question appears when Save is clicked, so its responder has to be armed
            // before Confirm.
            if (exists)
                OnModal<QMessageBox>(
                    [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            Confirm(dialog);
        });
        // Blocks in the dialog until the responder above closes it.
        PromptAndSave(nullptr, lab, session);
    }
    // Types the name and clicks Open; loading has no replace question to answer.
    void load(const QString& file) {
        OnFileDialog([file](QFileDialog* dialog) {
            TypeName(dialog, file);
            Confirm(dialog);
        });
        PromptAndLoad(nullptr, lab, session);
    }
    // True when any recorded message text equals text exactly, whatever its position.
    bool shown(const std::string& text) const {
        const std::vector<std::string> all = ui.texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // Declared first, so it is constructed before and destroyed after every other member; it ties
    // ResetDataFileNames to the fixture so remembered file names do not carry from one test into
    // the next.
    const FreshSession<&ResetDataFileNames> fileNames;
    QTemporaryDir dir;
    LabState state;
    FakeLabUi ui;
    SystemEntropy entropy;
    NoiseGenerator noise;
    // Declared after state, ui, entropy and noise, which it is given, so all four are constructed
    // before it.
    Laboratory lab{state, ui, entropy, noise};
    AppState session;
};

// An empty array when the file cannot be opened, so a missing file compares equal to an empty one.
QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates, so afterwards the file holds exactly these bytes.
void Write(const QString& file, const std::vector<uint8_t>& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

QByteArray AsBytes(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Guardar over the file this session saved, after someone else changed its
// size or its modification time: asked first (No by default), and a No
// leaves their file as it is. An unchanged file is replaced without a word.
TEST_F(FileDialogTest, SavingOverAFileChangedOnDiskAsksFirst) {
    namespace fs = std::filesystem;
    using Change = std::function<void(const QString&)>;
    // Each Change alters the saved file as another program might: not at all, by one byte of size,
    // or by an hour of modification time with the contents left alone.
    const Change unchanged = [](const QString&) {};
    const Change grown = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    };
    const Change touched = [](const QString& file) {
        const fs::path p = QFile::encodeName(file).toStdString();
        // Only the time moves, so this case shows the check notices a changed time even when size
        // and bytes are identical.
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
    };
    struct Case {
        const char* what;
        Change change;
        std::deque<MsgAnswer> answers;
        bool asked;
        bool replaced;
    };
    // asked says whether the changed-on-disk question appears and replaced whether the second save
    // writes; an empty answers queue leaves the fake UI's default, which the "touched, the
    // default" case expects to refuse.
    const std::vector<Case> cases = {
        {"unchanged", unchanged, {}, false, true},
        {"grown, No", grown, {MsgAnswer::No}, true, false},
        {"touched, No", touched, {MsgAnswer::No}, true, false},
        {"touched, the default", touched, {}, true, false},
        {"grown, Sí", grown, {MsgAnswer::Yes}, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file per case, run1.vrk through run5.vrk, so each case begins with a first save of
        // a file that did not exist.
        const QString file = path(QStringLiteral("run%1.vrk").arg(++n));
        saveAs(file);
        ASSERT_TRUE(QFile::exists(file));
        c.change(file);
        // Snapshot of the changed file taken before the second save, so a refusal can be shown to
        // leave both its bytes and its time untouched.
        const QByteArray theirs = Contents(file);
        const QDateTime theirTime = QFileInfo(file).lastModified();
        // Clears the first save's messages so shown() sees only the second save's.
        ui.messages.clear();
        ui.answers = c.answers;
        saveAs(file);
        const std::string question =
            "El archivo " + file.toStdString() +
            " ha cambiado en el disco desde que se abrió o se guardó (quizá otra ventana u otra "
            "persona). ¿Reemplazarlo?";
        EXPECT_EQ(shown(question), c.asked);
        EXPECT_EQ(shown("Los datos actuales han sido grabados en el archivo " + file.toStdString()),
                  c.replaced);
        if (c.replaced) {
            // The state does not change between the two saves, so a replaced file holds exactly
            // its encoding, even after the grown case appended a byte.
            EXPECT_EQ(Contents(file), AsBytes(EncodeLabState(state)));
        } else {
            EXPECT_EQ(Contents(file), theirs);
            EXPECT_EQ(QFileInfo(file).lastModified(), theirTime);
        }
    }
}

// A laboratory whose conclusions a later version wrote: Cargar names it as
// such, Guardar writes the block back as it was, and new conclusions over
// it ask first (No by default: nothing written; Sí: the new ones replace it).
TEST_F(FileDialogTest, ANewerVersionsConclusionsSurviveGuardar) {
    // A file as this version writes it, followed by a conclusions block from
    // ConclusionsBlockBytes; the whole byte sequence is kept for later comparisons.
    std::vector<uint8_t> original = EncodeLabState(state);
    const std::vector<uint8_t> block = ConclusionsBlockBytes("future=1\n", 2);
    original.insert(original.end(), block.begin(), block.end());
    const QString file = path("ana.vrk");
    Write(file, original);

    load(file);
    // Two messages come from the load; the second is the notice about the unreadable conclusions.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.texts()[1], "Las conclusiones guardadas en el archivo " + file.toStdString() +
                                 " fueron escritas por una versión más reciente de Vornak y no se "
                                 "pueden leer con esta.\nEl laboratorio se ha cargado sin ellas; "
                                 "al guardarlo, se conservan tal como están.");
    // With no conclusions of its own, saving writes the kept block back, so the file is byte for
    // byte what was loaded.
    saveAs(file);
    EXPECT_EQ(Contents(file), AsBytes(original));

    const std::string question = "Las conclusiones guardadas en el archivo no se pueden leer con "
                                 "esta versión; si guardas las nuevas, se perderán. ¿Continuar?";
    // Giving the state conclusions of its own is what makes the following saves ask before
    // dropping the kept block.
    state.conclusions.ki = 0.8;
    // Both an explicit No and an empty queue must show only the question and leave the file
    // untouched.
    for (const std::deque<MsgAnswer>& refusal :
         {std::deque{MsgAnswer::No}, std::deque<MsgAnswer>{}}) {
        ui.messages.clear();
        ui.answers = refusal;
        saveAs(file);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{question});
        EXPECT_EQ(Contents(file), AsBytes(original));
    }
    ui.messages.clear();
    ui.answers = {MsgAnswer::Yes};
    saveAs(file);
    ASSERT_EQ(ui.messages.size(), 2u); // the question, then 703
    EXPECT_EQ(ui.texts()[0], question);
    // The expected bytes after a Sí: the current state encoded without the kept block, since
    // accepting discards it.
    LabState written = state;
    written.unreadConclusions.clear();
    EXPECT_EQ(Contents(file), AsBytes(EncodeLabState(written)));
    EXPECT_NE(Contents(file), AsBytes(original));
}

// A name from a Windows zip, Latin-1 bytes that are not UTF-8: Qt's own
// list leaves it out, so the dialog lists it under its own, shown with
// U+FFFD; chosen there it loads, and Guardar (which proposes it) writes the
// same bytes back instead of a new "Jos\uFFFD.vrk". From the command line the
// raw name loads too. A folder without such names shows no second list.
TEST_F(FileDialogTest, ALatin1NameIsListedLoadedAndSavedUnderItsOwnBytes) {
    // Built as std::string so the name's bytes reach the filesystem exactly as written, without
    // passing through QString.
    const std::string folder = dir.path().toStdString();
    const std::string latin1 = folder + "/Jos\xe9.vrk";
    // The form in which the dialog and the remembered path show that name.
    const QString shownName = QStringLiteral("Jos\uFFFD.vrk");
    const QString shownPath = dir.path() + "/" + shownName;
    const std::vector<uint8_t> original = EncodeLabState(state);
    {
        std::ofstream out(latin1, std::ios::binary);
        out.write(reinterpret_cast<const char*>(original.data()), std::streamsize(original.size()));
    }
    // Reads the file under its raw name, again bypassing QString.
    const auto readLatin1 = [&latin1] {
        std::ifstream in(latin1, std::ios::binary);
        return QByteArray::fromStdString(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    };
    // Raw names of every entry, so the test can see whether a save created a second file under the
    // shown name.
    const auto namesInFolder = [&folder] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    };

    // Emptied so that going back to three experiments shows the load happened.
    state.experiments.clear();
    bool listed = false;
    OnFileDialog([this, &listed, &shownName](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        // The dialog's own extra list for names Qt leaves out; its single entry has to be the
        // shown form.
        QListWidget* unshown = dialog->findChild<QListWidget*>();
        ASSERT_TRUE(unshown);
        ASSERT_EQ(unshown->count(), 1);
        listed = unshown->isVisibleTo(dialog) && unshown->item(0)->text() == shownName;
        unshown->setFocus();
        unshown->setCurrentRow(0);
        // If the dialog is still the active modal widget after Return, rejecting it lets
        // PromptAndLoad return, so the expectations below report the failure instead of the test
        // hanging.
        QTest::keyClick(unshown, Qt::Key_Return);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
    PromptAndLoad(nullptr, lab, session);
    EXPECT_TRUE(listed);
    EXPECT_EQ(state.experiments.size(), 3u);
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{"Datos correctamente cargados desde el archivo " +
                                       shownPath.toStdString()});
    // The remembered path is the shown form, not the raw bytes.
    EXPECT_EQ(DataFilePath(), shownPath);

    // Guardar proposes the loaded file; confirming it asks Qt's question
    // about replacing, and Sí writes over the Latin-1 name.
    state.experiments.pop_back();
    ui.messages.clear();
    OnFileDialog([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(),
                  QStringLiteral("Jos\uFFFD.vrk"));
        // The proposed file exists, so Qt asks about replacing it.
        OnModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Confirm(dialog);
    });
    PromptAndSave(nullptr, lab, session);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Los datos actuales han sido grabados en el "
                                                   "archivo " +
                                                   shownPath.toStdString()});
    EXPECT_EQ(readLatin1(), AsBytes(EncodeLabState(state)));
    // Still one entry under the raw name: the save wrote over it and created no file under the
    // shown name.
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"Jos\xe9.vrk"});

    // The file manager's way: the raw name on the command line.
    state.experiments.clear();
    // Forgets the dialog's path so the next check shows LoadNamedFile records the path itself.
    ResetDataFileNames();
    ASSERT_TRUE(LoadNamedFile(lab, session, latin1));
    // Two experiments: those saved above after pop_back.
    EXPECT_EQ(state.experiments.size(), 2u);
    EXPECT_EQ(DataFilePath(), shownPath);

    // Nothing unreadable here: no second list.
    const QString plain = dir.path() + "/plain";
    // An empty subfolder, holding no names for the extra list.
    ASSERT_TRUE(QDir().mkpath(plain));
    bool hidden = false;
    OnFileDialog([&hidden, &plain](QFileDialog* dialog) {
        dialog->setDirectory(plain);
        QListWidget* unshown = dialog->findChild<QListWidget*>();
        // A missing list counts as not hidden, so the test fails rather than passes without
        // checking.
        hidden = unshown && !unshown->isVisibleTo(dialog);
        dialog->reject();
    });
    PromptAndLoad(nullptr, lab, session);
    EXPECT_TRUE(hidden);
}

// The file list's sizes and dates follow the edition (QLocale's default),
// not the desktop: a Spanish edition on an English desktop reads
// "17/12/26 23:44", not "12/17/26 11:44 PM".
TEST_F(FileDialogTest, SizesAndDatesInTheEditionsLocale) {
    Write(path("ana.vrk"), EncodeLabState(state));
    // Kept for restoring afterwards, since setDefault changes the locale for the whole process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QString date, size, expectedDate;
    OnFileDialog([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_TRUE(files);
        const QModelIndex name = files->index(path("ana.vrk"));
        // The model fills itself in the background; waits up to 2000 ms for the folder's rows
        // before reading details.
        QTest::qWaitFor([&] { return files->rowCount(files->parent(name)) > 0; }, 2000);
        // In QFileSystemModel, column 3 is the modification date and column 1 the size.
        date = FileDetailText(name.siblingAtColumn(3));
        size = FileDetailText(name.siblingAtColumn(1));
        expectedDate = QLocale(QLocale::Spanish, QLocale::Spain)
                           .toString(files->lastModified(name), QLocale::ShortFormat);
        // FileDetailText gives a null string for the name column, leaving that text to Qt's model.
        EXPECT_TRUE(FileDetailText(name).isNull()); // the name is Qt's own
        dialog->reject();
    });
    PromptAndLoad(nullptr, lab, session);
    // Restored straight after the dialog closes, before any expectation.
    QLocale::setDefault(before);
    EXPECT_EQ(date, expectedDate);
    EXPECT_TRUE(date.contains(u'/')) << date.toStdString();
    EXPECT_FALSE(date.contains(QStringLiteral("PM")) || date.contains(QStringLiteral("AM")));
    EXPECT_EQ(
        size,
        QLocale(QLocale::Spanish, QLocale::Spain).formattedDataSize(QFile(path("ana.vrk")).size()));
}

TEST_F(FileDialogTest, SaveThenLoadBack) {
    // A name typed without extension is saved as .vrk and 703 names the path.
    OnFileDialog([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Guarda los datos actuales");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Vornak files (*.vrk)"});
        TypeName(dialog, path("run1"));
        Confirm(dialog);
    });
    PromptAndSave(nullptr, lab, session);
    // The .vrk extension added to the typed "run1".
    const QString saved = path("run1.vrk");
    ASSERT_TRUE(QFile::exists(saved));
    // 148 + 36 N + 40 M bytes with N = 3, M = 1.
    EXPECT_EQ(QFile(saved).size(), 148 + 3 * 36 + 40);
    // The save remembers the path and title, which the load dialog then proposes.
    EXPECT_EQ(DataFilePath(), saved);
    EXPECT_EQ(DataFileTitle(), "run1.vrk");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(QString::fromStdU16String(ui.messages[0].text),
              "Los datos actuales han sido grabados en el archivo " + saved);
    EXPECT_EQ(ToUtf8(ui.messages[0].caption), "Vornak");

    // Clearing both lists makes the counts after loading show the file's contents came back.
    state.experiments.clear();
    state.analyses.clear();
    // The load dialog proposes the last name and completes "run1" to run1.vrk.
    OnFileDialog([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Cargar datos");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "run1.vrk");
        TypeName(dialog, path("run1"));
        Confirm(dialog);
    });
    PromptAndLoad(nullptr, lab, session);
    ASSERT_EQ(state.experiments.size(), 3u);
    // Values from SetUp's second and third experiments, compared exactly as floats.
    EXPECT_EQ(state.experiments[1].velocity, 2.1f);
    EXPECT_EQ(state.experiments[2].velocity, -1.0f);
    ASSERT_EQ(state.analyses.size(), 1u);
    EXPECT_GE(ui.refreshes, 1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(QString::fromStdU16String(ui.messages[1].text),
              "Datos correctamente cargados desde el archivo " + saved);
}

TEST_F(FileDialogTest, OverwriteAsksFirst) {
    // Four bytes, so a size of 4 later shows the file was not replaced.
    QFile existing(path("old.vrk"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();

    // Refusing the replacement returns to the dialog; then Cancelar.
    OnFileDialog([this](QFileDialog* dialog) {
        TypeName(dialog, path("old.vrk"));
        // Refusing keeps the file dialog open, so a responder that cancels it is armed before No
        // is clicked.
        OnModal<QMessageBox>([dialog](QMessageBox* box) {
            OnFileDialog([](QFileDialog* again) { again->reject(); });
            box->button(QMessageBox::No)->click();
        });
        Confirm(dialog);
    });
    PromptAndSave(nullptr, lab, session);
    EXPECT_EQ(QFile(path("old.vrk")).size(), 4);
    // Cancelling after the refusal shows no message.
    EXPECT_TRUE(ui.messages.empty());

    // Accepting it writes the file.
    OnFileDialog([this](QFileDialog* dialog) {
        TypeName(dialog, path("old.vrk"));
        OnModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Confirm(dialog);
    });
    PromptAndSave(nullptr, lab, session);
    // Replaced by a full encoding of the three experiments and one analysis.
    EXPECT_EQ(QFile(path("old.vrk")).size(), 148 + 3 * 36 + 40);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(FileDialogTest, LoadingAMissingFileIsRefusedByTheDialog) {
    // Copied to show the refused load leaves the experiments as they were.
    const LabState before = state;
    QPointer<QTimer> refusal;
    OnFileDialog([this, &refusal](QFileDialog* dialog) {
        TypeName(dialog, path("nothere.vrk"));
        // The returned timer is kept so the responder can be deleted if no box ever appears.
        refusal = OnModal<QMessageBox>([dialog](QMessageBox* box) {
            OnFileDialog([](QFileDialog* again) { again->reject(); });
            // Accepting the warning returns to the file dialog, which the responder armed just
            // before then rejects.
            box->accept();
        });
        Confirm(dialog);
        // Qt's dialog may also just keep the button disabled: leave either way.
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
    PromptAndLoad(nullptr, lab, session);
    // Lets pending events run before the unused responder is withdrawn.
    QCoreApplication::processEvents();
    // With the button kept disabled no box came: withdraw its responder.
    delete refusal;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(state.experiments.size(), before.experiments.size());
    // Either no path is remembered or one other than the missing file.
    EXPECT_TRUE(DataFilePath().isEmpty() || !DataFilePath().endsWith("nothere.vrk"));
}

TEST_F(FileDialogTest, HelpOpensTheDialogsTopicAndKeepsTheDialog) {
    struct Case {
        bool save;
        const char* topic;
    };
    // The save and the load prompt each open their own help topic.
    for (const Case c : {Case{true, "dlg000e.htm"}, Case{false, "dlg0007.htm"}}) {
        SCOPED_TRACE(c.topic);
        // Reset so each case expects exactly one help view from its single Help click.
        state.progress.helpViewed = 0;
        bool stayedOpen = false;
        OnFileDialog([&stayedOpen](QFileDialog* dialog) {
            QPushButton* help = HelpButton(dialog);
            ASSERT_TRUE(help);
            QTest::mouseClick(help, Qt::LeftButton);
            // Read right after the click; a Help that closed the dialog would leave it hidden.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        if (c.save)
            PromptAndSave(nullptr, lab, session);
        else
            PromptAndLoad(nullptr, lab, session);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(LastHelpTopic(), c.topic);
        EXPECT_EQ(state.progress.helpViewed, 1);
        EXPECT_TRUE(ui.messages.empty()); // cancel says nothing
    }
    // FileDialogHelpTopic is also checked directly for the caption Imprimir.
    EXPECT_EQ(FileDialogHelpTopic("Imprimir"), "cont0001.htm");
}

} // namespace
} // namespace vornak::test
