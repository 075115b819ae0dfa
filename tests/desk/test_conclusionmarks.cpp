// The student's written conclusions held against the hidden enzyme: every
// verdict with truths worked out by hand from the rate law.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desk/marking.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

// Three enzymes (reference code/ab-cdt-efg; a = 3: km 0.5 mM, b = 0):
//  A "PH/37-204-102": pKa1 6.0 on Vmax, pKa2 7.7 on Km, mixed; phosphatase,
//    activityFactor 0.96.
//    Vmax rises to a plateau above pH 6.0 (half of it at pKa1 = 6.0).
//    Vmax/Km ∝ 1 / ((1 + 10^(6 − pH)) (1 + 10^(pH − 7.7))), highest where
//    the two powers are equal: pH (6.0 + 7.7) / 2 = 6.85.
//    At pH 7 without inhibitor: Km = 0.5 (1 + 10^(7 − 7.7)) = 0.5 · 1.19953
//    = 0.599763 mM; with 10 µL, Vmax = 0.25 · 10 · 0.96 / (1 + 10^(6 − 7))
//    = 2.4 / 1.1 = 2.181818 µmol/min.
//    Ki = 1.5 · 0.5 = 0.75 mM, and Ki′ the same (mixed acts on Vmax too).
//  B "HY/30-002-110": pKa1 4.3 and pKa2 7.7 both on Vmax, competitive.
//    Vmax has an optimum at (4.3 + 7.7) / 2 = 6.0; a competitive inhibitor
//    has no Ki′.
//  C "HY/30-002-000": both on Km, competitive: Vmax does not depend on pH.
constexpr const char16_t* kA = u"PH/37-204-102";
constexpr const char16_t* kB = u"HY/30-002-110";
constexpr const char16_t* kC = u"HY/30-002-000";

// With one assay at pH 7, 10 µL, no inhibitor: the series the Vmax at pH 7
// is marked at.
LabState labOf(const char16_t* reference, const Conclusions& c, bool withAssay = true) {
    LabState s;
    s.enzyme = *DecodeReference(reference);
    if (withAssay) {
        s.experiments = {{1, 10.0f, 7.0f, 0.0f, 1.0f, 1.3f, 0}};
    }
    s.conclusions = c;
    return s;
}

Conclusions with(const std::function<void(Conclusions&)>& set) {
    Conclusions c;
    set(c);
    return c;
}

std::optional<double> truthOf(const ConclusionsMark& m, ConclusionAnswer a) {
    switch (a) {
    case ConclusionAnswer::VmaxPH:
        return m.vmaxPH->truePH;
    case ConclusionAnswer::VmaxOverKmPH:
        return m.vmaxOverKmPH->truth;
    case ConclusionAnswer::PKa1:
        return m.pKa1->truePKa;
    case ConclusionAnswer::PKa2:
        return m.pKa2->truePKa;
    case ConclusionAnswer::Km:
        return m.kinetic->km->truth;
    case ConclusionAnswer::Vmax:
        return m.kinetic->vmax->truth;
    case ConclusionAnswer::Inhibition:
        return std::nullopt;
    case ConclusionAnswer::Ki:
        return m.ki->truth;
    case ConclusionAnswer::KiPrime:
        return m.kiPrime->truth;
    case ConclusionAnswer::Precision:
        return m.precision->truth;
    }
    return std::nullopt;
}

struct Case {
    const char* what;
    const char16_t* reference;
    Conclusions answers;
    ConclusionAnswer item;
    Verdict expected;
    std::optional<double> truth; // by hand, above; none: not checked or none
    bool withAssay = true;
};

using A = ConclusionAnswer;
using V = Verdict;
const auto optimum = [](double pH) { return VmaxPHAnswer{VmaxPHShape::Optimum, pH}; };
const auto kinetic = [](double pH, std::optional<Estimate> km, std::optional<Estimate> vmax) {
    return KineticAnswer{pH, km, vmax, std::nullopt};
};

