// Drawing shared by the clock, solution and information panels: the
// outlined rectangle and the lines of text, on any paint device.
#pragma once

#include <QColor>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;
class QRect;

namespace vornak {

constexpr int kPanelTextTenths = 100; // the panels' 10-point text

// The panels' fill: the desktop's menu colour. Text: its window-text colour.
QColor PanelFillColour();
QColor PanelTextColour();

// An outlined, filled rectangle whose outline runs along the pixels
// left..right-1 and top..bottom-1 (right and bottom excluded), so a corner
// one pixel outside the client area puts that edge out of sight.
void DrawOutlinedRect(QPainter& painter, int left, int top, int right, int bottom,
                      const QColor& fill);

// The text broken into lines at "\r\n", drawn from the top of the area,
// each line aligned on its own (Qt::AlignLeft or Qt::AlignHCenter). With
// expandTabs, tabs stop every 8 average character widths of the font.
void DrawPanelLines(QPainter& painter, const QRect& area, const QString& text, int alignment,
                    bool expandTabs);

// The width of the widest of those lines, laid out as DrawPanelLines does.
int PanelLinesWidth(const QFont& font, const QPaintDevice* device, const QString& text,
                    bool expandTabs);

// The common panel drawing: 10-point Arial for the device (or the size
// given, in tenths of a point), the rectangle from (left, top) to
// (right, bottom), then the text.
struct PanelRect {
    int left, top, right, bottom;
};
void DrawStatusPanel(QPainter& painter, const QRect& client, const PanelRect& outline,
                     const QString& text, int alignment, bool expandTabs,
                     int tenthsOfPoint = kPanelTextTenths);

} // namespace vornak
