/*
 * Tests the lab clock: StartDay, ResetClock and AdvanceClock, and the events AdvanceClock raises
 * at the time it reaches. These are lunch at 12:30, the work-late question at 17:30, the
 * keep-working question at 20:00, a silent switch to Night at 22:00, and going home at midnight.
 * The fixture's fake UI records the messages and answers, events such as [NewDay] and [GoHome],
 * and the clock and solution repaints each test checks.
 */
#include <gtest/gtest.h>

#include "lab/clock.h"
#include "lab/run.h"
#include "labfixture.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

using test::LabFixture;

class Clock : public LabFixture {};

// StartDay counts the day on and discards yesterday's thawed volume. It thaws the two chosen
// aliquots at 500 µL each from six frozen, then plans from 9:00 to 10:00, with its messages owned
// by the main window.
TEST_F(Clock, StartDayThawsPlansAndEndsAtTen) {
    state.day = 0;
    state.frozenAliquots = 6;
    state.thawedVolume = 300; // yesterday's leftovers are lost
    state.progress.dayPhase = NoPhase;
    ui.thawCounts = {2};
    StartDay(lab);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.hour, 10);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(state.progress.dayPhase, Morning);
    EXPECT_EQ(state.frozenAliquots, 4);
    EXPECT_EQ(state.thawedVolume, 1000);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"[NewDay]", "message:" + utf8(StrId::PlanTheDay),
                                                   "message:" + utf8(StrId::PlanningTookAnHour)}));
    EXPECT_EQ(ui.clockRepaints, 1 + 60); // at 9:00, then every planning minute
    EXPECT_EQ(ui.solutionRepaints, 2);   // after the loss, after thawing
    for (const Message& m : ui.messages) {
        EXPECT_EQ(ToUtf8(m.caption), "Vornak");
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.owner, Owner::MainWindow);
    }
}

// With nothing frozen and nothing thawed, the leftover 40 µL are still lost and planning still
// runs.
TEST_F(Clock, StartDayWithNoAliquotLeftStillPlans) {
    state.day = 4;
    state.frozenAliquots = 0;
    state.thawedVolume = 40;
    ui.thawCounts = {0};
    StartDay(lab);
    EXPECT_EQ(state.day, 5);
    EXPECT_EQ(state.thawedVolume, 0);
    EXPECT_EQ(state.hour, 10);
    EXPECT_EQ(ui.texts(),
              (std::vector<std::string>{utf8(StrId::PlanTheDay), utf8(StrId::PlanningTookAnHour)}));
}

// A negative day steps up by one, while INT32_MAX stays as it is instead of overflowing.
TEST_F(Clock, StartDayFromADamagedDayCount) {
    state.day = -7; // from a file: the day only counts on
    StartDay(lab);
    EXPECT_EQ(state.day, -6);
    state.day = INT32_MAX;
    StartDay(lab);
    EXPECT_EQ(state.day, INT32_MAX);
}

// ResetClock returns to day 0, 9:00 and Morning with a single repaint and no message.
TEST_F(Clock, ResetClock) {
    startWorking(15, 30);
    state.day = 3;
    state.progress.dayPhase = Night;
    ResetClock(lab);
    EXPECT_EQ(state.day, 0);
    EXPECT_EQ(state.hour, 9);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(state.progress.dayPhase, Morning);
    EXPECT_EQ(ui.clockRepaints, 1);
    EXPECT_TRUE(ui.messages.empty());
}

// Lunch is tied to the time reached, not the times passed, so an hour from 12:00 lands on 13:00
// and skips it.
TEST_F(Clock, AdvanceRepaintsEveryMinuteAndComparesOnlyTheTimeReached) {
    startWorking(12, 0);
    EXPECT_EQ(AdvanceClock(lab, Owner::MainWindow, kOneHour),
              ClockOutcome::WorkGoesOn); // passes 12:30 silently
    EXPECT_EQ(state.hour, 13);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(ui.clockRepaints, 60);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(state.progress.dayPhase, Morning);
}

// Reaching 12:30 adds the lunch hour, so 30 + 60 minutes are repainted and the clock ends at 13:30
// in the Afternoon.
TEST_F(Clock, Lunch) {
    startWorking(12, 0);
    EXPECT_EQ(AdvanceClock(lab, Owner::ExperimentPanel, kHalfHour), ClockOutcome::WorkGoesOn);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Hora de almorzar.\nParas por una hora."});
    EXPECT_EQ(ui.messages[0].owner, Owner::ExperimentPanel);
    EXPECT_EQ(state.hour, 13);
    EXPECT_EQ(state.minute, 30);
    EXPECT_EQ(state.progress.dayPhase, Afternoon);
    EXPECT_EQ(ui.clockRepaints, 90);
}

