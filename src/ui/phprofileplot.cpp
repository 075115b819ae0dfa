/*
 * Draws the pH profile: a title, axes with pH ticks from 4 to 10 and V0 ticks from 0 up to the
 * rounded-up largest V0, then a cross for each selected assay. BeginPlot saves the painter and
 * sets its font, pen and background. The matching restore comes at the end, after a translate that
 * moves the origin to the plot frame.
 */
#include "ui/phprofileplot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "ui/plotgeometry.h"
#include "ui/plottext.h"

namespace vornak {

namespace {
// At most this many selected assays are plotted; any further ones are skipped.
constexpr int kMaxPoints = 4096;

struct Point {
    float pH, v;
};
} // namespace

void DrawPhProfilePlot(QPainter& painter, int width, int height, const LabState& state) {
    // Cast to 16 bits as the header states, so a width of 70000 would wrap to 4464.
    const int W = int16_t(width);
    const int H = int16_t(height);
    const int lh = BeginPlot(painter);

    DrawAlignedText(
        painter, int(0.5 * W), 0,
        ToQString(FormatText(Str(StrId::PhProfileTitleFormat), {state.enzyme.referenceNo})),
        HAlign::Centre, VAlign::Top);
    DrawAxisTitle(painter, 0.08 * W, 0.5 * H, 10, 90,
                  ToQString(SubscriptTextsEnabled() ? kVelocityAxisSubscript : kVelocityAxisPlain));
    DrawAlignedText(painter, W / 2, H, ToQString(kPhAxisTitle), HAlign::Centre, VAlign::Bottom);

    // The frame starts 20 px in and two lines down, and ph leaves one more line at the bottom for
    // the pH axis title.
    painter.translate(20, 2 * lh);
    const int pw = int16_t(W - 20);
    const int ph = int16_t(H - 3 * lh);

    std::vector<Point> points;
    // Starting at 0 keeps the negative codes of failed assays from lowering the scale.
    float yMax = 0;
    for (const ExperimentRecord& r : state.experiments) {
        if (r.selection != 1 || points.size() >= kMaxPoints)
            continue;
        points.push_back({r.pH, r.velocity});
        yMax = std::max(yMax, r.velocity);
    }
    yMax = std::ceil(yMax);

    const int x0 = int(0.1 * pw);
    const int y0 = int(0.92 * ph);
    painter.drawLine(x0, y0, int(0.95 * pw), y0);
    painter.drawLine(x0, y0, x0, int(0.05 * ph));

    for (int k = 0; k <= 6; ++k) {
        // Tick k is pH k+4 at (0.85k/6 + 0.1)·pw. The points use the same mapping, so pH 7 lands
        // at 0.525·pw.
        const int x = int((0.85 * k / 6 + 0.1) * pw);
        painter.drawLine(x, y0, x, int(0.94 * ph));
        DrawAlignedText(painter, x, int(0.94 * ph), ToQString(FormatText(u"%.4g", {double(k + 4)})),
                        HAlign::Centre, VAlign::Top);
    }
    for (int k = 0; k <= 5; ++k) {
        const int y = int((1 - (0.85 * k / 5 + 0.08)) * ph);
        painter.drawLine(x0, y, int(0.09 * pw), y);
        DrawAlignedText(painter, int(0.09 * pw), y + lh / 4,
                        ToQString(FormatText(u"%.1f", {double(yMax) * k / 5})), HAlign::Right,
                        VAlign::Baseline);
    }

    // With no V0 above 0 (only failed assays selected) there is no scale
    // for the V0 axis: the axes and labels stand and no point is drawn.
    const int d = int(0.02 * ph * 0.5);
    for (const Point& pt : points) {
        const std::optional<int> x = PlotPixel(((pt.pH - 4.0) / 6 * 0.85 + 0.1) * pw);
        const std::optional<int> y = PlotPixel((1 - (pt.v / double(yMax) * 0.85 + 0.08)) * ph);
        if (yMax <= 0 || !x || !y)
            continue;
        // Each mark is an X whose half-size d is 1% of ph, which is 4 px for a ph of 400.
        painter.drawLine(*x - d, *y + d, *x + d, *y - d);
        painter.drawLine(*x - d, *y - d, *x + d, *y + d);
    }
    painter.restore();
}

} // namespace vornak
