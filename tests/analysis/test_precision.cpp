// Análisis › Precisión: which assays count, the refusals, the statistics
// and the menu's counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/precision.h"
#include "analysislab.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

using test::AnalysisLab;
using test::Assay;

// The refusal texts differ by count. None satisfactory gets k904, one gets the singular k905one,
// and two to four get the plural with the number. Five satisfactory records are the minimum.
const std::string k904 = "No ha seleccionado ningún experimentos satisfactorios!";
const std::string k905one = "Has seleccionado solo un experimento satisfactorios – Necesitas por "
                            "lo menos 5 para un análisis de precisión significativo.";
const std::string k906three = "Has seleccionado solo 3 experimentos satisfactorios – Necesitas "
                              "por lo menos 5 para un análisis de precisión significativo.";
const std::string k906four = "Has seleccionado solo 4 experimentos satisfactorios – Necesitas "
                             "por lo menos 5 para un análisis de precisión significativo.";
const std::string k907 = "El análisis de la precisión de los experimentos te ha tomado media hora.";

// Identical assays at pH 7, S = 1, no inhibitor, differing only in rate, so the analysis measures
// the scatter of repeats.
std::vector<Assay> Repeats(const std::vector<float>& velocities) {
    std::vector<Assay> out;
    for (float v : velocities)
        out.push_back({10, 7, 1, 0, v});
    return out;
}

// Only positive rates count as satisfactory. Outcome codes, 0.0 and negative rates are all left
// out: in the second row, one of five values counts, and in the third, three of four.
TEST(RunPrecisionAnalysis, RefusalsNameHowManyCounted) {
    struct Row {
        const char* name;
        std::vector<float> velocities; // all selected
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"none satisfactory",
         {OutcomeCode::TooSlow, OutcomeCode::Accident, OutcomeCode::NotAvailable,
          OutcomeCode::TooFast, OutcomeCode::TooSlow},
         {k904}},
        {"one satisfactory among five", {1.0f, 0.0f, -1.0f, -10.0f, -20.0f}, {k905one}},
        {"three satisfactory", {1.0f, 1.1f, 0.0f, 0.9f}, {k906three}},
        {"four satisfactory", {1.0f, 1.1f, 0.9f, 1.0f, -1.0f}, {k906four}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnalysisLab t(Repeats(r.velocities));
        t.selectAll();
        // A refusal returns false and shows exactly one message with the error caption. It opens
        // no result window and passes no time.
        EXPECT_FALSE(RunPrecisionAnalysis(t.lab, t.results));
        EXPECT_EQ(t.ui.texts(), r.texts);
        ASSERT_EQ(t.ui.messages.size(), 1u);
        EXPECT_EQ(ToUtf8(t.ui.messages[0].caption), "Vornak: ERROR");
        EXPECT_EQ(t.ui.messages[0].icon, MsgIcon::None);
        EXPECT_EQ(t.ui.precisionShown, 0);
        EXPECT_EQ(t.minutesPassed(), 0);
    }
}

// Unlike a refusal, a cancelled selection shows no message at all.
TEST(RunPrecisionAnalysis, CancelShowsNothingAndCostsNothing) {
    AnalysisLab t(Repeats({1.0f, 1.1f, 0.9f, 1.0f, 1.0f}));
    t.cancelSelection();
    EXPECT_FALSE(RunPrecisionAnalysis(t.lab, t.results));
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.precisionShown, 0);
    EXPECT_EQ(t.minutesPassed(), 0);
}

TEST(RunPrecisionAnalysis, FiveRepeatsGiveMeanAndSampleSD) {
    // 1.0, 1.1, 0.9, 1.0, 1.0: mean 1.0, squared deviations 0.01 + 0.01,
    // SD = √(0.02/4) ≈ 0.0707 (with divisor n it would be √(0.02/5) ≈ 0.0632).
    // 1.1f and 0.9f are off 1.1 and 0.9 by ±2.4e-8, hence the tolerance.
    AnalysisLab t(Repeats({1.0f, 1.1f, 0.9f, 1.0f, 1.0f}));
    t.selectAll();
    EXPECT_TRUE(RunPrecisionAnalysis(t.lab, t.results));
    EXPECT_NEAR(t.results.PrecisionMean, 1.0, 1e-7);
    EXPECT_NEAR(t.results.PrecisionSD, std::sqrt(0.02 / 4), 1e-6);
    EXPECT_EQ(t.results.PrecisionCount, 5);
    EXPECT_EQ(t.ui.precisionShown, 1);
    // The window shows exactly the values stored in the results, not a separately computed copy.
    EXPECT_EQ(t.ui.precisionMean, t.results.PrecisionMean);
    EXPECT_EQ(t.ui.precisionSd, t.results.PrecisionSD);
    EXPECT_EQ(t.ui.precisionCount, 5);
    EXPECT_EQ(t.ui.texts(), std::vector<std::string>{k907});
    EXPECT_EQ(ToUtf8(t.ui.messages[0].caption), "Vornak");
    const std::vector<std::string> events = {"[PrecSel]", "[PrecRes]", "message:" + k907};
    // Only the first three events are compared, in order: selection, result, then the notice.
    EXPECT_EQ(std::vector<std::string>(t.ui.events.begin(), t.ui.events.begin() + 3), events);
    EXPECT_EQ(t.minutesPassed(), 30);
}

