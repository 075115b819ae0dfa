#include "analysis/fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace vornak {

namespace {

constexpr double kLambdaLimit = 1e20;
// Converged: an accepted step lowered χ² by less than this, and moved
// neither parameter by more than kConvergedChange of its value. χ² alone
// is not enough: with every S far below Km the first steps creep along a
// flat valley, a fraction of a unit of χ² at a time, while Km is still
// half its way to the minimum.
constexpr double kConvergedChisqDrop = 0.1;
constexpr double kConvergedChange = 0.001;
constexpr float kRelativeSigma = 0.03f;

// Data whose largest S or V lies beyond 2^±20 are fitted in units scaled by
// a power of two (exact in float) and the results scaled back: σ² = (0.03·V)²
// and the curvature would otherwise underflow or overflow. Everything an
// assay can measure lies well inside, and is fitted as it stands.
constexpr int kComfortableExponent = 20;

// The shape of ln V against ln S. A Michaelis–Menten rate rises with slope
// Km/(Km + S): near 1 far below Km, near 0 far above it, never above 1.
constexpr double kSlopeMargin = 0.2;    // "near" 0 or 1: S beyond 4 Km or below Km/4
constexpr double kSteeperMargin = 0.35; // a slope this far above 1 is not noise
constexpr double kFallMargin = 0.2;     // fastest rate this far above the last: falling

// A 2 × 2 system whose rows are this close to parallel (1 − ρ²) cannot be
// solved in float: a few times its epsilon.
constexpr double kFloatSingular = 1e-6;

int ScaleExponent(std::span<const float> values) {
    float largest = 0.0f;
    for (float x : values)
        largest = std::max(largest, std::fabs(x));
    if (!(largest > 0.0f) || !std::isfinite(largest))
        return 0;
    const int e = std::ilogb(largest);
    return std::abs(e) > kComfortableExponent ? e : 0;
}

bool IsFinite(const Vector2& a) {
    return std::isfinite(a[0]) && std::isfinite(a[1]);
}

// A parameter that moved by less than kConvergedChange of its value, or by
// no more than one step of float there (a relative test alone could never
// pass at 0).
bool Settled(float before, float after) {
    const double change = std::fabs(static_cast<double>(after) - before);
    const double floatStep =
        std::nextafter(std::fabs(before), std::numeric_limits<float>::infinity()) -
        std::fabs(before);
    return change < kConvergedChange * std::fabs(before) || change <= floatStep;
}

// A start on the data's own scale, for when the double-reciprocal line gives
// none (exactly proportional rates put its intercept at 0).
Vector2 DataScaleStart(const FitPoints& points) {
    const auto [minS, maxS] = std::minmax_element(points.x.begin(), points.x.end());
    const float maxV = *std::max_element(points.y.begin(), points.y.end());
    return {2.0f * maxV, std::sqrt(*minS) * std::sqrt(*maxS)};
}

// A Marquardt call failed at a, damped by λ. Where the parameters or the
// data have left the range float can carry, or Km has run beyond the S
// values (the two derivatives then grow parallel), or the damped curvature
// is singular to float's precision, that is the data's answer. Otherwise
// it is a fault of the algorithm.
FitOutcome UnsolvableOutcome(const FitPoints& points, const Vector2& a, float lambda,
                             FitOutcome fault) {
    if (!FitParametersInRange(a))
        return FitOutcome::NotMichaelisMenten;
    const auto [minS, maxS] = std::minmax_element(points.x.begin(), points.x.end());
    if (a[1] > *maxS || a[1] < *minS)
        return FitOutcome::KmNotDetermined;
    Matrix2 alpha{};
    Vector2 beta{};
    float chisq = 0.0f;
    EvaluateCurvature(points, a, alpha, beta, chisq);
    const float damping = 1.0f + std::max(lambda, 0.0f);
    const float d0 = alpha[0][0] * damping;
    const float d1 = alpha[1][1] * damping;
    if (!std::isfinite(d0) || !std::isfinite(d1) || !std::isfinite(alpha[0][1]) ||
        !std::isfinite(beta[0]) || !std::isfinite(beta[1]) || !std::isfinite(chisq))
        return FitOutcome::NotMichaelisMenten;
    // 1 − ρ², ρ the correlation of the two derivatives over the points.
    const double product = static_cast<double>(d0) * d1;
    const double independence = 1.0 - static_cast<double>(alpha[0][1]) * alpha[0][1] / product;
    if (!(product > 0) || !(independence > kFloatSingular))
        return FitOutcome::NotMichaelisMenten;
    return fault;
}

// The fit in the units the points are given in.
FitResult FitInUnits(const FitPoints& points) {
    FitResult result;
    MarquardtStepper stepper(points);
    Matrix2 alpha{};
    Matrix2 m{};
    float chisq = 0.0f;
    float lambda = -1.0f;

    Vector2 a = ReciprocalLineEstimate(points.x, points.y);
    bool started = IsFinite(a) && stepper.step(a, alpha, m, chisq, lambda);
    if (!started) {
        a = DataScaleStart(points);
        lambda = -1.0f;
        started = stepper.step(a, alpha, m, chisq, lambda);
    }
    if (!started) {
        result.outcome = UnsolvableOutcome(points, a, lambda, FitOutcome::SetupFailed);
        result.km = a[1];
        return result;
    }

    int iterations = 0;
    bool stalled = false;
    for (;;) {
        const float chisqPrev = chisq;
        const Vector2 aPrev = a;
        ++iterations;
        if (!stepper.step(a, alpha, m, chisq, lambda)) {
            result.outcome = UnsolvableOutcome(points, a, lambda, FitOutcome::StepFailed);
            result.iterations = iterations;
            result.km = a[1];
            return result;
        }
        if (!FitParametersInRange(a)) {
            result.outcome = FitOutcome::NotMichaelisMenten;
            result.iterations = iterations;
            return result;
        }
        // Every trial step from a, at every damping up to 10²⁰, raised χ²:
        // a is the single-precision minimum, typically reached by the very
        // first call's step. That is convergence, not a refusal.
        if (FitStalled(lambda)) {
            stalled = true;
            break;
        }
        // A rejected step leaves χ² equal to chisqPrev, so it never ends the
        // loop here.
        if (chisqPrev > chisq && static_cast<double>(chisqPrev - chisq) < kConvergedChisqDrop &&
            Settled(aPrev[0], a[0]) && Settled(aPrev[1], a[1]))
            break;
        if (iterations == kMaxFitIterations)
            break;
    }
    result.iterations = iterations;
    result.vmax = a[0];
    result.km = a[1];

    lambda = 0.0f;
    if (!stepper.step(a, alpha, m, chisq, lambda)) {
        // A stall on a singular curvature inside the data is no minimum
        // that the data define either.
        result.outcome = UnsolvableOutcome(points, a, lambda,
                                           stalled ? FitOutcome::NotMichaelisMenten
                                                   : FitOutcome::CovarianceFailed);
        return result;
    }

    // The covariance is not rescaled by the residual χ²: the limits rest on
    // the assumed 3 % standard deviation of each rate alone.
    result.vmaxHalfWidth = kNormal95 * std::sqrt(m[0][0]);
    result.kmHalfWidth = kNormal95 * std::sqrt(m[1][1]);
    // Far outside the data the float inverse can come out with a negative
    // variance; and a Km whose lower limit reaches 0 is bounded by the data
    // on one side only. Neither is a Km the student can use, and marking
    // assays against it would throw good ones away.
    if (!std::isfinite(result.vmaxHalfWidth) || !std::isfinite(result.kmHalfWidth) ||
        result.kmHalfWidth >= result.km) {
        result.outcome = FitOutcome::KmNotDetermined;
        return result;
    }
    result.outcome = FitOutcome::Ok;
    return result;
}

} // namespace

