// How long the animation of a new absorbance trace lasts on the real panel,
// shown and repainting, at panel widths from 300 to 3000 px. It should take
// 2.0 s whatever the width. Run headless (offscreen) unless told otherwise.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

#include "graphpanel.h"
#include "labstate.h"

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
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        panel.drawAbsorbanceGraph(kAnimateSeconds);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        bench.SetIterationTime(elapsed.count());
        const double error = (elapsed.count() - kAnimateSeconds) / kAnimateSeconds;
        if (std::abs(error) > std::abs(worst))
            worst = error;
        QApplication::processEvents();
    }
    bench.counters["worst_error_pct"] = 100 * worst;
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