TEST(RunPrecisionAnalysis, SevenSelectedTwoFailedCountsFive) {
    // The five positive rates: mean 1.2, deviations −0.2, 0, 0.2, 0.1, −0.1,
    // squares sum 0.1, SD = √(0.1/4) = 0.158113883.
    AnalysisLab t(Repeats({1.0f, 0.0f, 1.2f, 1.4f, -1.0f, 1.3f, 1.1f, 5.0f}));
    // Indices 1 and 4 (0.0 and −1.0) are selected but not counted, so seven selected give a count
    // of 5.
    t.selectOnOk({0, 1, 2, 3, 4, 5, 6}); // the 5.0 is not selected
    EXPECT_TRUE(RunPrecisionAnalysis(t.lab, t.results));
    EXPECT_EQ(t.results.PrecisionCount, 5);
    EXPECT_NEAR(t.results.PrecisionMean, 1.2, 1e-6);
    EXPECT_NEAR(t.results.PrecisionSD, std::sqrt(0.1 / 4), 1e-6);
    EXPECT_EQ(t.ui.precisionCount, 5);
}

TEST(RunPrecisionAnalysis, EqualRatesGiveZeroNotNaN) {
    AnalysisLab t(Repeats({2.3f, 2.3f, 2.3f, 2.3f, 2.3f}));
    t.selectAll();
    EXPECT_TRUE(RunPrecisionAnalysis(t.lab, t.results));
    // The mean compares exactly with the float 2.3 widened to double. The SD must be exactly 0
    // rather than NaN from rounding, as the next test shows.
    EXPECT_EQ(t.results.PrecisionMean, static_cast<double>(2.3f));
    EXPECT_EQ(t.results.PrecisionSD, 0.0);
}

// OnePassSampleSD takes the sum s1, the sum of squares s2 and the count n. It gives √((s2 −
// s1·s1/n)/(n−1)), with a negative difference treated as zero. For 1, 2, 3 that is (14 − 6·2)/2 =
// 1.
TEST(OnePassSampleSD, NegativeRoundingGivesZero) {
    // Five times 2.3 in double: s2 − s1·(s1/5) comes out −3.6e-15, whose
    // square root would be NaN.
    double s1 = 0, s2 = 0;
    for (int i = 0; i < 5; ++i) {
        s1 += 2.3;
        s2 += 2.3 * 2.3;
    }
    // Confirms the rounding really goes negative here; otherwise the zero check below would prove
    // nothing.
    ASSERT_LT(s2 - s1 * (s1 / 5), 0.0);
    EXPECT_EQ(OnePassSampleSD(s1, s2, 5), 0.0);
    // And an ordinary case: 1, 2, 3 → variance 1.
    EXPECT_DOUBLE_EQ(OnePassSampleSD(6, 14, 3), 1.0);
}

// precisionDone rises only when an analysis is shown. A cancel and a two-record refusal leave it
// at 0, while the shown analysis counts once and records five repeats.
TEST(RunPrecisionCommand, CountsOnlyAnalysesShown) {
    AnalysisLab t(Repeats({1.0f, 1.1f, 0.9f, 1.0f, 1.0f}));
    t.cancelSelection();
    RunPrecisionCommand(t.lab, t.results);
    t.selectOnOk({0, 1});
    RunPrecisionCommand(t.lab, t.results);
    EXPECT_EQ(t.state.progress.precisionDone, 0);
    t.selectAll();
    RunPrecisionCommand(t.lab, t.results);
    EXPECT_EQ(t.state.progress.precisionDone, 1);
    EXPECT_EQ(t.results.PrecisionCount, 5);
}

} // namespace
} // namespace vornak
