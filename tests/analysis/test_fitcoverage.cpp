// How often the shown 95 % limits contain the truth, on series as a class
// measures them: the rates' 3 % deviation is known, so the limits are 1.96
// standard errors and should hold about 95 % of the time at any size.
#include <gtest/gtest.h>

#include "realisticseries.h"

namespace vornak {
namespace {

TEST(FitCoverage, NinetyFivePercentLimitsHoldNinetyFivePercentOfTheTime) {
    // 3,000 series each of 5, 8 and 12 points (fixed seed). With 9,000
    // series the share's standard error is 0.23 %; the old Student-t limits
    // held 97–99.8 % of the time and fail this (bench_core_fitcoverage
    // prints both, per size).
    const std::vector<test::SeriesFit> fits = test::RealisticSeriesFits(17, 3000, {5, 8, 12});
    int ok = 0, kmInside = 0, vmaxInside = 0;
    for (const test::SeriesFit& f : fits) {
        if (f.fit.outcome != FitOutcome::Ok)
            continue;
        ++ok;
        kmInside += std::fabs(f.fit.km - f.trueKm) <= f.fit.kmHalfWidth;
        vmaxInside += std::fabs(f.fit.vmax - f.trueVmax) <= f.fit.vmaxHalfWidth;
    }
    ASSERT_EQ(fits.size(), 9000u);
    // Series from 0.2 to 5 Km always determine Km.
    EXPECT_EQ(ok, 9000);
    const double kmShare = 100.0 * kmInside / ok;
    const double vmaxShare = 100.0 * vmaxInside / ok;
    EXPECT_GE(kmShare, 94.0);
    EXPECT_LE(kmShare, 96.5);
    EXPECT_GE(vmaxShare, 94.0);
    EXPECT_LE(vmaxShare, 96.5);
    RecordProperty("kmCoverage", std::to_string(kmShare));
    RecordProperty("vmaxCoverage", std::to_string(vmaxShare));
}

} // namespace
} // namespace vornak
