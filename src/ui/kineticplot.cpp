#include "ui/kineticplot.h"
#include "ui/papercolours.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/kineticanalysis.h"
#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "ui/plotgeometry.h"
#include "ui/plottext.h"

namespace vornak {

namespace {
constexpr int kMaxPoints = 4096;
constexpr char16_t kPlusMinus = u'\u00B1';

struct Point {
    float s, v;
};

// The baseline of the turned V0 title, in device pixels: at 0.08 of the
// width, where it always stood, unless the widest tick label of the V0 axis
// reaches that far left. The labels stand right-aligned at a fixed fraction
// of the plot while the title's place grows with the width and its size
// does not, so on a wide landscape page the title ran into "1.2". Turned to
// read upwards, the title's glyphs lie left of the baseline by the ascent
// and its descenders right of it by the descent.
int VelocityTitleX(const QPainter& painter, int width, int height, float vTop,
                   const QString& title) {
    const QFontMetrics plot(painter.font(), painter.device());
    const QFont titleFont = CreatePlotFont(0, painter.device(), 100);
    const QFontMetrics turned(titleFont, painter.device());
    const int L = height > 0 ? MeasureFont(painter.font(), painter.device()).lineHeight : 0;
    const int pw = width - 20;
    const int ph = height - 3 * L;
    const int titleTop = int(0.5 * height) - turned.horizontalAdvance(title) / 2;
    const int titleBottom = titleTop + turned.horizontalAdvance(title);
    int clearLeft = int(0.08 * width) + turned.descent();
    for (int k = 1; k <= 5; ++k) {
        // As the tick labels are drawn below: baseline L/4 under the tick,
        // right edge at 0.09 of the plot, the plot 20 pixels in and 2L down.
        const QString label = ToQString(FormatText(u"%.1f", {k / 5.0 * vTop}));
        const int baseline = 2 * L + int((1 - (k * 0.85 / 5 + 0.08)) * ph) + L / 4;
        if (baseline + plot.descent() < titleTop || baseline - plot.ascent() > titleBottom)
            continue;
        clearLeft = std::min(clearLeft, 20 + int(0.09 * pw) - plot.horizontalAdvance(label));
    }
    // A quarter of a character between the two, and the title kept on the
    // page.
    const int gap = std::max(1, turned.averageCharWidth() / 4);
    const int x = std::min(int(0.08 * width), clearLeft - gap - turned.descent());
    return std::max(x, turned.ascent());
}
} // namespace

void DrawKineticPlot(QPainter& painter, int width, int height, const LabState& state,
                     const KineticResult& result) {
    const int L = BeginPlot(painter);
    int W = width;
    int H = height;

    if (result.aboveLimit == 0) {
        DrawAlignedText(painter, W / 2, H - 3 * L, ToQString(Str(StrId::FitResultsIntro)),
                        HAlign::Centre, VAlign::Baseline);
        DrawAlignedText(painter, W / 2, H - 2 * L, ToQString(Str(StrId::ConfidenceLimitsNote)),
                        HAlign::Centre, VAlign::Baseline);
        // An inhibitor series names its I beside its pH, so a printed page
        // says which series it is.
        const bool inhibited = result.inhibitor > 0;
        DrawAlignedText(
            painter, W / 2, H - L / 2,
            ToQString(FormatText(inhibited ? Text(kKineticResultWithInhibitor)
                                           : Str(StrId::KineticResultFormat),
                                 {double(result.km), kPlusMinus, double(result.kmHalfWidth),
                                  double(result.vmax), kPlusMinus, double(result.vmaxHalfWidth),
                                  double(result.pH), double(result.inhibitor)})),
            HAlign::Centre, VAlign::Baseline);
        H -= 5 * L;
    }

    if (result.km < 0) {
        const QPoint outline[] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 0}};
        painter.drawPolyline(outline, 5);
        DrawAlignedText(painter, (W - 20) / 2, H / 2, ToQString(Str(StrId::KineticPlotUnavailable)),
                        HAlign::Centre, VAlign::Baseline);
        painter.restore();
        return;
    }

    DrawAlignedText(painter, W / 2, 0, ToQString(Str(StrId::KineticPlotTitle)), HAlign::Centre,
                    VAlign::Top);
    DrawAlignedText(painter, W / 2, L,
                    ToQString(FormatText(Str(StrId::ForEnzymeFormat), {state.enzyme.referenceNo})),
                    HAlign::Centre, VAlign::Top);
    const int pw = W - 20;
    const int ph = H - 3 * L;

    std::vector<Point> points;
    float sMax = 0;
    float vTop = 0;
    for (const ExperimentRecord& r : state.experiments) {
        if (r.selection != 1 || points.size() >= kMaxPoints)
            continue;
        points.push_back({r.substrate, r.velocity});
        sMax = std::max(sMax, r.substrate);
        vTop = std::max(vTop, r.velocity);
    }
    vTop = std::ceil(vTop);

    const QString yTitle =
        ToQString(SubscriptTextsEnabled() ? kVelocityAxisSubscript : kVelocityAxisPlain);
    DrawAxisTitle(painter, VelocityTitleX(painter, W, H, vTop, yTitle), 0.5 * H, 10, 90, yTitle);
    DrawAlignedText(painter, W / 2, H, ToQString(kSubstrateAxisTitle), HAlign::Centre,
                    VAlign::Bottom);

    painter.translate(20, 2 * L);

    // A zero range (no point selected, or only failed ones) has no scale:
    // the formulas below then give no pixel and the marks are left out.
    auto x = [&](double s) { return PlotPixel((s / sMax * 0.85 + 0.1) * pw); };
    auto y = [&](double v) { return PlotPixel((1 - (v / vTop * 0.85 + 0.08)) * ph); };

    const int x0 = int(0.1 * pw);
    const int y0 = int(0.92 * ph);
    painter.drawLine(x0, y0, int(0.95 * pw), y0);
    painter.drawLine(x0, y0, x0, int(0.05 * ph));

    for (int k = 0; k <= 5; ++k) {
        const int xk = int((k * 0.85 / 5 + 0.1) * pw);
        painter.drawLine(xk, y0, xk, int(0.94 * ph));
        DrawAlignedText(painter, xk, int(0.94 * ph),
                        ToQString(FormatText(u"%.4g", {k / 5.0 * sMax})), HAlign::Centre,
                        VAlign::Top);
    }
    for (int k = 1; k <= 5; ++k) {
        const int yk = int((1 - (k * 0.85 / 5 + 0.08)) * ph);
        painter.drawLine(x0, yk, int(0.09 * pw), yk);
        DrawAlignedText(painter, int(0.09 * pw), yk + L / 4,
                        ToQString(FormatText(u"%.1f", {k / 5.0 * vTop})), HAlign::Right,
                        VAlign::Baseline);
    }

    // The fitted curve in steps of 2 pixels from S = 0 to just below Smax;
    // S and V in single precision as the fit's results are.
    QPoint pen(x0, y0);
    bool penValid = true;
    for (int p = 0; p < int(0.85 * pw); p += 2) {
        const float s = float(p / (0.85 * pw) * sMax);
        const float v = result.vmax * s / (s + result.km);
        const std::optional<int> cx = PlotPixel(p + 0.1 * pw);
        const std::optional<int> cy = y(v);
        if (!cx || !cy) {
            penValid = false;
            continue;
        }
        const QPoint next(*cx, *cy);
        if (penValid)
            painter.drawLine(pen, next);
        pen = next;
        penValid = true;
    }

    const int d = int(0.02 * ph * 0.5);
    for (const Point& pt : points) {
        const std::optional<int> px = x(pt.s);
        const std::optional<int> py = y(pt.v);
        if (!px || !py)
            continue;
        painter.drawLine(*px - d, *py + d, *px + d, *py - d);
        painter.drawLine(*px - d, *py - d, *px + d, *py + d);
    }

    if (result.aboveLimit > 0) {
        if (const std::optional<int> xm = x(double(SubstrateLimitKm(result)) * kSubstrateLimitKm)) {
            const QPen previous = painter.pen();
            painter.setPen(PlotPen(painter.device(), PaperInk(), Qt::DotLine));
            painter.drawLine(*xm, int(0.93 * ph), *xm, int(0.08 * ph));
            painter.setPen(previous);
            DrawAlignedText(
                painter, *xm, int(0.505 * ph),
                ToQString(FormatText(kSubstrateLimitFormat, {double(kSubstrateLimitKm)})),
                HAlign::Left, VAlign::Baseline);
        }
    }
    painter.restore();
}

} // namespace vornak
