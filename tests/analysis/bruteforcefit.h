// The weighted Michaelis–Menten minimum found without the fit's iteration:
// χ² over a geometric grid of Km, with Vmax solved in closed form at each Km
// (the model is linear in Vmax), then a golden-section search between the
// best node's neighbours. Double precision throughout, σ = 0.03·V as the fit
// assumes. The independent check of where FitMichaelisMenten stops; used by
// the fit's tests and by bench/core_fitadvice.cpp.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

namespace vornak::test {

constexpr double kBruteRelativeSigma = 0.03;

struct KmChisq {
    double km;
    double vmax; // the best Vmax for this Km
    double chisq;
};

// χ² of V = vmax·S/(km + S).
inline double MichaelisMentenChisq(std::span<const float> s, std::span<const float> v, double km,
                                   double vmax) {
    double chisq = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double sigma = kBruteRelativeSigma * v[i];
        const double r = (v[i] - vmax * s[i] / (km + s[i])) / sigma;
        chisq += r * r;
    }
    return chisq;
}

// The least χ² at this Km: Vmax = Σ w·f·V / Σ w·f², f = S/(Km + S).
inline KmChisq BestAtKm(std::span<const float> s, std::span<const float> v, double km) {
    double wfv = 0, wff = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double sigma = kBruteRelativeSigma * v[i];
        const double w = 1 / (sigma * sigma);
        const double f = s[i] / (km + s[i]);
        wfv += w * f * v[i];
        wff += w * f * f;
    }
    const double vmax = wfv / wff;
    return {km, vmax, MichaelisMentenChisq(s, v, km, vmax)};
}

// The minimum over kmLow ≤ Km ≤ kmHigh (both > 0).
inline KmChisq BruteForceMinimum(std::span<const float> s, std::span<const float> v, double kmLow,
                                 double kmHigh, int nodes = 2000) {
    constexpr int kGoldenSteps = 100;
    const double logLow = std::log(kmLow);
    const double step = (std::log(kmHigh) - logLow) / (nodes - 1);
    KmChisq best = BestAtKm(s, v, kmLow);
    int bestNode = 0;
    for (int i = 1; i < nodes; ++i) {
        const KmChisq here = BestAtKm(s, v, std::exp(logLow + i * step));
        if (here.chisq < best.chisq) {
            best = here;
            bestNode = i;
        }
    }
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = logLow + (bestNode - 1) * step;
    double b = logLow + (bestNode + 1) * step;
    for (int i = 0; i < kGoldenSteps; ++i) {
        const double c = b - ratio * (b - a);
        const double d = a + ratio * (b - a);
        if (BestAtKm(s, v, std::exp(c)).chisq < BestAtKm(s, v, std::exp(d)).chisq)
            b = d;
        else
            a = c;
    }
    const KmChisq refined = BestAtKm(s, v, std::exp((a + b) / 2));
    return refined.chisq < best.chisq ? refined : best;
}

} // namespace vornak::test
