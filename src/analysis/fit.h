// The weighted Michaelis–Menten fit of a kinetic analysis: Km (mM) and
// Vmax (µmol/min) with the half-widths of their 95 % confidence intervals,
// each rate taken to have a standard deviation of 3 % of its own value.
// That standard deviation is known, not estimated from the residuals, so
// the limits use the normal 1.96 whatever the number of points.
#pragma once

#include <span>

#include "analysis/marquardt.h"

namespace vornak {

enum class FitOutcome {
    Ok,
    NoMemory,           // storage for the points or the stepper missing
    SetupFailed,        // the first Marquardt step failed
    StepFailed,         // a step inside the iteration failed
    CovarianceFailed,   // the final (λ = 0) step failed
    NotMichaelisMenten, // Km ≤ 0, Vmax < 0, or a result not finite
    KmNotDetermined,    // converged, but the data bound Km on one side only:
                        // its lower 95 % limit is ≤ 0, a limit is not finite,
                        // or the curvature there cannot be inverted
};

// What the student can do about a refused fit, read from the data: every S
// far below Km (V nearly proportional to S) calls for higher S, a
// saturated enzyme (V nearly flat) for lower S, and S spread over too
// short a range to show either for a wider range. None for a shape that no
// change of S mends (falling or sigmoid rates).
enum class FitAdvice { None, HigherSubstrate, LowerSubstrate, WiderSubstrateRange };

// "higher-substrate", "lower-substrate", "wider-substrate-range", or
// nullptr for None (the tool prints it).
const char* FitAdviceName(FitAdvice advice);

// The enumerator's name, e.g. "NotMichaelisMenten" (the tool prints it).
const char* FitOutcomeName(FitOutcome outcome);

struct FitResult {
    FitOutcome outcome = FitOutcome::NoMemory;
    // Meaningful only when outcome is Ok.
    float km = 0;
    float vmax = 0;
    float kmHalfWidth = 0;
    float vmaxHalfWidth = 0;
    int iterations = 0; // iterations counted after the first step, at most 100
    // Set for KmNotDetermined and NotMichaelisMenten.
    FitAdvice advice = FitAdvice::None;
};

constexpr int kMaxFitIterations = 100;

// The two-sided 95 % factor of a normal deviate: the limits rest on a known
// standard deviation of each rate.
constexpr float kNormal95 = 1.96f;

// Starting values (Vmax₀, Km₀) from the unweighted straight line through
// the double-reciprocal points (1/S, 1/V₀). Not checked: a negative or
// infinite start is left to the iteration.
Vector2 ReciprocalLineEstimate(std::span<const float> s, std::span<const float> v);

// The check after each iteration: Km > 0, Vmax ≥ 0, both finite (an
// infinite or NaN parameter passes the sign tests, yet is no answer).
bool FitParametersInRange(const Vector2& a);

// Below this ratio of the largest S to the smallest, the noise of 3 % on
// each rate swamps the shape of ln V against ln S: over 1.0–1.5 mM the
// slope of six rates has a standard error near 0.1, and its curvature
// says nothing at all.
constexpr double kMinAdviceSpan = 3.0;

// The advice for data whose fit was refused. fittedKm is the fit's Km when
// it converged (KmNotDetermined), 0 when the fit gave none. The direction
// comes from the overall slope first: the program's enzymes are never
// sigmoid, so a slope near 1 is rates below Km whatever the noise makes of
// the curvature.
FitAdvice SubstrateAdvice(std::span<const float> s, std::span<const float> v, float fittedKm);

// λ has reached 10²⁰: no trial step from the current parameters lowered χ²,
// however strongly damped. Checked after the range, it ends the iteration
// as converged.
bool FitStalled(float lambda);

// The caller guarantees s.size() == v.size() ≥ 5, every V₀ > 0 and not all S
// equal (the kinetic analysis refuses any other selection first). For such
// data the outcome is Ok, KmNotDetermined or NotMichaelisMenten; the three
// internal-error outcomes are left for faults of the algorithm itself. A
// fit that has not converged after 100 iterations still ends Ok with the
// parameters reached, if they determine Km.
FitResult FitMichaelisMenten(std::span<const float> s, std::span<const float> v);

} // namespace vornak
