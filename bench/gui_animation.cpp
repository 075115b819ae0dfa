// How long the animation of a new absorbance trace lasts on the real panel,
// shown and repainting, at panel widths from 300 to 3000 px, and how much
// processor time it takes meanwhile. It should take 2.0 s whatever the
// width, asleep most of that time. Run headless (offscreen) unless told
// otherwise.
#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>

#include "lab/labstate.h"
#include "ui/graphpanel.h"

namespace {

constexpr float kAnimateSeconds = 2.0f;

void BM_AnimationLength(benchmark::State& bench) {
    vornak::LabState state;
    vornak::ExperimentRecord record;
    record.volume = 10;
    record.pH = 7;
    record.substrate = 1;
    record.velocity = 1.5f;
    state.experiments.push_back(record);

    vornak::GraphPanel panel(state);
    panel.resize(static_cast<int>(bench.range(0)), 400);
    panel.show();
    QApplication::processEvents();

    double worst = 0;
    double wallTotal = 0;
    double cpuTotal = 0;
    double cpuWorst = 0;
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock(); // the whole process's processor time
        panel.drawAbsorbanceGraph(kAnimateSeconds);
        const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        bench.SetIterationTime(elapsed.count());
        const double error = (elapsed.count() - kAnimateSeconds) / kAnimateSeconds;
        if (std::abs(error) > std::abs(worst))
            worst = error;
        wallTotal += elapsed.count();
        cpuTotal += cpu;
        cpuWorst = std::max(cpuWorst, cpu / elapsed.count());
        QApplication::processEvents();
    }
    bench.counters["worst_error_pct"] = 100 * worst;
    bench.counters["cpu_ms"] = 1000 * cpuTotal / double(bench.iterations());
    bench.counters["cpu_of_wall_pct"] = 100 * cpuTotal / wallTotal;
    bench.counters["worst_cpu_of_wall_pct"] = 100 * cpuWorst;
}

// The drawing and repainting alone, on a clock that is always past every
// deadline: the headroom the busy wait has at each width.
void BM_AnimationWorkOnly(benchmark::State& bench) {
    vornak::LabState state;
    vornak::ExperimentRecord record;
    record.volume = 10;
    record.pH = 7;
    record.substrate = 1;
    record.velocity = 1.5f;
    state.experiments.push_back(record);

    vornak::GraphPanel panel(state);
    panel.setClock([now = int64_t{0}]() mutable { return now += 1000000; });
    panel.resize(static_cast<int>(bench.range(0)), 400);
    panel.show();
    QApplication::processEvents();
    for (auto _ : bench)
        panel.drawAbsorbanceGraph(kAnimateSeconds);
}

BENCHMARK(BM_AnimationWorkOnly)->Arg(300)->Arg(3000)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AnimationLength)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Arg(2000)
    ->Arg(3000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
