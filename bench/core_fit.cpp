// One Michaelis–Menten fit of 5, 20 and 200 points. The rates follow
// Km 0.5 mM, Vmax 2 µmol/min with fixed ±2 % deviations, so every size
// runs the whole fit (start, iterations, covariance) and ends Ok.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "fit.h"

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

} // namespace

BENCHMARK_MAIN();
