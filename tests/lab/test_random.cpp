#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "lab/random.h"

namespace vornak {
namespace {

// The expected values were computed once with a separate Python script
// that follows the published ran1 recipe (seed -1, three LCGs and a
// 97-entry shuffle table; R1 = 1/259200, R2 = 1/134456) and the polar
// Box–Muller method on top of it, in IEEE double arithmetic:
//   ix1 = (54773 + 1) % 259200; ix1 = (7141*ix1 + 54773) % 259200; ...
// The first six uniforms and the first four deviates:
constexpr double kFirstUniforms[] = {0.3900425101203423, 0.17114841363267583, 0.6423839040900616,
                                     0.8688522399785014, 0.1705670426593729,  0.6933577533246454};
constexpr double kFirstGaussians[] = {-1.1475272760113957, -0.38369654904967737, 0.9040268460570703,
                                      0.34897137062617056};

TEST(NoiseGenerator, FirstUniformsFollowTheRecipe) {
    NoiseGenerator g;
    for (double expected : kFirstUniforms)
        EXPECT_EQ(g.uniform(), expected);
}

TEST(NoiseGenerator, FirstGaussiansFollowTheRecipe) {
    NoiseGenerator g;
    for (double expected : kFirstGaussians)
        EXPECT_DOUBLE_EQ(g.gaussian(), expected);
}

TEST(NoiseGenerator, EveryInstanceDrawsTheSameSequence) {
    NoiseGenerator a, b;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(a.uniform(), b.uniform()) << i;
        ASSERT_EQ(a.gaussian(), b.gaussian()) << i;
    }
}

TEST(NoiseGenerator, SecondDeviateOfAPairDrawsNoUniform) {
    NoiseGenerator g;
    g.gaussian();
    NoiseGenerator before = g; // state after the first deviate of the pair
    g.gaussian();
    EXPECT_EQ(g.uniform(), before.uniform()) << "the saved deviate used no uniform number";

    // The first deviate of the next pair does draw (at least two uniforms).
    NoiseGenerator h;
    h.gaussian();
    h.gaussian();
    NoiseGenerator beforePair = h;
    h.gaussian();
    EXPECT_NE(h.uniform(), beforePair.uniform());
}

TEST(NoiseGenerator, UniformStaysInTheHalfOpenInterval) {
    NoiseGenerator g;
    double lo = 1, hi = 0, sum = 0;
    constexpr int n = 1000000;
    for (int i = 0; i < n; ++i) {
        double u = g.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sum += u;
    }
    EXPECT_LT(lo, 1e-4);
    EXPECT_GT(hi, 1 - 1e-4);
    EXPECT_NEAR(sum / n, 0.5, 0.005);
}

TEST(NoiseGenerator, GaussianHasUnitSpread) {
    NoiseGenerator g;
    constexpr int n = 200000;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < n; ++i) {
        double x = g.gaussian();
        ASSERT_TRUE(std::isfinite(x));
        sum += x;
        sumSq += x * x;
    }
    double mean = sum / n;
    // Standard error of the mean is 1/sqrt(n) ~ 0.0022: bounds far outside.
    EXPECT_NEAR(mean, 0.0, 0.02);
    EXPECT_NEAR(std::sqrt(sumSq / n - mean * mean), 1.0, 0.02);
}

TEST(ProcessRandom, FunctionsUseTheProcessWideInstances) {
    EXPECT_EQ(&ProcessNoise(), &ProcessNoise());
    EXPECT_EQ(&ProcessEntropy(), &ProcessEntropy());
    NoiseGenerator copy = ProcessNoise();
    EXPECT_EQ(UniformRandom(), copy.uniform());
    EXPECT_EQ(GaussianRandom(), copy.gaussian());
    EXPECT_EQ(GaussianRandom(), copy.gaussian());
}

TEST(SystemEntropy, ValuesAreSpreadOverAllBits) {
    SystemEntropy e;
    std::set<uint32_t> seen;
    uint32_t anyOnes = 0, anyZeros = 0;
    for (int i = 0; i < 1000; ++i) {
        uint32_t v = e.next();
        seen.insert(v);
        anyOnes |= v;
        anyZeros |= ~v;
    }
    // With 1000 uniform 32-bit values a repeat has probability ~1e-4 and a
    // bit that never changes ~2^-1000: allow a few repeats.
    EXPECT_GT(seen.size(), 990u);
    EXPECT_EQ(anyOnes, 0xFFFFFFFFu);
    EXPECT_EQ(anyZeros, 0xFFFFFFFFu);
}

} // namespace
} // namespace vornak