TEST(MarkConclusions, EveryVerdictAgainstHandWorkedTruths) {
    // clang-format off
    const std::vector<Case> cases = {
        {"plateau above named right",   kA, with([](auto& c) { c.vmaxPH = VmaxPHAnswer{VmaxPHShape::PlateauAbove, 7}; }), A::VmaxPH, V::Right, 6.0},
        {"plateau on the wrong side",   kA, with([](auto& c) { c.vmaxPH = VmaxPHAnswer{VmaxPHShape::PlateauBelow, 7}; }), A::VmaxPH, V::Wrong, 6.0},
        {"an optimum for a plateau",    kA, with([](auto& c) { c.vmaxPH = optimum(6.9); }),                    A::VmaxPH,       V::Wrong, 6.0},
        {"optimum 0.25 off",            kB, with([](auto& c) { c.vmaxPH = optimum(6.25); }),                   A::VmaxPH,       V::Right, std::nullopt},
        // B's top is flat: Vmax ∝ 1 / (1 + 10^(4.3 − pH) + 10^(pH − 7.7)),
        // 1.039905 at 6.0; 1.069413 at 6.5 (97.24 % of the top), 1.076418 at
        // 6.55 (96.61 %), 1.129051 at 5.2 (92.1 %).
        {"optimum 0.5 off, 97.2 % top", kB, with([](auto& c) { c.vmaxPH = optimum(6.5); }),                    A::VmaxPH,       V::Right, std::nullopt},
        {"optimum 0.55 off, 96.6 %",    kB, with([](auto& c) { c.vmaxPH = optimum(6.55); }),                   A::VmaxPH,       V::Wrong, std::nullopt},
        {"optimum 0.8 below, 92 %",     kB, with([](auto& c) { c.vmaxPH = optimum(5.2); }),                    A::VmaxPH,       V::Wrong, std::nullopt},
        {"flat named right",            kC, with([](auto& c) { c.vmaxPH = VmaxPHAnswer{VmaxPHShape::Flat, 0}; }), A::VmaxPH,    V::Right, std::nullopt},
        {"an optimum where flat",       kC, with([](auto& c) { c.vmaxPH = optimum(7); }),                      A::VmaxPH,       V::Wrong, std::nullopt},
        {"Vmax/Km optimum 6.6",         kA, with([](auto& c) { c.vmaxOverKmOptimumPH = 6.6; }),                A::VmaxOverKmPH, V::Right, 6.85},
        {"Vmax/Km optimum 7.2",         kA, with([](auto& c) { c.vmaxOverKmOptimumPH = 7.2; }),                A::VmaxOverKmPH, V::Wrong, 6.85},
        {"pKa1 0.3 off, on Vmax",       kA, with([](auto& c) { c.pKa1 = PKaAnswer{6.3, ActsOn::Vmax}; }),      A::PKa1,         V::Right, 6.0},
        {"pKa1 right, on Km",           kA, with([](auto& c) { c.pKa1 = PKaAnswer{6.0, ActsOn::Km}; }),        A::PKa1,         V::Wrong, 6.0},
        {"pKa1 right, no target",       kA, with([](auto& c) { c.pKa1 = PKaAnswer{6.0, std::nullopt}; }),      A::PKa1,         V::Wrong, 6.0},
        {"pKa2 0.3 below 7.7, on Km",   kA, with([](auto& c) { c.pKa2 = PKaAnswer{7.4, ActsOn::Km}; }),        A::PKa2,         V::Right, double(7.7f)},
        {"pKa2 0.4 off, on Km",         kA, with([](auto& c) { c.pKa2 = PKaAnswer{8.1, ActsOn::Km}; }),        A::PKa2,         V::Wrong, double(7.7f)},
        {"Km inside its limits",        kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.62, 0.03}, {}); }),   A::Km,           V::Right, 0.599763},
        {"Km outside its limits",       kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.65, 0.03}, {}); }),   A::Km,           V::Wrong, 0.599763},
        {"Vmax inside its limits",      kA, with([](auto& c) { c.kinetic = kinetic(7, {}, Estimate{2.1, 0.1}); }),     A::Vmax,         V::Right, 2.181818},
        {"Vmax outside its limits",     kA, with([](auto& c) { c.kinetic = kinetic(7, {}, Estimate{2.1, 0.05}); }),    A::Vmax,         V::Wrong, 2.181818},
        {"Km 10 × with ± 999",          kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{6.0, 999}, {}); }),     A::Km,           V::Imprecise, 0.599763},
        {"Km ± more than half of it",   kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.62, 0.32}, {}); }),   A::Km,           V::Imprecise, 0.599763},
        {"Km ± just half of it",        kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.62, 0.31}, {}); }),   A::Km,           V::Right, 0.599763},
        {"Km 2 % off, no ±",            kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.612, 0}, {}); }),     A::Km,           V::Right, 0.599763},
        {"Km 11 % off, no ±",           kA, with([](auto& c) { c.kinetic = kinetic(7, Estimate{0.666, 0}, {}); }),     A::Km,           V::Wrong, 0.599763},
        {"Vmax 9 % low, no ±",          kA, with([](auto& c) { c.kinetic = kinetic(7, {}, Estimate{1.99, 0}); }),      A::Vmax,         V::Right, 2.181818},
        {"Vmax with no series",         kA, with([](auto& c) { c.kinetic = kinetic(7, {}, Estimate{2.1, 0.1}); }),     A::Vmax,         V::NotMade, std::nullopt, false},
        {"mixed named right",           kA, with([](auto& c) { c.inhibition = InhibitionKind::Mixed; }),       A::Inhibition,   V::Right, std::nullopt},
        {"uncompetitive for mixed",     kA, with([](auto& c) { c.inhibition = InhibitionKind::Uncompetitive; }), A::Inhibition, V::Wrong, std::nullopt},
        {"non-competitive for compet.", kB, with([](auto& c) { c.inhibition = InhibitionKind::NonCompetitive; }), A::Inhibition, V::Wrong, std::nullopt},
        {"Ki 24 % above",               kA, with([](auto& c) { c.ki = 0.93; }),                                A::Ki,           V::Right, 0.75},
        {"Ki 26.7 % below",             kA, with([](auto& c) { c.ki = 0.55; }),                                A::Ki,           V::Wrong, 0.75},
        {"Ki′ of a mixed inhibitor",    kA, with([](auto& c) { c.kiPrime = 0.7; }),                            A::KiPrime,      V::Right, 0.75},
        {"Ki′ of a competitive one",    kB, with([](auto& c) { c.kiPrime = 0.7; }),                            A::KiPrime,      V::NotMade, std::nullopt},
        // No repeats in the file: the five the help asks for, whose 95 % range
        // is 1.0441–5.0073 % (TablesOfChiSquare below).
        {"SD 0.048 at V₀ 1",            kA, with([](auto& c) { c.precision = PrecisionAnswer{PrecisionMeasure::StandardDeviation, 0.048, 1.0}; }), A::Precision, V::Right, 0.03},
        {"SD 0.051 at V₀ 1",            kA, with([](auto& c) { c.precision = PrecisionAnswer{PrecisionMeasure::StandardDeviation, 0.051, 1.0}; }), A::Precision, V::Wrong, 0.03},
        {"SD with no V₀",               kA, with([](auto& c) { c.precision = PrecisionAnswer{PrecisionMeasure::StandardDeviation, 0.05, std::nullopt}; }), A::Precision, V::NotMade, std::nullopt},
        {"CV 1.05 %",                   kA, with([](auto& c) { c.precision = PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, 1.05, 5.0}; }), A::Precision, V::Right, 3.0},
        {"CV 1.03 %",                   kA, with([](auto& c) { c.precision = PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, 1.03, 5.0}; }), A::Precision, V::Wrong, 3.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LabMark mark = MarkLab(labOf(c.reference, c.answers, c.withAssay));
        ASSERT_TRUE(mark.conclusions);
        EXPECT_EQ(VerdictOf(*mark.conclusions, c.item), c.expected);
        if (c.truth) {
            const std::optional<double> truth = truthOf(*mark.conclusions, c.item);
            ASSERT_TRUE(truth);
            EXPECT_NEAR(*truth, *c.truth, 1e-5);
        }
    }
}

