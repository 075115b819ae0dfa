// The pH profile: V0 of every selected assay against its pH, drawn by
// PHPRes on every paint and by the print job on paper.
#pragma once

class QPainter;

namespace vornak {

struct LabState;

// Draws into (0, 0)-(width, height) of the painter's device, in device
// pixels; width and height are taken as signed 16-bit values. Leaves the
// painter's state as it found it.
void DrawPhProfilePlot(QPainter& painter, int width, int height, const LabState& state);

} // namespace vornak
