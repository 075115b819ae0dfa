// Análisis › Cinético: the checks in their order, the messages with their
// captions, boxes and owners, the time charged, the N/D marks and the
// analysis record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/fit.h"
#include "analysis/kineticanalysis.h"
#include "analysislab.h"
#include "failingalloc.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

using test::AnalysisLab;
using test::Assay;

// The texts the student sees, as the program shows them.
const std::string k801 = "Alguno de los experimentos seleccionados fue insatisfactorio.\nDicho "
                         "experimento no se puede inluir el análisis cinético!";
const std::string k802 = "Los experimentos seleccionados fueron realizados a diferentes pHs.\nEl "
                         "análisis cinetico no tendrá ningún valor.";
const std::string k803 = "Los experimentos seleccionados fueron realizados a diferentes "
                         "concentraciones de inhibidor.\nEl análisis cinetico no tendrá ningún "
                         "valor.";
const std::string k804 = "Los experimentos seleccionados fueron realizados a diferentes volúmenes "
                         "de solución de enzima.\nEl análisis cinetico no tendrá ningún valor.";
const std::string k805 = "No puedes hacer un análisis cinético con experimentos que fueron "
                         "realizados utilizando la misma concentración de sustrato!";
const std::string k806 =
    "Los datos seleccionados no se ajustan a una cinética de Michaelis-Menten.\nPuede deberse a "
    "que la enzima esté saturada.\nUtiliza menor concentración de sustrato.\n\n(El ajuste no "
    "lineal de cuadrados mínimos no pudo realizarse.)";
const std::string k822 =
    "Los datos seleccionados no determinan Km: todas las concentraciones de sustrato están muy "
    "por debajo de Km y la velocidad crece casi en proporción a S.\nUtiliza mayores "
    "concentraciones de sustrato.\n\n(El ajuste no lineal de cuadrados mínimos no pudo "
    "determinar Km.)";
const std::string k823 = "Amplía el intervalo de concentraciones de sustrato";
const std::string k815 =
    "No has seleccionado suficientes experimentos para realizar un análisis cinético.";
const std::string k816 = "El análisis cinético (fallido) te ha tomado media hora.";
const std::string k817 = "El análisis cinético te ha tomado media hora.";
const std::string kSetupFailed =
    "There is a serious internal problem with the nonlinear regression algorithm!";

const std::string kError = "Vornak: ERROR";
const std::string kVornak = "Vornak";
const std::string kInternal = "Vornak: INTERNAL ERROR";

struct Shown {
    std::string text;
    std::string caption;
    MsgIcon icon;
    Owner owner;
};

// One series at 10 µL, pH 7, no inhibitor: Km about 0.5 mM, Vmax about 2.
std::vector<Assay> GoodSeries() {
    return {{10, 7, 0.1f, 0, 0.331f}, {10, 7, 0.2f, 0, 0.575f},  {10, 7, 0.3f, 0, 0.748f},
            {10, 7, 0.5f, 0, 0.992f}, {10, 7, 0.75f, 0, 1.214f}, {10, 7, 1.0f, 0, 1.352f},
            {10, 7, 1.5f, 0, 1.487f}};
}

void ExpectMessages(const test::FakeLabUi& ui, const std::vector<Shown>& expected) {
    ASSERT_EQ(ui.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Message& m = ui.messages[i];
        EXPECT_EQ(ToUtf8(m.text), expected[i].text);
        EXPECT_EQ(ToUtf8(m.caption), expected[i].caption);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, expected[i].icon);
        EXPECT_EQ(m.owner, expected[i].owner);
    }
}

