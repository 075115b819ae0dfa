#include "fit.h"

#include <cmath>
#include <memory>
#include <new>

namespace vornak {

namespace {

constexpr float kStudentT95[32] = {
    0.0f,   12.706f, 4.303f, 3.182f, 2.776f, 2.571f, 2.447f, 2.365f, 2.306f, 2.262f, 2.228f,
    2.201f, 2.179f,  2.160f, 2.145f, 2.131f, 2.120f, 2.110f, 2.101f, 2.093f, 2.086f, 2.080f,
    2.074f, 2.069f,  2.064f, 2.060f, 2.056f, 2.052f, 2.048f, 2.045f, 2.042f, 2.039f,
};

constexpr double kLambdaLimit = 1e20;
constexpr double kConvergedChisqDrop = 0.1;
constexpr float kRelativeSigma = 0.03f;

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
    }
    return "";
}

float StudentT95(int df) {
    if (df < 0)
        return 0.0f;
    if (df > 31)
        return 1.96f;
    return kStudentT95[df];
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
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = s[i];
        y[i] = v[i];
        sigma[i] = kRelativeSigma * v[i];
    }
    const FitPoints points{{x.get(), n}, {y.get(), n}, {sigma.get(), n}};

    Vector2 a = ReciprocalLineEstimate(points.x, points.y);
    Matrix2 alpha{};
    Matrix2 m{};
    float chisq = 0.0f;
    float lambda = -1.0f;
    MarquardtStepper stepper(points);

    if (!stepper.step(a, alpha, m, chisq, lambda)) {
        result.outcome = FitOutcome::SetupFailed;
        return result;
    }

    int iterations = 0;
    bool stalled = false;
    for (;;) {
        const float chisqPrev = chisq;
        ++iterations;
        if (!stepper.step(a, alpha, m, chisq, lambda)) {
            result.outcome = FitOutcome::StepFailed;
            result.iterations = iterations;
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
        if (chisqPrev > chisq && static_cast<double>(chisqPrev - chisq) < kConvergedChisqDrop)
            break;
        if (iterations == kMaxFitIterations)
            break;
    }
    result.iterations = iterations;

    lambda = 0.0f;
    if (!stepper.step(a, alpha, m, chisq, lambda)) {
        // A stall on a singular curvature is no minimum that the data
        // define: their answer, not a fault of the algorithm.
        result.outcome = stalled ? FitOutcome::NotMichaelisMenten : FitOutcome::CovarianceFailed;
        return result;
    }

    // The covariance is not rescaled by the residual χ²: the limits rest on
    // the assumed 3 % standard deviation of each rate alone.
    const float t = StudentT95(static_cast<int>(n) - 2);
    result.vmax = a[0];
    result.km = a[1];
    result.vmaxHalfWidth = t * std::sqrt(m[0][0]);
    result.kmHalfWidth = t * std::sqrt(m[1][1]);
    // Far outside the data (Km many times the largest S) the float inverse
    // can come out with a negative variance. Its square root is no
    // confidence limit, and the data say nothing about the curve there.
    if (!std::isfinite(result.vmaxHalfWidth) || !std::isfinite(result.kmHalfWidth)) {
        result.outcome = FitOutcome::NotMichaelisMenten;
        return result;
    }
    result.outcome = FitOutcome::Ok;
    return result;
}

} // namespace vornak