bool FitParametersInRange(const Vector2& a) {
    const float vmax = a[0];
    const float km = a[1];
    if (!std::isfinite(vmax) || !std::isfinite(km))
        return false;
    return km > 0.0f && vmax >= 0.0f;
}

bool FitStalled(float lambda) {
    return static_cast<double>(lambda) >= kLambdaLimit;
}

const char* FitOutcomeName(FitOutcome outcome) {
    switch (outcome) {
    case FitOutcome::Ok:
        return "Ok";
    case FitOutcome::NoMemory:
        return "NoMemory";
    case FitOutcome::SetupFailed:
        return "SetupFailed";
    case FitOutcome::StepFailed:
        return "StepFailed";
    case FitOutcome::CovarianceFailed:
        return "CovarianceFailed";
    case FitOutcome::NotMichaelisMenten:
        return "NotMichaelisMenten";
    case FitOutcome::KmNotDetermined:
        return "KmNotDetermined";
    }
    return "";
}

const char* FitAdviceName(FitAdvice advice) {
    switch (advice) {
    case FitAdvice::None:
        return nullptr;
    case FitAdvice::HigherSubstrate:
        return "higher-substrate";
    case FitAdvice::LowerSubstrate:
        return "lower-substrate";
    case FitAdvice::WiderSubstrateRange:
        return "wider-substrate-range";
    }
    return nullptr;
}