TEST(RunKineticAnalysis, RefusalsAndFailedAnalyses) {
    const Shown failed{k816, kVornak, MsgIcon::None, Owner::MainWindow};
    auto refusal = [](const std::string& text) {
        return Shown{text, kError, MsgIcon::None, Owner::None};
    };
    struct Row {
        const char* name;
        std::vector<Assay> assays;
        std::vector<int> selected; // empty: KinSel cancelled
        std::vector<Shown> messages;
        int minutes;
    };
    std::vector<Assay> tooSlowFirst = GoodSeries();
    tooSlowFirst[0].velocity = OutcomeCode::TooSlow;
    tooSlowFirst[2].pH = 7.5f; // a later difference does not come first
    std::vector<Assay> notAvailable = GoodSeries();
    notAvailable[4].velocity = OutcomeCode::NotAvailable;
    std::vector<Assay> phThenI = GoodSeries();
    phThenI[1].pH = 7.5f;
    phThenI[2].inhibitor = 1.0f;
    std::vector<Assay> iDiffers = GoodSeries();
    iDiffers[3].inhibitor = 0.5f;
    std::vector<Assay> volumeDiffers = GoodSeries();
    volumeDiffers[4].volume = 20;
    std::vector<Assay> phAndVolume = GoodSeries();
    phAndVolume[3].volume = 20;
    phAndVolume[3].pH = 6.5f;
    const std::vector<Assay> sameS(5, Assay{10, 7, 1.0f, 0, 1.3f});
    const std::vector<Assay> saturated = {{10, 7, 1, 0, 1.01f},
                                          {10, 7, 2, 0, 1.00f},
                                          {10, 7, 5, 0, 1.00f},
                                          {10, 7, 10, 0, 0.99f},
                                          {10, 7, 20, 0, 1.00f}};
    const std::vector<Assay> proportional = {{10, 7, 0.5f, 0, 0.5f},
                                             {10, 7, 1, 0, 1},
                                             {10, 7, 2, 0, 2},
                                             {10, 7, 4, 0, 4},
                                             {10, 7, 8, 0, 8}};
    // `vornak-tool simulate PH/37-204-102` (Km 0.5 mM) at 10 µL, pH 7, every
    // S at 10 Km or more: the fit converges to a Km whose lower limit is
    // below 0. Were it taken, every point would lie above 50 Km and be
    // marked N/D.
    const std::vector<Assay> saturatedConverged = {{10, 7, 5, 0, 2.0063f},
                                                   {10, 7, 7, 0, 2.0467f},
                                                   {10, 7, 10, 0, 2.0533f},
                                                   {10, 7, 15, 0, 2.0395f},
                                                   {10, 7, 20, 0, 2.0177f}};
    // PR/04-400-000 at 200 µL, pH 5.5 (apparent Km 22 mM), S up to 2 mM.
    const std::vector<Assay> belowKm = {{200, 5.5f, 0.1f, 0, 0.2431f},
                                        {200, 5.5f, 0.2f, 0, 0.4549f},
                                        {200, 5.5f, 0.5f, 0, 1.1739f},
                                        {200, 5.5f, 1, 0, 2.3799f},
                                        {200, 5.5f, 2, 0, 4.3944f}};

    const Row rows[] = {
        {"KinSel cancelled", GoodSeries(), {}, {}, 0},
        {"4 selected",
         GoodSeries(),
         {0, 1, 2, 3},
         {{k815, kError, MsgIcon::None, Owner::MainWindow}},
         0},
        {"first selected too slow", tooSlowFirst, {0, 1, 2, 3, 4}, {refusal(k801), failed}, 30},
        {"an N/D assay selected", notAvailable, {0, 1, 2, 3, 4}, {refusal(k801), failed}, 30},
        {"pH in the 2nd, I in the 3rd", phThenI, {0, 1, 2, 3, 4}, {refusal(k802), failed}, 30},
        {"I differs", iDiffers, {0, 1, 2, 3, 4}, {refusal(k803), failed}, 30},
        {"volume differs", volumeDiffers, {0, 1, 2, 3, 4}, {refusal(k804), failed}, 30},
        {"pH before volume in one record",
         phAndVolume,
         {0, 1, 2, 3, 4},
         {refusal(k802), failed},
         30},
        {"all at the same S", sameS, {0, 1, 2, 3, 4}, {refusal(k805), failed}, 30},
        {"saturated: not Michaelis-Menten",
         saturated,
         {0, 1, 2, 3, 4},
         {refusal(k806), failed},
         30},
        {"saturated: Km bounded on one side only",
         saturatedConverged,
         {0, 1, 2, 3, 4},
         {refusal(k806), failed},
         30},
        {"V = S: Km not determined, higher S",
         proportional,
         {0, 1, 2, 3, 4},
         {refusal(k822), failed},
         30},
        {"every S far below Km", belowKm, {0, 1, 2, 3, 4}, {refusal(k822), failed}, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnalysisLab t(r.assays);
        const std::vector<ExperimentRecord> before = t.state.experiments;
        t.results.kinetic.km = 123.0f; // a previous analysis's result
        if (r.selected.empty())
            t.cancelSelection();
        else
            t.selectOnOk(r.selected);

        EXPECT_FALSE(RunKineticAnalysis(t.lab, t.results));

        ExpectMessages(t.ui, r.messages);
        EXPECT_EQ(t.minutesPassed(), r.minutes);
        EXPECT_EQ(t.state.progress.kineticDone, 0);
        EXPECT_TRUE(t.state.analyses.empty());
        EXPECT_EQ(t.ui.kineticResultShown, 0);
        EXPECT_EQ(t.results.kinetic.km, 123.0f);
        ASSERT_EQ(t.state.experiments.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(t.state.experiments[i].velocity, before[i].velocity);
    }
}

TEST(RunKineticAnalysis, FiveSelectedAreEnough) {
    AnalysisLab t(GoodSeries());
    t.selectOnOk({1, 2, 3, 4, 6}); // the 1st and 6th left out

    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));

    const std::vector<std::string> events = {"[KinSel]", "[KinRes]", "message:" + k817};
    EXPECT_EQ(std::vector<std::string>(t.ui.events.begin(), t.ui.events.begin() + 3), events);
    ExpectMessages(t.ui, {{k817, kVornak, MsgIcon::None, Owner::MainWindow}});
    EXPECT_EQ(t.minutesPassed(), 30);

    // The result is the fit of exactly the selected points, in list order.
    const std::vector<float> s = {0.2f, 0.3f, 0.5f, 0.75f, 1.5f};
    const std::vector<float> v = {0.575f, 0.748f, 0.992f, 1.214f, 1.487f};
    const FitResult fit = FitMichaelisMenten(s, v);
    ASSERT_EQ(fit.outcome, FitOutcome::Ok);
    ASSERT_EQ(t.ui.kinResShown.size(), 1u);
    const KineticResult& shown = t.ui.kinResShown[0];
    EXPECT_EQ(shown.km, fit.km);
    EXPECT_EQ(shown.vmax, fit.vmax);
    EXPECT_EQ(shown.kmHalfWidth, fit.kmHalfWidth);
    EXPECT_EQ(shown.vmaxHalfWidth, fit.vmaxHalfWidth);
    EXPECT_EQ(shown.pH, 7.0f);
    EXPECT_EQ(shown.aboveLimit, 0);
    EXPECT_EQ(t.results.kinetic.km, fit.km);
    EXPECT_EQ(t.ui.kineticExamShown, 0);
    EXPECT_TRUE(t.ui.graphCalls.empty());

    EXPECT_EQ(t.state.progress.kineticDone, 1);
    ASSERT_EQ(t.state.analyses.size(), 1u);
    const AnalysisRecord& a = t.state.analyses[0];
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(a.km, fit.km);
    EXPECT_EQ(a.kmHalfWidth, fit.kmHalfWidth);
    EXPECT_EQ(a.vmax, fit.vmax);
    EXPECT_EQ(a.vmaxHalfWidth, fit.vmaxHalfWidth);
    EXPECT_EQ(a.pH, 7.0f);
    EXPECT_EQ(a.inhibitor, 0.0f);
    EXPECT_EQ(a.points, 5);
}

