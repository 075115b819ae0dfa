// Shared pieces of the shell tests: a message-box stand-in that records
// every box and answers from a queue, an entropy source that never causes an
// accident, and a main window with its panels but without the start-up
// dialogs.
#pragma once

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "freshsession.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "platform/messagebox.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/shelllabui.h"
#include "ui/filedialogs.h"
#include "ui/graphpanel.h"

namespace vornak::test {

// One log for the test running: the tests read it by name, and each
// ShellTest empties it before it starts recording.
struct MessageLog {
    static inline std::vector<Message> shown;
    static inline std::vector<QWidget*> owners;
    // Answers for Yes/No and OK/Cancel boxes in order; the default when empty.
    static inline std::deque<MsgAnswer> answers;

    static void reset() {
        shown.clear();
        owners.clear();
        answers.clear();
    }
    static MsgAnswer hook(QWidget* owner, const Message& m) {
        shown.push_back(m);
        owners.push_back(owner);
        if (m.buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return m.defaultAnswer;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const Message& m : shown)
            out.push_back(ToUtf8(m.text));
        return out;
    }
};

// r mod n is never 0 for the accident odds (9 … 90), and every enzyme
// draw is the same.
class FixedEntropy : public EntropySource {
  public:
    uint32_t next() override { return 1; }
};

using FreshDataFileNames = FreshSession<&ResetDataFileNames>;

// Records every message box for the length of a test, from an empty log,
// in a session that remembers no data file yet.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() { MessageLog::reset(); }

  private:
    const ScopedMessageBoxAnswer messages_{&MessageLog::hook};
    const FreshDataFileNames fileNames_;
};

// The trace's two-second animation on a clock that leaps a second at each
// reading, so no test waits for it.
inline void UseLeapingClock(MainWindow& window) {
    window.graphPanel()->setClock([t = int64_t(0)]() mutable { return t += 1000; });
}

// The main window once the program has started through its start-up
// dialogs, on the leaping clock; null when start-up ended the program.
inline MainWindow* StartedWindow(Application& app) {
    if (!app.start() || !app.mainWindow())
        return nullptr;
    UseLeapingClock(*app.mainWindow());
    return app.mainWindow();
}

// A shown main window with its panels, the way start-up leaves it before
// ResetRun.
struct ShellWindow {
    FixedEntropy entropy;
    NoiseGenerator noise;
    LabState state;
    ShellLabUi ui;
    Laboratory lab{state, ui, entropy, noise};
    AppState session;
    QPointer<MainWindow> window;

    ShellWindow() {
        window = new MainWindow(lab, session);
        ui.setMainWindow(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        window->createPanels();
        UseLeapingClock(*window);
    }
    ~ShellWindow() { delete window.data(); }
};

// Types a bare name into the file dialog and presses its Save/Open button.
inline void TypeFileNameAndConfirm(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* box = dialog->findChild<QDialogButtonBox*>();
    if (!edit || !box) {
        ADD_FAILURE() << "file dialog without a name field or buttons";
        dialog->reject();
        return;
    }
    // The completer's popup would swallow the click on the button.
    edit->setCompleter(nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
    QPushButton* accept =
        box->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                    : QDialogButtonBox::Open);
    if (!accept) {
        ADD_FAILURE() << "file dialog without its accept button";
        dialog->reject();
        return;
    }
    QTest::mouseClick(accept, Qt::LeftButton);
}

} // namespace vornak::test
