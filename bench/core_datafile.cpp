// Saving and loading a laboratory of 100 000 assays, beside the plain file
// operations on the same bytes. The load should stay within 3x of a plain read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"

namespace vornak {
namespace {

// Number of experiment records appended to the fixture's laboratory; with the 1000 analyses below,
// it sets the size of the saved file every benchmark works on.
constexpr int kAssays = 100000;

// Benchmarks see no windows; a message means the benchmark measured a
// failure.
class NullLabUi : public HeadlessLabUi {
  public:
    // Aborting on any message means a measured run can never quietly include an error path.
    MsgAnswer showMessage(const Message&) override { std::abort(); }
};

class ZeroEntropy : public EntropySource {
  public:
    // Every draw returns 0, so whatever the laboratory takes from entropy is the same on every
    // run.
    uint32_t next() override { return 0; }
};

// One laboratory, one private folder in /tmp and the file saved there.
struct Fixture {
    LabState state;
    NullLabUi ui;
    ZeroEntropy entropy;
    NoiseGenerator noise;
    std::string folder;
    std::string file;
    std::string plainFile;

    // Makes a unique folder, fills the state, then saves it once, so the load and plain-read
    // benchmarks always find a file.
    Fixture() {
        char pattern[] = "/tmp/vornak-bench-datafile-XXXXXX";
        if (!::mkdtemp(pattern)) {
            std::abort();
        }
        folder = pattern;
        file = folder + "/lab.vrk";
        plainFile = folder + "/plain.bin";
        SetText(state.enzyme.referenceNo, u"PH/37-204-102");
        SetText(state.enzyme.typeName, u"fosfatasa");
        state.enzyme.typeId = 345;
        for (int i = 0; i < kAssays; ++i) {
            // The values cycle with periods 40, 61, 1000 and 97, so the records differ; for
            // example, i = 45 gives 15, 8.5, 0.45, 0 and 4.7.
            AppendExperiment(state, 10.0f + static_cast<float>(i % 40), 4.0f + (i % 61) * 0.1f,
                             0.01f * static_cast<float>(i % 1000), 0.0f, 0.2f + (i % 97) * 0.1f);
            // The counter is kept in step with the number of records appended.
            ++state.progress.nextExperimentNo;
        }
        for (int i = 0; i < 1000; ++i) {
            // The counter is raised before each analysis is appended, as in the experiment loop
            // above.
            ++state.progress.kineticDone;
            AppendAnalysis(state, 0.5f, 0.05f, 2.0f, 0.1f, 7.0f, 0.0f, 8);
        }
        Laboratory lab{state, ui, entropy, noise};
        SaveLabState(lab, FromUtf8(file));
    }
    ~Fixture() {
        ::unlink(file.c_str());
        ::unlink(plainFile.c_str());
        ::rmdir(folder.c_str());
    }
    // Each call builds a fresh Laboratory over the same shared members, so every benchmark sees
    // one state.
    Laboratory lab() { return Laboratory{state, ui, entropy, noise}; }
};

Fixture& fixture() {
    // This function-local static is built on the first call. Its destructor runs at exit and
    // removes the two files and the folder.
    static Fixture f;
    return f;
}

// The floor under a load: the file read once into a buffer of its size.
std::vector<uint8_t> readPlain(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    // The buffer is sized from fstat. Reads repeat until it is full or read returns 0 or less, and
    // resize trims the buffer to what was actually read.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (ssize_t n;
         got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0;) {
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

void BM_SaveLabState(benchmark::State& s) {
    Fixture& f = fixture();
    Laboratory lab = f.lab();
    const std::u16string path = FromUtf8(f.file);
    for (auto _ : s) {
        // Each iteration saves over the same file.
        benchmark::DoNotOptimize(SaveLabState(lab, path));
    }
    // The encoded size is computed after the loop, outside the timed region.
    s.SetBytesProcessed(s.iterations() * static_cast<int64_t>(EncodeLabState(f.state).size()));
}

// The same bytes written, flushed and closed without encoding or renaming:
// the floor under SaveLabState.
void BM_PlainWriteAndSync(benchmark::State& s) {
    Fixture& f = fixture();
    // The bytes are read from the saved file, so the plain write moves exactly as many bytes as a
    // save.
    const std::vector<uint8_t> bytes = readPlain(f.file);
    for (auto _ : s) {
        // O_TRUNC restarts the file each iteration so it never grows past one copy.
        const int fd = ::open(f.plainFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
    s.SetBytesProcessed(s.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_LoadLabState(benchmark::State& s) {
    Fixture& f = fixture();
    Laboratory lab = f.lab();
    const std::u16string path = FromUtf8(f.file);
    for (auto _ : s) {
        benchmark::DoNotOptimize(LoadLabState(lab, path));
    }
    s.SetBytesProcessed(s.iterations() * static_cast<int64_t>(EncodeLabState(f.state).size()));
}

void BM_PlainRead(benchmark::State& s) {
    Fixture& f = fixture();
    std::size_t size = 0;
    for (auto _ : s) {
        const std::vector<uint8_t> bytes = readPlain(f.file);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // The size comes from the last iteration; every read returns the same file.
    s.SetBytesProcessed(s.iterations() * static_cast<int64_t>(size));
}

void BM_Encode(benchmark::State& s) {
    Fixture& f = fixture();
    for (auto _ : s) {
        benchmark::DoNotOptimize(EncodeLabState(f.state).data());
    }
}

void BM_Decode(benchmark::State& s) {
    Fixture& f = fixture();
    // Encoding happens once, outside the loop. Each iteration decodes into a new LabState, so no
    // decode sees earlier content.
    const std::vector<uint8_t> bytes = EncodeLabState(f.state);
    for (auto _ : s) {
        LabState out;
        benchmark::DoNotOptimize(DecodeLabState(bytes.data(), bytes.size(), out));
    }
}

// Results are reported in microseconds.
BENCHMARK(BM_SaveLabState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteAndSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLabState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
