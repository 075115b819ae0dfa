// Menu commands of the main window: help, the publisher's page, going
// home, restart, and the About keys.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include "platform/help.h"
#include "resources/stringtable.h"
#include "shell/commands.h"
#include "shell/experimentpanel.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

// Each test gets its own ShellWindow, built after ShellTest's constructor has emptied the message
// log, so every box the window shows is recorded from the start.
class CommandTest : public ShellTest {
  protected:
    ShellWindow w;
};

// Each row resets helpViewed to 0 before its command, so the value afterwards shows whether that
// command alone set it; every command, About included, adds exactly one help request.
TEST_F(CommandTest, HelpCommandsOpenTheirTopics) {
    struct Row {
        int command;
        const char* topic;
        int helpViewed;
    } rows[] = {
        {CmdHelpContents, "cont0001.htm", 1},
        {CmdHowItWorks, "bgrn0003.htm", 1},
        {CmdWhatToDo, "what0001.htm", 1}, // no enzyme yet
        {CmdAbout, "About.html", 0},      // About leaves helpViewed alone
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        w.state.progress.helpViewed = 0;
        // Counting from the value before the command keeps requests made by earlier rows out of
        // the check.
        const int before = HelpRequestCount();
        w.window->runCommand(r.command);
        EXPECT_EQ(HelpRequestCount(), before + 1);
        EXPECT_EQ(LastHelpTopic().toStdString(), r.topic);
        EXPECT_EQ(w.state.progress.helpViewed, r.helpViewed);
    }
}

// F1, F2 and F3 open the same topics as the first three rows of HelpCommandsOpenTheirTopics.
TEST_F(CommandTest, FunctionKeysAreTheHelpCommands) {
    struct Row {
        Qt::Key key;
        const char* topic;
    } rows[] = {
        {Qt::Key_F1, "cont0001.htm"}, {Qt::Key_F2, "bgrn0003.htm"}, {Qt::Key_F3, "what0001.htm"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.topic);
        // They work from an input field too.
        w.window->experimentPanel()->focusCurrentField();
        // The key goes to field 0 while a field holds the focus, so the topic check also shows
        // that the shortcut is not taken by the line edit.
        QTest::keyClick(w.window->experimentPanel()->field(0), r.key);
        EXPECT_EQ(LastHelpTopic().toStdString(), r.topic);
    }
}

// The site is the build setting VORNAK_PUBLISHER_SITE; a build without one
// has no such item (MenuWithoutAPublisherLeavesTheItemOut).
TEST_F(CommandTest, MoreProgramsOpensTheApplicationsPage) {
    const QString site = QStringLiteral(VORNAK_PUBLISHER_SITE);
    // An empty setting means the menu was built without the item, so commandAction returns null
    // and nothing further can be triggered.
    if (site.isEmpty()) {
        EXPECT_EQ(w.window->commandAction(CmdMorePrograms), nullptr);
        return;
    }
    QUrl opened;
    // The opener only records the URL, so triggering the item opens no browser.
    w.window->setUrlOpener([&](const QUrl& url) { opened = url; });
    w.window->commandAction(CmdMorePrograms)->trigger();
    EXPECT_EQ(opened, QUrl(QStringLiteral("https://") + site + QStringLiteral("/apps/")));
    EXPECT_EQ(w.window->commandAction(CmdMorePrograms)->text(),
              QStringLiteral("&Más programas de ") + site + QStringLiteral("..."));
}

// Both Alt+? and Alt+/ are tried: About opens from the client area, but from an input field the
// same keys neither open help nor type a character.
TEST_F(CommandTest, AltQuestionOpensAboutOnlyWhenTheWindowHasTheFocus) {
    for (Qt::Key key : {Qt::Key_Question, Qt::Key_Slash}) {
        SCOPED_TRACE(key);
        w.window->clientArea()->setFocus();
        ASSERT_TRUE(w.window->hasOwnFocus());
        int before = HelpRequestCount();
        QTest::keyClick(w.window->clientArea(), key, Qt::AltModifier);
        EXPECT_EQ(HelpRequestCount(), before + 1);
        EXPECT_EQ(LastHelpTopic(), QStringLiteral("About.html"));

        QLineEdit* field = w.window->experimentPanel()->field(2);
        w.window->experimentPanel()->setCurrentField(2);
        w.window->experimentPanel()->focusCurrentField();
        ASSERT_TRUE(field->hasFocus());
        before = HelpRequestCount();
        QTest::keyClick(field, key, Qt::AltModifier);
        EXPECT_EQ(HelpRequestCount(), before);
        // The empty text shows that the key combination was not inserted into the field either.
        EXPECT_TRUE(field->text().isEmpty());
    }
}

TEST_F(CommandTest, ExperimentCommandFocusesTheCurrentField) {
    w.state.progress.enzymeChosen = 1;
    w.window->experimentPanel()->setCurrentField(2);
    w.window->clientArea()->setFocus();
    // The action is enabled by hand because no menu is opened here to apply its enabling rules.
    w.window->commandAction(CmdExperiment)->setEnabled(true);
    w.window->commandAction(CmdExperiment)->trigger();
    EXPECT_TRUE(w.window->experimentPanel()->field(2)->hasFocus());
}

