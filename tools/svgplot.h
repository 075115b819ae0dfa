#pragma once
// The report's plot of one kinetic analysis as inline SVG: the assays it is
// drawn from (V₀ against S), the student's fitted curve and the true curve.

#include <optional>
#include <string>
#include <vector>

namespace vornak::tool {

struct PlotPoint {
    double substrate; // mM
    double velocity;  // µmol/min
};

struct MichaelisMenten {
    double km;   // mM
    double vmax; // µmol/min
};

class KineticSvgPlot {
  public:
    std::vector<PlotPoint> points;
    MichaelisMenten fitted{};
    std::optional<MichaelisMenten> truth; // none: no volume to scale it
    std::string noTruth;                  // without truth, the legend's words for why
    std::string caption;                  // plain text, escaped here

    // One <svg> element, sized in CSS pixels.
    std::string svg() const;
};

// The class view: every student's estimate as a multiple of the truth, with
// its 95 % interval, side by side; the line at 1 is the truth. Anonymous:
// the order is the class's, no names.
struct RatioInterval {
    double ratio; // estimate / truth
    double low;   // (estimate − half-width) / truth
    double high;  // (estimate + half-width) / truth
};

class ClassSvgPlot {
  public:
    std::vector<RatioInterval> intervals;
    std::string quantity; // "Km" or "Vmax", for the axis
    std::string caption;  // plain text, escaped here

    // One <svg> element on a logarithmic axis from 1/4 to 4 times the truth;
    // an interval that goes beyond is cut at the edge with an arrowhead.
    std::string svg() const;
};

// Whether an interval contains the truth (ratio 1).
inline bool ContainsTruth(const RatioInterval& r) {
    return r.low <= 1 && 1 <= r.high;
}

} // namespace vornak::tool
