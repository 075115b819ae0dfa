// Substrate series as a class measures them, fitted, beside the true
// apparent Km and Vmax they were measured at: the ground truth for how often
// the fit's 95 % limits hold. Used by the coverage test and by
// bench/core_fitcoverage.cpp, which runs the same study at a larger size.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/fit.h"
#include "lab/assay.h"
#include "lab/enzyme.h"
#include "lab/random.h"

namespace vornak::test {

struct SeriesFit {
    int points;
    FitResult fit;
    float trueKm; // the rate law's apparent constants for the series
    float trueVmax;
};

class SeededEntropy : public EntropySource {
  public:
    explicit SeededEntropy(uint32_t seed) : generator_(seed) {}
    uint32_t next() override { return static_cast<uint32_t>(generator_()); }

  private:
    std::mt19937 generator_;
};

// A number as a student types it: three significant figures.
inline float Typed3(double value) {
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
    float typed = 0.0f;
    std::from_chars(text, written.ptr, typed);
    return typed;
}

// For each size, `seriesPerSize` series: a random enzyme of a random type;
// a pH from 4 to 10 in tenths; no inhibitor, or 0.5, 1 or 3 times the
// enzyme's Km; a volume (whole µL, at least 5) that puts the apparent Vmax
// between 2 and 8 µmol/min; S spread geometrically from 0.2 to 5 times the
// apparent Km, typed to 3 figures. Each assay is measured with the program's
// rate law and 3 % noise (one noise sequence for the whole study, as in one
// laboratory session). A design the bench cannot measure (S beyond 100 mM,
// more than 1000 µL, a rate TooSlow or TooFast) is drawn again.
inline std::vector<SeriesFit> RealisticSeriesFits(uint32_t seed, int seriesPerSize,
                                                  const std::vector<int>& sizes) {
    constexpr float kMaxSubstrate = 100.0f;                     // mM, the experiment panel's limit
    constexpr float kMaxVolume = 1000.0f;                       // µL, beyond any stock
    constexpr float kMinVolume = 5.0f;                          // µL
    constexpr double kLowestS = 0.2;                            // × apparent Km
    constexpr double kHighestS = 5.0;                           // × apparent Km
    constexpr double kInhibitorLevels[] = {0, 0, 0, 0.5, 1, 3}; // × the enzyme's Km

    SeededEntropy entropy(seed);
    std::mt19937 design(seed + 1);
    NoiseGenerator noise;
    std::vector<SeriesFit> fits;
    for (int n : sizes) {
        for (int made = 0; made < seriesPerSize;) {
            EnzymeProfile enzyme{};
            enzyme.typeId = 341 + static_cast<int32_t>(design() % 5);
            GenerateEnzyme(enzyme, entropy);
            const float pH = static_cast<float>(40 + design() % 61) / 10.0f;
            const float inhibitor =
                Typed3(kInhibitorLevels[design() % std::size(kInhibitorLevels)] * enzyme.km);
            const float targetVmax = 2.0f + 6.0f * static_cast<float>(design() % 1000) / 1000.0f;
            const float perMicrolitre = ApparentKmVmax(enzyme, 1.0f, pH, inhibitor).vmax;
            const float volume = std::max(kMinVolume, std::round(targetVmax / perMicrolitre));
            if (!(volume <= kMaxVolume))
                continue;
            const ApparentConstants truth = ApparentKmVmax(enzyme, volume, pH, inhibitor);
            if (kHighestS * truth.km > kMaxSubstrate)
                continue;
            std::vector<float> s, v;
            bool measurable = true;
            for (int i = 0; i < n; ++i) {
                const double fraction = static_cast<double>(i) / (n - 1);
                const float substrate =
                    Typed3(truth.km * kLowestS * std::pow(kHighestS / kLowestS, fraction));
                const float rate = RateLaw(enzyme, volume, pH, substrate, inhibitor);
                const float velocity = ClassifyVelocity(MeasuredVelocity(rate, noise.gaussian()));
                measurable = measurable && velocity > 0.0f;
                s.push_back(substrate);
                v.push_back(velocity);
            }
            if (!measurable)
                continue;
            fits.push_back({n, FitMichaelisMenten(s, v), truth.km, truth.vmax});
            ++made;
        }
    }
    return fits;
}

} // namespace vornak::test
