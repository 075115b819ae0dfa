// The bench's fixed numbers that more than the assay needs: the student's
// written conclusions are checked against the same ranges, and the marks
// against the same noise.
#pragma once

namespace vornak {

constexpr float kLowestPH = 4, kHighestPH = 10;    // accepted assay pH, both included
constexpr float kSlowest = 0.2f, kFastest = 10.0f; // measurable V₀, µmol/min
constexpr double kVelocityNoise = 0.03;            // relative standard deviation of V₀

} // namespace vornak
