/*
 * Exercises the assay step of the lab: the order and wording of its input refusals, how typed text
 * is read, the rate law and its noise, rounding and classification of the measured velocity, the
 * accident odds for each part of the day, and the clock events an assay can trigger. Fixture tests
 * type into the panel fields, call runAssay and inspect the fake UI, the state, the scripted
 * entropy and the noise generator. Plain tests call RateLaw, MeasuredVelocity, ClassifyVelocity,
 * AccidentOdds, CheckAssayInputs and PerformAssay directly. Table-driven fixture tests rebuild the
 * UI and state and call startWorking for every row, because SetUp runs only once per test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lab/assay.h"
#include "lab/clock.h"
#include "lab/run.h"
#include "labfixture.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

using test::LabFixture;

// Every test starts at work; the expectations below rely on that start having 10:00 on the clock
// and 500 µL thawed.
class Assay : public LabFixture {
  protected:
    void SetUp() override { startWorking(); }
};

// Refusals, in the order of the checks: the first that fails speaks.
TEST_F(Assay, RefusalsInOrderOfTheChecks) {
    // Each row sets the stock, the four typed fields and the one message expected. With 500 µL
    // thawed at most 480 µL may be used, because the last 20 µL are dead volume. Above the stock
    // itself the shorter message is given, and below 5 µL or with an empty field more enzyme is
    // asked for. The pH must lie in 4 to 10, the substrate in 0 to 100, and the inhibitor must not
    // be below zero.
    struct Row {
        int32_t thawed, frozen;
        const char16_t *volume, *pH, *s, *i;
        const char* message;
    } rows[] = {
        {0, 0, u"10", u"7", u"1", u"0",
         "No te queda mas enzima, ni siquiera congelada\nNo puedes realizar más trabajo "
         "experimental."},
        {0, 3, u"10", u"7", u"1", u"0",
         "No te queda enzima descongelada: no puedes hacer más trabajo experimental por hoy.\n"
         "(Puedes descongelar más enzima mañana)"},
        {500, 5, u"481", u"7", u"1", u"0",
         "No tienes la enzima suficiente para usar 481µL: los últimos 20µL no pueden usarse."},
        {500, 5, u"500", u"7", u"1", u"0",
         "No tienes la enzima suficiente para usar 500µL: los últimos 20µL no pueden usarse."},
        {500, 5, u"501", u"7", u"1", u"0", "No tienes la enzima suficiente para usar 501µL!"},
        {500, 5, u"480.5", u"7", u"1", u"0",
         "No tienes la enzima suficiente para usar 480.5µL: los últimos 20µL no pueden usarse."},
        {500, 5, u"4.9", u"7", u"1", u"0", "Necesitas utilizar más enzima!!"},
        {500, 5, u"", u"7", u"1", u"0", "Necesitas utilizar más enzima!!"},
        {500, 5, u"10", u"3.9", u"1", u"0", "El pH elegido está fuera del rango util de 4 a 10!"},
        {500, 5, u"10", u"10.1", u"1", u"0", "El pH elegido está fuera del rango util de 4 a 10!"},
        {500, 5, u"10", u".", u"1", u"0", "El pH elegido está fuera del rango util de 4 a 10!"},
        {500, 5, u"10", u"7", u"-1", u"0", "Necesitas utilizar más sustrato!"},
        {500, 5, u"10", u"7", u"100.5", u"0", "Pensá! Estás gastando mucho sustrato."},
        {500, 5, u"10", u"7", u"1", u"-0.5",
         "Estás tratando de usar una cantidad inadecuada de inhibidor!"},
        // A stock below the dead volume (only from a damaged file) gives nothing.
        {10, 5, u"5", u"7", u"1", u"0",
         "No tienes la enzima suficiente para usar 5µL: los últimos 20µL no pueden usarse."},
        {-5, 5, u"5", u"7", u"1", u"0", "No tienes la enzima suficiente para usar 5µL!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Rebuilding ui and state and calling startWorking again keeps one row's stock and clock
        // from leaking into the next.
        ui = test::FakeLabUi();
        state = LabState();
        startWorking();
        state.thawedVolume = row.thawed;
        state.frozenAliquots = row.frozen;
        type(row.volume, row.pH, row.s, row.i);
        // A sentinel that a refusal must leave in place, showing that the result line is not
        // rewritten.
        ui.resultLine = u"previous";
        // A copy of the generator; comparing the next draw of both afterwards shows that the
        // refused assay drew no noise.
        NoiseGenerator untouched = noise;

        EXPECT_EQ(runAssay(), AssayRun::Refused);

        ASSERT_EQ(ui.messages.size(), 1u);
        const Message& m = ui.messages[0];
        EXPECT_EQ(ToUtf8(m.text), row.message);
        EXPECT_EQ(ToUtf8(m.caption), "Vornak");
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, MsgIcon::None);
        // Refusals are owned by the experiment panel and use a plain OK box with no icon.
        EXPECT_EQ(m.owner, Owner::ExperimentPanel);
        // Nothing changed.
        EXPECT_EQ(state.thawedVolume, row.thawed);
        EXPECT_EQ(state.progress.nextExperimentNo, 1);
        EXPECT_TRUE(state.experiments.empty());
        EXPECT_EQ(state.hour, 10);
        EXPECT_EQ(state.minute, 0);
        // A refused assay draws neither an entropy value nor a deviate, advances no clock and
        // repaints nothing.
        EXPECT_EQ(entropy.calls, 0);
        EXPECT_EQ(noise.uniform(), untouched.uniform());
        EXPECT_TRUE(ui.assaysShown.empty());
        EXPECT_EQ(ui.resultLine, u"previous");
        EXPECT_EQ(ui.clockRepaints, 0);
        EXPECT_EQ(ui.solutionRepaints, 0);
    }
}

// Each row is accepted and leaves thawedAfter µL from 500. The volume used is rounded up to whole
// microlitres: 12.5 uses 13 (487 left), 5.0000005 uses 6 (494 left) and "7.5.1" uses 8 (492 left).
// A pH of "7,9", an empty inhibitor and "abc" in both substrate and inhibitor are all accepted.
TEST_F(Assay, BoundaryInputsAreAccepted) {
    struct Row {
        const char16_t *volume, *pH, *s, *i;
        int32_t thawedAfter;
    } rows[] = {
        {u"480", u"7", u"1", u"0", 20},
        {u"12.5", u"7", u"1", u"0", 487},
        {u"5", u"4", u"1", u"0", 495},
        {u"5", u"10", u"1", u"0", 495},
        {u"5", u"7", u"0", u"0", 495},
        {u"5", u"7", u"100", u"0", 495},
        {u"5", u"7", u"1", u"", 495},
        {u"5", u"7", u"abc", u"abc", 495},
        {u"7.5.1", u"7,9", u"1", u"0", 492},
        {u"5.0000005", u"7", u"1", u"0", 494}, // just over 5 µL uses up the sixth
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ToUtf8(row.volume) + " " + ToUtf8(row.pH) + " " + ToUtf8(row.s));
        ui = test::FakeLabUi();
        state = LabState();
        startWorking();
        type(row.volume, row.pH, row.s, row.i);
        // An accepted assay takes half an hour (10:00 to 10:30) and repaints the solution once.
        EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(state.thawedVolume, row.thawedAfter);
        ASSERT_EQ(state.experiments.size(), 1u);
        EXPECT_EQ(state.hour, 10);
        EXPECT_EQ(state.minute, 30);
        EXPECT_EQ(ui.solutionRepaints, 1);
    }
}

// A number beyond a float (45 nines, 1e400, or 1e39 which a double still
// holds) is infinite once stored: each field refuses it with its own
// message (a huge volume as too large, a hugely negative one as too
// little), and no text says "inf".
TEST_F(Assay, NumbersBeyondAFloatAreRefusedByTheirField) {
    // 45 nines is far above the largest float, about 3.4e38, so it becomes infinite when stored.
    const std::u16string nines(45, u'9');
    // clang-format off
    struct Row {
        std::u16string volume, pH, s, i;
        const char* message;
    } rows[] = {
        {nines,    u"7",     u"1",      u"0",     "No tienes la enzima suficiente para usar un volumen tan grande!"},
        {u"1e400", u"7",     u"1",      u"0",     "No tienes la enzima suficiente para usar un volumen tan grande!"},
        {u"1e39",  u"7",     u"1",      u"0",     "No tienes la enzima suficiente para usar un volumen tan grande!"},
        {u"-1e39", u"7",     u"1",      u"0",     "Necesitas utilizar más enzima!!"},
        {u"10",    u"1e400", u"1",      u"0",     "El pH elegido está fuera del rango util de 4 a 10!"},
        {u"10",    u"7",     nines,     u"0",     "Pensá! Estás gastando mucho sustrato."},
        {u"10",    u"7",     u"-1e39",  u"0",     "Necesitas utilizar más sustrato!"},
        {u"10",    u"7",     u"1",      nines,    "Estás tratando de usar una cantidad inadecuada de inhibidor!"},
        {u"10",    u"7",     u"1",      u"1e39",  "Estás tratando de usar una cantidad inadecuada de inhibidor!"},
        {u"10",    u"7",     u"1",      u"1e400", "Estás tratando de usar una cantidad inadecuada de inhibidor!"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(ToUtf8(row.volume + u" " + row.pH + u" " + row.s + u" " + row.i));
        ui = test::FakeLabUi();
        state = LabState();
        startWorking();
        type(row.volume.c_str(), row.pH.c_str(), row.s.c_str(), row.i.c_str());
        EXPECT_EQ(runAssay(), AssayRun::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ToUtf8(ui.messages[0].text), row.message);
        EXPECT_TRUE(state.experiments.empty());
        // None of these refusals touches the stock.
        EXPECT_EQ(state.thawedVolume, 500);
    }
}

// "-0", and negative numbers that a float rounds to zero, are stored as 0:
// listed and saved as "0", never "-0".
TEST_F(Assay, NegativeZeroIsStoredAsZero) {
    // clang-format off
    struct Row {
        const char16_t *s, *i;
    } rows[] = {
        {u"-0",    u"0"},
        {u"1",     u"-0"},
        {u"-0.0",  u"-0e5"},
        {u"1",     u"-1e-60"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(ToUtf8(std::u16string(row.s) + u" " + row.i));
        ui = test::FakeLabUi();
        state = LabState();
        startWorking();
        type(u"10", u"7", row.s, row.i);
        EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
        ASSERT_EQ(state.experiments.size(), 1u);
        const ExperimentRecord& r = state.experiments.back();
        // signbit is true for -0 even though -0 compares equal to 0, so only this check catches a
        // stored negative zero.
        EXPECT_FALSE(std::signbit(r.substrate));
        EXPECT_FALSE(std::signbit(r.inhibitor));
    }
}

// With no substrate the rate falls below the measurable range, so the record holds the TooSlow
// code instead of a velocity.
TEST_F(Assay, ZeroSubstrateIsTooSlow) {
    type(u"10", u"7", u"0", u"0");
    runAssay();
    EXPECT_EQ(state.experiments.back().velocity, OutcomeCode::TooSlow);
    EXPECT_EQ(ToUtf8(ui.resultLine), "MUY LENTO!");
}

// 480 µL at the highest allowed substrate pushes the measured rate past the top of the measurable
// range, so the TooFast code is stored.
TEST_F(Assay, TooMuchEnzymeIsTooFast) {
    type(u"480", u"7", u"100", u"0");
    runAssay();
    EXPECT_EQ(state.experiments.back().velocity, OutcomeCode::TooFast);
    EXPECT_EQ(ToUtf8(ui.resultLine), "MUY RÁPIDO!");
}

// The worked example: protease (1.04), km 0.5, pKa1 6 on Km, pKa2 8 on Vmax,
// 10 µL at pH 7 with S = 1 and I = 0.75 = 1.5 km. By hand a1 = a2 = 0.1,
// i = 1, FK = FV = 2.2, so v = (2.6 / 2.2) / 2.1 = 0.56277.
// The float32 values were computed separately in Python (struct 'f'
// rounding at each stated step).
TEST(RateLaw, WorkedExampleAndEachInhibitionType) {
    EnzymeProfile e;
    e.activityFactor = 1.04f;
    e.km = 0.5f;
    e.pKa1 = 6.0f;
    e.pKa2 = 8.0f;
    e.pKa1OnVmax = 0;
    e.pKa2OnVmax = 1;
    // From the rows, each factor is 1.1 from the pH alone and 2.2 once the inhibitor also acts.
    // Type 0 puts the inhibitor on Km only, type 1 on Vmax only, and type 2 on both. byHand checks
    // the formula to 1e-6, and float32 pins the rounding of each step exactly.
    struct Row {
        int16_t type;
        float inhibitor;
        double byHand; // apparent Vmax · S / (S + apparent Km)
        float float32;
    } rows[] = {
        {2, 0.75f, 2.6 / 2.2 / 2.1, 0.5627705454826355f},
        {0, 0.75f, (2.6 / 1.1) / (1 + 1.1), 1.125541090965271f},   // Km doubled
        {1, 0.75f, (2.6 / 2.2) / (1 + 0.55), 0.7624633312225342f}, // Vmax halved
        {2, 0.0f, (2.6 / 1.1) / (1 + 0.55), 1.5249266624450684f},  // no inhibitor
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        e.inhibitionType = row.type;
        // Trace for the first row: Vmax = 0.25 · 10 · 1.04 = 2.6, and dividing by 2.2 gives
        // 1.1818. Km = 0.5 · 2.2 = 1.1, so v = 1.1818 · 1 / (1 + 1.1) = 0.56277.
        float v = RateLaw(e, 10.0f, 7.0f, 1.0f, row.inhibitor);
        EXPECT_NEAR(v, row.byHand, 1e-6);
        EXPECT_EQ(v, row.float32);
    }
}

// With Km 0.001 and S = 100 the enzyme is saturated, so v is Vmax. The pH terms are only 1e-5, so
// putting both on Vmax below changes v by far less than the 1e-4 tolerance.
TEST(RateLaw, SaturatedProteaseFarFromBothPKa) {
    EnzymeProfile e;
    e.activityFactor = 1.04f;
    e.km = 0.001f;
    e.pKa1 = 2.0f; // a1 = a2 = 1e-5 at pH 7
    e.pKa2 = 12.0f;
    e.inhibitionType = 0;
    // 0.25 · 5 · 1.04 = 1.3 µmol/min
    EXPECT_NEAR(RateLaw(e, 5.0f, 7.0f, 100.0f, 0.0f), 1.3, 1e-4);
    e.pKa1OnVmax = e.pKa2OnVmax = 1;
    EXPECT_NEAR(RateLaw(e, 5.0f, 7.0f, 100.0f, 0.0f), 1.3, 1e-4);
}

TEST(RateLaw, DamagedProfileGivesNoNaN) {
    EnzymeProfile e; // km 0: S = 0 would divide 0 by 0
    e.activityFactor = 1.0f;
    // With S and Km both zero, RateLaw returns 0 rather than NaN.
    EXPECT_EQ(RateLaw(e, 10.0f, 7.0f, 0.0f, 0.0f), 0.0f);
}

// The measured value is rate · (1 + 0.03 · g) rounded to four decimals. For g = −1.1475 the factor
// is 1 − 0.034426, giving 0.54340 → 0.5434; for g = 1 it is 1.03, giving 0.57965 → 0.5797. Rows
// with g = 0 show the rounding alone: 0.19996 goes up to 0.2 and 10.00006 up to 10.0001.
TEST(MeasuredVelocity, NoiseFactorAndFourDecimals) {
    struct Row {
        float rate;
        double g;
        float expected;
    } rows[] = {
        {0.5627705454826355f, 0.0, 0.5628f},
        {0.5627705454826355f, 1.0, 0.5797f}, // 0.57965 in float32, see Python check
        {0.5627705454826355f, -1.1475272760113957, 0.5434f},
        {0.19996f, 0.0, 0.2f},
        {0.19994f, 0.0, 0.1999f},
        {10.00004f, 0.0, 10.0f},
        {10.00006f, 0.0, 10.0001f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rate);
        EXPECT_EQ(MeasuredVelocity(row.rate, row.g), row.expected);
    }
}

// The measurable range is 0.2 to 10 inclusive, and inside it the value itself is returned. Values
// below it and NaN give TooSlow; values above it, including infinity, give TooFast.
TEST(ClassifyVelocity, MeasurableRangeIncludesItsEnds) {
    struct Row {
        float measured;
        float expected;
    } rows[] = {
        {0.2f, 0.2f},
        {0.1999f, OutcomeCode::TooSlow},
        {0.0f, OutcomeCode::TooSlow},
        {10.0f, 10.0f},
        {10.0001f, OutcomeCode::TooFast},
        {std::numeric_limits<float>::infinity(), OutcomeCode::TooFast},
        {std::numeric_limits<float>::quiet_NaN(), OutcomeCode::TooSlow},
        {1.2345f, 1.2345f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.measured);
        EXPECT_EQ(ClassifyVelocity(row.measured), row.expected);
    }
}

// The odds n mean one accident in n: the fixture tests below spoil an assay when the entropy value
// r gives r mod n = 0. Any value outside the known phases gives 0.
TEST(AccidentOdds, ByDayPhase) {
    EXPECT_EQ(AccidentOdds(Morning), 90);
    EXPECT_EQ(AccidentOdds(Afternoon), 90);
    EXPECT_EQ(AccidentOdds(Overtime), 68);
    EXPECT_EQ(AccidentOdds(Evening), 18);
    EXPECT_EQ(AccidentOdds(Night), 9);
    for (int32_t bad : {0, 6, -1, 1000})
        EXPECT_EQ(AccidentOdds(bad), 0);
}

// CheckAssayInputs takes (thawed, frozen, volume, pH, substrate, inhibitor) and returns the same
// text runAssay shows, or an empty string when every check passes. A -1 fills each field that is
// never reached because an earlier check already fails.
TEST(CheckAssayInputs, SameOrderAndTextsAsTheAssay) {
    EXPECT_EQ(ToUtf8(CheckAssayInputs(0, 0, -1, -1, -1, -1)), ToUtf8(Str(StrId::NoEnzymeLeft)));
    EXPECT_EQ(ToUtf8(CheckAssayInputs(500, 0, 481, 99, -1, -1)),
              "No tienes la enzima suficiente para usar 481µL: los últimos 20µL no pueden usarse.");
    EXPECT_EQ(ToUtf8(CheckAssayInputs(500, 0, 4, 99, -1, -1)),
              ToUtf8(Str(StrId::MoreEnzymeNeeded)));
    EXPECT_EQ(ToUtf8(CheckAssayInputs(500, 0, 10, 3.9f, -1, -1)),
              "El pH elegido está fuera del rango util de 4 a 10!");
    EXPECT_EQ(ToUtf8(CheckAssayInputs(500, 0, 10, 7, 101, -1)),
              ToUtf8(Str(StrId::WastingSubstrate)));
    EXPECT_EQ(ToUtf8(CheckAssayInputs(500, 0, 10, 7, 1, -1)),
              ToUtf8(Str(StrId::UnsuitableInhibitor)));
    // 480 µL at pH 4 with substrate 0 and inhibitor 0 passes: every value sits at its bound.
    EXPECT_TRUE(CheckAssayInputs(500, 0, 480, 4, 0, 0).empty());
}

// The first assay of a fresh noise generator draws the deviate
// -1.1475272760113957 (see test_random.cpp): 0.56277 · (1 − 0.034426)
// = 0.54340, stored as 0.5434 and shown with three digits.
TEST_F(Assay, ResultOfTheWorkedExample) {
    // The worked example goes through the panel. The record keeps the typed values and the noisy
    // velocity, the next number becomes 2, and 10 µL are used, leaving 490. One entropy value is
    // drawn even though a first assay cannot be spoilt.
    type(u"10", u"7", u"1", u"0.75");
    EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    ASSERT_EQ(state.experiments.size(), 1u);
    const ExperimentRecord& r = state.experiments.back();
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.volume, 10.0f);
    EXPECT_EQ(r.pH, 7.0f);
    EXPECT_EQ(r.substrate, 1.0f);
    EXPECT_EQ(r.inhibitor, 0.75f);
    EXPECT_EQ(r.velocity, 0.5434f);
    EXPECT_EQ(state.progress.nextExperimentNo, 2);
    EXPECT_EQ(ToUtf8(ui.resultLine), "Vₒ = 0.543 µmol/min");
    EXPECT_EQ(state.thawedVolume, 490);
    ASSERT_EQ(ui.assaysShown.size(), 1u);
    EXPECT_TRUE(ui.assaysShown[0].stored);
    EXPECT_EQ(ui.assaysShown[0].record.number, 1);
    EXPECT_EQ(ui.assaysShown[0].record.velocity, 0.5434f);
    EXPECT_EQ(entropy.calls, 1);
    EXPECT_TRUE(ui.messages.empty());

    // The repeat gets the second deviate of the pair, -0.38369654904967737:
    // 0.55629 → 0.5563 → "V = 0.556 µmol/min" without the subscript letter.
    ui.subscriptTexts = false;
    EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    EXPECT_EQ(state.experiments.back().velocity, 0.5563f);
    EXPECT_EQ(state.experiments.back().number, 2);
    EXPECT_EQ(ToUtf8(ui.resultLine), "V = 0.556 µmol/min");
    ASSERT_EQ(ui.assaysShown.size(), 2u);
    EXPECT_EQ(ui.assaysShown[1].record.number, 2);
}

TEST_F(Assay, FirstAssayOfARunIsNeverAnAccident) {
    // whenEmpty 0 makes every entropy draw 0, so the second assay is spoilt; the first assay is
    // spared only because it is the run's first.
    entropy.whenEmpty = 0; // r mod n = 0 every time
    type(u"10", u"7", u"1", u"0.75");
    runAssay();
    EXPECT_EQ(state.experiments.back().velocity, 0.5434f);
    EXPECT_TRUE(ui.messages.empty());

    // The spoilt assay still uses its number (next is 3), its 10 µL (480 left) and its half hour
    // (10:30 to 11:00), and it is shown like any other assay.
    runAssay();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ToUtf8(ui.messages[0].text), utf8(StrId::Accident));
    EXPECT_EQ(ui.messages[0].text.substr(0, 7), u"\tOoops!");
    EXPECT_EQ(ToUtf8(ui.messages[0].caption), "Vornak");
    EXPECT_EQ(ui.messages[0].owner, Owner::ExperimentPanel);
    EXPECT_EQ(state.experiments.back().velocity, OutcomeCode::Accident);
    EXPECT_EQ(ToUtf8(ui.resultLine), "SPLAT!");
    EXPECT_EQ(state.progress.nextExperimentNo, 3);
    EXPECT_EQ(state.thawedVolume, 480);
    EXPECT_EQ(ui.assaysShown.size(), 2u);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(state.hour, 11);
}

TEST_F(Assay, AnAccidentStillUsesItsNoiseDeviate) {
    // reference mirrors the fixture's generator. Starting at experiment 2 lets the first assay be
    // spoilt, and after it both generators must stand one draw in.
    NoiseGenerator reference;
    state.progress.nextExperimentNo = 2;
    entropy.values = {0}; // accident
    type(u"10", u"7", u"1", u"0.75");
    runAssay();
    ASSERT_EQ(state.experiments.back().velocity, OutcomeCode::Accident);
    reference.gaussian();
    // The next assay gets the second deviate of the first pair.
    runAssay();
    // The next assay measures with the second deviate of the pair, matching the worked example's
    // repeat.
    EXPECT_EQ(state.experiments.back().velocity,
              MeasuredVelocity(RateLaw(state.enzyme, 10, 7, 1, 0.75f), reference.gaussian()));
    EXPECT_EQ(state.experiments.back().velocity, 0.5563f);
}

// The odds are 90, 90, 68, 18 and 9 by phase, and each row's r is a multiple of its odds only when
// an accident is expected. The last Night row uses 4294967295 unless it is a multiple of 9, so the
// top of the uint32 range is checked without an accident.
TEST_F(Assay, AccidentOddsFollowTheDayPhase) {
    struct Row {
        int32_t phase;
        uint32_t r;
        bool accident;
    } rows[] = {
        {Morning, 90, true},    {Morning, 68, false},
        {Afternoon, 180, true}, {Overtime, 68, true},
        {Overtime, 90, false},  {Evening, 36, true},
        {Evening, 9, false},    {Night, 27, true},
        {Night, 10, false},     {Night, 4294967295u % 9 == 0 ? 4294967295u : 4294967293u, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.phase) + " " + std::to_string(row.r));
        ui = test::FakeLabUi();
        state = LabState();
        // Starting at 14:00 with experiment 7 keeps both the clock questions and the first-assay
        // rule out of the rows.
        startWorking(14, 0);
        state.progress.dayPhase = row.phase;
        state.progress.nextExperimentNo = 7;
        entropy.values = {row.r};
        type(u"10", u"7", u"1", u"0");
        runAssay();
        EXPECT_EQ(state.experiments.back().velocity == OutcomeCode::Accident, row.accident);
        // Only an accident shows a message.
        EXPECT_EQ(ui.messages.size(), row.accident ? 1u : 0u);
    }
}

// NoPhase has odds 0, so the assay first shows an internal-error warning and then uses 90; 180 mod
// 90 = 0, so the accident is the second message.
TEST_F(Assay, UnknownDayPhaseIsAnInternalErrorWithNinetyAsTheOdds) {
    state.progress.dayPhase = NoPhase;
    state.progress.nextExperimentNo = 2;
    entropy.values = {180};
    type(u"10", u"7", u"1", u"0");
    runAssay();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ToUtf8(ui.messages[0].text),
              "Unknown time of day in EnzRun function!\n[This should never happen!]");
    EXPECT_EQ(ToUtf8(ui.messages[0].caption), "Vornak: INTERNAL ERROR");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ToUtf8(ui.messages[1].text), utf8(StrId::Accident)); // 180 mod 90 = 0
}

// From 23:30 the assay's half hour reaches midnight, so the too-tired message is shown and GoHome
// is requested, yet the record is kept. whenEmpty 1 keeps the accident check quiet, since 1 mod 9
// is not 0.
TEST_F(Assay, AssayThatEndsTheDayWentHome) {
    startWorking(23, 30);
    state.progress.dayPhase = Night;
    entropy.whenEmpty = 1;
    type(u"10", u"7", u"1", u"0");
    EXPECT_EQ(runAssay(), AssayRun::WentHome);
    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"message:" + utf8(StrId::TooTiredToWork), "[GoHome]"}));
    EXPECT_EQ(state.experiments.size(), 1u);
    EXPECT_EQ(ui.messages[0].owner, Owner::ExperimentPanel);
}

// A day of assays only: planning to 10:00, five assays to 12:30, lunch to
// 13:30; later an assay at 17:00 meets the 17:30 question.
TEST_F(Assay, WholeDay) {
    state.day = 0;
    state.frozenAliquots = 6;
    ui.thawCounts = {1};
    // From day 0 with one aliquot thawed, StartDay plans until 10:00 and shows two messages.
    StartDay(lab);
    ASSERT_EQ(state.hour, 10);
    type(u"10", u"7", u"1", u"0");
    // Four assays of 30 minutes reach 12:00 without any further message.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    EXPECT_EQ(state.hour, 12);
    EXPECT_EQ(state.minute, 0);
    EXPECT_EQ(ui.messages.size(), 2u); // the two planning messages
    // The fifth assay reaches 12:30 and triggers lunch, moving the clock to 13:30 and the phase to
    // Afternoon. Five assays of 10 µL leave 450.
    EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    EXPECT_EQ(ui.texts().back(), utf8(StrId::LunchBreak));
    EXPECT_EQ(state.hour, 13);
    EXPECT_EQ(state.minute, 30);
    EXPECT_EQ(state.progress.dayPhase, Afternoon);
    EXPECT_EQ(state.progress.nextExperimentNo, 6);
    EXPECT_EQ(state.thawedVolume, 450);

    for (int k = 0; k < 7; ++k) // 13:30 → 17:00
        EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    ASSERT_EQ(state.hour, 17);
    ASSERT_EQ(state.minute, 0);
    // The assay from 17:00 reaches 17:30 and asks about working late; answering Yes adds a coffee
    // half hour to 18:00 and moves the phase to Overtime.
    ui.answers = {MsgAnswer::Yes};
    EXPECT_EQ(runAssay(), AssayRun::WorkGoesOn);
    EXPECT_EQ(ui.texts().back(), utf8(StrId::CoffeeBreak));
    EXPECT_EQ(state.hour, 18);
    EXPECT_EQ(state.progress.dayPhase, Overtime);
}

// Answering No to working late sends the student home. onGoHome runs GoHome, whose back-to-work
// question is answered Yes, so day 2 starts and planning ends at 10:00.
TEST_F(Assay, DecliningToWorkLateGoesHome) {
    startWorking(17, 0);
    state.progress.dayPhase = Afternoon;
    ui.answers = {MsgAnswer::No, MsgAnswer::Yes};
    ui.onGoHome = [this] { GoHome(lab); };
    type(u"10", u"7", u"1", u"0");
    EXPECT_EQ(runAssay(), AssayRun::WentHome);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{
                              utf8(StrId::WorkLateQuestion), utf8(StrId::BackToWorkQuestion),
                              utf8(StrId::PlanTheDay), utf8(StrId::PlanningTookAnHour)}));
    EXPECT_EQ(state.day, 2);
    EXPECT_EQ(state.hour, 10);
}

// The same run of assays twice: through the program (the panel's fields,
// RunAssay, the messages) and through PerformAssay alone, each with a fresh
// noise generator and the same entropy values. Every record, refusal and
// message must agree, for every part of the day and for one the program
// does not know (odds 0, taken as 1 in 90 after the internal error).
TEST_F(Assay, PerformAssayMeasuresAsTheProgramDoes) {
    // clang-format off
    struct Row {
        int32_t phase;
        const char16_t *volume, *pH, *s, *i;
        uint32_t r; // the entropy value, used only by an assay that ran
        AssayStatus status;
    } rows[] = {
        {Morning,   u"10",  u"7",   u"1",   u"0.75", 0,   AssayStatus::Measured}, // first: never spoilt
        {Morning,   u"10",  u"7",   u"1",   u"0.75", 90,  AssayStatus::Spoilt},   // 90 mod 90
        {Afternoon, u"4",   u"7",   u"1",   u"0",    0,   AssayStatus::Refused},  // too little enzyme
        {Afternoon, u"480", u"7",   u"100", u"0",    1,   AssayStatus::Measured}, // TooFast
        {Overtime,  u"10",  u"7",   u"0",   u"0",    1,   AssayStatus::Measured}, // TooSlow
        {Overtime,  u"10",  u"3.9", u"1",   u"0",    0,   AssayStatus::Refused},  // pH
        {Evening,   u"20",  u"8.5", u"2",   u"1",    18,  AssayStatus::Spoilt},
        {Night,     u"20",  u"8.5", u"2",   u"1",    10,  AssayStatus::Measured},
        {NoPhase,   u"10",  u"6",   u"0.5", u"0",    1,   AssayStatus::Measured}, // internal error
        {NoPhase,   u"10",  u"6",   u"0.5", u"0",    180, AssayStatus::Spoilt},   // odds taken as 90
        {99,        u"10",  u"6",   u"0.5", u"0",    7,   AssayStatus::Measured},
    };
    // clang-format on
    startWorking(10, 0);
    // 2000 µL keeps the stock from running out over all rows, so only the rows' own inputs can
    // cause a refusal.
    state.thawedVolume = 2000;
    NoiseGenerator pureNoise;
    test::ScriptedEntropy pureEntropy;
    // This counts performed assays only, since a refused assay takes no number.
    int32_t experimentNo = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(
            ToUtf8(std::u16string(row.volume) + u" " + row.pH + u" " + row.s + u" " + row.i) +
            " phase " + std::to_string(row.phase));
        // The clock is held, so that the row's part of the day stays.
        state.hour = 10;
        state.minute = 0;
        state.progress.dayPhase = row.phase;
        ui.messages.clear();
        const std::size_t recordsBefore = state.experiments.size();
        const int32_t thawedBefore = state.thawedVolume;
        // The same r feeds both sides, each through its own entropy source.
        entropy.values = {row.r};
        type(row.volume, row.pH, row.s, row.i);
        const AssayRun run = runAssay();
        entropy.values.clear();

        // The bench mirrors the program's state before the assay: stock, aliquots, phase and next
        // number.
        AssayBench bench;
        bench.thawedVolume = thawedBefore;
        bench.frozenAliquots = state.frozenAliquots;
        bench.dayPhase = row.phase;
        bench.experimentNo = experimentNo;
        pureEntropy.values = {row.r};
        const AssayOutcome outcome =
            PerformAssay(state.enzyme, bench, ReadAssayInputs(row.volume, row.pH, row.s, row.i),
                         pureNoise, pureEntropy);
        pureEntropy.values.clear();
        EXPECT_EQ(outcome.status, row.status);

        std::vector<std::string> expectedTexts;
        if (outcome.status == AssayStatus::Refused) {
            EXPECT_EQ(run, AssayRun::Refused);
            EXPECT_EQ(state.experiments.size(), recordsBefore);
            expectedTexts.push_back(ToUtf8(outcome.refusal));
        } else {
            ASSERT_TRUE(outcome.performed());
            EXPECT_EQ(run, AssayRun::WorkGoesOn);
            ASSERT_EQ(state.experiments.size(), recordsBefore + 1);
            const ExperimentRecord& r = state.experiments.back();
            EXPECT_EQ(r.number, experimentNo);
            EXPECT_EQ(r.velocity, outcome.velocity);
            // A spoilt assay stores the Accident code as its velocity.
            EXPECT_EQ(outcome.status == AssayStatus::Spoilt, r.velocity == OutcomeCode::Accident);
            if (outcome.unknownDayPhase)
                expectedTexts.push_back(ToUtf8(kUnknownTimeOfDay));
            if (outcome.status == AssayStatus::Spoilt)
                expectedTexts.push_back(utf8(StrId::Accident));
            ++experimentNo;
        }
        // unknownDayPhase is set only for a performed assay whose phase has odds 0, which covers
        // both NoPhase and 99.
        EXPECT_EQ(outcome.unknownDayPhase, AccidentOdds(row.phase) == 0 && outcome.performed());
        EXPECT_EQ(ui.texts(), expectedTexts);
    }
    // Both sides used the same number of deviates.
    EXPECT_EQ(noise.gaussian(), pureNoise.gaussian());
}

// The teacher's tool has no stock: only too little enzyme is refused, and a
// volume no float holds passes the checks but gives no rate.
TEST(PerformAssay, WithoutAStock) {
    // The bench keeps its defaults except Accidents::Never. The rows cover the 5 µL minimum, a
    // huge but finite volume, and 1e39, which becomes infinite once read as a float.
    const EnzymeProfile e = test::WorkedExampleEnzyme();
    AssayBench bench;
    bench.accidents = Accidents::Never;
    // clang-format off
    struct Row {
        const char16_t* volume;
        AssayStatus status;
    } rows[] = {
        {u"4.99",  AssayStatus::Refused},
        {u"-1e39", AssayStatus::Refused},
        {u"5",     AssayStatus::Measured},
        {u"3e9",   AssayStatus::Measured},      // a stock would refuse it
        {u"1e39",  AssayStatus::RateNotFinite}, // infinite once read
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(ToUtf8(row.volume));
        NoiseGenerator noise, untouched;
        test::ScriptedEntropy entropy;
        const AssayOutcome outcome =
            PerformAssay(e, bench, ReadAssayInputs(row.volume, u"7", u"1", u"0"), noise, entropy);
        EXPECT_EQ(outcome.status, row.status);
        // No entropy is drawn when accidents are off.
        EXPECT_EQ(entropy.calls, 0);
        // Only a measured assay draws its deviate.
        EXPECT_EQ(noise.gaussian() == untouched.gaussian(), !outcome.performed());
    }
}

} // namespace
} // namespace vornak
