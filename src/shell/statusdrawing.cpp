/*
 * Draws the status panels: an outlined rectangle filled with the palette's window colour, and
 * lines of text split at CR LF, never wrapped, with optional tab stops. Colours come from the
 * application palette, so a panel follows the current light or dark scheme. DrawStatusPanel
 * combines these and restores the painter afterwards.
 */
#include "shell/statusdrawing.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/plotfont.h"

namespace vornak {

QColor PanelFillColour() {
    return QApplication::palette().color(QPalette::Window);
}

QColor PanelTextColour() {
    return QApplication::palette().color(QPalette::WindowText);
}

// Right and bottom are exclusive; an empty or inverted rectangle draws nothing. Antialiasing is
// switched off and a cosmetic pen is used, so the outline is one crisp device pixel.
void DrawOutlinedRect(QPainter& painter, int left, int top, int right, int bottom,
                      const QColor& fill) {
    if (right - left < 1 || bottom - top < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(PanelTextColour(), 0));
    painter.setBrush(fill);
    // A QRect of width w is stroked over w + 1 pixels.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    painter.restore();
}

namespace {
// One line per CR LF, never wrapped; tabs every eight average characters.
QTextOption PanelTextOption(const QFont& font, const QPaintDevice* device, Qt::Alignment alignment,
                            bool expandTabs) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    // Without expandTabs, Qt's default tab stops apply.
    if (expandTabs)
        option.setTabStopDistance(8.0 * MeasureFont(font, device).averageCharWidth);
    return option;
}
} // namespace

void DrawPanelLines(QPainter& painter, const QRect& area, const QString& text, int alignment,
                    bool expandTabs) {
    const QFontMetrics fm(painter.font(), painter.device());
    const QTextOption option = PanelTextOption(painter.font(), painter.device(),
                                               Qt::Alignment(alignment) | Qt::AlignTop, expandTabs);
    // Only CR LF breaks a line; a lone LF stays inside its line.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    int y = area.top();
    for (const QString& line : lines) {
        // A line is drawn if it starts inside the area, so the last one may be cut by the
        // painter's clip but is never skipped.
        if (y >= area.bottom() + 1)
            break;
        painter.drawText(QRectF(area.left(), y, area.width(), fm.height()), line, option);
        y += fm.height();
    }
}

// The width is the widest line's natural width, rounded up to whole pixels. Empty text splits into
// one empty line and gives 0.
int PanelLinesWidth(const QFont& font, const QPaintDevice* device, const QString& text,
                    bool expandTabs) {
    const QTextOption option = PanelTextOption(font, device, Qt::AlignLeft, expandTabs);
    // The layout must use the device's font metrics, as the painter does.
    const QFont deviceFont(font, device);
    double widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        QTextLayout layout(line, deviceFont);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine textLine = layout.createLine();
        layout.endLayout();
        widest = std::max(widest, textLine.naturalTextWidth());
    }
    // Rounding up keeps a fractional width, such as 52.3, from being cut to 52 and clipping the
    // last glyph.
    return static_cast<int>(std::ceil(widest));
}

void DrawStatusPanel(QPainter& painter, const QRect& client, const PanelRect& outline,
                     const QString& text, int alignment, bool expandTabs, int tenthsOfPoint) {
    // save and restore keep the font, pen and background mode changed here from leaking into the
    // caller's painter.
    painter.save();
    painter.setFont(CreatePlotFont(0, painter.device(), tenthsOfPoint));
    DrawOutlinedRect(painter, outline.left, outline.top, outline.right, outline.bottom,
                     PanelFillColour());
    painter.setPen(PanelTextColour());
    painter.setBackgroundMode(Qt::TransparentMode);
    DrawPanelLines(painter, client, text, alignment, expandTabs);
    painter.restore();
}

} // namespace vornak
