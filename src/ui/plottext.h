// Text placed by a reference point, the way the plots lay out their
// titles and labels, and what tests record of it.
#pragma once

#include <QPen>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>

class QPainter;
class QPaintDevice;

namespace vornak {

inline QString ToQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Starts a plot: saves the painter, selects the 10-point plot font for its
// device, window-text pen and an opaque window-colour text background.
// Returns the font's line height. The caller restores the painter.
int BeginPlot(QPainter& painter);

// The pen of plot lines on a device: at least half a point wide on paper
// whatever its resolution, the one-pixel cosmetic pen on a screen.
QPen PlotPen(const QPaintDevice* device, const QColor& colour, Qt::PenStyle style = Qt::SolidLine);

enum class HAlign { Left, Centre, Right };
// Bottom: the text's descent ends on the row above y, so a title written
// at the bottom edge of its area keeps its descenders inside it.
enum class VAlign { Top, Baseline, Bottom };

// Writes text with its reference point at (x, y) in the painter's current
// coordinates, using the painter's font and pen. The text cell is first
// filled with the painter's background brush when the background mode is
// opaque.
void DrawAlignedText(QPainter& painter, int x, int y, const QString& text, HAlign h, VAlign v);

// Writes a turned axis title through DrawPlotText (angle 90 reads upwards).
void DrawAxisTitle(QPainter& painter, double x, double y, double points, double angle,
                   const QString& text);

// One text as the plots asked for it; device coordinates.
struct PlotTextItem {
    QPoint at;
    QString text;
    HAlign h = HAlign::Centre;
    VAlign v = VAlign::Baseline;
    double angle = 0;
};
// Tests: for the life of this object every text the plots write is also
// handed to `record`; the recorder that was there before comes back when it
// goes, so a test that fails half-way cannot leave its recorder behind.
// Process-wide rather than passed in: the texts are written by helpers at
// every depth of both plots and of the page footer, whose signatures the
// screen and the paper share, and a recorder passed down through all of
// them would serve the tests alone.
class ScopedPlotTextRecorder {
  public:
    using Record = std::function<void(const PlotTextItem&)>;
    explicit ScopedPlotTextRecorder(Record record);
    ~ScopedPlotTextRecorder();
    ScopedPlotTextRecorder(const ScopedPlotTextRecorder&) = delete;
    ScopedPlotTextRecorder& operator=(const ScopedPlotTextRecorder&) = delete;

  private:
    Record previous_;
};

} // namespace vornak
