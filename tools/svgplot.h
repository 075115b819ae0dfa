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

} // namespace vornak::tool