// The threshold lies between 20 and 21: 20 and 0 give the plain question, while 21 and -5 add the
// warning line, since -5 read as unsigned is far above 20.
TEST_F(CommandTest, GoingHomeAsksWithOrWithoutTheWarningLine) {
    struct Row {
        int thawed;
        StrId text;
    } rows[] = {{20, StrId::GoHomeConfirm},
                {21, StrId::GoHomeLosingEnzymeConfirm},
                {0, StrId::GoHomeConfirm},
                {-5, StrId::GoHomeLosingEnzymeConfirm}}; // compared as unsigned
    for (const Row& r : rows) {
        SCOPED_TRACE(r.thawed);
        // Each row starts from an empty log and answers No, so the window stays and no later box
        // is left over for the next row.
        MessageLog::reset();
        MessageLog::answers = {MsgAnswer::No};
        w.state.thawedVolume = r.thawed;
        w.window->runCommand(CmdGoHomeAsk);
        // Any posted follow-up runs here; the single box checked next shows that No stops it.
        QCoreApplication::processEvents();
        ASSERT_EQ(MessageLog::shown.size(), 1u);
        const Message& m = MessageLog::shown[0];
        EXPECT_EQ(m.text, std::u16string(Str(r.text)));
        EXPECT_EQ(m.caption, std::u16string(Str(StrId::GoHomeCaption)));
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.defaultAnswer, MsgAnswer::Yes);
    }
}

TEST_F(CommandTest, GoingHomeIsPostedAndRunsAfterTheMenuCommand) {
    w.state.progress.enzymeChosen = 1;
    w.state.day = 1;
    // Yes to going home, No to coming back, OK to leaving.
    MessageLog::answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Ok};
    // runCommand returns with only the confirmation shown, because going home is posted rather
    // than run inside the command.
    w.window->runCommand(CmdGoHomeAsk);
    // Only the confirmation so far: 510 comes once the command has returned.
    ASSERT_EQ(MessageLog::shown.size(), 1u);
    // The posted step runs now: the back-to-work question gets No, the exit box is answered OK,
    // and the window closes.
    QCoreApplication::processEvents();
    ASSERT_EQ(MessageLog::shown.size(), 3u);
    EXPECT_EQ(MessageLog::shown[1].text, std::u16string(Str(StrId::BackToWorkQuestion)));
    EXPECT_EQ(MessageLog::shown[2].text, std::u16string(Str(StrId::ExitConfirm)));
    EXPECT_EQ(MessageLog::shown[2].caption, std::u16string(Str(StrId::ExitCaption)));
    EXPECT_FALSE(w.window->isVisible()); // the program ends
}

TEST_F(CommandTest, RestartDeclinedChangesNothing) {
    w.state.progress.enzymeChosen = 1;
    w.state.progress.nextExperimentNo = 4;
    w.state.day = 2;
    MessageLog::answers = {MsgAnswer::No};
    w.window->runCommand(CmdRestart);
    ASSERT_EQ(MessageLog::shown.size(), 1u);
    EXPECT_EQ(MessageLog::shown[0].text, std::u16string(Str(StrId::RestartConfirm)));
    EXPECT_EQ(MessageLog::shown[0].caption, std::u16string(Str(StrId::RestartCaption)));
    // The restart box defaults to No, so the queued No matches what Enter alone would give.
    EXPECT_EQ(MessageLog::shown[0].defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(w.state.progress.nextExperimentNo, 4);
    EXPECT_EQ(w.state.day, 2);
}

TEST_F(CommandTest, ReselectAfterAnEnzymeAsksFirst) {
    // With an enzyme already chosen, reselecting must first ask; the No answer leaves enzymeChosen
    // at 1.
    w.state.progress.enzymeChosen = 1;
    MessageLog::answers = {MsgAnswer::No};
    w.window->runCommand(CmdSelectEnzyme);
    ASSERT_EQ(MessageLog::shown.size(), 1u);
    EXPECT_EQ(MessageLog::shown[0].text, std::u16string(Str(StrId::ReselectConfirm)));
    EXPECT_EQ(MessageLog::shown[0].caption, std::u16string(Str(StrId::ReselectCaption)));
    EXPECT_EQ(w.state.progress.enzymeChosen, 1);
}

TEST_F(CommandTest, SalirDestroysTheWindowWithoutAQuestion) {
    w.window->runCommand(CmdExit);
    EXPECT_TRUE(MessageLog::shown.empty());
    EXPECT_FALSE(w.window->isVisible());
    // Running the deferred deletes destroys the window, so the QPointer turns null and
    // ShellWindow's destructor then deletes a null pointer, which does nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.window.isNull());
}

} // namespace
} // namespace vornak::test
