#include "ui/plottext.h"
#include "ui/papercolours.h"

#include <QPen>

#include <QPalette>

#include <QGuiApplication>

#include <QFontMetrics>
#include <QPainter>

#include "platform/plotfont.h"

#include <utility>

namespace vornak {

namespace {
// The record of the innermost ScopedPlotTextRecorder alive, if any.
ScopedPlotTextRecorder::Record& Recorder() {
    static ScopedPlotTextRecorder::Record recorder;
    return recorder;
}
} // namespace

ScopedPlotTextRecorder::ScopedPlotTextRecorder(Record record)
    : previous_(std::exchange(Recorder(), std::move(record))) {}

ScopedPlotTextRecorder::~ScopedPlotTextRecorder() {
    Recorder() = std::move(previous_);
}

void DrawAlignedText(QPainter& painter, int x, int y, const QString& text, HAlign h, VAlign v) {
    if (Recorder())
        Recorder()({painter.transform().map(QPoint(x, y)), text, h, v, 0});
    // Metrics of the font as it is realised on this device (screen, image
    // or printer), so the reference point lands where the layout expects.
    QFontMetrics fm(painter.font(), painter.device());
    int width = fm.horizontalAdvance(text);
    int left = x;
    if (h == HAlign::Centre)
        left = x - width / 2;
    else if (h == HAlign::Right)
        left = x - width;
    int baseline = y;
    if (v == VAlign::Top)
        baseline = y + fm.ascent();
    else if (v == VAlign::Bottom)
        baseline = y - fm.descent();
    if (painter.backgroundMode() == Qt::OpaqueMode)
        painter.fillRect(QRect(left, baseline - fm.ascent(), width, fm.height()),
                         painter.background());
    Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QPoint(left, baseline), text);
    painter.setBackgroundMode(mode);
}

void DrawAxisTitle(QPainter& painter, double x, double y, double points, double angle,
                   const QString& text) {
    if (Recorder())
        Recorder()({painter.transform().map(QPoint(int(x), int(y))), text, HAlign::Centre,
                    VAlign::Baseline, angle});
    DrawPlotText(painter, x, y, points, angle, text);
}

int BeginPlot(QPainter& painter) {
    painter.save();
    const QFont font = CreatePlotFont(0, painter.device(), 100);
    painter.setFont(font);
    painter.setBackground(PaperGround());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(PlotPen(painter.device(), PaperInk()));
    return MeasureFont(font, painter.device()).lineHeight;
}

QPen PlotPen(const QPaintDevice* device, const QColor& colour, Qt::PenStyle style) {
    // Half a point in the device's pixels; a one-pixel line at 1200 dpi is
    // 0.06 pt and can vanish from a laser print.
    const double halfPoint = device ? 0.5 * device->logicalDpiY() / 72.0 : 0.0;
    if (halfPoint > 1.0)
        return QPen(colour, halfPoint, style);
    // On a screen, one logical pixel: as many device pixels as the screen's
    // scale, so that a 2x laptop shows the line a 1x screen shows rather
    // than one half as thick. A cosmetic pen's width is in device pixels.
    QPen pen(colour, device ? device->devicePixelRatioF() : 1.0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace vornak