// The range of a stated CV follows the student's repeats: 3 % ×
// √(χ²(p, n − 1) / (n − 1)) for p = 0.025 and 0.975, from the printed χ²
// tables (test_chisquare.cpp). Answers 1 % inside and outside each end.
TEST(MarkConclusions, PrecisionRangeFollowsTheRepeats) {
    struct Row {
        int repeats;
        double low, high; // %
    };
    // clang-format off
    const Row rows[] = {
        { 3, 0.477347, 5.761937},
        { 5, 1.044003, 5.007237},
        { 8, 1.474005, 4.537388},
        {20, 2.053991, 3.944821},
    };
    // clang-format on
    constexpr double kInside = 0.01;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.repeats);
        struct Answer {
            double cv;
            Verdict expected;
        };
        const Answer answers[] = {{r.low * (1 - kInside), Verdict::Wrong},
                                  {r.low * (1 + kInside), Verdict::Right},
                                  {r.high * (1 - kInside), Verdict::Right},
                                  {r.high * (1 + kInside), Verdict::Wrong}};
        for (const Answer& a : answers) {
            SCOPED_TRACE(a.cv);
            LabState s = labOf(kA, with([&](auto& c) {
                                   c.precision = PrecisionAnswer{
                                       PrecisionMeasure::CoefficientOfVariation, a.cv, 1.0};
                               }),
                               false);
            for (int i = 0; i < r.repeats; ++i) {
                AppendExperiment(s, 10, 7, 1, 0, 1.0f + 0.01f * static_cast<float>(i % 3));
            }
            AppendExperiment(s, 10, 7, 2, 0, 1.4f); // another S: not a repeat
            const PrecisionMark m = *MarkLab(s).conclusions->precision;
            EXPECT_EQ(m.repeats, r.repeats);
            EXPECT_NEAR(m.low, r.low, 1e-5);
            EXPECT_NEAR(m.high, r.high, 1e-5);
            EXPECT_EQ(m.verdict, a.expected);
        }
    }
}

