// Not a timing: the coverage study behind the fit's 95 % limits, at a size
// a test cannot afford. For 5, 8 and 12 points it prints how often the
// limits contain the true apparent Km and Vmax with the normal factor 1.96
// (what the program shows) and with the Student t(n − 2) that the limits
// once used, and how many fits end other than Ok.
//
// usage: bench_core_fitcoverage [SERIES_PER_SIZE [SEED]]
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "realisticseries.h"

namespace {

// Two-sided 95 % Student t for 3, 6 and 10 degrees of freedom.
double StudentT(int df) {
    switch (df) {
    case 3:
        return 3.182;
    case 6:
        return 2.447;
    case 10:
        return 2.228;
    }
    return 1.96;
}

} // namespace

int main(int argc, char** argv) {
    const int perSize = argc > 1 ? std::atoi(argv[1]) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 17u;
    const std::vector<int> sizes = {5, 8, 12};
    const auto fits = vornak::test::RealisticSeriesFits(seed, perSize, sizes);
    std::printf(
        "points  series  ok  KmNotDetermined  other  Km(1.96)  Vmax(1.96)  Km(t)  Vmax(t)\n");
    for (int n : sizes) {
        int series = 0, ok = 0, undetermined = 0, other = 0;
        int km = 0, vmax = 0, kmT = 0, vmaxT = 0;
        const double widen = StudentT(n - 2) / vornak::kNormal95;
        for (const auto& f : fits) {
            if (f.points != n)
                continue;
            ++series;
            if (f.fit.outcome == vornak::FitOutcome::KmNotDetermined) {
                ++undetermined;
                continue;
            }
            if (f.fit.outcome != vornak::FitOutcome::Ok) {
                ++other;
                continue;
            }
            ++ok;
            const double dKm = std::fabs(f.fit.km - f.trueKm);
            const double dVmax = std::fabs(f.fit.vmax - f.trueVmax);
            km += dKm <= f.fit.kmHalfWidth;
            vmax += dVmax <= f.fit.vmaxHalfWidth;
            kmT += dKm <= widen * f.fit.kmHalfWidth;
            vmaxT += dVmax <= widen * f.fit.vmaxHalfWidth;
        }
        const auto share = [&](int k) { return 100.0 * k / (ok ? ok : 1); };
        std::printf("%6d  %6d  %6d  %15d  %5d  %8.2f  %10.2f  %5.2f  %7.2f\n", n, series, ok,
                    undetermined, other, share(km), share(vmax), share(kmT), share(vmaxT));
    }
    return 0;
}