// Answering Yes, the default, at 17:30 adds a half-hour coffee break to 18:00 and moves the phase
// to Overtime.
TEST_F(Clock, WorkingLateAtHalfPastFive) {
    startWorking(17, 0);
    state.progress.dayPhase = Afternoon;
    ui.answers = {MsgAnswer::Yes};
    EXPECT_EQ(AdvanceClock(lab, Owner::ExperimentPanel, kHalfHour), ClockOutcome::WorkGoesOn);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ToUtf8(ui.messages[0].text), utf8(StrId::WorkLateQuestion));
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.messages[0].defaultAnswer, MsgAnswer::Yes);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(ToUtf8(ui.messages[0].caption), "Vornak");
    EXPECT_EQ(ToUtf8(ui.messages[1].text), "Te tomas media hora para tomar un café.");
    EXPECT_EQ(state.hour, 18);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(state.progress.dayPhase, Overtime);
}

// Answering No leaves the clock at 17:30 and the phase unchanged, and requests GoHome.
TEST_F(Clock, GoingHomeAtHalfPastFive) {
    startWorking(17, 0);
    state.progress.dayPhase = Afternoon;
    ui.answers = {MsgAnswer::No};
    EXPECT_EQ(AdvanceClock(lab, Owner::ExperimentPanel, kHalfHour), ClockOutcome::WentHome);
    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"message:" + utf8(StrId::WorkLateQuestion), "[GoHome]"}));
    EXPECT_EQ(state.progress.dayPhase, Afternoon);
    EXPECT_EQ(state.hour, 17);
    EXPECT_EQ(state.minute, 30);
}

// At 20:00 Yes moves the phase from Overtime to Evening, while No keeps Overtime and requests
// GoHome.
TEST_F(Clock, EightOClock) {
    // clang-format off
    struct Row {
        MsgAnswer answer;
        ClockOutcome result;
        int32_t phase;
        std::vector<std::string> events;
    } rows[] = {
        {MsgAnswer::Yes, ClockOutcome::WorkGoesOn, Evening, {"message:" + utf8(StrId::KeepWorkingQuestion)}},
        {MsgAnswer::No,  ClockOutcome::WentHome,   Overtime, {"message:" + utf8(StrId::KeepWorkingQuestion), "[GoHome]"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer == MsgAnswer::Yes ? "yes" : "no");
        ui = test::FakeLabUi();
        state = LabState();
        startWorking(19, 30);
        state.progress.dayPhase = Overtime;
        ui.answers = {row.answer};
        EXPECT_EQ(AdvanceClock(lab, Owner::MainWindow, kHalfHour), row.result);
        EXPECT_EQ(ui.events, row.events);
        EXPECT_EQ(state.progress.dayPhase, row.phase);
    }
}

// 22:00 changes the phase to Night without any message.
TEST_F(Clock, TenAtNightIsSilent) {
    startWorking(21, 30);
    state.progress.dayPhase = Evening;
    EXPECT_EQ(AdvanceClock(lab, Owner::MainWindow, kHalfHour), ClockOutcome::WorkGoesOn);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(state.progress.dayPhase, Night);
}

// Midnight shows the too-tired message and requests GoHome. onGoHome runs GoHome, whose
// back-to-work question is answered Yes, so day 3 begins with one aliquot of 500 µL thawed and
// planning until 10:00.
TEST_F(Clock, MidnightSendsTheStudentHomeAndANewDayBegins) {
    startWorking(23, 30);
    state.progress.dayPhase = Night;
    state.day = 2;
    ui.onGoHome = [this] { GoHome(lab); };
    ui.answers = {MsgAnswer::Yes}; // 510: back to work tomorrow
    ui.thawCounts = {1};
    EXPECT_EQ(AdvanceClock(lab, Owner::ExperimentPanel, kHalfHour), ClockOutcome::WentHome);
    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"message:" + utf8(StrId::TooTiredToWork), "[GoHome]",
                                        "message:" + utf8(StrId::BackToWorkQuestion), "[NewDay]",
                                        "message:" + utf8(StrId::PlanTheDay),
                                        "message:" + utf8(StrId::PlanningTookAnHour)}));
    EXPECT_EQ(ToUtf8(ui.messages[0].text), "Estas demasiado cansado para seguir trabajando.");
    EXPECT_EQ(state.day, 3);
    EXPECT_EQ(state.hour, 10);
    EXPECT_EQ(state.progress.dayPhase, Morning);
    EXPECT_EQ(state.thawedVolume, 500);
}

} // namespace
} // namespace vornak