TEST(RunKineticAnalysis, AFailedAnalysisUsesNoNumber) {
    std::vector<Assay> assays = GoodSeries();
    for (int i = 0; i < 5; ++i) // a series at one S, pH 8, with inhibitor
        assays.push_back({10, 8, 1.0f, 0.5f, 0.9f});
    AnalysisLab t(assays);

    t.selectOnOk({7, 8, 9, 10, 11});
    EXPECT_FALSE(RunKineticAnalysis(t.lab, t.results)); // 805
    t.selectOnOk({0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));
    t.selectOnOk({0, 1, 2, 3, 4});
    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));

    EXPECT_EQ(t.state.progress.kineticDone, 2);
    ASSERT_EQ(t.state.analyses.size(), 2u);
    EXPECT_EQ(t.state.analyses[0].number, 1);
    EXPECT_EQ(t.state.analyses[0].points, 7);
    EXPECT_EQ(t.state.analyses[1].number, 2);
    EXPECT_EQ(t.state.analyses[1].points, 5);
    EXPECT_EQ(t.minutesPassed(), 90);
    EXPECT_EQ(t.ui.texts(), (std::vector<std::string>{k805, k816, k817, k817}));
}

TEST(RunKineticAnalysis, ARecordThatCannotBeStoredIsWarnedOfAndTheAnalysisGoesOn) {
    AnalysisLab t(GoodSeries());
    t.selectAll();
    // The next allocation after KinRes is the AnalysisList's.
    t.ui.onKinResClosed = [] { test::FailNextAllocation(); };

    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));

    EXPECT_FALSE(test::AllocationFailurePending());
    ExpectMessages(t.ui, {{"There is not enough memory to store the kinetics analysis you have "
                           "just done in the list of results!",
                           "Vornak: WARNING", MsgIcon::Warning, Owner::MainWindow},
                          {k817, kVornak, MsgIcon::None, Owner::MainWindow}});
    EXPECT_EQ(t.ui.kineticResultShown, 1);
    EXPECT_TRUE(t.state.analyses.empty());
    EXPECT_EQ(t.state.progress.kineticDone, 1); // the number is used up
    EXPECT_EQ(t.minutesPassed(), 30);

    // The next analysis is stored, under the next number.
    t.ui.onKinResClosed = nullptr;
    t.ui.messages.clear();
    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));
    EXPECT_EQ(t.ui.texts(), std::vector<std::string>{k817});
    ASSERT_EQ(t.state.analyses.size(), 1u);
    EXPECT_EQ(t.state.analyses[0].number, 2);
    EXPECT_EQ(t.minutesPassed(), 60);
}

