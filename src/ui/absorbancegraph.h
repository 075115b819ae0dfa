// DrawAbsorbanceGraph: the spectrophotometer trace of the newest assay (and
// of the repeats just before it), or the outcome text of a failed assay.
// One routine for the panel's backing image and for test images.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

class QPainter;

namespace vornak {

struct LabState;
struct ExperimentRecord;

// GraphFullScale and GraphShowsOutcome: they outlive a restart, a new
// enzyme and a load, and are never saved. The one graph panel owns them.
struct AbsorbanceGraphState {
    double fullScale = 0;      // absorbance at the top of the y-axis; 0 until first set
    bool showsOutcome = false; // the last drawing was an outcome text
};

// Pixel positions of the plot, from the panel size and the 10-point font's
// average character width cw and line height Lh (height + external leading).
struct AbsorbanceGeometry {
    int cw = 0;
    int lh = 0;
    int x0 = 0;   // left end of the x-axis, foot of the y-axis
    int xlen = 0; // the x-axis ends at x0 + xlen = W - 4 cw
    int y0 = 0;   // height of the x-axis
    int ylen = 0; // the y-axis top is at y0 - ylen = 3 Lh
};
AbsorbanceGeometry ComputeAbsorbanceGeometry(int width, int height, int cw, int lh);

// The full scale a velocity (µmol/min) asks for: 0.2, 0.4, 1.0 or 2.0.
double FullScaleFor(float velocity);

// A test's monotonic millisecond clock. Its time moves only when it is
// read, so the animation reads it until each column is due; with no clock
// the animation sleeps the thread until then on the system's steady clock.
using MillisecondClock = std::function<int64_t()>;

// Called with the whole panel once the axes (and the older traces of a
// repeat) are drawn, then after each animated segment with the rectangle
// just drawn, so the caller can show it at once (the panel repaints it).
using FlushCallback = std::function<void(const QRect& dirty)>;

// What a drawing did, for the panel and for tests.
struct AbsorbanceDrawing {
    bool drewAnything = false; // false only for an empty experiment list
    bool erased = false;
    bool axes = false;
    QString outcomeText;  // set when the newest assay failed
    QString title;        // 404 or 405
    QString velocityText; // 403 or its subscript form
    int recordsVisited = 0;
    int tracesDrawn = 0;
    double fullScaleUsed = 0;
};

// animateSeconds > 0: new series (erase, full scale from the newest V0,
// animate); < 0: repeat (keep the scale, add to a trace on screen, animate
// over -animateSeconds); 0: static. Returns after the animation has run.
// Colours are the application palette's Base (background) and Text.
AbsorbanceDrawing DrawAbsorbanceGraph(QPainter& painter, int width, int height,
                                      const LabState& state, float animateSeconds,
                                      AbsorbanceGraphState& graph,
                                      const MillisecondClock& clock = {},
                                      const FlushCallback& flush = {});

// The same for a record handed in: `newest` is the assay to show, `older`
// the records before it, newest last (the repeats just before it are drawn
// under its trace).
AbsorbanceDrawing DrawAbsorbanceGraph(QPainter& painter, int width, int height,
                                      const ExperimentRecord& newest,
                                      std::span<const ExperimentRecord> older, float animateSeconds,
                                      AbsorbanceGraphState& graph,
                                      const MillisecondClock& clock = {},
                                      const FlushCallback& flush = {});

} // namespace vornak
