// libFuzzer target for loading a data file (script/fuzz-datafile builds and
// runs it). Each input is decoded in memory and then loaded as a file, through
// the program's LoadLabState on a real path (a memfd), and the clock of a
// loaded laboratory is run for half an hour. Properties checked on every input:
//  - a refused image leaves the destination exactly as it was;
//  - an accepted image keeps every stored value: re-encoding it gives the
//    input's bytes back, except the padding, the links, the text units after
//    a terminator (all written as zero) and any bytes after the last analysis;
//  - the re-encoded image is canonical: it decodes again and encodes to
//    itself, byte for byte;
//  - the bytes after the last analysis, taken as the conclusions' block,
//    either decode to conclusions whose own block decodes to them again, or
//    are refused for a reason, and never refuse the laboratory;
//  - the file load agrees with the decoders: it succeeds exactly when the
//    image decoder does, with the decoded state (the clock's minute brought
//    into 0..59), the block's conclusions or none with the block's reason,
//    and no message; otherwise it shows one message, of the decoder's kind,
//    and leaves the laboratory as it was;
//  - the clock of a loaded laboratory keeps its minute in 0..59.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "fakelabui.h"
#include "lab/clock.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace {

using vornak::ConclusionsError;
using vornak::DecodeError;
using vornak::LabState;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Byte positions whose input value need not survive: they are rebuilt from
// the decoded state. Texts are compared unit by unit separately.
bool rebuilt(std::size_t at, std::size_t experiments) {
    if (at < vornak::kFixedBlockBytes) {
        return (at >= 4 && at < 64) || at == 90 || at == 91;
    }
    const std::size_t recordsAt = vornak::kFixedBlockBytes + 4;
    const std::size_t analysesAt = recordsAt + experiments * vornak::kExperimentBytes + 4;
    if (at >= recordsAt && at < analysesAt - 4) {
        return (at - recordsAt) % vornak::kExperimentBytes >= 26;
    }
    if (at >= analysesAt) {
        return (at - analysesAt) % vornak::kAnalysisBytes >= 32;
    }
    return false;
}

// A text field of the input, as the decoder must have kept it: the units up
// to the first zero, at most 14 of them.
void checkText(const uint8_t* data, const uint8_t* encoded) {
    bool ended = false;
    for (int i = 0; i < vornak::kTextUnits; ++i) {
        const uint16_t in = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        const uint16_t out = static_cast<uint16_t>(encoded[2 * i] | (encoded[2 * i + 1] << 8));
        ended = ended || in == 0 || i == vornak::kTextUnits - 1;
        check(out == (ended ? 0 : in));
    }
}

class NoEntropy : public vornak::EntropySource {
  public:
    uint32_t next() override { return 0; }
};

// One memory-backed file for the whole run, rewritten for each input; its
// /proc path is a real path that open() follows like any other.
int inputFile() {
    static const int fd = memfd_create("vornak-fuzz.vrk", MFD_CLOEXEC);
    check(fd >= 0);
    return fd;
}

void writeInput(const uint8_t* data, std::size_t size) {
    const int fd = inputFile();
    check(::ftruncate(fd, 0) == 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        check(n > 0);
        done += static_cast<std::size_t>(n);
    }
}

// The message the load must show for a decoder refusal.
const char16_t* expectedFormat(DecodeError error) {
    switch (error) {
    case DecodeError::None:
        break;
    case DecodeError::Experiments:
        return vornak::Str(vornak::StrId::ExperimentsReadErrorFormat);
    case DecodeError::Analyses:
        return vornak::Str(vornak::StrId::AnalysesReadErrorFormat);
    case DecodeError::ExperimentsNoMemory:
        return vornak::kNoMemoryToLoadExperiments;
    case DecodeError::AnalysesNoMemory:
        return vornak::kNoMemoryToLoadAnalyses;
    }
    return nullptr;
}

