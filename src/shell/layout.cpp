#include "shell/layout.h"

#include <algorithm>

namespace vornak {

LayoutMetrics largerMetrics(const LayoutMetrics& a, const LayoutMetrics& b) {
    return {std::max(a.charWidth, b.charWidth), std::max(a.lineHeight, b.lineHeight)};
}

namespace {

// The graph, the information panel and the clock, the same at creation and
// after every resize. The information panel takes what lies between the left
// column and the clock, and nothing when the clock reaches over the left
// column. (A floor of 38 characters below 66.2 characters of client width
// would only ever apply where it reaches under the clock, whose panel then
// hides the information panel's lines.)
void PlaceRightOfLeftColumn(MainLayout& l, const LayoutMetrics& m, int clientWidth,
                            int clientHeight) {
    const int band = m.bandHeight();
    const int left = m.leftColumnWidth();
    const int clock = m.clockWidth();
    l.graph = QRect(left, band, clientWidth - left, clientHeight - band);
    l.info = QRect(left, 0, std::max(0, clientWidth - clock - left), band);
    l.clock = QRect(clientWidth - clock, 0, clock, band);
}

} // namespace

MainLayout computeCreationLayout(const LayoutMetrics& m, int clientWidth, int clientHeight) {
    const int band = m.bandHeight();
    const int left = m.leftColumnWidth();

    const int experimentHeight = std::max(16 * m.lineHeight, clientHeight - band);

    MainLayout l;
    l.solution = QRect(0, 0, left, band);
    l.experiment = QRect(0, band, left, experimentHeight);
    PlaceRightOfLeftColumn(l, m, clientWidth, clientHeight);
    return l;
}

MainLayout computeResizeLayout(const LayoutMetrics& m, int clientWidth, int clientHeight,
                               const QRect& solution) {
    const int band = m.bandHeight();

    MainLayout l;
    l.solution = solution;
    l.experiment = QRect(0, band, m.leftColumnWidth(), clientHeight - band);
    PlaceRightOfLeftColumn(l, m, clientWidth, clientHeight);
    return l;
}

QSize minimumWindowSize(const LayoutMetrics& m, int frameExtra, int infoTextWidth) {
    const int width =
        std::max(81 * m.charWidth, m.leftColumnWidth() + infoTextWidth + m.clockWidth());
    return QSize(width, 16 * m.lineHeight + m.bandHeight() + frameExtra);
}

int ExperimentLayout::rowTop(const LayoutMetrics& m, int k) const {
    return m.halfLineHeight() + k * 2 * m.lineHeight + (k + 1) * rowGap;
}

ExperimentLayout computeExperimentLayout(const LayoutMetrics& m, int panelWidth, int panelHeight) {
    ExperimentLayout l;
    // Both divisions truncate toward zero; a panel lower than 16 lines gives
    // a negative gap and the rows overlap rather than being rearranged.
    l.rowGap = (panelHeight - 16 * m.lineHeight) / 8;
    l.offset = (panelWidth - 18 * m.charWidth) / 2;

    const int cw = m.charWidth;
    const int lh = m.lineHeight;
    const int pitch = 2 * lh;
    const int x0 = l.offset;
    const int fieldHeight = (3 * lh) / 2;

    l.number = QRect(5, l.rowTop(m, 0), panelWidth, lh);
    for (int k = 1; k <= 4; ++k) {
        const int top = l.rowTop(m, k);
        const int fieldTop = k * pitch + (k + 1) * l.rowGap + m.halfLineHeight() / 2;
        l.labels[k - 1] = QRect(x0 + m.halfCharWidth(), top, 4 * cw, lh);
        l.fields[k - 1] = QRect(x0 + 5 * cw, fieldTop, (18 * cw) / 2, fieldHeight);
        l.units[k - 1] = QRect(x0 + (29 * cw) / 2, top, 4 * cw, lh);
    }
    l.result = QRect(5, l.rowTop(m, 5), panelWidth, lh);
    l.repeat = QRect(x0 + m.halfCharWidth(), l.rowTop(m, 6), 8 * cw, 2 * lh);
    l.run = QRect(x0 + (19 * cw) / 2, l.rowTop(m, 6), 8 * cw, 2 * lh);
    return l;
}

} // namespace vornak
