/*
 * Supplies two kinds of randomness. SystemEntropy turns four bytes from the system generator into
 * a 32-bit value. NoiseGenerator draws deterministic uniform and Gaussian noise from three linear
 * congruential generators, shuffled through a 97-entry table. ProcessEntropy and ProcessNoise each
 * hold one process-wide instance, which the free functions use.
 */
#include "lab/random.h"

#include <cmath>
#include <cstdlib>

#include "lab/system.h"

namespace vornak {
namespace {

constexpr int32_t kM1 = 259200, kIA1 = 7141, kIC1 = 54773;
constexpr int32_t kM2 = 134456, kIA2 = 8121, kIC2 = 28411;
constexpr int32_t kM3 = 243000, kIA3 = 4561, kIC3 = 51349;
constexpr double kR1 = 1.0 / kM1;
constexpr double kR2 = 1.0 / kM2;

} // namespace

uint32_t SystemEntropy::next() {
    uint8_t bytes[sizeof(uint32_t)];
    if (!FillWithSystemRandom(bytes)) {
        // The system's generator is the only unpredictable source there is;
        // without it the enzyme and the accidents would not be random.
        std::abort();
    }
    // The bytes are assembled low byte first, so the value does not depend on the host's byte
    // order.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Every product below stays under 2^31: 7141 * 259199, 8121 * 134455 and
// 4561 * 242999 all fit a signed 32-bit integer.
double NoiseGenerator::uniform() {
    if (seed_ < 0 || !initialised_) {
        initialised_ = true;
        x1_ = (kIC1 - seed_) % kM1;
        x1_ = (kIA1 * x1_ + kIC1) % kM1;
        x2_ = x1_ % kM2;
        x1_ = (kIA1 * x1_ + kIC1) % kM1;
        x3_ = x1_ % kM3;
        for (int j = 1; j <= 97; ++j) {
            x1_ = (kIA1 * x1_ + kIC1) % kM1;
            x2_ = (kIA2 * x2_ + kIC2) % kM2;
            table_[j] = (x1_ + x2_ * kR2) * kR1;
        }
        // Any non-negative seed_ keeps later calls from refilling the table.
        seed_ = 1;
    }
    x1_ = (kIA1 * x1_ + kIC1) % kM1;
    x2_ = (kIA2 * x2_ + kIC2) % kM2;
    x3_ = (kIA3 * x3_ + kIC3) % kM3;
    // x3_ lies in 0..242999, so j runs from 1 (x3_ = 0) to 97 (x3_ = 242999 gives 97 × 242999 /
    // 243000 = 96, plus 1).
    int j = 1 + (97 * x3_) / kM3;
    double result = table_[j];
    // Entries are (x1 + x2/134456)/259200, at least 0 and below 1 because x1 is at most 259199.
    table_[j] = (x1_ + x2_ * kR2) * kR1;
    return result;
}

double NoiseGenerator::gaussian() {
    if (haveSaved_) {
        haveSaved_ = false;
        return saved_;
    }
    double a, b, w;
    do {
        a = 2.0 * uniform() - 1.0;
        b = 2.0 * uniform() - 1.0;
        w = a * a + b * b;
    } while (w >= 1.0 || w == 0.0); // w == 0 would divide by zero below
    // This is the Marsaglia polar method: each accepted pair inside the unit circle yields two
    // independent standard normal values.
    double f = std::sqrt(-2.0 * std::log(w) / w);
    saved_ = a * f;
    haveSaved_ = true;
    return b * f;
}

EntropySource& ProcessEntropy() {
    static SystemEntropy entropy;
    return entropy;
}

NoiseGenerator& ProcessNoise() {
    // Built on first call and shared by UniformRandom and GaussianRandom, so a value saved by
    // gaussian goes to the next GaussianRandom caller.
    static NoiseGenerator noise;
    return noise;
}

uint32_t SystemRandom32() {
    return ProcessEntropy().next();
}
double UniformRandom() {
    return ProcessNoise().uniform();
}
double GaussianRandom() {
    return ProcessNoise().gaussian();
}

} // namespace vornak
