#include "platform/plotfont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <cstdlib>

#include "platform/fontfaces.h"

namespace vornak {

namespace {

int DeviceDpiY(const QPaintDevice* device) {
    if (device) {
        return device->logicalDpiY();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return static_cast<int>(screen->logicalDotsPerInchY());
    }
    return 96;
}

} // namespace

QFont CreatePlotFont(int style, const QPaintDevice* device, int sizeTenths) {
    // Integer steps on purpose: the distance is truncated to whole tenths of
    // a pixel first, then rounded to whole pixels (10 pt at 96 dpi: 133 -> 13).
    const int tenthsOfPixel = std::abs(sizeTenths * DeviceDpiY(device) / 72);
    const int pixels = static_cast<int>(tenthsOfPixel / 10.0 + 0.5);

    QFont font = FontForFace(u"Arial");
    // A size of under half a point would ask for no pixels at all; one pixel
    // is the smallest font Qt can make.
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    font.setStrikeOut((style & 8) != 0);
    return font;
}

void DrawPlotText(QPainter& painter, double x, double y, double points, double angle,
                  const QString& text, TextBackground background) {
    painter.save();
    const QFont font = CreatePlotFont(0, painter.device(), static_cast<int>(points) * 10);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());

    painter.translate(static_cast<int>(x), static_cast<int>(y));
    if (angle == 90.0) {
        painter.rotate(-90.0); // reads from bottom to top
    } else if (angle == -90.0) {
        painter.rotate(90.0); // reads from top to bottom
    }

    // Reference point: middle of the baseline, along the text's own direction.
    const int width = metrics.horizontalAdvance(text);
    const int left = -(width / 2);
    if (background == TextBackground::Opaque)
        painter.fillRect(QRect(left, -metrics.ascent(), width, metrics.height()),
                         painter.background().color());
    // The cell is this function's to fill: a painter left in opaque mode
    // would otherwise fill it again inside drawText, transparent or not.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);
    painter.drawText(left, 0, text);
    painter.restore();
}

FontMetricsPx MeasureFont(const QFont& font, const QPaintDevice* device) {
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    // Qt may report a negative leading for fonts whose line gap is smaller
    // than their ascent plus descent; the layouts here only add space.
    const int leading = metrics.leading() > 0 ? metrics.leading() : 0;
    return FontMetricsPx{metrics.averageCharWidth(), metrics.height() + leading, metrics.height(),
                         metrics.ascent()};
}

} // namespace vornak
