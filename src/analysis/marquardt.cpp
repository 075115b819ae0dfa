#include "analysis/marquardt.h"

#include <cmath>
#include <new>
#include <utility>

namespace vornak {

bool SolveGaussJordan(Matrix2& m, Vector2& rhs) {
    constexpr int n = 2;
    int indxr[n] = {};
    int indxc[n] = {};
    int ipiv[n] = {};
    for (int i = 0; i < n; ++i) {
        float big = 0.0f;
        int irow = -1;
        int icol = -1;
        for (int j = 0; j < n; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[k] == 0 && std::fabs(m[j][k]) >= big) {
                    big = std::fabs(m[j][k]);
                    irow = j;
                    icol = k;
                }
            }
        }
        // No candidate at all (only NaN left) would reuse the previous pivot's
        // column: the same failure as a column chosen twice.
        if (icol < 0 || ipiv[icol] != 0)
            return false;
        ++ipiv[icol];
        if (irow != icol) {
            std::swap(m[irow], m[icol]);
            std::swap(rhs[irow], rhs[icol]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (m[icol][icol] == 0.0f)
            return false;
        const float pivinv = 1.0f / m[icol][icol];
        m[icol][icol] = 1.0f;
        for (int l = 0; l < n; ++l)
            m[icol][l] *= pivinv;
        rhs[icol] *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == icol)
                continue;
            const float dum = m[ll][icol];
            m[ll][icol] = 0.0f;
            for (int l = 0; l < n; ++l)
                m[ll][l] -= m[icol][l] * dum;
            rhs[ll] -= rhs[icol] * dum;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (indxr[l] != indxc[l]) {
            for (int k = 0; k < n; ++k)
                std::swap(m[k][indxr[l]], m[k][indxc[l]]);
        }
    }
    return true;
}

void EvaluateCurvature(const FitPoints& points, const Vector2& a, Matrix2& alpha, Vector2& beta,
                       float& chisq) {
    const float vmax = a[0];
    const float km = a[1];
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k <= j; ++k)
            alpha[j][k] = 0.0f;
        beta[j] = 0.0f;
    }
    chisq = 0.0f;
    for (std::size_t i = 0; i < points.x.size(); ++i) {
        const float x = points.x[i];
        const float ymod = vmax * x / (x + km);
        const float dyda[2] = {x / (x + km), -vmax * x / (x * x + km * km + 2.0f * x * km)};
        const float sig2i = 1.0f / (points.sigma[i] * points.sigma[i]);
        const float dy = points.y[i] - ymod;
        for (int j = 0; j < 2; ++j) {
            const float wt = dyda[j] * sig2i;
            for (int k = 0; k <= j; ++k)
                alpha[j][k] += wt * dyda[k];
            beta[j] += dy * wt;
        }
        chisq += dy * dy * sig2i;
    }
    alpha[0][1] = alpha[1][0];
}

bool MarquardtStepper::step(Vector2& a, Matrix2& alpha, Matrix2& m, float& chisq, float& lambda) {
    if (lambda < 0.0f) {
        state_.reset(new (std::nothrow) State);
        if (!state_)
            return false;
        lambda = 0.001f;
        EvaluateCurvature(points_, a, alpha, state_->beta, chisq);
        state_->chisqOld = chisq;
    }
    // A trial step needs the state. The covariance call (λ = 0) needs only α:
    // λ can also reach 0 inside the iteration, by underflow after some forty
    // accepted steps in a row, and every call from then on is a covariance
    // call, after the first of them has released the state.
    if (lambda != 0.0f && !state_)
        return false;

    Vector2 rhs = state_ ? state_->beta : Vector2{};
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 2; ++k)
            m[j][k] = alpha[j][k];
        m[j][j] = alpha[j][j] * (1.0f + lambda);
    }
    if (!SolveGaussJordan(m, rhs)) {
        state_.reset();
        return false;
    }

    if (lambda == 0.0f) {
        state_.reset();
        return true;
    }

    State& s = *state_;
    s.rhs = rhs;
    s.delta = rhs;
    for (int j = 0; j < 2; ++j)
        s.trial[j] = a[j] + s.delta[j];
    // The trial curvature is built in m and the step vector, as the
    // accepted values are copied out of them.
    EvaluateCurvature(points_, s.trial, m, s.delta, chisq);
    if (chisq < s.chisqOld) {
        lambda *= 0.1f;
        s.chisqOld = chisq;
        alpha = m;
        s.beta = s.delta;
        a = s.trial;
    } else {
        lambda *= 10.0f;
        chisq = s.chisqOld;
    }
    return true;
}

} // namespace vornak
