// The printed lists of assays and of kinetic analyses: a header, an empty
// line, then one line per record, on one page with no page break.
#pragma once

#include <QString>
#include <functional>

class QPainter;

namespace vornak {

struct LabState;

// Called between lines; returning false stops the drawing (job aborted).
using PrintPump = std::function<bool()>;

void PrintExperimentList(QPainter& painter, const LabState& state, const PrintPump& pump = {});
void PrintAnalysisList(QPainter& painter, const LabState& state, const PrintPump& pump = {});

// Expands tabs to multiples of tabWidth pixels, measured with the painter's
// font; returns the pieces' x positions through drawing.
void DrawTabbedLine(QPainter& painter, int x, int baseline, const QString& text, int tabWidth);

} // namespace vornak
