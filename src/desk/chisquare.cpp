#include "desk/chisquare.h"

#include <cmath>

namespace vornak {
namespace {

constexpr int kMostTerms = 1000;
constexpr double kTermTolerance = 1e-15;
constexpr double kTiny = 1e-300; // keeps the continued fraction off a zero denominator
constexpr int kBisections = 200;
constexpr double kQuantileTolerance = 1e-12;

// The regularised lower incomplete gamma function P(a, x): its series where
// it converges fast (x < a + 1), else 1 − Q from Q's continued fraction
// (modified Lentz), so that neither runs long at any a and x.
double lowerGammaRatio(double a, double x) {
    if (x <= 0) {
        return 0;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < kMostTerms; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * kTermTolerance) {
                break;
            }
        }
        return sum * std::exp(logPrefix);
    }
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < kTiny ? kTiny : d;
        c = b + an / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < kTermTolerance) {
            break;
        }
    }
    return 1 - std::exp(logPrefix) * h;
}

} // namespace

double ChiSquareCdf(double x, double degrees) {
    return lowerGammaRatio(degrees / 2, x / 2);
}

double ChiSquareQuantile(double p, double degrees) {
    // The CDF rises monotonically: bisect, after doubling the upper end
    // until it lies above p.
    double low = 0, high = degrees + 10;
    while (ChiSquareCdf(high, degrees) < p) {
        high *= 2;
    }
    for (int i = 0; i < kBisections && high - low > kQuantileTolerance * high; ++i) {
        const double middle = (low + high) / 2;
        (ChiSquareCdf(middle, degrees) < p ? low : high) = middle;
    }
    return (low + high) / 2;
}

} // namespace vornak
