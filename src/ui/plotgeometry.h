// Conversion of plot formulas to device pixels. A result that is not a
// finite number of sensible size (a division by a zero range, a fit that
// ran away) gives no pixel, and the caller leaves that mark out instead
// of handing the painter an undefined coordinate.
#pragma once

#include <cmath>
#include <optional>

namespace vornak {

// Far beyond any page, still well inside int.
constexpr double kMaxPlotCoordinate = 1.0e7;

// Truncation towards zero, as the layout formulas are written.
inline std::optional<int> PlotPixel(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kMaxPlotCoordinate)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace vornak
