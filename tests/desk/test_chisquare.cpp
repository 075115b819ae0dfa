// The χ² quantiles that set the range of a stated precision, against the
// printed tables (Pearson and Hartley's, as every statistics text gives them).
#include <gtest/gtest.h>

#include <cmath>

#include "desk/chisquare.h"

namespace vornak {
namespace {

TEST(ChiSquare, QuantilesOfThePrintedTables) {
    struct Row {
        double degrees, p, x;
    };
    // clang-format off
    const Row rows[] = {
        { 1, 0.025, 0.000982069}, { 1, 0.975,  5.02389},
        { 2, 0.025, 0.0506356},   { 2, 0.975,  7.37776},
        { 4, 0.025, 0.484419},    { 4, 0.975, 11.1433},
        { 7, 0.025, 1.68987},     { 7, 0.975, 16.0128},
        { 9, 0.025, 2.70039},     { 9, 0.975, 19.0228},
        {19, 0.025, 8.90652},     {19, 0.975, 32.8523},
        {10, 0.5,   9.34182},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.degrees << " degrees, p = " << r.p);
        EXPECT_NEAR(ChiSquareQuantile(r.p, r.degrees), r.x, 2e-5 * r.x);
        EXPECT_NEAR(ChiSquareCdf(r.x, r.degrees), r.p, 1e-5);
    }
}

// With two degrees of freedom the distribution is exponential: P = 1 − e^(−x/2).
TEST(ChiSquare, TwoDegreesAreExponential) {
    for (const double x : {0.01, 0.5, 2.0, 7.0, 30.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(ChiSquareCdf(x, 2), 1 - std::exp(-x / 2), 1e-12);
    }
}

} // namespace
} // namespace vornak
