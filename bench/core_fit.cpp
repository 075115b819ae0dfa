// One Michaelis–Menten fit of 5, 20 and 200 points. The rates follow
// Km 0.5 mM, Vmax 2 µmol/min with fixed ±2 % deviations, so every size
// runs the whole fit (start, iterations, covariance) and ends Ok.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/fit.h"

namespace {

struct Points {
    std::vector<float> s, v;
};

Points MakePoints(int n) {
    Points p;
    for (int i = 0; i < n; ++i) {
        // S from 0.1 to 5 mM, geometrically spaced; deviation +2 %, −2 %, 0, …
        const float s = 0.1f * std::pow(50.0f, static_cast<float>(i) / static_cast<float>(n - 1));
        const float deviation = 1.0f + 0.02f * static_cast<float>((i % 3) - 1);
        p.s.push_back(s);
        p.v.push_back(2.0f * s / (0.5f + s) * deviation);
    }
    return p;
}

void BM_FitMichaelisMenten(benchmark::State& state) {
    const Points p = MakePoints(static_cast<int>(state.range(0)));
    const vornak::FitResult check = vornak::FitMichaelisMenten(p.s, p.v);
    if (check.outcome != vornak::FitOutcome::Ok) {
        state.SkipWithError("the benchmark's data set does not fit");
        return;
    }
    state.counters["iterations"] = check.iterations;
    for (auto _ : state) {
        vornak::FitResult r = vornak::FitMichaelisMenten(p.s, p.v);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FitMichaelisMenten)->Arg(5)->Arg(20)->Arg(200);

// A measured 12-point series whose first step lands on the float minimum:
// 24 rejected steps follow before λ reaches 10²⁰ and the fit ends Ok.
void BM_FitThatStalls(benchmark::State& state) {
    const std::vector<float> s = {0.28f, 0.37f, 0.495f, 0.654f, 0.86f, 1.14f,
                                  1.5f,  2.0f,  2.64f,  3.5f,   4.61f, 6.1f};
    const std::vector<float> v = {0.8462f, 0.9948f, 1.2962f, 1.6313f, 1.8709f, 2.1996f,
                                  2.5545f, 2.8547f, 3.1539f, 3.4674f, 3.6494f, 3.8221f};
    const vornak::FitResult check = vornak::FitMichaelisMenten(s, v);
    if (check.outcome != vornak::FitOutcome::Ok) {
        state.SkipWithError("the benchmark's series does not fit");
        return;
    }
    state.counters["iterations"] = check.iterations;
    for (auto _ : state) {
        vornak::FitResult r = vornak::FitMichaelisMenten(s, v);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FitThatStalls);

} // namespace

BENCHMARK_MAIN();