// With a V₀ named, the repeats are those of the set whose mean is nearest it.
TEST(MarkConclusions, PrecisionRepeatsNearestTheNamedRate) {
    ExperimentList assays;
    for (int i = 0; i < 5; ++i) {
        assays.push_back({i + 1, 10, 7, 0, 1, 1.0f, 0}); // five at V₀ ≈ 1
    }
    for (int i = 0; i < 8; ++i) {
        assays.push_back({i + 6, 30, 7, 0, 1, 3.0f, 0}); // eight at V₀ ≈ 3
    }
    assays.push_back({14, 30, 7, 0, 1, OutcomeCode::Accident, 0}); // no rate: not a repeat
    EXPECT_EQ(PrecisionRepeats(assays, 1.1), 5);
    EXPECT_EQ(PrecisionRepeats(assays, 2.6), 8);
    EXPECT_EQ(PrecisionRepeats(assays, std::nullopt), 8);
    EXPECT_EQ(PrecisionRepeats({}, std::nullopt), 5); // the five the help asks for
}

// The help teaches a route to each constant: Ki from Km,app/Km = 1 + [I]/Ki,
// Ki′ from Vmax/Vmax,app = 1 + [I]/Ki′, Ki = Ki′ where Km does not move
// (non-competitive). With the law's Ki = 0.75 mM (Km 0.5 mM) the apparent
// ratios are, for i = [I]/0.75: competitive Km × (1 + i); non-competitive
// Vmax ÷ (1 + i); on both, Km × (1 + i) and Vmax ÷ (1 + i). The slope route,
// 1 + [I]/Ki = (Vmax/Km)/(Vmax,app/Km,app), gives 0.75 for the first two and
// [I]/((1 + i)² − 1) = 0.75/(2 + i) for the last: 0.3, 0.25, 0.1875 mM at
// [I] = 0.375, 0.75, 1.5.
TEST(MarkConclusions, KiByTheHelpsRoutesForEveryKind) {
    constexpr const char16_t* kCompetitive = u"HY/30-402-000";
    constexpr const char16_t* kNonCompetitive = u"HY/30-402-001";
    constexpr const char16_t* kOnBoth = u"HY/30-402-002";
    const auto ratioRoute = [](double inhibitor, double ratio) { return inhibitor / (ratio - 1); };
    const auto i = [](double inhibitor) { return inhibitor / 0.75; };
    struct Row {
        const char* what;
        const char16_t* reference;
        bool prime;       // the answer is Ki′
        double answer;    // mM
        float measuredAt; // the inhibitor of the student's analysis
        Verdict expected;
        std::optional<double> bySlopeAt;
    };
    // clang-format off
    const Row rows[] = {
        {"competitive, Km route",         kCompetitive,    false, ratioRoute(0.75, 1 + i(0.75)),               0.75f, Verdict::Right, std::nullopt},
        {"competitive, slope route",      kCompetitive,    false, ratioRoute(1.5, 1 + i(1.5)),                 1.5f,  Verdict::Right, std::nullopt},
        {"non-competitive, Ki = Ki′",     kNonCompetitive, false, ratioRoute(0.75, 1 + i(0.75)),               0.75f, Verdict::Right, std::nullopt},
        {"non-competitive, Vmax route",   kNonCompetitive, true,  ratioRoute(0.375, 1 + i(0.375)),             0.375f, Verdict::Right, std::nullopt},
        {"on both, Km route",             kOnBoth,         false, ratioRoute(1.5, 1 + i(1.5)),                 1.5f,  Verdict::Right, std::nullopt},
        {"on both, Vmax route",           kOnBoth,         true,  ratioRoute(0.375, 1 + i(0.375)),             0.375f, Verdict::Right, std::nullopt},
        {"on both, slope at 0.375",       kOnBoth,         false, ratioRoute(0.375, std::pow(1 + i(0.375), 2)), 0.375f, Verdict::Right, 0.375},
        {"on both, slope at 0.75",        kOnBoth,         false, ratioRoute(0.75, std::pow(1 + i(0.75), 2)),  0.75f, Verdict::Right, 0.75},
        {"on both, slope at 1.5",         kOnBoth,         false, ratioRoute(1.5, std::pow(1 + i(1.5), 2)),    1.5f,  Verdict::Right, 1.5},
        {"on both, slope not measured",   kOnBoth,         false, ratioRoute(0.75, std::pow(1 + i(0.75), 2)),  1.5f,  Verdict::Wrong, std::nullopt},
        {"on both, slope is not Ki′",     kOnBoth,         true,  ratioRoute(0.75, std::pow(1 + i(0.75), 2)),  0.75f, Verdict::Wrong, std::nullopt},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LabState s =
            labOf(r.reference, with([&](auto& c) { (r.prime ? c.kiPrime : c.ki) = r.answer; }));
        AppendAnalysis(s, 1, 0.1f, 1, 0.1f, 7, r.measuredAt, 8);
        const ConclusionsMark m = *MarkLab(s).conclusions;
        const NumberMark& k = r.prime ? *m.kiPrime : *m.ki;
        EXPECT_NEAR(*k.truth, 0.75, 1e-6);
        EXPECT_EQ(k.verdict, r.expected);
        EXPECT_EQ(k.slopeRouteAt, r.bySlopeAt);
    }
}