// The whole load path, as the program's Cargar runs it.
void checkFileLoad(const uint8_t* data, std::size_t size, DecodeError decoded,
                   ConclusionsError blockError, const LabState& decodedState) {
    writeInput(data, size);
    const std::u16string path = vornak::FromUtf8("/proc/self/fd/" + std::to_string(inputFile()));

    LabState state;
    state.day = 654321;
    state.experiments.resize(1);
    const std::vector<uint8_t> before = vornak::EncodeLabState(state);
    vornak::test::FakeLabUi ui; // questions get their default answer: work goes on
    NoEntropy entropy;
    vornak::NoiseGenerator noise;
    vornak::Laboratory lab{state, ui, entropy, noise};

    vornak::LoadResult result;
    const bool loaded = vornak::LoadLabState(lab, path, &result);
    if (decoded != DecodeError::None) {
        check(!loaded);
        check(ui.messages.size() == 1 && ui.refreshes == 0);
        check(ui.messages[0].text == vornak::FormatText(expectedFormat(decoded), {path}));
        check(vornak::EncodeLabState(state) == before);
        return;
    }
    check(loaded && ui.messages.empty() && ui.refreshes == 1);
    check(result.conclusions == blockError);
    LabState expected = decodedState;
    vornak::NormaliseClock(expected);
    check(vornak::EncodeLabState(state) == vornak::EncodeLabState(expected));
    check(state.minute >= 0 && state.minute < 60);

    vornak::AdvanceClock(lab, vornak::Owner::MainWindow, vornak::kHalfHour);
    check(state.minute >= 0 && state.minute < 60);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    LabState state;
    state.day = 123456;
    state.experiments.resize(2);
    state.analyses.resize(1);
    const std::vector<uint8_t> before = vornak::EncodeLabState(state);

    const DecodeError decoded = vornak::DecodeLabState(data, size, state);
    check(state.conclusions.empty()); // the counts' reader never reaches the block
    ConclusionsError blockError = ConclusionsError::None;
    LabState withBlock = state;
    if (decoded == DecodeError::None) {
        const auto end = static_cast<std::size_t>(
            vornak::LabImageBytes(state.experiments.size(), state.analyses.size()));
        check(end <= size);
        blockError = vornak::DecodeConclusionsBlock(data + end, size - end, withBlock.conclusions);
        check(blockError == ConclusionsError::None || withBlock.conclusions.empty());
        if (blockError != ConclusionsError::None) // kept for the next save as it was read
            withBlock.unreadConclusions.assign(data + end, data + size);
        const std::vector<uint8_t> block = vornak::EncodeConclusionsBlock(withBlock.conclusions);
        vornak::Conclusions again;
        check(vornak::DecodeConclusionsBlock(block.data(), block.size(), again) ==
              ConclusionsError::None);
        check(again == withBlock.conclusions);
    }
    checkFileLoad(data, size, decoded, blockError, withBlock);
    if (decoded != DecodeError::None) {
        check(vornak::EncodeLabState(state) == before);
        return 0;
    }

    const std::vector<uint8_t> image = vornak::EncodeLabState(state);
    const std::size_t n = state.experiments.size();
    const std::size_t m = state.analyses.size();
    check(image.size() ==
          vornak::kFixedBlockBytes + 8 + n * vornak::kExperimentBytes + m * vornak::kAnalysisBytes);
    check(image.size() <= size);
    for (std::size_t at = 0; at < image.size(); ++at) {
        check(rebuilt(at, n) || image[at] == data[at]);
    }
    for (std::size_t at = 0; at < image.size(); ++at) {
        if (rebuilt(at, n) && !(at >= 4 && at < 64)) {
            check(image[at] == 0);
        }
    }
    checkText(data + 4, image.data() + 4);
    checkText(data + 34, image.data() + 34);

    LabState again;
    check(vornak::DecodeLabState(image.data(), image.size(), again) == DecodeError::None);
    check(vornak::EncodeLabState(again) == image);
    return 0;
}
