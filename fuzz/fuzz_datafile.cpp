// libFuzzer target for the data-file decoder (script/fuzz-datafile builds and
// runs it). Properties checked on every input:
//  - a refused image leaves the destination exactly as it was;
//  - an accepted image keeps every stored value: re-encoding it gives the
//    input's bytes back, except the padding, the links, the text units after
//    a terminator (all written as zero) and any bytes after the last analysis;
//  - the re-encoded image is canonical: it decodes again and encodes to
//    itself, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "datafile.h"

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    LabState state;
    state.day = 123456;
    state.experiments.resize(2);
    state.analyses.resize(1);
    const std::vector<uint8_t> before = vornak::EncodeLabState(state);

    if (vornak::DecodeLabState(data, size, state) != DecodeError::None) {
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
