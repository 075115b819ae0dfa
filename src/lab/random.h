// The two kinds of randomness, kept apart: an unpredictable entropy source
// (which enzyme, whether an accident) and the fixed-seed noise generator
// (the 3 % measurement noise, same sequence in every process).
#pragma once

#include <cstdint>

namespace vornak {

class EntropySource {
  public:
    virtual ~EntropySource() = default;
    virtual uint32_t next() = 0; // uniform over 0 .. 4294967295
};

// The system's generator (getrandom(2), BCryptGenRandom); never seeded.
class SystemEntropy : public EntropySource {
  public:
    uint32_t next() override;
};

// ran1 of the first edition of Numerical Recipes (three shuffled linear
// congruential generators) with the polar Box–Muller method on top.
// One per process in the program; never reset by restart or load.
class NoiseGenerator {
  public:
    double uniform();  // UniformRandom: [0, 1)
    double gaussian(); // GaussianRandom: standard normal

  private:
    int32_t seed_ = -1;
    bool initialised_ = false;
    int32_t x1_ = 0, x2_ = 0, x3_ = 0;
    double table_[98] = {}; // indexed 1..97
    bool haveSaved_ = false;
    double saved_ = 0;
};

// The process-wide instances the program uses.
EntropySource& ProcessEntropy();
NoiseGenerator& ProcessNoise();
uint32_t SystemRandom32();
double UniformRandom();
double GaussianRandom();

} // namespace vornak
