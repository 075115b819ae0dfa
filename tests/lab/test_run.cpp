/*
 * Tests the run lifecycle. ResetRun, SelectEnzyme, RestartRun and GoHome act on the LabFixture's
 * lab, whose fake UI plays back scripted enzyme choices, thaw counts and message answers while it
 * records events and messages, and whose fake entropy counts its draws. Each test scripts those
 * answers, calls one function, and then checks the recorded event order and the LabState fields
 * the call left behind. WhatToDoTopic needs no fixture and is checked on bare LabState values.
 */
#include <gtest/gtest.h>

#include "lab/clock.h"
#include "lab/run.h"
#include "labfixture.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

using test::LabFixture;

// Adds a filled-in run to LabFixture so that resets and restarts can be seen clearing it.
class Run : public LabFixture {
  protected:
    // A run in full swing on day 3.
    void midRun() {
        startWorking(15, 0);
        state.day = 3;
        state.frozenAliquots = 2;
        state.thawedVolume = 480;
        // Progress fields are positional: enzymeChosen comes first and dayPhase comes last, as the
        // WhatToDoTopic rows below also show.
        state.progress = {1, 1, 8, 1, 2, 1, Afternoon};
        SetText(state.enzyme.referenceNo, u"PR/33-204-012");
        SetText(state.enzyme.typeName, u"proteasa");
        AppendExperiment(state, 10, 7, 1, 0, 0.5f);
        AppendAnalysis(state, 0.5f, 0.1f, 1.0f, 0.1f, 7, 0, 5);
    }
};

// A choice of 0 cancels the enzyme dialog. The reset still clears progress, experiments and
// analyses, and returns the enzyme profile to typeId 340 with an empty reference. It draws no
// entropy.
TEST_F(Run, ResetRunWithTheSelectionCancelled) {
    midRun();
    ui.enzymeChoices = {0};
    ResetRun(lab);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"[Refresh]", "[EnzSel]"}));
    EXPECT_EQ(state.progress.enzymeChosen, 0);
    EXPECT_EQ(state.progress.nextExperimentNo, 1);
    EXPECT_EQ(state.progress.dayPhase, NoPhase);
    EXPECT_EQ(state.enzyme.typeId, 340);
    EXPECT_EQ(state.enzyme.referenceNo[0], 0);
    EXPECT_TRUE(state.experiments.empty());
    EXPECT_TRUE(state.analyses.empty());
    EXPECT_EQ(entropy.calls, 0);
    // Clock and stock are not the reset's business.
    EXPECT_EQ(state.day, 3);
    EXPECT_EQ(state.thawedVolume, 480);
}

TEST_F(Run, ResetRunGeneratesTheEnzymeAndStartsTheDay) {
    ui.enzymeChoices = {343};
    ui.thawCounts = {1};
    // With no scripted values, every entropy draw returns 0, so the seven draws counted below give
    // a fixed reference number.
    entropy.whenEmpty = 0;
    ResetRun(lab);
    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"[Refresh]", "[EnzSel]", "[EnzInfo]", "[Refresh]",
                                        "[NewDay]", "message:" + utf8(StrId::PlanTheDay),
                                        "message:" + utf8(StrId::PlanningTookAnHour)}));
    EXPECT_EQ(entropy.calls, 7);
    EXPECT_EQ(ToUtf8(state.enzyme.referenceNo), "HY/00-002-000");
    EXPECT_EQ(ToUtf8(state.enzyme.typeName), "hidratasa");
    EXPECT_EQ(state.progress.enzymeChosen, 1);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.hour, 10);
    // One thawed aliquot leaves 5 of the 6 that the cancelled restart below shows in a full
    // freezer; each thawed aliquot adds 500.
    EXPECT_EQ(state.frozenAliquots, 5);
    EXPECT_EQ(state.thawedVolume, 500);
}

// SelectEnzyme returns false on a cancel without drawing entropy. On a real choice it shows the
// enzyme info and sets typeId, but leaves enzymeChosen and the day to its caller.
TEST_F(Run, SelectEnzymeAloneTouchesOnlyTheProfile) {
    ui.enzymeChoices = {0};
    EXPECT_FALSE(SelectEnzyme(lab));
    EXPECT_EQ(entropy.calls, 0);
    EXPECT_EQ(state.enzyme.typeId, 340);
    ui.enzymeChoices = {345};
    EXPECT_TRUE(SelectEnzyme(lab));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"[EnzSel]", "[EnzSel]", "[EnzInfo]"}));
    EXPECT_EQ(state.enzyme.typeId, 345);
    EXPECT_EQ(state.progress.enzymeChosen, 0); // the caller decides
    EXPECT_EQ(state.day, 0);
}

