#include "ui/absorbancegraph.h"
#include "ui/papercolours.h"
#include "ui/plottext.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <thread>
#include <vector>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "ui/plotgeometry.h"

namespace vornak {

namespace {

// Writes text with its cell filled in the painter's background colour, the
// way an opaque text background does: the cell is the text's advance wide
// and ascent + descent high, positioned by the reference point (x, y).
void WriteText(QPainter& painter, const QString& text, int x, int y, HAlign hAlign, VAlign vAlign) {
    const QFontMetrics fm(painter.font(), painter.device());
    const int width = fm.horizontalAdvance(text);
    const int height = fm.ascent() + fm.descent();
    int left = x;
    if (hAlign == HAlign::Centre)
        left = x - width / 2;
    else if (hAlign == HAlign::Right)
        left = x - width;
    const int top = vAlign == VAlign::Top ? y : y - height;
    painter.fillRect(QRect(left, top, width, height), painter.background());
    painter.drawText(QPoint(left, top + fm.ascent()), text);
}

bool SameConditions(const ExperimentRecord& a, const ExperimentRecord& b) {
    return a.volume == b.volume && a.pH == b.pH && a.substrate == b.substrate &&
           a.inhibitor == b.inhibitor;
}

QString OutcomeText(float velocity) {
    if (velocity == OutcomeCode::Accident)
        return ToQString(Str(StrId::AccidentLabel));
    if (velocity == OutcomeCode::TooSlow)
        return ToQString(Str(StrId::TooSlowLabel));
    if (velocity == OutcomeCode::TooFast)
        return ToQString(Str(StrId::TooFastLabel));
    return ToQString(Str(StrId::TraceUnavailable));
}

// Times the columns of the animation from its start. The interface thread
// is held on purpose (no input is taken meanwhile), but asleep: with the
// real clock each wait is one sleep until the column is due.
class Pacer {
  public:
    explicit Pacer(const MillisecondClock& testClock)
        : testClock_(testClock), start_(std::chrono::steady_clock::now()),
          testStart_(testClock ? testClock() : 0) {}

    double elapsedMs() const {
        if (testClock_)
            return static_cast<double>(testClock_() - testStart_);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

    void waitUntil(double dueMs) const {
        if (testClock_) {
            while (elapsedMs() < dueMs) {
            }
            return;
        }
        std::this_thread::sleep_until(
            start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(dueMs)));
    }