TEST(MarkConclusions, NoConclusionsAreNoMark) {
    const LabMark mark = MarkLab(labOf(kA, Conclusions{}));
    EXPECT_FALSE(mark.conclusions);
    for (const NamedCell& cell : ConclusionsCells(mark.conclusions)) {
        SCOPED_TRACE(cell.key);
        if (std::string(cell.key) == "conclusions") {
            EXPECT_EQ(cell.value, Cell(false));
        } else {
            EXPECT_EQ(cell.value, Cell());
        }
    }
}

// An inhibition type no enzyme has (a damaged file): no truth, not a miss.
TEST(MarkConclusions, UnknownInhibitionTypeIsNotMarked) {
    LabState s = labOf(kA, with([](auto& c) {
                           c.inhibition = InhibitionKind::Mixed;
                           c.ki = 0.75;
                       }));
    s.enzyme.inhibitionType = 7;
    const ConclusionsMark m = *MarkLab(s).conclusions;
    EXPECT_EQ(m.inhibition->verdict, Verdict::NotMade);
    EXPECT_EQ(m.ki->verdict, Verdict::NotMade);
    EXPECT_EQ(m.notMade, 2u);
    EXPECT_EQ(m.wrong, 0u);
}

// The Vmax of the analysis named is marked at that analysis's inhibitor and
// the volume of its series: 20 µL at I = 0.75 (i = 1): 0.25 · 20 · 0.96 /
// (1.1 · 2) = 4.8 / 2.2 = 2.181818.
TEST(MarkConclusions, NamedAnalysisGivesInhibitorAndVolume) {
    LabState s = labOf(kA, with([](auto& c) {
                           c.kinetic = KineticAnswer{7, std::nullopt, Estimate{2.2, 0.05}, 3};
                       }));
    s.experiments.push_back({2, 20.0f, 7.0f, 0.75f, 1.0f, 0.7f, 0});
    s.analyses = {{3, 1.2f, 0.1f, 2.2f, 0.05f, 7.0f, 0.75f, 1}};
    const KineticMark k = *MarkLab(s).conclusions->kinetic;
    EXPECT_TRUE(k.analysisFound);
    EXPECT_EQ(k.inhibitor, 0.75f);
    EXPECT_EQ(k.volume, 20.0f);
    EXPECT_NEAR(*k.vmax->truth, 2.181818, 1e-5);
    EXPECT_EQ(k.vmax->verdict, Verdict::Right);
}

TEST(MarkConclusions, ClassTallyCountsEachAnswer) {
    const auto pKa1 = [](double v) {
        return with([v](auto& c) { c.pKa1 = PKaAnswer{v, ActsOn::Vmax}; });
    };
    std::vector<std::optional<ConclusionsMark>> marks;
    for (const Conclusions& c : {pKa1(6.0), pKa1(6.2), pKa1(7.0), Conclusions{}}) {
        marks.push_back(MarkLab(labOf(kA, c)).conclusions);
    }
    const ConclusionsTally t = TallyConclusions(marks);
    EXPECT_EQ(t.laboratories, 4u);
    EXPECT_EQ(t.withConclusions, 3u);
    EXPECT_EQ(t[A::PKa1].given, 3u);
    EXPECT_EQ(t[A::PKa1].right, 2u);
    EXPECT_EQ(t[A::PKa1].wrong, 1u);
    EXPECT_EQ(t[A::PKa2].given, 0u);
}

} // namespace
} // namespace vornak
