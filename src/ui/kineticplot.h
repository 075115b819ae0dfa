// The plot of V0 against S with the fitted Michaelis–Menten curve, drawn
// by KinRes and KinExam on every paint and by the print job on paper.
#pragma once

class QPainter;

namespace vornak {

struct LabState;
struct KineticResult;

// Draws into (0, 0)-(width, height) of the painter's device, in device
// pixels, and leaves the painter's state as it found it. The points are
// the records whose selection is 1. result.aboveLimit == 0 draws the
// result lines under the plot; a positive count draws the dotted 50 Km
// line instead, at 50 times the upper limit of Km, where the N/D marks begin.
void DrawKineticPlot(QPainter& painter, int width, int height, const LabState& state,
                     const KineticResult& result);

} // namespace vornak
