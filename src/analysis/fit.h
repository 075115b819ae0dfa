// The weighted Michaelis–Menten fit of a kinetic analysis: Km (mM) and
// Vmax (µmol/min) with the half-widths of their 95 % confidence intervals,
// each rate taken to have a standard deviation of 3 % of its own value.
#pragma once

#include <span>

#include "marquardt.h"

namespace vornak {

enum class FitOutcome {
    Ok,
    NoMemory,           // storage for the points or the stepper missing
    SetupFailed,        // the first Marquardt step failed
    StepFailed,         // a step inside the iteration failed
    CovarianceFailed,   // the final (λ = 0) step failed
    NotMichaelisMenten, // Km ≤ 0, Vmax < 0, a result not finite, or a stall
                        // whose covariance step failed
};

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
};

constexpr int kMaxFitIterations = 100;

// Two-sided 95 % Student t for df degrees of freedom; 1.96 above df 31.
float StudentT95(int df);

// Starting values (Vmax₀, Km₀) from the unweighted straight line through
// the double-reciprocal points (1/S, 1/V₀). Not checked: a negative or
// infinite start is left to the iteration.
Vector2 ReciprocalLineEstimate(std::span<const float> s, std::span<const float> v);

// The check after each iteration: Km > 0, Vmax ≥ 0, both finite (an
// infinite or NaN parameter passes the sign tests, yet is no answer).
bool FitParametersInRange(const Vector2& a);

// λ has reached 10²⁰: no trial step from the current parameters lowered χ²,
// however strongly damped. Checked after the range, it ends the iteration
// as converged.
bool FitStalled(float lambda);

// The caller guarantees s.size() == v.size() ≥ 5, every V₀ > 0 and not all S
// equal (the kinetic analysis refuses any other selection first). A fit that
// has not converged after 100 iterations still ends Ok with the parameters
// reached.
FitResult FitMichaelisMenten(std::span<const float> s, std::span<const float> v);

} // namespace vornak
