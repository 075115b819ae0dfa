// The Levenberg–Marquardt machinery behind FitMichaelisMenten, for the
// two-parameter model V = Vmax·S / (Km + S). Everything is single precision
// on purpose: the fitted numbers must be the ones a float32 fit gives.
#pragma once

#include <array>
#include <memory>
#include <span>

namespace vornak {

using Matrix2 = std::array<std::array<float, 2>, 2>;
using Vector2 = std::array<float, 2>; // parameters: [0] Vmax, [1] Km

// The points of one fit: S in mM, V₀ in µmol/min, σ = 0.03·V₀.
struct FitPoints {
    std::span<const float> x;
    std::span<const float> y;
    std::span<const float> sigma;
};

// Inverts m in place and replaces rhs by the solution of m·δ = rhs, by
// Gauss–Jordan elimination with full pivoting. On a tie in absolute value
// the later candidate (rows, then columns, in increasing order) becomes the
// pivot. Returns false on a zero pivot or when a column would be used as a
// pivot twice (which is also what an all-NaN candidate set amounts to).
bool SolveGaussJordan(Matrix2& m, Vector2& rhs);

// α (curvature), β (half the negative gradient of χ²) and χ² at a.
void EvaluateCurvature(const FitPoints& points, const Vector2& a, Matrix2& alpha, Vector2& beta,
                       float& chisq);

// One fit's stepper. The first step (λ < 0) creates the state and sets
// λ = 0.001; the step with λ = 0 leaves the covariance matrix in m and
// releases the state. Steps in between try a + δ and accept it only when χ²
// goes down (λ /= 10), else reject it (λ *= 10, χ² back to the last
// accepted value).
class MarquardtStepper {
  public:
    explicit MarquardtStepper(const FitPoints& points) : points_(points) {}

    // Returns false when the linear system is singular, or when a trial
    // step (λ > 0) finds no state: it could not be obtained, or the state
    // was released already. A covariance call needs no state.
    bool step(Vector2& a, Matrix2& alpha, Matrix2& m, float& chisq, float& lambda);

    bool holdsState() const { return state_ != nullptr; }

  private:
    struct State {
        Vector2 trial{};
        Vector2 delta{};
        Vector2 beta{};
        Vector2 rhs{};
        float chisqOld = 0;
    };

    FitPoints points_;
    std::unique_ptr<State> state_;
};

} // namespace vornak
