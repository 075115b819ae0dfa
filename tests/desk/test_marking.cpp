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

} // namespace
} // namespace vornak