  private:
    const MillisecondClock& testClock_;
    std::chrono::steady_clock::time_point start_;
    int64_t testStart_;
};

double TraceSlope(float velocity, double fullScale, const AbsorbanceGeometry& g) {
    return double(velocity) * g.ylen / (5 * fullScale) / g.xlen;
}

// A velocity that is not finite, or so large that its trace would end
// beyond any coordinate a painter takes (a damaged or edited data file),
// has no trace to draw.
bool TraceDrawable(float velocity, double fullScale, const AbsorbanceGeometry& g) {
    if (!std::isfinite(velocity))
        return false;
    if (g.xlen <= 0)
        return true; // no room for a trace of any velocity
    return PlotPixel(g.y0 - (g.xlen - 1) * TraceSlope(velocity, fullScale, g)).has_value();
}

// 250 wake-ups a second at most: more often than any display refreshes.
constexpr double kMinWakeMs = 4;

QRect SegmentRect(QPoint a, QPoint b) {
    return QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
}

} // namespace

AbsorbanceGeometry ComputeAbsorbanceGeometry(int width, int height, int cw, int lh) {
    AbsorbanceGeometry g;
    g.cw = cw;
    g.lh = lh;
    g.x0 = 7 * cw;
    g.xlen = width - 11 * cw;
    g.y0 = height - 4 * lh;
    g.ylen = height - 7 * lh;
    return g;
}

double FullScaleFor(float velocity) {
    if (velocity < 1)
        return 0.2;
    if (velocity < 2)
        return 0.4;
    if (velocity <= 5)
        return 1.0;
    return 2.0;
}

AbsorbanceDrawing DrawAbsorbanceGraph(QPainter& painter, int width, int height,
                                      const LabState& state, float animateSeconds,
                                      AbsorbanceGraphState& graph, const MillisecondClock& clock,
                                      const FlushCallback& flush) {
    const ExperimentList& list = state.experiments;
    if (list.empty())
        return {};
    return DrawAbsorbanceGraph(painter, width, height, list.back(),
                               std::span(list).first(list.size() - 1), animateSeconds, graph, clock,
                               flush);
}

AbsorbanceDrawing DrawAbsorbanceGraph(QPainter& painter, int width, int height,
                                      const ExperimentRecord& newest,
                                      std::span<const ExperimentRecord> older, float animateSeconds,
                                      AbsorbanceGraphState& graph, const MillisecondClock& clock,
                                      const FlushCallback& flush) {
    AbsorbanceDrawing result;
    result.drewAnything = true;

    const QColor windowColour = PaperGround();
    const QColor textColour = PaperInk();

    painter.save();
    const QFont font = CreatePlotFont(0, painter.device(), 100);
    painter.setFont(font);
    const FontMetricsPx metrics = MeasureFont(font, painter.device());
    painter.setBackground(windowColour);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const float v0 = newest.velocity;
    const AbsorbanceGeometry g =
        ComputeAbsorbanceGeometry(width, height, metrics.averageCharWidth, metrics.lineHeight);

    // The run of repeats ending at the newest record: a record under other
    // conditions ends it; a failed repeat counts but has no trace.
    std::vector<const ExperimentRecord*> run{&newest};
    for (auto it = older.rbegin(); it != older.rend() && SameConditions(*it, newest); ++it)
        run.push_back(&*it);
    result.recordsVisited = static_cast<int>(run.size());

    // The scale is chosen afresh for a new series and kept otherwise, but
    // never below what the run on show needs: a repeat faster than the
    // first assay, or a loaded laboratory drawn on the scale of the last
    // one, would otherwise send its trace through the title.
    const bool newSeries = animateSeconds > 0 || graph.fullScale == 0;
    double fullScale = newSeries ? FullScaleFor(v0) : graph.fullScale;
    for (const ExperimentRecord* r : run)
        if (r->velocity > 0 && std::isfinite(r->velocity))
            fullScale = std::max(fullScale, FullScaleFor(r->velocity));
    const bool rescaled = !newSeries && fullScale != graph.fullScale;
    // An undrawable velocity shows as "not available", like N/D.
    const bool hasTrace = v0 > 0 && TraceDrawable(v0, fullScale, g);

    // A repeat adds its trace to the graph on screen, unless that graph was
    // an outcome text or was drawn on another scale.
    if (!(animateSeconds < 0 && hasTrace && !graph.showsOutcome && !rescaled)) {
        painter.fillRect(QRect(0, 0, width, height), windowColour);
        result.erased = true;
    }

    if (!hasTrace) {
        result.outcomeText = OutcomeText(v0);
        painter.setPen(textColour);
        const QFontMetrics fm(font, painter.device());
        const int textHeight = fm.ascent() + fm.descent();
        WriteText(painter, result.outcomeText, width / 2, (height - textHeight) / 2, HAlign::Centre,
                  VAlign::Top);
        graph.showsOutcome = true;
        painter.restore();
        return result;
    }

    graph.fullScale = fullScale;
    result.fullScaleUsed = fullScale;

    const int cw = g.cw;
    const int lh = g.lh;
    const QPen blackPen = PlotPen(painter.device(), PaperInk());
    const QPen redPen = PlotPen(painter.device(), PaperTrace());

    painter.setPen(blackPen);
    painter.drawLine(g.x0, g.y0, g.x0 + g.xlen, g.y0);
    painter.drawLine(g.x0, g.y0, g.x0, 3 * lh);
    result.axes = true;

    for (int k = 0; k <= 4; ++k) {
        const int xk = g.x0 + k * g.xlen / 4;
        painter.setPen(blackPen);
        painter.drawLine(xk, g.y0, xk, g.y0 + lh);
        painter.setPen(textColour);
        WriteText(painter, ToQString(FormatText(Str(StrId::MinutesFormat), {k * 0.5})), xk,
                  g.y0 + lh, HAlign::Centre, VAlign::Top);
    }

    // The labels' font is also the title's (10 points).
    const QFontMetrics labelMetrics(font, painter.device());
    int widestLabel = 0;
    for (int k : {0, 1, 3, 4}) {
        const int yk = g.y0 - k * g.ylen / 4;
        painter.setPen(blackPen);
        painter.drawLine(g.x0, yk, g.x0 - cw, yk);
        QString label;
        if (k == 0)
            label = QStringLiteral("0");
        else if (k == 4)
            label = ToQString(FormatText(u"%.1f", {fullScale}));
        else
            label = ToQString(FormatText(u"%.2g", {k * fullScale / 4}));
        widestLabel = std::max(widestLabel, labelMetrics.horizontalAdvance(label));
        painter.setPen(textColour);
        WriteText(painter, label, g.x0 - cw - cw / 2, yk + lh / 2, HAlign::Right, VAlign::Bottom);
    }

    // The title sits in the gap between the quarter and three-quarter
    // labels. On a short panel it is longer than that gap; it then moves
    // left of the labels, as far as the panel's edge allows, so the two
    // never cross. Transparent all the same: where even that room is
    // lacking, a cell would wipe the labels' middles.
    const QString title = ToQString(Str(StrId::AbsorbanceAxisTitle));
    double titleX = g.x0 - 2.5 * cw;
    if (labelMetrics.horizontalAdvance(title) / 2 > g.ylen / 4 - lh / 2) {
        // Rotated, the glyphs lie between baseline - ascent and baseline + descent.
        const int labelsLeft = g.x0 - cw - cw / 2 - widestLabel;
        const int besideLabels = labelsLeft - cw / 2 - labelMetrics.descent();
        titleX =
            std::min(titleX, static_cast<double>(std::max(besideLabels, labelMetrics.ascent())));
    }
    DrawPlotText(painter, titleX, g.y0 - 2 * g.ylen / 4, 10, 90, title,
                 TextBackground::Transparent);

    // Zero for a failed repeat and for a velocity with no drawable trace.
    auto slopeOf = [&](const ExperimentRecord& r) {
        return TraceDrawable(r.velocity, fullScale, g) ? TraceSlope(r.velocity, fullScale, g) : 0;
    };
    auto drawFinalLine = [&](double slope) {
        painter.setPen(blackPen);
        painter.drawLine(g.x0, g.y0, g.x0 + g.xlen - 1,
                         g.y0 - static_cast<int>((g.xlen - 1) * slope));
        ++result.tracesDrawn;
    };

    // A trace too steep for even the largest scale stops at the top of the
    // plot, clear of the title and of the panels around the graph.
    painter.setClipRect(QRect(g.x0, g.y0 - g.ylen, g.xlen + 1, g.ylen + 1));

    // The older traces go under the new one before it is animated, so the
    // student watches it grow on the finished axes and the earlier repeats.
    // The older traces are black over black: the order changes no pixel of
    // the finished graph.
    if (g.xlen > 0)
        for (std::size_t k = 1; k < run.size(); ++k)
            if (const double slope = slopeOf(*run[k]); slope > 0)
                drawFinalLine(slope);

    const float animate = std::abs(animateSeconds);
    const double slope = slopeOf(newest);
    if (slope > 0 && g.xlen > 0) {
        const bool animated = animate != 0 && flush;
        if (animated)
            flush(QRect(0, 0, width, height));
        const double msPerPixel = animate * 1000.0 / g.xlen;
        const Pacer pacer(clock);
        painter.setPen(redPen);
        QPoint pen(g.x0, g.y0);
        // Each column is drawn once it is due, on a wake-up at its due time;
        // the columns that fall due within kMinWakeMs of a wake-up wait for
        // the next one, so a wide panel costs no more wake-ups and repaints
        // than a narrow one. A display slow to repaint gets the columns that
        // fell due meanwhile in one batch: the trace still takes
        // animateSeconds.
        int i = animate == 0 ? g.xlen - 1 : 0;
        while (i < g.xlen) {
            const double now = animate == 0 ? 0 : pacer.elapsedMs();
            QRect pending;
            do {
                const QPoint next(g.x0 + i, g.y0 - static_cast<int>(i * slope));
                painter.drawLine(pen, next);
                pending |= SegmentRect(pen, next);
                pen = next;
                ++i;
            } while (i < g.xlen && i * msPerPixel <= now);
            if (animated)
                flush(pending);
            if (i < g.xlen)
                pacer.waitUntil(std::max(i * msPerPixel, now + kMinWakeMs));
        }
        drawFinalLine(slope);
    }

    painter.setClipping(false);
    painter.setPen(textColour);
    const char16_t* velocityFormat =
        SubscriptTextsEnabled() ? kGraphVelocitySubscript : Str(StrId::InitialRatePlainFormat);
    result.velocityText = ToQString(FormatText(velocityFormat, {double(v0)}));
    WriteText(painter, result.velocityText, width / 2, height - lh / 2, HAlign::Centre,
              VAlign::Bottom);

    result.title =
        ToQString(Str(result.recordsVisited > 1 ? StrId::LastTracesTitle : StrId::LastTraceTitle));
    WriteText(painter, result.title, width / 2, lh, HAlign::Centre, VAlign::Top);
    graph.showsOutcome = false;

    painter.restore();
    return result;
}

} // namespace vornak