TEST(RunKineticAnalysis, AssaysAboveFiftyUpperKmAreMarkedAfterKinExam) {
    // Rounded noisy rates (Km 0.25, Vmax 2). A double-precision fit gives
    // Km 0.25126 ± 0.02071: 50 Km is 12.56 mM, 50 times the upper limit
    // 13.60 mM. So 12.5 mM stays, 13 mM stays though beyond 50 Km (the Km
    // alone once set it aside), and 20 mM is marked.
    const std::vector<Assay> assays = {
        {10, 7, 0.1f, 0, 0.576f},  {10, 7, 0.2f, 0, 0.877f},
        {10, 7, 0.3f, 0, 1.096f},  {10, 7, 0.5f, 0, 1.324f},
        {10, 7, 1.0f, 0, 1.583f},  {10, 7, 12.5f, 0, 1.959f},
        {10, 7, 13.0f, 0, 1.976f}, {10, 7, 20.0f, 0, 1.99f},
        {10, 7, 25.0f, 0, 1.99f}, // not selected
    };
    AnalysisLab t(assays);
    t.selectOnOk({0, 1, 2, 3, 4, 5, 6, 7});

    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));

    EXPECT_NEAR(t.results.kinetic.km, 0.25126, 1e-4);
    EXPECT_NEAR(t.results.kinetic.kmHalfWidth, 0.02071, 1e-4);
    EXPECT_EQ(t.results.kinetic.aboveLimit, 1);
    ASSERT_EQ(t.ui.kinResShown.size(), 1u);
    EXPECT_EQ(t.ui.kinResShown[0].aboveLimit, 0); // counted after KinRes closes
    ASSERT_EQ(t.ui.kinExamShown.size(), 1u);
    EXPECT_EQ(t.ui.kinExamShown[0].aboveLimit, 1);
    // Marked after KinExam, then the trace redrawn at rest, then 817.
    const std::vector<std::string> events = {"[KinSel]", "[KinRes]", "[KinExam]",
                                             "message:" + k817};
    EXPECT_EQ(std::vector<std::string>(t.ui.events.begin(), t.ui.events.begin() + 4), events);
    EXPECT_EQ(t.ui.graphCalls, std::vector<float>{0.0f});

    EXPECT_EQ(t.state.experiments[5].velocity, 1.959f);
    EXPECT_EQ(t.state.experiments[6].velocity, 1.976f);
    EXPECT_EQ(t.state.experiments[7].velocity, OutcomeCode::NotAvailable);
    EXPECT_EQ(t.state.experiments[8].velocity, 1.99f);
    ASSERT_EQ(t.state.analyses.size(), 1u);
    EXPECT_EQ(t.state.analyses[0].points, 8);

    // The marked assay can no longer enter an analysis.
    t.ui.messages.clear();
    t.selectOnOk({0, 1, 2, 3, 7});
    EXPECT_FALSE(RunKineticAnalysis(t.lab, t.results));
    EXPECT_EQ(t.ui.texts(), (std::vector<std::string>{k801, k816}));
}

