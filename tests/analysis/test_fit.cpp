// The single-precision Michaelis–Menten fit: its pieces (t table, the
// double-reciprocal start, Gauss–Jordan, the stepper) and whole fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "analysis/fit.h"
#include "analysis/marquardt.h"
#include "bruteforcefit.h"

namespace vornak {
namespace {

// --- The double-reciprocal start ---------------------------------------

TEST(ReciprocalLineEstimate, LeastSquaresLineThroughReciprocals) {
    // x = 1/S = 1, 2, 4, 8, 16 and y = 1/V = 1, 2, 4, 2, 8 (all exact).
    // By hand: n = 5, Σx = 31, Σy = 17, Σxy = 165, Σx² = 341;
    // Sxx = 5·341 − 31² = 744; slope = (5·165 − 31·17)/744 = 149/372;
    // intercept = (17 − 31·149/372)/5 = 11/12; Vmax₀ = 12/11, Km₀ = 149/341.
    const std::vector<float> s = {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f};
    const std::vector<float> v = {1.0f, 0.5f, 0.25f, 0.5f, 0.125f};
    const Vector2 a = ReciprocalLineEstimate(s, v);
    EXPECT_FLOAT_EQ(a[0], 12.0f / 11.0f);
    EXPECT_FLOAT_EQ(a[1], 149.0f / 341.0f);
}

TEST(ReciprocalLineEstimate, LineThroughTheOriginGivesAnInfiniteStart) {
    // V = S: 1/V = 1/S, intercept 0 → Vmax₀ = 1/0. Left to the iteration.
    const std::vector<float> s = {0.5f, 1.0f, 2.0f, 4.0f, 8.0f};
    const Vector2 a = ReciprocalLineEstimate(s, s);
    EXPECT_TRUE(std::isinf(a[0]));
}

// --- Gauss–Jordan ------------------------------------------------------

TEST(SolveGaussJordan, InvertsAndSolves) {
    // [[4, 7], [2, 6]]: det 10, inverse [[0.6, −0.7], [−0.2, 0.4]];
    // right-hand side (1, 2) → (0.6 − 1.4, −0.2 + 0.8) = (−0.8, 0.6).
    Matrix2 m{{{4.0f, 7.0f}, {2.0f, 6.0f}}};
    Vector2 rhs{1.0f, 2.0f};
    ASSERT_TRUE(SolveGaussJordan(m, rhs));
    EXPECT_FLOAT_EQ(m[0][0], 0.6f);
    EXPECT_FLOAT_EQ(m[0][1], -0.7f);
    EXPECT_FLOAT_EQ(m[1][0], -0.2f);
    EXPECT_FLOAT_EQ(m[1][1], 0.4f);
    EXPECT_FLOAT_EQ(rhs[0], -0.8f);
    EXPECT_FLOAT_EQ(rhs[1], 0.6f);
}

TEST(SolveGaussJordan, PivotOffTheDiagonalIsSwappedBack) {
    // The largest element sits at (0, 1): the column swap must be undone.
    // [[1, 8], [2, 1]]: det −15, inverse [[−1, 8], [2, −1]] / 15.
    Matrix2 m{{{1.0f, 8.0f}, {2.0f, 1.0f}}};
    Vector2 rhs{9.0f, 3.0f}; // solution (1, 1)
    ASSERT_TRUE(SolveGaussJordan(m, rhs));
    EXPECT_FLOAT_EQ(m[0][0], -1.0f / 15.0f);
    EXPECT_FLOAT_EQ(m[0][1], 8.0f / 15.0f);
    EXPECT_FLOAT_EQ(m[1][0], 2.0f / 15.0f);
    EXPECT_FLOAT_EQ(m[1][1], -1.0f / 15.0f);
    EXPECT_FLOAT_EQ(rhs[0], 1.0f);
    EXPECT_FLOAT_EQ(rhs[1], 1.0f);
}

TEST(SolveGaussJordan, OnATieTheLaterElementIsThePivot) {
    // [[2, −1], [1, 2]], right-hand side (1, 1); exact solution (0.6, 0.2).
    // |2| ties at (0,0) and (1,1); the later one, (1,1), is taken first.
    // Worked in float32 in that order: row 1 · 0.5 → [0.5, 0.5 | 0.5];
    // row 0 + row 1 → [2.5, 0.5 | 1.5]; pivot 2.5, 1/2.5 = 0.4000000060 →
    // δ₀ = fl(1.5 · 0.4000000060) = 0.6000000238; then
    // δ₁ = 0.5 − 0.5 · δ₀ = 0.19999998808 (exactly a float).
    // Pivoting on (0,0) first would give δ₁ = 0.20000000298 instead.
    Matrix2 m{{{2.0f, -1.0f}, {1.0f, 2.0f}}};
    Vector2 rhs{1.0f, 1.0f};
    ASSERT_TRUE(SolveGaussJordan(m, rhs));
    EXPECT_EQ(rhs[0], 0.6f);
    EXPECT_EQ(rhs[1], 0.19999998807907104f);
    EXPECT_NE(rhs[1], 0.2f);
    EXPECT_EQ(m[0][0], 0.4f);
    EXPECT_EQ(m[0][1], 0.2f);
    EXPECT_EQ(m[1][0], -0.2f);
    EXPECT_EQ(m[1][1], 0.4f);
}

TEST(SolveGaussJordan, SingularOrUnusableSystemsFail) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        Matrix2 m;
    };
    const Row rows[] = {
        {"zero matrix", {{{0.0f, 0.0f}, {0.0f, 0.0f}}}},
        {"rank one", {{{1.0f, 2.0f}, {2.0f, 4.0f}}}},
        {"one zero row", {{{3.0f, 1.0f}, {0.0f, 0.0f}}}},
        {"all NaN", {{{nan, nan}, {nan, nan}}}},
        {"NaN left after the first pivot", {{{5.0f, nan}, {nan, nan}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Matrix2 m = r.m;
        Vector2 rhs{1.0f, 1.0f};
        EXPECT_FALSE(SolveGaussJordan(m, rhs));
    }
}

// --- The stepper -------------------------------------------------------

struct PointSet {
    std::vector<float> s, v, sigma;
    explicit PointSet(std::vector<float> s_, std::vector<float> v_) : s(s_), v(v_) {
        for (float y : v)
            sigma.push_back(0.03f * y);
    }
    FitPoints points() const { return {s, v, sigma}; }
};

// V = S/(1 + S) at S = 1, 3, 7, 15, 31: every V, 1/S + 1 and the model
// values are exact in float, so the double-reciprocal start is exactly
// (Vmax, Km) = (1, 1) and χ² there is exactly 0: no step can lower it.
PointSet ExactPoints() {
    return PointSet({1.0f, 3.0f, 7.0f, 15.0f, 31.0f}, {0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f});
}

TEST(MarquardtStepper, RejectedStepsRaiseLambdaTenfoldAndKeepTheParameters) {
    const PointSet set = ExactPoints();
    MarquardtStepper stepper(set.points());
    Vector2 a = ReciprocalLineEstimate(set.s, set.v);
    ASSERT_EQ(a[0], 1.0f);
    ASSERT_EQ(a[1], 1.0f);
    Matrix2 alpha{}, m{};
    float chisq = -1.0f;
    float lambda = -1.0f;

    ASSERT_TRUE(stepper.step(a, alpha, m, chisq, lambda));
    EXPECT_TRUE(stepper.holdsState());
    EXPECT_EQ(chisq, 0.0f);
    // Set to 0.001, the first trial is rejected: 0.001 · 10 in float.
    EXPECT_EQ(lambda, 0.001f * 10.0f);
    for (int i = 0; i < 5; ++i) {
        const float before = lambda;
        ASSERT_TRUE(stepper.step(a, alpha, m, chisq, lambda));
        EXPECT_EQ(lambda, before * 10.0f);
        EXPECT_EQ(a[0], 1.0f);
        EXPECT_EQ(a[1], 1.0f);
        EXPECT_EQ(chisq, 0.0f);
    }

    // The covariance call releases the state; a later step has none.
    lambda = 0.0f;
    ASSERT_TRUE(stepper.step(a, alpha, m, chisq, lambda));
    EXPECT_FALSE(stepper.holdsState());
    lambda = 0.01f;
    EXPECT_FALSE(stepper.step(a, alpha, m, chisq, lambda));
    // Another covariance call needs no state: m is again the inverse of α.
    const Matrix2 covariance = m;
    m = Matrix2{};
    lambda = 0.0f;
    EXPECT_TRUE(stepper.step(a, alpha, m, chisq, lambda));
    EXPECT_EQ(m, covariance);
}

TEST(MarquardtStepper, AnAcceptedStepLowersChisqAndLambda) {
    const PointSet set({0.1f, 0.2f, 0.5f, 1.0f, 2.0f}, {0.35f, 0.6f, 1.0f, 1.3f, 1.6f});
    MarquardtStepper stepper(set.points());
    Vector2 a{1.5f, 0.3f}; // near, but not at, the minimum (about 1.9, 0.45)
    Matrix2 alpha{}, m{};
    float chisqStart = 0.0f;
    Vector2 beta{};
    EvaluateCurvature(set.points(), a, alpha, beta, chisqStart);

    float chisq = 0.0f;
    float lambda = -1.0f;
    ASSERT_TRUE(stepper.step(a, alpha, m, chisq, lambda));
    EXPECT_LT(chisq, chisqStart);
    EXPECT_EQ(lambda, 0.001f * 0.1f);
    // The accepted parameters and curvature are the ones χ² was found at.
    Matrix2 alphaThere{};
    float chisqThere = 0.0f;
    EvaluateCurvature(set.points(), a, alphaThere, beta, chisqThere);
    EXPECT_EQ(chisqThere, chisq);
    EXPECT_EQ(alphaThere, alpha);
}

// --- The range check ---------------------------------------------------

TEST(FitParametersInRange, SignsAndFiniteness) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        float vmax, km;
        bool ok;
    };
    // clang-format off
    const Row rows[] = {
        {"ordinary",          2.0f,    0.5f,    true},
        {"Vmax 0 is allowed", 0.0f,    0.5f,    true},
        {"Km 0 is not",       2.0f,    0.0f,    false},
        {"negative Km",       2.0f,    -1e-30f, false},
        {"negative Vmax",     -1e-30f, 0.5f,    false},
        {"infinite Km",       2.0f,    inf,     false},
        {"infinite Vmax",     inf,     0.5f,    false},
        {"NaN Km",            2.0f,    nan,     false},
        {"NaN Vmax",          nan,     0.5f,    false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FitParametersInRange({r.vmax, r.km}), r.ok);
    }
}

TEST(FitStalled, FromLambdaTenToTheTwentyOn) {
    // 1e20f is just above 10^20; the float below it is below.
    EXPECT_TRUE(FitStalled(1e20f));
    EXPECT_TRUE(FitStalled(std::numeric_limits<float>::max()));
    EXPECT_FALSE(FitStalled(std::nextafter(1e20f, 0.0f)));
    EXPECT_FALSE(FitStalled(0.001f));
}

// --- Whole fits --------------------------------------------------------

FitResult Fit(const std::vector<float>& s, const std::vector<float>& v) {
    return FitMichaelisMenten(s, v);
}

TEST(FitMichaelisMenten, NoiseFreeDataGiveBackKmAndVmax) {
    // V = Vmax·S/(Km + S) in float at nine S values. Half-widths: positive
    // and, by the 3 % model, proportional to Vmax for the same Km.
    const std::vector<float> s = {0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
    struct Row {
        float km, vmax;
    };
    const Row rows[] = {{0.25f, 0.5f}, {0.25f, 8.0f}, {0.5f, 2.0f}, {0.5f, 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "Km " << r.km << " Vmax " << r.vmax);
        std::vector<float> v;
        for (float x : s)
            v.push_back(r.vmax * x / (r.km + x));
        const FitResult f = Fit(s, v);
        ASSERT_EQ(f.outcome, FitOutcome::Ok);
        EXPECT_NEAR(f.km, r.km, 1e-6f * r.km);
        EXPECT_NEAR(f.vmax, r.vmax, 1e-6f * r.vmax);
        EXPECT_GT(f.kmHalfWidth, 0.0f);
        EXPECT_GT(f.vmaxHalfWidth, 0.0f);
        EXPECT_LE(f.iterations, kMaxFitIterations);
    }
}

const std::vector<float> kNineS = {0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
const std::vector<float> kNineV = {0.331f, 0.575f, 0.748f, 0.992f, 1.214f,
                                   1.352f, 1.487f, 1.622f, 1.701f};

std::vector<float> Scaled(const std::vector<float>& v, float c) {
    std::vector<float> out;
    for (float y : v)
        out.push_back(c * y);
    return out;
}

TEST(FitMichaelisMenten, ScalingTheRatesScalesVmaxAndItsLimitOnly) {
    const FitResult base = Fit(kNineS, kNineV);
    ASSERT_EQ(base.outcome, FitOutcome::Ok);
    // Rounding differs between the scaled sets (the pivots can change), so
    // each fit may stop one iteration earlier or later; 2e-5 covers that.
    const float factors[] = {0.5f, 2.0f, 3.0f, 4.0f, 7.0f, 8.0f, 37.0f};
    for (float c : factors) {
        SCOPED_TRACE(c);
        const FitResult f = Fit(kNineS, Scaled(kNineV, c));
        ASSERT_EQ(f.outcome, FitOutcome::Ok);
        constexpr float tol = 2e-5f;
        EXPECT_NEAR(f.km, base.km, tol * base.km);
        EXPECT_NEAR(f.kmHalfWidth, base.kmHalfWidth, tol * base.kmHalfWidth);
        EXPECT_NEAR(f.vmax, c * base.vmax, tol * c * base.vmax);
        EXPECT_NEAR(f.vmaxHalfWidth, c * base.vmaxHalfWidth, tol * c * base.vmaxHalfWidth);
    }
}

TEST(FitMichaelisMenten, AFirstStepThatLandsOnTheMinimumHasConverged) {
    // The same nine points times 3: the first call's step is accepted
    // (λ = 0.0001) and already sits on the float minimum, so every later
    // step is rejected until 0.0001·10²⁴ = 10²⁰ at iteration 24. Those
    // parameters are the answer: Km as for the unscaled set, Vmax three
    // times its Vmax (double-precision fit, see the reference table below:
    // Km 0.5034808768 ± 0.04341729288, Vmax 6.025255505 ± 0.2599438425).
    const FitResult f = Fit(kNineS, Scaled(kNineV, 3.0f));
    ASSERT_EQ(f.outcome, FitOutcome::Ok);
    EXPECT_EQ(f.iterations, 24);
    EXPECT_NEAR(f.km, 0.5034808768, 1e-5 * 0.5034808768);
    EXPECT_NEAR(f.kmHalfWidth, 0.04341729288, 1e-5 * 0.04341729288);
    EXPECT_NEAR(f.vmax, 6.025255505, 1e-5 * 6.025255505);
    EXPECT_NEAR(f.vmaxHalfWidth, 0.2599438425, 1e-5 * 0.2599438425);
}

TEST(FitMichaelisMenten, RefusalsOfTheDataAndTheirAdvice) {
    using enum FitOutcome;
    constexpr FitAdvice higher = FitAdvice::HigherSubstrate;
    constexpr FitAdvice lower = FitAdvice::LowerSubstrate;
    constexpr FitAdvice none = FitAdvice::None;
    struct Row {
        const char* name;
        std::vector<float> s, v;
        FitOutcome outcome;
        FitAdvice advice;
    };
    const Row rows[] = {
        // Saturated enzyme: V₀ flat over a 20-fold range of S drives Km to 0.
        {"saturating data",
         {1.0f, 2.0f, 5.0f, 10.0f, 20.0f},
         {1.01f, 1.00f, 1.00f, 0.99f, 1.00f},
         NotMichaelisMenten,
         lower},
        {"saturating data, other noise",
         {1.0f, 2.0f, 5.0f, 10.0f, 20.0f},
         {1.01f, 0.99f, 1.00f, 1.00f, 1.01f},
         NotMichaelisMenten,
         lower},
        // Falling rates: no positive Km describes them, and no S mends that.
        {"rates falling with S",
         {0.5f, 1.0f, 2.0f, 4.0f, 8.0f},
         {1.2f, 1.0f, 0.8f, 0.6f, 0.4f},
         NotMichaelisMenten,
         none},
        // Sigmoid (Hill coefficient 4, K 1 mM, Vmax 2), sigmoid across its
        // midpoint (Hill 2, K 1 mM, Vmax 2: from 0.25 to 8 mM its overall
        // log-log slope is 0.81, as for rates below Km, but at the low end
        // it rises as S²) and strong substrate inhibition (Km 0.5, Ki 1 mM,
        // Vmax 4), rounded to 3 or 4 decimals.
        {"sigmoid rates",
         {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f},
         {0.118f, 0.481f, 1.0f, 1.419f, 1.67f, 1.882f, 1.976f},
         NotMichaelisMenten,
         none},
        {"sigmoid rates across the midpoint",
         {0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f},
         {0.1176f, 0.4f, 1.0f, 1.6f, 1.882f, 1.969f},
         NotMichaelisMenten,
         none},
        {"substrate inhibition",
         {0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f},
         {0.656f, 1.231f, 1.6f, 1.6f, 1.231f, 0.656f, 0.362f, 0.19f},
         NotMichaelisMenten,
         none},
        // Exactly proportional rates: the fit runs off to Km near 5e7 mM and
        // stalls there on a curvature that float cannot invert: the data
        // bound Km from below only.
        {"rates proportional to S, stalled",
         {1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
         {0.7f, 1.4f, 2.1f, 2.8f, 3.5f},
         KmNotDetermined,
         higher},
        // V = S: the double-reciprocal start is 1/0; the fit starts again
        // from the data's scale and runs off the same way.
        {"rates proportional to S",
         {0.5f, 1.0f, 2.0f, 4.0f, 8.0f},
         {0.5f, 1.0f, 2.0f, 4.0f, 8.0f},
         KmNotDetermined,
         higher},
        // Nearly proportional rates at S ≤ 0.024 mM: the fit wanders to Km of
        // several hundred mM, where the float inverse of the curvature has
        // a negative diagonal (NaN limits).
        {"Km far beyond the data",
         {0.00143194618f, 0.00170427712f, 0.00271611288f, 0.0240617525f, 0.00504418183f},
         {0.000423936814f, 0.000489465136f, 0.000728016079f, 0.00688194903f, 0.00137885706f},
         KmNotDetermined,
         higher},
        // `vornak-tool simulate PR/04-400-000` at 200 µL, pH 5.5 (apparent
        // Km 22 mM), S = 0.1 … 2 mM, 3rd noise draw: converges to Km
        // 4.3 mM, beyond every S, with a lower limit below 0.
        {"every S far below Km, noisy",
         {0.1f, 0.2f, 0.5f, 1.0f, 2.0f},
         {0.2431f, 0.4549f, 1.1739f, 2.3799f, 4.3944f},
         KmNotDetermined,
         higher},
        // The same enzyme over 1.0 … 1.5 mM, built by hand with 3 % noise
        // (see SubstrateAdvice below): the fit runs out of range, and the
        // log-log slope of 0.99 still says which way.
        {"every S far below Km, 1.5-fold",
         {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f},
         {2.193f, 2.4762f, 2.7703f, 2.9303f, 3.1422f, 3.286f},
         NotMichaelisMenten,
         higher},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FitResult f = Fit(r.s, r.v);
        EXPECT_EQ(f.outcome, r.outcome) << FitOutcomeName(f.outcome);
        EXPECT_EQ(f.advice, r.advice);
    }
}

// Rates built by hand as V = Vmax·S/(Km + S)·(1 + e), rounded to 4 decimals
// as stored, with the e given. The expected advice follows from the rule:
// the overall slope b of ln V on ln S (worked out by hand, quoted per row)
// gives the direction when it lies within 0.2 of 0 (lower S) or of 1
// (higher S); otherwise S spread less than threefold calls for a wider
// range; otherwise the fit's Km, when it lies beyond the data, points the
// way; a fall of more than a fifth from the fastest rate gets none.
TEST(SubstrateAdvice, DirectionFromTheSlopeThenTheRange) {
    constexpr FitAdvice higher = FitAdvice::HigherSubstrate;
    constexpr FitAdvice lower = FitAdvice::LowerSubstrate;
    constexpr FitAdvice wider = FitAdvice::WiderSubstrateRange;
    constexpr FitAdvice none = FitAdvice::None;
    struct Row {
        const char* name;
        std::vector<float> s, v;
        float fittedKm;
        FitAdvice advice;
    };
    // clang-format off
    const Row rows[] = {
        // Km 22, Vmax 52, e = +1, −2, +1.5, −1, +0.5 %: b = 0.924.
        {"below Km, tenfold",
         {0.5f, 1.0f, 2.0f, 3.0f, 5.0f},
         {1.1671f, 2.2157f, 4.3983f, 6.1776f, 9.6778f},           0.0f, higher},
        // Km 0.1, Vmax 2, the same e: b = 0.018.
        {"above Km, tenfold",
         {2.0f, 4.0f, 6.0f, 10.0f, 20.0f},
         {1.9238f, 1.9122f, 1.9967f, 1.9604f, 2.0f},              0.0f, lower},
        // Km 0.1, Vmax 2, e = +1, −2, +1.5, −1, +0.5, +1 %: b = 0.024
        // over 1.5-fold: flat is flat, however narrow.
        {"above Km, 1.5-fold",
         {10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f},
         {2.0f, 1.9423f, 2.0132f, 1.9649f, 1.9957f, 2.0066f},     0.0f, lower},
        // PR/04-400-000 at pH 5.5 and 200 µL (Km 22, Vmax 52), e = −3, 0,
        // +3, +1, +1, −1 %: b = 0.994, but the quadratic's slope at the
        // lowest S is 1.41, which the noise alone puts there.
        {"below Km, 1.5-fold, noisy slope 0.99",
         {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f},
         {2.193f, 2.4762f, 2.7703f, 2.9303f, 3.1422f, 3.286f},    0.0f, higher},
        // Km 1.5, Vmax 2, e = +1, −1, 0, +1, −1 %: b = 0.462 (2.9-fold) and
        // 0.458 (3-fold), near neither end.
        {"around Km, 2.9-fold",
         {1.0f, 1.5f, 2.0f, 2.5f, 2.9f},
         {0.808f, 0.99f, 1.1429f, 1.2625f, 1.305f},               0.0f, wider},
        {"around Km, 2.9-fold, fitted Km beyond the data",
         {1.0f, 1.5f, 2.0f, 2.5f, 2.9f},
         {0.808f, 0.99f, 1.1429f, 1.2625f, 1.305f},               5.0f, wider},
        {"around Km, threefold",
         {1.0f, 1.5f, 2.0f, 2.5f, 3.0f},
         {0.808f, 0.99f, 1.1429f, 1.2625f, 1.32f},                0.0f, none},
        {"around Km, threefold, fitted Km beyond the data",
         {1.0f, 1.5f, 2.0f, 2.5f, 3.0f},
         {0.808f, 0.99f, 1.1429f, 1.2625f, 1.32f},                5.0f, higher},
        // The fastest rate 25 % above the last: a real fall, even over
        // 1.5-fold.
        {"falling, 1.5-fold",
         {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f},
         {1.25f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f},                 0.0f, none},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SubstrateAdvice(r.s, r.v, r.fittedKm), r.advice)
            << FitAdviceName(SubstrateAdvice(r.s, r.v, r.fittedKm));
    }
}

// Whatever positive, finite points with two distinct S a teacher types, the
// fit answers for the data: never one of the algorithm's own faults, and an
// Ok fit always has a Km bounded on both sides.
void ExpectAnAnswerForTheData(const FitResult& f) {
    EXPECT_TRUE(f.outcome == FitOutcome::Ok || f.outcome == FitOutcome::KmNotDetermined ||
                f.outcome == FitOutcome::NotMichaelisMenten)
        << FitOutcomeName(f.outcome);
    if (f.outcome == FitOutcome::Ok) {
        EXPECT_TRUE(std::isfinite(f.km) && std::isfinite(f.vmax));
        EXPECT_GT(f.kmHalfWidth, 0.0f);
        EXPECT_LT(f.kmHalfWidth, f.km);
        EXPECT_TRUE(std::isfinite(f.vmaxHalfWidth));
    }
}

TEST(FitMichaelisMenten, DegenerateSetsAreAnsweredNotFaults) {
    struct Row {
        const char* name;
        std::vector<float> s, v;
    };
    const Row rows[] = {
        {"V = 2 S exactly", {0.1f, 0.2f, 0.5f, 1.0f, 2.0f}, {0.2f, 0.4f, 1.0f, 2.0f, 4.0f}},
        {"V constant exactly", {0.1f, 0.2f, 0.5f, 1.0f, 2.0f}, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        {"two distinct S", {1.0f, 1.0f, 1.0f, 2.0f, 2.0f}, {1.0f, 1.02f, 0.98f, 1.3f, 1.34f}},
        {"two distinct S, exact", {1.0f, 1.0f, 1.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 1.5f, 1.5f}},
        {"S and V from 1e-30 to 1e30",
         {1e-30f, 1e-15f, 1.0f, 1e15f, 1e30f},
         {1e-30f, 1e-15f, 1.0f, 1e15f, 1e30f}},
        {"S from 1e-30 to 1e30, V flat",
         {1e-30f, 1e-15f, 1.0f, 1e15f, 1e30f},
         {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {"S 1e30, V 1e-30",
         {1e30f, 2e30f, 3e30f, 4e30f, 5e30f},
         {1e-30f, 2e-30f, 3e-30f, 4e-30f, 5e-30f}},
        {"smallest floats",
         {1e-38f, 2e-38f, 4e-38f, 8e-38f, 1.6e-37f},
         {1e-38f, 1.5e-38f, 2e-38f, 2.2e-38f, 2.3e-38f}},
        {"largest floats",
         {1e37f, 2e37f, 4e37f, 8e37f, 1.6e38f},
         {1e37f, 1.5e37f, 2e37f, 2.2e37f, 2.3e37f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ExpectAnAnswerForTheData(Fit(r.s, r.v));
    }
}

TEST(FitMichaelisMenten, AnyScaleOfTheUnitsGivesTheSameFit) {
    // The nine-point set with S and V in units far from mM and µmol/min (a
    // power of two or ten apart): Km follows S's unit, Vmax V's, as in the
    // plain fit, to the rounding of the scaled inputs.
    const FitResult base = Fit(kNineS, kNineV);
    ASSERT_EQ(base.outcome, FitOutcome::Ok);
    struct Row {
        float sUnit, vUnit;
    };
    const Row rows[] = {{1e-30f, 1.0f}, {1.0f, 1e-30f}, {1e30f, 1e25f}, {1e-20f, 1e20f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.sUnit << " " << r.vUnit);
        std::vector<float> s, v;
        for (std::size_t i = 0; i < kNineS.size(); ++i) {
            s.push_back(kNineS[i] * r.sUnit);
            v.push_back(kNineV[i] * r.vUnit);
        }
        const FitResult f = Fit(s, v);
        ASSERT_EQ(f.outcome, FitOutcome::Ok);
        constexpr double tol = 1e-4;
        EXPECT_NEAR(f.km / r.sUnit, base.km, tol * base.km);
        EXPECT_NEAR(f.kmHalfWidth / r.sUnit, base.kmHalfWidth, tol * base.kmHalfWidth);
        EXPECT_NEAR(f.vmax / r.vUnit, base.vmax, tol * base.vmax);
        EXPECT_NEAR(f.vmaxHalfWidth / r.vUnit, base.vmaxHalfWidth, tol * base.vmaxHalfWidth);
    }
}

TEST(FitMichaelisMenten, RandomSetsAreAnsweredNotFaults) {
    // A short property test: 2,000 sets of 5 to 12 points, S and V drawn
    // log-uniformly over twelve decades (fixed seed), some with repeated S.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<float> decade(-6.0f, 6.0f);
    std::uniform_int_distribution<int> size(5, 12);
    std::bernoulli_distribution repeat(0.3);
    for (int set = 0; set < 2000; ++set) {
        const int n = size(random);
        std::vector<float> s, v;
        for (int i = 0; i < n; ++i) {
            const bool again = i > 0 && repeat(random);
            s.push_back(again ? s.back() : std::pow(10.0f, decade(random)));
            v.push_back(std::pow(10.0f, decade(random)));
        }
        if (std::all_of(s.begin(), s.end(), [&](float x) { return x == s.front(); }))
            continue;
        testing::Message points;
        for (int i = 0; i < n; ++i)
            points << s[i] << " " << v[i] << "; ";
        SCOPED_TRACE(points);
        ExpectAnAnswerForTheData(Fit(s, v));
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(FitMichaelisMenten, AStartOnTheMinimumIsTheAnswer) {
    // ExactPoints: χ² is 0 at the start, so nothing is ever accepted. The
    // first call leaves λ = 0.01, each iteration multiplies it by 10, and
    // 0.01·10²² = 10²⁰ is reached at iteration 22 (in float the product is
    // 1.00000002e20 there and 9.99999998e18 one iteration earlier). The
    // start is the answer; its limits by a double-precision inverse of the
    // curvature (1.96 standard errors): Km ± 0.1542502366, Vmax ± 0.03980778818.
    const PointSet set = ExactPoints();
    const FitResult f = Fit(set.s, set.v);
    ASSERT_EQ(f.outcome, FitOutcome::Ok);
    EXPECT_EQ(f.iterations, 22);
    EXPECT_EQ(f.km, 1.0f);
    EXPECT_EQ(f.vmax, 1.0f);
    EXPECT_NEAR(f.kmHalfWidth, 0.1542502366, 1e-5 * 0.1542502366);
    EXPECT_NEAR(f.vmaxHalfWidth, 0.03980778818, 1e-5 * 0.03980778818);
}

TEST(FitMichaelisMenten, ReachingTheIterationCapStillGivesOk) {
    // Scattered rates (χ² about 1100 at the end): each accepted step lowers
    // χ² by more than 0.1, and after about forty of them in a row λ
    // underflows to 0. From then on every call is a covariance call that
    // changes nothing, so the loop runs to its cap and the fit ends Ok with
    // the parameters reached (Km 27; the exact minimum, by SciPy, is 28.2).
    const std::vector<float> s = {1.125f, 36.794f, 0.917f, 7.603f, 3.435f, 0.924f, 0.799f};
    const std::vector<float> v = {0.172f, 2.863f, 0.255f, 0.698f, 0.27f, 0.229f, 0.152f};
    const FitResult f = Fit(s, v);
    EXPECT_EQ(f.outcome, FitOutcome::Ok);
    EXPECT_EQ(f.iterations, kMaxFitIterations);
    EXPECT_NEAR(f.km, 27.0f, 0.05f);
    EXPECT_TRUE(std::isfinite(f.kmHalfWidth));
}

// Reference fits computed independently with SciPy 1.10.1 (Debian 12,
// python3-scipy): scipy.optimize.curve_fit(lambda S, Vm, Km: Vm*S/(Km+S),
// S, V, p0=..., sigma=0.03*V, absolute_sigma=True), in double precision;
// half-width = 1.96 · sqrt(diag(pcov)): the rates' 3 % deviation is known,
// so the normal factor serves every number of points.
// Every S at most 0.4 Km: V = 10·S/(2 + S)·(1 + e), rounded to 4 decimals.
// From the double-reciprocal start the first steps creep down a long flat
// valley, less than 0.1 of χ² each, while Km still moves by a tenth: a fit
// that stopped on χ² alone ended at Km 1.25 ± 0.23 (χ² 31.6) and 1.34 ±
// 0.25 (χ² 36.6) for these two. The minimum comes from a brute-force search
// over Km from 0.01 to 100 mM with Vmax in closed form at each Km.
TEST(FitMichaelisMenten, EverySFarBelowKmReachesTheLeastChisq) {
    struct Row {
        const char* name;
        std::vector<float> v;
    };
    const std::vector<float> s = {0.05f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f};
    const Row rows[] = {
        {"e = -6, +2, +4, +2, 0, -4 %", {0.2293f, 0.4857f, 0.9455f, 1.7f, 2.3077f, 2.7429f}},
        {"e = -7, +1, +4, +4, -2, 0 %", {0.2268f, 0.481f, 0.9455f, 1.7333f, 2.2615f, 2.8571f}},
    };
    constexpr double kChisqSlack = 0.05; // the last step's drop, at most
    constexpr double kKmSlack = 0.01;    // relative
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FitResult f = Fit(s, r.v);
        ASSERT_EQ(f.outcome, FitOutcome::Ok) << FitOutcomeName(f.outcome);
        const test::KmChisq best = test::BruteForceMinimum(s, r.v, 0.01, 100.0, 4000);
        EXPECT_LE(test::MichaelisMentenChisq(s, r.v, f.km, f.vmax), best.chisq + kChisqSlack);
        EXPECT_NEAR(f.km, best.km, kKmSlack * best.km);
        EXPECT_NEAR(f.vmax, best.vmax, kKmSlack * best.vmax);
    }
}

TEST(FitMichaelisMenten, AgreesWithAnIndependentDoublePrecisionFit) {
    struct Row {
        const char* name;
        std::vector<float> s, v;
        double km, kmHalfWidth, vmax, vmaxHalfWidth;
        double relTol;
    };
    // The 40-point set: Km 2, Vmax 5, S = 0.25 … 10 mM, 3 % Gaussian
    // deviations (numpy default_rng(7)), V₀ written to 4 significant digits.
    const std::vector<float> s40 = {
        0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.25f, 3.5f,
        3.75f, 4.0f, 4.25f, 4.5f, 4.75f, 5.0f, 5.25f, 5.5f, 5.75f, 6.0f, 6.25f, 6.5f, 6.75f, 7.0f,
        7.25f, 7.5f, 7.75f, 8.0f, 8.25f, 8.5f, 8.75f, 9.0f, 9.25f, 9.5f, 9.75f, 10.0f};
    const std::vector<float> v40 = {
        0.5556f, 1.009f, 1.352f, 1.622f, 1.897f, 2.079f, 2.338f, 2.601f, 2.608f, 2.726f,
        2.937f,  3.032f, 3.105f, 3.093f, 3.258f, 3.403f, 3.263f, 3.414f, 3.318f, 3.433f,
        3.421f,  3.641f, 3.569f, 3.781f, 3.806f, 3.802f, 3.566f, 3.826f, 3.913f, 3.961f,
        3.792f,  3.943f, 3.906f, 3.949f, 4.199f, 3.992f, 4.107f, 4.24f,  4.076f, 4.153f};
    const Row rows[] = {
        {"9 points",
         {0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f},
         {0.331f, 0.575f, 0.748f, 0.992f, 1.214f, 1.352f, 1.487f, 1.622f, 1.701f},
         0.5034808768,
         0.04341729288,
         2.008418502,
         0.08664794512,
         1e-5},
        {"40 points", s40, v40, 1.95772183, 0.0992873027, 4.89845142, 0.0968656668, 1e-5},
        // This set stops after one iteration, its χ² having
        // fallen by less than 0.1, about 3e-5 (relative) short of the exact
        // minimum: the rule of the fit, not rounding.
        {"5 points",
         {0.05f, 0.1f, 0.2f, 0.4f, 0.8f},
         {0.118f, 0.201f, 0.342f, 0.497f, 0.655f},
         0.358032695,
         0.04596645195,
         0.945129053,
         0.07881742333,
         1e-4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FitResult f = Fit(r.s, r.v);
        ASSERT_EQ(f.outcome, FitOutcome::Ok);
        EXPECT_NEAR(f.km, r.km, r.relTol * r.km);
        EXPECT_NEAR(f.kmHalfWidth, r.kmHalfWidth, r.relTol * r.kmHalfWidth);
        EXPECT_NEAR(f.vmax, r.vmax, r.relTol * r.vmax);
        EXPECT_NEAR(f.vmaxHalfWidth, r.vmaxHalfWidth, r.relTol * r.vmaxHalfWidth);
    }
}

// Series as students measure them, whose first step lands on the float
// minimum: every later step is rejected and λ reaches 10²⁰ at iteration 24.
// Made with `vornak-tool simulate` for the reference numbers named (pH near
// the optimum, I = 0, S from about 0.2 to 5 times the apparent Km, typed to
// 2-3 figures; bench/fit_refusals.py). The noise-free ones are the rate
// law's values for such series, rounded to 4 decimals as rates are stored.
// Expected values: the independent double-precision fit of that script
// (profile over Km, then Gauss-Newton; the covariance the inverse of J'WJ),
// which agrees with SciPy's curve_fit on the reference table above to 1e-8.
// The float fit stops where its χ² stops falling, within 2e-4 of the exact
// minimum.
TEST(FitMichaelisMenten, RealisticSeriesThatStallConverge) {
    struct Row {
        const char* name;
        std::vector<float> s, v;
        double km, kmHalfWidth, vmax, vmaxHalfWidth;
    };
    const Row rows[] = {
        {"DH/91-201-111, 11 points",
         {0.000196f, 0.00028f, 0.000389f, 0.00055f, 0.00077f, 0.00109f, 0.00153f, 0.0022f, 0.00305f,
          0.00429f, 0.006f},
         {0.8194f, 1.0047f, 1.3532f, 1.6802f, 2.244f, 2.5206f, 2.7266f, 3.3528f, 3.5987f, 3.7712f,
          3.8236f},
         0.0009299966455,
         7.03689321e-05,
         4.590534158,
         0.1820461214},
        {"PH/21-144-011, 7 points",
         {0.14f, 0.23f, 0.37f, 0.607f, 0.987f, 1.6f, 2.61f},
         {0.6448f, 0.9766f, 1.2713f, 1.7665f, 2.2803f, 2.5857f, 2.9092f},
         0.6557835796,
         0.06768742682,
         3.668741533,
         0.2118102342},
        {"DC/86-433-010, 9 points",
         {0.0029f, 0.0042f, 0.0061f, 0.00882f, 0.0128f, 0.019f, 0.027f, 0.039f, 0.0564f},
         {1.7635f, 2.3208f, 3.064f, 3.9643f, 4.6669f, 5.2096f, 6.463f, 7.0461f, 7.282f},
         0.01181879542,
         0.001088619648,
         8.962210361,
         0.4357694188},
        {"DC/18-323-010, 12 points",
         {0.28f, 0.37f, 0.495f, 0.654f, 0.86f, 1.14f, 1.5f, 2.0f, 2.64f, 3.5f, 4.61f, 6.1f},
         {0.8462f, 0.9948f, 1.2962f, 1.6313f, 1.8709f, 2.1996f, 2.5545f, 2.8547f, 3.1539f, 3.4674f,
          3.6494f, 3.8221f},
         1.301661867,
         0.1028282763,
         4.708213791,
         0.201917927},
        {"DH/13-421-011, 6 points",
         {0.268f, 0.51f, 0.966f, 1.8f, 3.5f, 6.63f},
         {0.3953f, 0.6529f, 0.9596f, 1.2803f, 1.597f, 1.8382f},
         1.183870546,
         0.1212435107,
         2.14500597,
         0.1168863877},
        {"HY/33-432-002, 8 points",
         {0.12f, 0.193f, 0.312f, 0.503f, 0.81f, 1.31f, 2.12f, 3.42f},
         {0.6695f, 0.9796f, 1.3934f, 1.8685f, 2.3993f, 2.7042f, 3.3597f, 3.6116f},
         0.644395181,
         0.05708346068,
         4.25374559,
         0.2086983107},
        {"DH/91-201-111, 5 points, noise-free",
         {0.00019f, 0.00046f, 0.00107f, 0.0025f, 0.00593f},
         {1.0652f, 2.102f, 3.4486f, 4.7655f, 5.7089f},
         0.001000028799,
         0.000103624835,
         6.671691032,
         0.3800642317},
        {"PH/04-444-012, 5 points, noise-free",
         {0.52f, 1.12f, 2.4f, 5.23f, 11.0f},
         {1.2993f, 2.2864f, 3.5238f, 4.7378f, 5.5954f},
         2.158848026,
         0.2428775628,
         6.693520118,
         0.4012383978},
        {"PH/21-144-011, 9 points, noise-free",
         {0.14f, 0.197f, 0.286f, 0.414f, 0.6f, 0.87f, 1.26f, 1.8f, 2.65f},
         {0.7941f, 1.038f, 1.3563f, 1.7167f, 2.1039f, 2.4921f, 2.8544f, 3.1621f, 3.4395f},
         0.6047754481,
         0.05607141733,
         4.224478441,
         0.2131232961},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FitResult f = Fit(r.s, r.v);
        ASSERT_EQ(f.outcome, FitOutcome::Ok);
        EXPECT_EQ(f.iterations, 24);
        constexpr double tol = 2e-4;
        EXPECT_NEAR(f.km, r.km, tol * r.km);
        EXPECT_NEAR(f.kmHalfWidth, r.kmHalfWidth, tol * r.kmHalfWidth);
        EXPECT_NEAR(f.vmax, r.vmax, tol * r.vmax);
        EXPECT_NEAR(f.vmaxHalfWidth, r.vmaxHalfWidth, tol * r.vmaxHalfWidth);
    }
}

TEST(FitOutcomeName, NamesAreTheEnumerators) {
    EXPECT_STREQ(FitOutcomeName(FitOutcome::Ok), "Ok");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::NoMemory), "NoMemory");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::SetupFailed), "SetupFailed");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::StepFailed), "StepFailed");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::CovarianceFailed), "CovarianceFailed");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::NotMichaelisMenten), "NotMichaelisMenten");
    EXPECT_STREQ(FitOutcomeName(FitOutcome::KmNotDetermined), "KmNotDetermined");
    EXPECT_STREQ(FitAdviceName(FitAdvice::HigherSubstrate), "higher-substrate");
    EXPECT_STREQ(FitAdviceName(FitAdvice::LowerSubstrate), "lower-substrate");
    EXPECT_STREQ(FitAdviceName(FitAdvice::WiderSubstrateRange), "wider-substrate-range");
    EXPECT_EQ(FitAdviceName(FitAdvice::None), nullptr);
}

} // namespace
} // namespace vornak
