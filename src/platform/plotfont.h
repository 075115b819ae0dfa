// Fonts sized in points for the device being drawn on, and the centred,
// optionally turned, text writer shared by panels, plots and printed pages.
#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QPaintDevice;

namespace vornak {

// "Arial" (served by Liberation Sans) of sizeTenths/10 points for the
// device: pixel height = trunc(trunc(sizeTenths * dpiY / 72) / 10 + 0.5).
// style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
QFont CreatePlotFont(int style, const QPaintDevice* device, int sizeTenths);

// Writes text centred horizontally on x with its baseline on y; angle
// exactly 90 reads upwards, exactly -90 downwards, anything else is
// horizontal. Size truncated to whole points. The text cell is filled
// with the painter's current background colour unless the caller asks for
// a transparent background (a title squeezed between tick labels must not
// wipe them); text is black. Leaves the painter's state as it found it.
enum class TextBackground { Opaque, Transparent };
void DrawPlotText(QPainter& painter, double x, double y, double points, double angle,
                  const QString& text, TextBackground background = TextBackground::Opaque);

// Character metrics of a font on a device: average width, and height
// plus external leading (the "line height" every layout here uses).
struct FontMetricsPx {
    int averageCharWidth;
    int lineHeight;
    int height;
    int ascent;
};
FontMetricsPx MeasureFont(const QFont& font, const QPaintDevice* device);

} // namespace vornak