TEST(RunKineticAnalysis, AWideKmIntervalKeepsAssaysBelowFiftyTrueKm) {
    // A saturated series built by hand: V = 2·S/(0.12 + S)·(1 + e), rounded
    // to 4 decimals, e = +3, +2, +3, −1, −2, −1, −3, −3, −2, −3 %. A
    // double-precision fit (Gauss–Newton, σ = 3 % of V) gives Km 0.07818 ±
    // 0.03833, well below the true 0.12: 50 Km would set aside every assay
    // above 3.91 mM, three of them at or below 50 times the true Km (6 mM);
    // 50 times the upper limit (0.11651) is 5.83 mM.
    struct Row {
        float s, v;
        bool marked;
    };
    // clang-format off
    const Row rows[] = {
        {0.5f, 1.6613f, false}, {1.0f, 1.8214f, false}, {1.5f, 1.9074f, false},
        {2.0f, 1.8679f, false}, {3.0f, 1.8846f, false},
        {4.0f, 1.9223f, false}, // beyond 50 Km: kept now
        {5.0f, 1.8945f, false}, // beyond 50 Km: kept now
        {6.0f, 1.9020f, true},  {8.0f, 1.9310f, true},  {10.0f, 1.9170f, true},
    };
    // clang-format on
    std::vector<Assay> assays;
    for (const Row& r : rows)
        assays.push_back({20, 7, r.s, 0, r.v});
    AnalysisLab t(assays);
    t.selectAll();

    ASSERT_TRUE(RunKineticAnalysis(t.lab, t.results));

    EXPECT_NEAR(t.results.kinetic.km, 0.07818, 1e-4);
    EXPECT_NEAR(t.results.kinetic.kmHalfWidth, 0.03833, 1e-4);
    EXPECT_EQ(t.results.kinetic.aboveLimit, 3);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].s);
        EXPECT_EQ(t.state.experiments[i].velocity,
                  rows[i].marked ? OutcomeCode::NotAvailable : rows[i].v);
    }
}

TEST(RunKineticAnalysis, TheMessageComesBeforeTheClockMoves) {
    AnalysisLab t(GoodSeries());
    t.state.hour = 12; // the half hour ends at 12:30: lunch
    t.selectAll();

    EXPECT_TRUE(RunKineticAnalysis(t.lab, t.results));

    ASSERT_GE(t.ui.messages.size(), 2u);
    EXPECT_EQ(ToUtf8(t.ui.messages[0].text), k817);
    EXPECT_EQ(ToUtf8(t.ui.messages[1].text), ToUtf8(Str(StrId::LunchBreak))); // lunch
    EXPECT_EQ(t.state.hour, 13);
    EXPECT_EQ(t.state.minute, 30);
    EXPECT_EQ(t.state.progress.dayPhase, Afternoon);
    EXPECT_EQ(t.ui.clockRepaints, 90);
}

TEST(ShowFitFailure, EachOutcomeHasItsBox) {
    constexpr FitAdvice none = FitAdvice::None;
    constexpr FitAdvice higher = FitAdvice::HigherSubstrate;
    constexpr FitAdvice lower = FitAdvice::LowerSubstrate;
    constexpr FitAdvice wider = FitAdvice::WiderSubstrateRange;
    struct Row {
        FitOutcome outcome;
        FitAdvice advice;
        std::string text;
        std::string caption;
        MsgIcon icon;
    };
    const Row rows[] = {
        {FitOutcome::NoMemory, none, "There isn't enough free memory to perform kinetic analysis!",
         "Vornak: WARNING", MsgIcon::Warning},
        {FitOutcome::SetupFailed, none, kSetupFailed, kInternal, MsgIcon::Warning},
        {FitOutcome::StepFailed, none,
         "There is a very serious internal problem with the nonlinear regression algorithm!",
         kInternal, MsgIcon::Warning},
        {FitOutcome::CovarianceFailed, none,
         "There is an extremely serious internal problem with the nonlinear regression "
         "algorithm!",
         kInternal, MsgIcon::Warning},
        {FitOutcome::NotMichaelisMenten, none, k806, kError, MsgIcon::None},
        {FitOutcome::NotMichaelisMenten, lower, k806, kError, MsgIcon::None},
        {FitOutcome::NotMichaelisMenten, higher, k822, kError, MsgIcon::None},
        {FitOutcome::KmNotDetermined, none, k806, kError, MsgIcon::None},
        {FitOutcome::KmNotDetermined, lower, k806, kError, MsgIcon::None},
        {FitOutcome::KmNotDetermined, higher, k822, kError, MsgIcon::None},
        {FitOutcome::NotMichaelisMenten, wider, k823, kError, MsgIcon::None},
        {FitOutcome::KmNotDetermined, wider, k823, kError, MsgIcon::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << FitOutcomeName(r.outcome) << " " << static_cast<int>(r.advice));
        test::FakeLabUi ui;
        ShowFitFailure(ui, r.outcome, r.advice);
        ExpectMessages(ui, {{r.text, r.caption, r.icon, Owner::None}});
    }
    test::FakeLabUi ui;
    ShowFitFailure(ui, FitOutcome::Ok);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace vornak
