// The teacher's desk at class scale: `vornak-tool mark` and `report` of 200
// saved laboratories of a realistic size (100 to 300 assays, 5 kinetic
// analyses each), timed as whole processes the way a teacher runs them.
// Aims: mark under one second, report under five. With VORNAK_CLASS_DIR set
// the 200 files (and the last page) are written to that folder and kept, so
// the page can be opened in a browser afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "analysis/fit.h"
#include "lab/assay.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/random.h"

extern char** environ;

namespace vornak {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr int kAnalyses = 5;

// A reference drawn digit by digit: every enzyme a student can get.
EnzymeProfile drawEnzyme(std::mt19937& rng) {
    const int t = static_cast<int>(rng() % 5);
    const char16_t* codes[] = {u"PR", u"DH", u"HY", u"DC", u"PH"};
    const std::u16string ref =
        FormatText(u"%s/%d%d-%d%d%d-%d%d%d",
                   {codes[t], int(rng() % 10), int(rng() % 10), int(rng() % 5), int(rng() % 5), t,
                    int(rng() % 2), int(rng() % 2), int(rng() % 3)});
    return *DecodeReference(ref);
}

// Measured as at the bench, with no stock and no accident: the designed
// inputs all pass the checks, so every one is recorded.
void assay(LabState& s, NoiseGenerator& noise, float volume, float pH, float substrate,
           float inhibitor) {
    AssayBench bench;
    bench.accidents = Accidents::Never;
    const AssayOutcome outcome =
        PerformAssay(s.enzyme, bench, {volume, pH, substrate, inhibitor}, noise, ProcessEntropy());
    AppendExperiment(s, volume, pH, substrate, inhibitor, outcome.velocity);
    s.progress.nextExperimentNo += 1;
}

// A student's laboratory: five kinetic series (each fitted), a pH profile,
// repeats for precision, and more series until the file has `total` assays.
LabState studentLab(std::mt19937& rng, NoiseGenerator& noise, int total) {
    LabState s;
    s.enzyme = drawEnzyme(rng);
    s.progress.enzymeChosen = 1;
    s.progress.dayPhase = Afternoon;
    const float pHs[] = {5, 6, 7, 8, 9};
    const float inhibitors[] = {0, 0, 0.5f, 1, 0};
    const int perSeries = std::max(8, (total - 40) / kAnalyses);
    for (int k = 0; k < kAnalyses; ++k) {
        const float pH = pHs[k], inhibitor = inhibitors[k] * s.enzyme.km * 1.5f;
        const ApparentConstants unit = ApparentKmVmax(s.enzyme, 1, pH, inhibitor);
        const float volume = std::clamp(std::round(5 / unit.vmax), 5.0f, 100.0f);
        std::vector<float> sv, vv;
        for (int i = 0; i < perSeries; ++i) {
            const float substrate = std::min(100.0f, unit.km * (0.2f + 0.6f * i));
            assay(s, noise, volume, pH, substrate, inhibitor);
            if (s.experiments.back().velocity > 0) {
                sv.push_back(substrate);
                vv.push_back(s.experiments.back().velocity);
            }
        }
        // The program keeps only fits that succeed; where the fit gives up on
        // the whole series, a student would have chosen fewer points.
        FitResult fit;
        while (sv.size() >= 5 && (fit = FitMichaelisMenten(sv, vv)).outcome != FitOutcome::Ok) {
            sv.pop_back();
            vv.pop_back();
        }
        if (fit.outcome != FitOutcome::Ok) {
            fit = {FitOutcome::Ok,
                   unit.km,
                   unit.vmax * volume,
                   0.1f * unit.km,
                   0.1f * unit.vmax * volume,
                   0};
        }
        s.progress.kineticDone += 1;
        AppendAnalysis(s, fit.km, fit.kmHalfWidth, fit.vmax, fit.vmaxHalfWidth, pH, inhibitor,
                       static_cast<int32_t>(sv.size()));
    }
    for (int i = 0; static_cast<int>(s.experiments.size()) < total; ++i) {
        assay(s, noise, 20, 4 + 0.25f * (i % 25), 5 * s.enzyme.km, 0);
    }
    s.progress.phProfileDone = 2;
    s.progress.precisionDone = 1;
    s.day = 1 + total / 45;
    return s;
}

class ClassFolder {
  public:
    ClassFolder() {
        if (const char* kept = std::getenv("VORNAK_CLASS_DIR")) {
            dir = kept;
            keep = true;
            fs::create_directories(dir);
        } else {
            char pattern[] = "/tmp/vornak-class-XXXXXX";
            dir = ::mkdtemp(pattern);
        }
        std::mt19937 rng(2026);
        NoiseGenerator noise;
        std::uniform_int_distribution<int> size(100, 300);
        for (int i = 0; i < kFiles; ++i) {
            const std::vector<uint8_t> bytes = EncodeLabState(studentLab(rng, noise, size(rng)));
            const fs::path file = dir / ("alumno" + std::to_string(i + 1) + ".vrk");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            files.push_back(file.string());
        }
    }
    ~ClassFolder() {
        if (!keep) {
            fs::remove_all(dir);
        }
    }

