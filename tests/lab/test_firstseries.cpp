// The first series the help suggests for a new enzyme (30 uL, pH 7, no
// inhibitor, S = 0.01, 0.1, 1 and 10 mM) suits every enzyme the reference
// numbers can name: no rate reaches the 10 umol/min ceiling, and only the
// lowest concentration may fall under the 0.2 umol/min floor. The margins
// leave room for the 3 % measurement noise: 6 standard deviations below
// the ceiling, and 1.5 above the floor (the worst enzyme, Km 2 mM with both
// groups near pH 7, gives 0.219 at 0.1 mM).
#include <gtest/gtest.h>

#include <string>

#include "lab/assay.h"
#include "lab/enzyme.h"

namespace vornak {
namespace {

TEST(FirstSeries, EveryEnzymeGivesMeasurableRates) {
    const char* const codes[] = {"PR", "DH", "HY", "DC", "PH"};
    const float substrates[] = {0.01f, 0.1f, 1.0f, 10.0f};
    int enzymes = 0;
    int slowAtLowest = 0;
    for (int type = 0; type < 5; ++type) {
        // The specific-activity digit changes no rate, the inhibition digit
        // none without inhibitor: 0 for both.
        for (int km = 0; km < 10; ++km)
            for (int pKa1 = 0; pKa1 < 5; ++pKa1)
                for (int pKa2 = 0; pKa2 < 5; ++pKa2)
                    for (int onVmax = 0; onVmax < 4; ++onVmax) {
                        const std::string ref =
                            std::string(codes[type]) + "/" + std::to_string(km) + "0-" +
                            std::to_string(pKa1) + std::to_string(pKa2) + std::to_string(type) +
                            "-" + std::to_string(onVmax / 2) + std::to_string(onVmax % 2) + "0";
                        const std::u16string ref16(ref.begin(), ref.end());
                        const auto enzyme = DecodeReference(ref16);
                        ASSERT_TRUE(enzyme.has_value()) << ref;
                        ++enzymes;
                        for (const float s : substrates) {
                            const float rate = RateLaw(*enzyme, 30, 7, s, 0);
                            EXPECT_LT(rate, 10.0f / 1.18f) << ref << " S " << s;
                            if (s > 0.01f)
                                EXPECT_GT(rate, 0.21f) << ref << " S " << s;
                            else if (rate < 0.2f)
                                ++slowAtLowest;
                        }
                    }
    }
    EXPECT_EQ(enzymes, 5000);
    // With 10 uL many more would be too slow; here the lowest point is too
    // slow for the enzymes of Km 0.3 mM and above, about half of them.
    EXPECT_GT(slowAtLowest, 0);
    EXPECT_LT(slowAtLowest, enzymes * 6 / 10);
}

} // namespace
} // namespace vornak
