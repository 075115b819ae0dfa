// The truth a saved laboratory is marked against.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "desk/marking.h"
#include "lab/assay.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

// The highest value on the whole 4.00–10.00 grid, the middle of a run of
// equal highest values; none when flat. Looked for everywhere, as a
// student's pH scan would.
template <class Value> std::optional<double> FullScanOptimum(Value value) {
    double best = -INFINITY, lowest = INFINITY;
    int first = -1, last = -1;
    for (int c = 400; c <= 1000; ++c) {
        const double v = value(static_cast<float>(c / 100.0));
        lowest = std::min(lowest, v);
        if (v > best) {
            best = v;
            first = last = c;
        } else if (v == best && last == c - 1) {
            last = c;
        }
    }
    if (best == lowest) {
        return std::nullopt;
    }
    return ((first + last) / 2) / 100.0;
}

// Every pair of pKa values of the tables and every pattern of what they act
// on: the optima found near the midpoint are those of a scan of the whole
// range.
TEST(MarkLab, OptimaAreThoseOfTheWholePHRange) {
    for (int c = 0; c < 5; ++c) {
        for (int d = 0; d < 5; ++d) {
            for (int flags = 0; flags < 4; ++flags) {
                const std::u16string reference =
                    FormatText(u"HY/30-%d%d2-%d%d0", {c, d, flags / 2, flags % 2});
                SCOPED_TRACE(ToUtf8(reference));
                LabState s;
                s.enzyme = *DecodeReference(reference);
                const EnzymeProfile& e = s.enzyme;
                const LabMark m = MarkLab(s);
                const auto vmax = [&](float pH) { return ApparentKmVmax(e, 100, pH, 0).vmax; };
                const auto ratio = [&](float pH) {
                    const ApparentConstants k = ApparentKmVmax(e, 100, pH, 0);
                    return double(k.vmax) / k.km;
                };
                EXPECT_EQ(m.pHOptimumVmaxOverKm, FullScanOptimum(ratio));
                if (m.vmaxShape == VmaxPHShape::Optimum) {
                    EXPECT_EQ(m.pHOptimumVmax, FullScanOptimum(vmax));
                } else {
                    EXPECT_FALSE(m.pHOptimumVmax);
                }
            }
        }
    }
}

// HY/30-042-010 (Km 0.5 mM, pKa2 9.0 on Vmax, competitive) at pH 7 without
// inhibitor: Vmax = 0.25 µmol/min/µL · volume / (1 + 10^(7 − 9)) = 4.950495
// for 20 µL, 9.90099 for 40 µL, 1.237624 for 5 µL. When the counts leave the
// series open, the volume is the one whose true Vmax the analysis's own
// limits hold.
TEST(AttributedVolume, CountsFirstThenTheAnalysisLimits) {
    const EnzymeProfile e = *DecodeReference(u"HY/30-042-010");
    const auto series = [](std::initializer_list<std::pair<float, int>> runs) {
        ExperimentList assays;
        for (const auto& [volume, count] : runs) {
            for (int i = 0; i < count; ++i) {
                assays.push_back({static_cast<int32_t>(assays.size() + 1), volume, 7, 0,
                                  0.1f * static_cast<float>(i + 1), 1.0f, 0});
            }
        }
        return assays;
    };
    struct Row {
        const char* what;
        ExperimentList assays;
        int points;
        float vmax, halfWidth;
        std::optional<float> expected;
    };
    // clang-format off
    const Row rows[] = {
        {"one volume",                     series({{20, 6}}),          5, 1.0f,  0.1f,  20.0f},
        {"one volume with that count",     series({{20, 6}, {40, 4}}), 6, 1.0f,  0.1f,  20.0f},
        {"repeated at 40: limits hold 20", series({{20, 6}, {40, 6}}), 6, 4.9f,  0.1f,  20.0f},
        {"repeated at 40: limits hold 40", series({{20, 6}, {40, 6}}), 6, 9.8f,  0.2f,  40.0f},
        {"points left out, a pilot at 5", series({{5, 1}, {20, 10}}), 8, 5.0f,  0.1f,  20.0f},
        {"limits hold neither",            series({{20, 6}, {40, 6}}), 6, 7.0f,  0.1f,  std::nullopt},
        {"limits hold both",               series({{20, 6}, {40, 6}}), 6, 7.0f,  3.0f,  std::nullopt},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const AnalysisRecord analysis{1, 0.5f, 0.05f, r.vmax, r.halfWidth, 7, 0, r.points};
        EXPECT_EQ(AttributedVolume(r.assays, analysis, e), r.expected);
    }
}

} // namespace
} // namespace vornak