    fs::path dir;
    bool keep = false;
    std::vector<std::string> files;
};

const ClassFolder& classFolder() {
    static const ClassFolder folder;
    return folder;
}

// Runs a program (args[0], a path) with stdout to `out`; the exit status.
int runProgram(std::vector<std::string> args, const std::string& out) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runTool(std::vector<std::string> args, const std::string& out) {
    args.insert(args.begin(), VORNAK_TOOL_PATH);
    return runProgram(std::move(args), out);
}

// The floor under marking: the same files merely read, by cat.
void BM_CatClassOf200(benchmark::State& state) {
    const ClassFolder& folder = classFolder();
    std::vector<std::string> args = {"/bin/cat"};
    args.insert(args.end(), folder.files.begin(), folder.files.end());
    for (auto _ : state) {
        if (runProgram(args, "/dev/null") != 0) {
            state.SkipWithError("cat failed");
        }
    }
}
BENCHMARK(BM_CatClassOf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MarkClassOf200(benchmark::State& state) {
    const ClassFolder& folder = classFolder();
    std::vector<std::string> args = {"mark"};
    args.insert(args.end(), folder.files.begin(), folder.files.end());
    const std::string out = (folder.dir / "marks.json").string();
    for (auto _ : state) {
        if (runTool(args, out) != 0) {
            state.SkipWithError("mark failed");
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}
BENCHMARK(BM_MarkClassOf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MarkCsvClassOf200(benchmark::State& state) {
    const ClassFolder& folder = classFolder();
    std::vector<std::string> args = {"mark", "--csv"};
    args.insert(args.end(), folder.files.begin(), folder.files.end());
    const std::string out = (folder.dir / "marks.csv").string();
    for (auto _ : state) {
        if (runTool(args, out) != 0) {
            state.SkipWithError("mark --csv failed");
        }
    }
}
BENCHMARK(BM_MarkCsvClassOf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MarkGradebookClassOf200(benchmark::State& state) {
    const ClassFolder& folder = classFolder();
    std::vector<std::string> args = {"mark", "--gradebook", "--decimal-comma"};
    args.insert(args.end(), folder.files.begin(), folder.files.end());
    const std::string out = (folder.dir / "libreta.csv").string();
    for (auto _ : state) {
        if (runTool(args, out) != 0) {
            state.SkipWithError("mark --gradebook failed");
        }
    }
}
BENCHMARK(BM_MarkGradebookClassOf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ReportClassOf200(benchmark::State& state) {
    const ClassFolder& folder = classFolder();
    const std::string page = (folder.dir / "clase.html").string();
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), folder.files.begin(), folder.files.end());
    args.insert(args.end(), {"-o", page});
    for (auto _ : state) {
        if (runTool(args, "/dev/null") != 0) {
            state.SkipWithError("report failed");
        }
    }
    state.counters["pageBytes"] = static_cast<double>(fs::file_size(page));
}
BENCHMARK(BM_ReportClassOf200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