// Three thawed aliquots leave 3 of 6 frozen and give 3 × 500 = 1500. The earlier run's phase,
// experiments and analyses are all replaced.
TEST_F(Run, RestartRunRefillsTheFreezerAndStartsDayOne) {
    midRun();
    ui.enzymeChoices = {341};
    ui.thawCounts = {3};
    RestartRun(lab);
    EXPECT_EQ(state.day, 1);
    EXPECT_EQ(state.hour, 10);
    EXPECT_EQ(state.frozenAliquots, 3);
    EXPECT_EQ(state.thawedVolume, 1500);
    EXPECT_EQ(state.progress.enzymeChosen, 1);
    EXPECT_EQ(state.progress.kineticDone, 0);
    EXPECT_EQ(state.progress.nextExperimentNo, 1);
    EXPECT_EQ(state.progress.dayPhase, Morning);
    EXPECT_TRUE(state.experiments.empty());
    EXPECT_TRUE(state.analyses.empty());
}

// Cancelling still refills the freezer to 6 and empties the thawed stock, but no day starts: the
// clock stays at day 0, hour 9.
TEST_F(Run, RestartRunCancelledLeavesDayZero) {
    midRun();
    ui.enzymeChoices = {0};
    RestartRun(lab);
    EXPECT_EQ(state.day, 0);
    EXPECT_EQ(state.hour, 9);
    EXPECT_EQ(state.frozenAliquots, 6);
    EXPECT_EQ(state.thawedVolume, 0);
    EXPECT_EQ(state.progress.enzymeChosen, 0);
    EXPECT_EQ(state.progress.dayPhase, NoPhase);
}

// GoHome first asks whether to go back to work, and Yes starts a new day. No asks for confirmation
// to leave: Ok then destroys the UI, while Cancel starts a new day instead.
TEST_F(Run, GoHomeAnswers) {
    struct Row {
        std::vector<MsgAnswer> answers;
        bool newDay;
        bool destroyed;
    } rows[] = {
        {{MsgAnswer::Yes}, true, false},
        {{MsgAnswer::No, MsgAnswer::Ok}, false, true},
        {{MsgAnswer::No, MsgAnswer::Cancel}, true, false},
    };
    for (const Row& row : rows) {
        // Labels each row by answer count times ten plus the destroyed flag, giving 10, 21 and 20.
        SCOPED_TRACE(row.answers.size() * 10 + row.destroyed);
        // The fixture lives across the loop, so the UI and state are rebuilt for each row.
        ui = test::FakeLabUi();
        state = LabState();
        startWorking(17, 30);
        state.day = 2;
        ui.answers.assign(row.answers.begin(), row.answers.end());
        GoHome(lab);
        ASSERT_GE(ui.messages.size(), 1u);
        const Message& back = ui.messages[0];
        EXPECT_EQ(ToUtf8(back.text), utf8(StrId::BackToWorkQuestion));
        EXPECT_EQ(ToUtf8(back.caption), "Vornak");
        EXPECT_EQ(back.buttons, MsgButtons::YesNo);
        EXPECT_EQ(back.icon, MsgIcon::Question);
        EXPECT_EQ(back.defaultAnswer, MsgAnswer::Yes);
        if (row.answers.size() > 1) {
            ASSERT_GE(ui.messages.size(), 2u);
            const Message& leave = ui.messages[1];
            EXPECT_EQ(ToUtf8(leave.text), "¿Estás seguro de que quieres volver a casa ahora?");
            EXPECT_EQ(ToUtf8(leave.caption), "Vornak: Salir");
            EXPECT_EQ(leave.buttons, MsgButtons::OkCancel);
            EXPECT_EQ(leave.icon, MsgIcon::Question);
            EXPECT_EQ(leave.defaultAnswer, MsgAnswer::Ok);
        }
        EXPECT_EQ(ui.destroyed, row.destroyed);
        EXPECT_EQ(state.day, row.newDay ? 3 : 2);
        // The bool converts to 0 or 1, so a new day must post exactly one [NewDay] event.
        EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "[NewDay]"), row.newDay);
    }
}

// With enzymeChosen 0, the topic is what0001 whatever the other fields hold.
TEST(WhatToDoTopic, FirstRuleThatHoldsChoosesTheTopic) {
    struct Row {
        ProgressRecord progress;
        const char* topic;
    } rows[] = {
        {{0, 0, 1, 0, 0, 0, 0}, "what0001.htm"},
        {{0, 0, 9, 1, 1, 1, 1}, "what0001.htm"}, // no enzyme beats everything
        {{1, 0, 5, 0, 0, 0, 1}, "what0002.htm"}, // four assays done
        {{1, 0, 6, 0, 0, 0, 1}, "what0003.htm"},
        {{1, 0, 6, 0, 1, 0, 1}, "what0004.htm"},
        {{1, 0, 6, 1, 1, 0, 1}, "what0005.htm"},
        {{1, 0, 6, 1, 1, 1, 1}, "what0006.htm"},
        {{2, 0, 6, 1, 1, 1, 1}, "what0001.htm"}, // enzymeChosen must be exactly 1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        LabState s;
        s.progress = row.progress;
        EXPECT_EQ(ToUtf8(WhatToDoTopic(s)), row.topic);
    }
}

} // namespace
} // namespace vornak
