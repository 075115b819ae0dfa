// Análisis › Perfil de pH: refusals, the half hour, and the menu's counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/phprofile.h"
#include "analysislab.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

using test::AnalysisLab;
using test::Assay;

// The refusal text when too few records are selected: the rows below refuse four selected records
// and accept five.
const std::string k902 =
    "No has seleccionado suficientes experimentos para graficar un perfil de pH.";
// The notice after a profile is shown; the half hour it names is the thirty minutes checked on the
// lab clock.
const std::string k903 = "Graficar el perfil de pH te ha tomado media hora.";

// A pH series at 10 µL, S = 1 mM, no inhibitor; two of the assays failed.
std::vector<Assay> PhSeries() {
    // Indices 3 (pH 8) and 5 (pH 10) are the failed records, so a row can leave one out by
    // omitting its index.
    return {{10, 5, 1, 0, 0.21f}, {10, 6, 1, 0, 0.84f},
            {10, 7, 1, 0, 1.31f}, {10, 8, 1, 0, OutcomeCode::TooSlow},
            {10, 9, 1, 0, 0.62f}, {10, 10, 1, 0, OutcomeCode::Accident}};
}

// Each row says how the selection dialog answers, then what RunPhProfile returns, which messages
// and captions appear, how many profiles are drawn and how much time passes. The boundary is
// between four and five selected records.
TEST(RunPhProfile, SelectionCountDecides) {
    struct Row {
        const char* name;
        std::vector<int> selected; // empty: PHPSel cancelled
        bool shown;
        std::vector<std::string> texts;
        std::vector<std::string> captions;
        int profilesShown;
        int minutes;
    };
    const Row rows[] = {
        {"cancelled", {}, false, {}, {}, 0, 0},
        {"4 selected", {0, 1, 2, 4}, false, {k902}, {"Vornak: ERROR"}, 0, 0},
        {"5 selected", {0, 1, 2, 4, 5}, true, {k903}, {"Vornak"}, 1, 30},
        // Failed assays count like any other selected record.
        {"6 selected, 2 failed", {0, 1, 2, 3, 4, 5}, true, {k903}, {"Vornak"}, 1, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh lab for each row, so messages, events and the clock do not carry over from the
        // previous case.
        AnalysisLab t(PhSeries());
        if (r.selected.empty())
            t.cancelSelection();
        else
            t.selectOnOk(r.selected);

        EXPECT_EQ(RunPhProfile(t.lab), r.shown);

        EXPECT_EQ(t.ui.texts(), r.texts);
        std::vector<std::string> captions;
        for (const Message& m : t.ui.messages) {
            captions.push_back(ToUtf8(m.caption));
            // Every message, refusal or notice, has only an OK button and no icon; only the
            // caption tells an error from a notice.
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
            EXPECT_EQ(m.icon, MsgIcon::None);
        }
        EXPECT_EQ(captions, r.captions);
        EXPECT_EQ(t.ui.phProfileShown, r.profilesShown);
        EXPECT_EQ(t.minutesPassed(), r.minutes);
        EXPECT_EQ(t.state.progress.phProfileDone, 0); // the command counts, not this
    }
}

// The selection dialog comes first, then the result window, then the notice. The clock is
// repainted thirty times for the half hour.
TEST(RunPhProfile, ProfileThenMessageThenClock) {
    AnalysisLab t(PhSeries());
    t.selectAll();
    EXPECT_TRUE(RunPhProfile(t.lab));
    // Asserted first so the three indexed reads below cannot run past the end of the event list.
    ASSERT_GE(t.ui.events.size(), 3u);
    EXPECT_EQ(t.ui.events[0], "[PHPSel]");
    EXPECT_EQ(t.ui.events[1], "[PHPRes]");
    EXPECT_EQ(t.ui.events[2], "message:" + k903);
    EXPECT_EQ(t.ui.clockRepaints, 30);
}

// A cancelled selection and a three-record refusal leave the counter at 0 and cost no time. Two
// shown profiles give a count of 2 and 60 minutes.
TEST(RunPhProfileCommand, CountsOnlyProfilesShown) {
    AnalysisLab t(PhSeries());
    t.cancelSelection();
    RunPhProfileCommand(t.lab);
    t.selectOnOk({0, 1, 2});
    RunPhProfileCommand(t.lab);
    EXPECT_EQ(t.state.progress.phProfileDone, 0);
    t.selectAll();
    RunPhProfileCommand(t.lab);
    RunPhProfileCommand(t.lab);
    EXPECT_EQ(t.state.progress.phProfileDone, 2);
    EXPECT_EQ(t.minutesPassed(), 60);
}

} // namespace
} // namespace vornak