FitAdvice SubstrateAdvice(std::span<const float> s, std::span<const float> v, float fittedKm) {
    const std::size_t n = std::min(s.size(), v.size());
    if (n < 2)
        return FitAdvice::None;
    // Least squares in double: ln V = w̄ + b·d + c·q, with d = ln S − mean
    // and q = d² − mean(d²), so the three columns are orthogonal to the mean.
    std::vector<double> d(n), w(n);
    double meanU = 0, meanW = 0;
    for (std::size_t i = 0; i < n; ++i) {
        d[i] = std::log(static_cast<double>(s[i]));
        w[i] = std::log(static_cast<double>(v[i]));
        meanU += d[i];
        meanW += w[i];
    }
    meanU /= static_cast<double>(n);
    meanW /= static_cast<double>(n);
    double meanD2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        d[i] -= meanU;
        w[i] -= meanW;
        meanD2 += d[i] * d[i];
    }
    meanD2 /= static_cast<double>(n);
    double sdd = 0, sdw = 0, sdq = 0, sqq = 0, sqw = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double q = d[i] * d[i] - meanD2;
        sdd += d[i] * d[i];
        sdw += d[i] * w[i];
        sdq += d[i] * q;
        sqq += q * q;
        sqw += q * w[i];
    }
    if (!(sdd > 0) || !std::isfinite(sdd) || !std::isfinite(sdw))
        return FitAdvice::None;
    const double slope = sdw / sdd;

    const auto [minS, maxS] = std::minmax_element(s.begin(), s.begin() + n);
    double fastest = 0, lastSum = 0;
    int lastCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        fastest = std::max(fastest, static_cast<double>(v[i]));
        if (s[i] == *maxS) {
            lastSum += v[i];
            ++lastCount;
        }
    }
    const double atLargestS = lastSum / lastCount;
    // A fall of a fifth from the fastest rate is no noise, however narrow
    // the range: no S cures that.
    if (fastest > (1 + kFallMargin) * atLargestS)
        return FitAdvice::None;

    if (std::fabs(slope) <= kSlopeMargin)
        return FitAdvice::LowerSubstrate;
    if (std::fabs(slope - 1) <= kSlopeMargin)
        return FitAdvice::HigherSubstrate;
    if (static_cast<double>(*maxS) < kMinAdviceSpan * static_cast<double>(*minS))
        return FitAdvice::WiderSubstrateRange;
    if (slope < -kSlopeMargin)
        return FitAdvice::None; // falling

    // Rising faster than S, over the whole range or at its low end, is a
    // sigmoid (or worse), never the lower part of a Michaelis–Menten curve.
    double lowSlope = slope;
    const double det = sdd * sqq - sdq * sdq;
    if (sqq > 0 && det > 1e-12 * sdd * sqq) {
        const double b = (sdw * sqq - sqw * sdq) / det;
        const double c = (sqw * sdd - sdw * sdq) / det;
        const double lowD = std::log(static_cast<double>(*minS)) - meanU;
        lowSlope = b + 2 * c * lowD;
    }
    if (slope > 1 + kSteeperMargin || lowSlope > 1 + kSteeperMargin)
        return FitAdvice::None;

    if (fittedKm > *maxS)
        return FitAdvice::HigherSubstrate;
    if (fittedKm > 0 && fittedKm < *minS)
        return FitAdvice::LowerSubstrate;
    return FitAdvice::None;
}

Vector2 ReciprocalLineEstimate(std::span<const float> s, std::span<const float> v) {
    const std::size_t n = s.size();
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = 1.0f / s[i];
        const float y = 1.0f / v[i];
        sx += x;
        sy += y;
        sxy += static_cast<double>(x) * y;
        sxx += static_cast<double>(x) * x;
    }
    const double dn = static_cast<double>(n);
    const float sxxDivisor = static_cast<float>(dn * sxx - sx * sx);
    const double slope = (dn * sxy - sx * sy) / sxxDivisor;
    const double intercept = (sy - slope * sx) / dn;
    const float vmax0 = static_cast<float>(1.0 / intercept);
    const float km0 = static_cast<float>(vmax0 * slope);
    return {vmax0, km0};
}

FitResult FitMichaelisMenten(std::span<const float> s, std::span<const float> v) {
    FitResult result;
    const std::size_t n = s.size() < v.size() ? s.size() : v.size();

    std::unique_ptr<float[]> x(new (std::nothrow) float[n]);
    std::unique_ptr<float[]> y(new (std::nothrow) float[n]);
    std::unique_ptr<float[]> sigma(new (std::nothrow) float[n]);
    if (!x || !y || !sigma) {
        result.outcome = FitOutcome::NoMemory;
        return result;
    }
    const int sExponent = ScaleExponent(s.first(n));
    const int vExponent = ScaleExponent(v.first(n));
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = std::ldexp(s[i], -sExponent);
        y[i] = std::ldexp(v[i], -vExponent);
        sigma[i] = kRelativeSigma * y[i];
    }
    const FitPoints points{{x.get(), n}, {y.get(), n}, {sigma.get(), n}};

    result = FitInUnits(points);
    if (result.outcome == FitOutcome::KmNotDetermined ||
        result.outcome == FitOutcome::NotMichaelisMenten) {
        const float km = result.outcome == FitOutcome::KmNotDetermined ? result.km : 0.0f;
        result.advice = SubstrateAdvice(points.x, points.y, km);
    }
    if (result.outcome != FitOutcome::Ok) {
        result.km = result.vmax = result.kmHalfWidth = result.vmaxHalfWidth = 0.0f;
        return result;
    }
    result.km = std::ldexp(result.km, sExponent);
    result.kmHalfWidth = std::ldexp(result.kmHalfWidth, sExponent);
    result.vmax = std::ldexp(result.vmax, vExponent);
    result.vmaxHalfWidth = std::ldexp(result.vmaxHalfWidth, vExponent);
    return result;
}

} // namespace vornak
