// The start-up dialogs: closing Intro or Welcome ends the program before
// the main window shows; Escape does nothing; Enter on Intro opens help.
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "lab/datafile.h"
#include "modalresponder.h"
#include "platform/help.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/startupdialogs.h"
#include "shellfixture.h"
#include "ui/filedialogs.h"

namespace vornak::test {
namespace {

// What to do with each start-up dialog, in order: "close", "ok", "esc+ok",
// "enter+ok".
struct StartupScript {
    std::deque<std::string> steps;
    std::vector<std::string> seen;
    std::vector<bool> ownerVisible; // was the main window showing meanwhile
    std::vector<bool> stayedAfterKey;
};

void answer(StartupScript& script, StartupDialog& d) {
    script.seen.push_back(d.dialogTemplate().name);
    script.ownerVisible.push_back(d.parentWidget() && d.parentWidget()->isVisible());
    const std::string step = script.steps.empty() ? "ok" : script.steps.front();
    if (!script.steps.empty())
        script.steps.pop_front();
    StartupDialog* dp = &d;
    QTimer::singleShot(0, dp, [dp, step, &script] {
        if (step == "close") {
            dp->close(); // the close box
            return;
        }
        if (step == "esc+ok" || step == "enter+ok") {
            QTest::keyClick(dp->focusWidget() ? dp->focusWidget() : dp,
                            step == "esc+ok" ? Qt::Key_Escape : Qt::Key_Return);
            script.stayedAfterKey.push_back(dp->isVisible());
        }
        if (auto* ok = dp->controlAs<QPushButton>(kIdOk))
            ok->click();
    });
}

class StartupTest : public ShellTest {
  protected:
    // Answers the start-up dialogs from s.
    StartupDialogObserver answerer() {
        return [this](StartupDialog& d) { answer(s, d); };
    }
    StartupScript s;
    FixedEntropy entropy;
    NoiseGenerator noise;
};

TEST_F(StartupTest, ClosingIntroEndsBeforeTheWindowShows) {
    s.steps = {"close"};
    Application app(entropy, noise, answerer());
    EXPECT_FALSE(app.start());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(s.ownerVisible, (std::vector<bool>{false}));
    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_TRUE(MessageLog::shown.empty());
}

TEST_F(StartupTest, ClosingWelcomeEndsBeforeTheWindowShows) {
    s.steps = {"ok", "close"};
    Application app(entropy, noise, answerer());
    EXPECT_FALSE(app.start());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"Intro", "Welcome"}));
    EXPECT_EQ(s.ownerVisible, (std::vector<bool>{false, false}));
    EXPECT_EQ(app.mainWindow(), nullptr);
}

TEST_F(StartupTest, EscapeDoesNothingAndEnterOpensTheIntroHelp) {
    s.steps = {"esc+ok", "ok"};
    Responder r;
    r.on("EnzSel", [](TemplateDialog& d) { Responder::click(d, kIdCancel); });
    Application app(entropy, noise, answerer());
    const int before = HelpRequestCount();
    ASSERT_TRUE(app.start());
    EXPECT_EQ(s.stayedAfterKey, (std::vector<bool>{true}));
    EXPECT_EQ(HelpRequestCount(), before);

    // With the enzyme choice cancelled: no enzyme, day 0, window showing.
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_EQ(app.state().progress.enzymeChosen, 0);
    EXPECT_EQ(app.state().day, 0);
    EXPECT_EQ(app.state().frozenAliquots, 6);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"EnzSel"}));
}

TEST_F(StartupTest, EnterOnIntroPressesAyudaAndTheDialogStays) {
    s.steps = {"enter+ok", "close"};
    Application app(entropy, noise, answerer());
    const int before = HelpRequestCount();
    EXPECT_FALSE(app.start());
    EXPECT_EQ(HelpRequestCount(), before + 1);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("bgrn0001.htm"));
    EXPECT_EQ(s.stayedAfterKey, (std::vector<bool>{true}));
}

// "vornak FILE", as a file manager opens a laboratory: once the start-up
// dialogs are answered, that file is loaded in place of a new enzyme choice,
// and it is where Guardar saves next. A file that cannot be loaded is said
// so, and the new run follows.
TEST_F(StartupTest, AFileNamedOnTheCommandLineIsLoaded) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LabState saved;
    saved.progress.enzymeChosen = 1;
    saved.progress.dayPhase = Morning;
    saved.enzyme.typeId = 341;
    saved.day = 3;
    saved.hour = 11;
    saved.frozenAliquots = 3;
    saved.experiments.push_back({});
    saved.experiments.back().velocity = 1.25f;
    const std::vector<uint8_t> bytes = EncodeLabState(saved);
    const QString path = folder.filePath(QStringLiteral("práctica 2.vrk"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    struct Case {
        const char* name;
        QString file;
        bool loads;
    };
    const Case cases[] = {
        {"a saved laboratory", path, true},
        {"a name with no file", folder.filePath(QStringLiteral("missing.vrk")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageLog::reset();
        const FreshDataFileNames fileNames;
        s.steps = {"ok", "ok"};
        s.seen.clear();
        Responder r;
        r.on("EnzSel", [](TemplateDialog& d) { Responder::click(d, kIdCancel); });
        Application app(entropy, noise, answerer());
        ASSERT_TRUE(app.start(c.file.toStdString()));
        EXPECT_EQ(DataFilePath(), QFileInfo(c.file).absoluteFilePath());
        ASSERT_EQ(MessageLog::shown.size(), 1u);
        if (c.loads) {
            EXPECT_TRUE(r.seen.empty()); // no new enzyme choice
            EXPECT_EQ(app.state().day, 3);
            EXPECT_EQ(app.state().frozenAliquots, 3);
            ASSERT_EQ(app.state().experiments.size(), 1u);
            EXPECT_EQ(app.state().experiments.back().velocity, 1.25f);
            EXPECT_NE(ToUtf8(MessageLog::shown[0].text).find("práctica 2.vrk"), std::string::npos);
        } else {
            EXPECT_EQ(r.seen, (std::vector<std::string>{"EnzSel"}));
            EXPECT_EQ(app.state().day, 0);
            EXPECT_EQ(ToUtf8(MessageLog::shown[0].text).find("missing.vrk") != std::string::npos,
                      true);
        }
    }
}

} // namespace
} // namespace vornak::test
