// Where the main window's panels and the experiment panel's controls go.
// Pure functions of the font metrics and the sizes, so the numbers can be
// checked without a window. All values are pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace vornak {

// Measured once from the main window's default font when the panels are
// created; a later change of the system font does not move anything.
struct LayoutMetrics {
    int charWidth = 0;  // average character width
    int lineHeight = 0; // character height plus external leading

    int halfCharWidth() const { return charWidth / 2; }
    int halfLineHeight() const { return lineHeight / 2; }
    // 3.2 lines, truncated: the height of the top band.
    int bandHeight() const { return static_cast<int>(3.2 * lineHeight); }
    int leftColumnWidth() const { return 25 * charWidth; }
    int clockWidth() const { return 18 * charWidth; }
};

// The larger of two fonts' metrics, component by component. The layout is
// measured on the main window's default font, but the band must hold three
// lines of the panels' 10-point text and the left column their labels:
// where the desktop's default font is smaller than that text, the text's
// own metrics are used instead.
LayoutMetrics largerMetrics(const LayoutMetrics& a, const LayoutMetrics& b);

struct MainLayout {
    QRect solution;
    QRect experiment;
    QRect graph;
    QRect info;
    QRect clock;
};

// The panels as they are created. The experiment panel is never lower than
// 16 lines here; the information panel fills the band between the left
// column and the clock.
MainLayout computeCreationLayout(const LayoutMetrics& m, int clientWidth, int clientHeight);

// The panels after a size change. The solution panel never moves, so it is
// carried over from the previous layout.
MainLayout computeResizeLayout(const LayoutMetrics& m, int clientWidth, int clientHeight,
                               const QRect& solution);

// The smallest outer size of the main window: 81 characters wide, 16 lines
// plus the band plus menu bar and caption (frameExtra) high. Wider where
// the information panel's widest line (infoTextWidth pixels, in the panels'
// own font) would not fit between the left column and the clock: 81
// characters were counted for a narrower font than the one we ship.
QSize minimumWindowSize(const LayoutMetrics& m, int frameExtra, int infoTextWidth = 0);

// The experiment panel's controls for a client area of this size.
struct ExperimentLayout {
    int rowGap = 0;
    int offset = 0; // centres the 18-character group of fields and buttons
    QRect number;   // row 0, "Expt no."
    QRect labels[4];
    QRect fields[4];
    QRect units[4];
    QRect result; // row 5
    QRect repeat; // Repetir
    QRect run;    // Ejecutar

    // Top of row k (0..6).
    int rowTop(const LayoutMetrics& m, int k) const;
};

ExperimentLayout computeExperimentLayout(const LayoutMetrics& m, int panelWidth, int panelHeight);

} // namespace vornak
