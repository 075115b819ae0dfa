// One working day played through the real main window: every message box
// and dialog answered as it appears, in the order the student meets them.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "modalresponder.h"
#include "resources/stringtable.h"
#include "shell/application.h"
#include "shell/clockpanel.h"
#include "shell/experimentpanel.h"
#include "shell/mainwindow.h"
#include "shell/startupdialogs.h"
#include "shellfixture.h"
#include "ui/graphpanel.h"

namespace vornak::test {
namespace {

void acceptStartupDialog(StartupDialog& d) {
    StartupDialog* dp = &d;
    QTimer::singleShot(0, dp, [dp] { Responder::click(*dp, kIdOk); });
}

class DayTest : public ShellTest {
  protected:
    void typeAssay(ExperimentPanel* panel, const char* values[4]) {
        for (int i = 0; i < 4; ++i) {
            panel->field(i)->clear();
            QTest::keyClicks(panel->field(i), QString::fromUtf8(values[i]));
        }
    }
    void pressEnter(ExperimentPanel* panel) {
        QTest::keyClick(panel->field(panel->currentField()), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    FixedEntropy entropy;
    NoiseGenerator noise;
};

TEST_F(DayTest, FromTheEnzymeChoiceToTheNextMorning) {
    Responder r;
    r.on("EnzSel", Responder::chooseEnzyme(341));
    r.on("EnzInfo", Responder::accept());
    r.on("NewDay", Responder::thaw(2));
    r.on("NewDay", Responder::thaw(0));
    // The Yes/No boxes of the day: No to working late, Yes to coming back.
    MessageLog::answers = {MsgAnswer::No, MsgAnswer::Yes};

    Application app(entropy, noise, &acceptStartupDialog);
    MainWindow* window = StartedWindow(app);
    ASSERT_NE(window, nullptr);
    LabState& s = app.state();
    ExperimentPanel* panel = window->experimentPanel();

    // Day 1 after planning: 10:00, two aliquots thawed.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"EnzSel", "EnzInfo", "NewDay"}));
    EXPECT_EQ(s.progress.enzymeChosen, 1);
    EXPECT_EQ(s.enzyme.typeId, 341);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.hour, 10);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(s.frozenAliquots, 4);
    EXPECT_EQ(s.thawedVolume, 1000);
    EXPECT_EQ(panel->defaultButton(), ExperimentPanel::DefaultButton::Run);

    // Five assays typed and run with Enter: 10:00 → 12:30, then lunch.
    const char* assays[5][4] = {{"10", "7", "0.5", "0"},
                                {"10", "7", "1", "0"},
                                {"10", "7", "2", "0"},
                                {"10", "7", "5", "0"},
                                {"10", "7", "10", "0"}};
    for (auto& a : assays) {
        typeAssay(panel, a);
        pressEnter(panel);
    }
    EXPECT_EQ(s.progress.nextExperimentNo, 6);
    EXPECT_EQ(s.hour, 13);
    EXPECT_EQ(s.minute, 30);
    EXPECT_EQ(s.progress.dayPhase, Afternoon);
    EXPECT_EQ(s.thawedVolume, 950);

    // Repeats with Enter from 13:30 to 17:00.
    for (int i = 0; i < 7; ++i)
        pressEnter(panel);
    EXPECT_EQ(s.hour, 17);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(s.day, 1);

    // The assay at 17:00 ends at 17:30: No to working late, the way home
    // (510), Yes to coming back, a new day with nothing thawed.
    pressEnter(panel);

    std::vector<std::u16string> texts;
    for (const Message& m : MessageLog::shown)
        texts.push_back(m.text);
    const std::vector<std::u16string> expected = {
        Str(StrId::PlanTheDay),        Str(StrId::PlanningTookAnHour), Str(StrId::LunchBreak),
        Str(StrId::WorkLateQuestion),  Str(StrId::BackToWorkQuestion), Str(StrId::PlanTheDay),
        Str(StrId::PlanningTookAnHour)};
    EXPECT_EQ(texts, expected);
    for (const Message& m : MessageLog::shown)
        EXPECT_EQ(m.caption, std::u16string(Str(StrId::ProgramName)));
    ASSERT_EQ(MessageLog::shown.size(), 7u);
    EXPECT_EQ(MessageLog::shown[3].buttons, MsgButtons::YesNo);
    EXPECT_EQ(MessageLog::shown[4].buttons, MsgButtons::YesNo);
    EXPECT_EQ(MessageLog::shown[4].defaultAnswer, MsgAnswer::Yes);

    EXPECT_EQ(r.seen, (std::vector<std::string>{"EnzSel", "EnzInfo", "NewDay", "NewDay"}));
    EXPECT_EQ(s.day, 2);
    EXPECT_EQ(s.hour, 10);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(s.progress.dayPhase, Morning);
    EXPECT_EQ(s.frozenAliquots, 4);
    EXPECT_EQ(s.thawedVolume, 0);
    EXPECT_EQ(s.progress.nextExperimentNo, 14);
    EXPECT_EQ(s.experiments.size(), 13u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ClockPanel::text(s),
              QString::fromUtf16(u"  Tiempo:  \r\n 10:00  \r\n  Martes (día 2)  "));
}

} // namespace
} // namespace vornak::test
