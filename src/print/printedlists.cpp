#include "printedlists.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "labstate.h"
#include "plottext.h"
#include "resultlines.h"
#include "strings.h"

namespace vornak {

namespace {

// A fixed-pitch font of the printer, 10 points at the device's resolution.
QFont PrinterListFont(QPaintDevice* device) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies(
        {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), font.family()});
    font.setStyleHint(QFont::Monospace);
    const int dpiY = device ? device->logicalDpiY() : 96;
    font.setPixelSize(std::max(1, 10 * dpiY / 72));
    return font;
}

template <class Lines>
void PrintLines(QPainter& painter, const QString& header, const Lines& lines,
                const PrintPump& pump) {
    painter.save();
    painter.setFont(PrinterListFont(painter.device()));
    const QFontMetrics fm(painter.font(), painter.device());
    const int lineHeight = fm.height() + fm.leading();
    const int tabWidth = 8 * fm.averageCharWidth();
    const int pageHeight = painter.device() ? painter.device()->height() : INT_MAX;
    painter.setPen(Qt::black);

    DrawTabbedLine(painter, 0, fm.ascent(), header, tabWidth);
    int y = 2 * lineHeight;
    for (const QString& line : lines) {
        if (pump && !pump())
            break;
        // Lines below the printable area are simply not printed.
        if (y >= pageHeight)
            break;
        DrawTabbedLine(painter, 0, y + fm.ascent(), line, tabWidth);
        y += lineHeight;
    }
    painter.restore();
}

} // namespace

void DrawTabbedLine(QPainter& painter, int x, int baseline, const QString& text, int tabWidth) {
    const QFontMetrics fm(painter.font(), painter.device());
    int pos = 0;
    const auto pieces = text.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0 && tabWidth > 0)
            pos = (pos / tabWidth + 1) * tabWidth;
        painter.drawText(x + pos, baseline, pieces[i]);
        pos += fm.horizontalAdvance(pieces[i]);
    }
}

void PrintExperimentList(QPainter& painter, const LabState& state, const PrintPump& pump) {
    QStringList lines;
    for (const ExperimentRecord& r : state.experiments)
        lines << ToQString(FormatExperimentLine(r));
    PrintLines(painter, QString::fromUtf16(Str(820)), lines, pump);
}

void PrintAnalysisList(QPainter& painter, const LabState& state, const PrintPump& pump) {
    QStringList lines;
    for (const AnalysisRecord& r : state.analyses)
        lines << ToQString(FormatAnalysisLine(r));
    PrintLines(painter, QString::fromUtf16(Str(821)), lines, pump);
}

} // namespace vornak
