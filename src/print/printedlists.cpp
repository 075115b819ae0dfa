#include "print/printedlists.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "lab/labstate.h"
#include "resources/stringtable.h"
#include "ui/plottext.h"
#include "ui/resultlines.h"

namespace vornak {

namespace {

constexpr int kListPoints = 10;
constexpr int kSmallestPoints = 6; // a table that still does not fit is clipped
constexpr int kColumnGapChars = 3; // blank average characters between columns

// A fixed-pitch font of the printer of `points` points at the device's
// resolution.
QFont PrinterListFont(const QPaintDevice* device, int points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies(
        {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), font.family()});
    font.setStyleHint(QFont::Monospace);
    const int dpiY = device ? device->logicalDpiY() : 96;
    font.setPixelSize(std::max(1, points * dpiY / 72));
    return font;
}

// The header strings separate their titles with runs of blanks and tabs;
// a title itself has single blanks ("Expt No", "De puntos usados").
QStringList HeaderCells(const char16_t* header) {
    static const QRegularExpression separator(QStringLiteral("\\t+| {2,}"));
    QStringList cells = QString::fromUtf16(header).split(separator, Qt::SkipEmptyParts);
    for (QString& c : cells)
        c = c.trimmed();
    cells.removeAll(QString());
    return cells;
}

// The list lines separate their fields with tabs (an empty field is only a
// second tab before a wide column).
QStringList LineCells(const std::u16string& line) {
    QStringList cells;
    for (const QString& piece : QString::fromStdU16String(line).split(QLatin1Char('\t'))) {
        const QString cell = piece.trimmed();
        if (!cell.isEmpty())
            cells << cell;
    }
    return cells;
}

std::vector<int> ColumnWidths(const PrintedTable& table, const QFontMetrics& fm) {
    std::vector<int> widths(table.header.size(), 0);
    auto widen = [&](const QStringList& cells) {
        if (widths.size() < std::size_t(cells.size()))
            widths.resize(cells.size(), 0);
        for (int i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], fm.horizontalAdvance(cells[i]));
    };
    widen(table.header);
    for (const QStringList& row : table.rows)
        widen(row);
    return widths;
}

void DrawCells(QPainter& painter, const QStringList& cells, const TableLayout& layout,
               int baseline) {
    for (int i = 0; i < cells.size() && std::size_t(i) < layout.columnX.size(); ++i)
        painter.drawText(layout.columnX[i], baseline, cells[i]);
}

} // namespace

PrintedTable ExperimentTable(const LabState& state) {
    PrintedTable table{HeaderCells(Str(StrId::PrintedExperimentHeader)), {}};
    table.rows.reserve(state.experiments.size());
    for (const ExperimentRecord& r : state.experiments)
        table.rows.push_back(LineCells(FormatExperimentLine(r)));
    return table;
}

PrintedTable AnalysisTable(const LabState& state) {
    PrintedTable table{HeaderCells(Str(StrId::PrintedAnalysisHeader)), {}};
    table.rows.reserve(state.analyses.size());
    for (const AnalysisRecord& r : state.analyses)
        table.rows.push_back(LineCells(FormatAnalysisLine(r)));
    return table;
}

TableLayout LayOutTable(const PrintedTable& table, const QPaintDevice* device, QSize area) {
    TableLayout layout;
    for (int points = kListPoints; points >= kSmallestPoints; --points) {
        layout.font = PrinterListFont(device, points);
        // Metrics of the font as the device realises it, so the columns land
        // where the text is drawn.
        const QFontMetrics fm(layout.font, device);
        const std::vector<int> widths = ColumnWidths(table, fm);
        const int gap = kColumnGapChars * fm.averageCharWidth();
        layout.columnX.assign(widths.size(), 0);
        int x = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            layout.columnX[i] = x;
            x += widths[i] + gap;
        }
        layout.width = widths.empty() ? 0 : x - gap;
        layout.lineHeight = fm.height() + fm.leading();
        layout.ascent = fm.ascent();
        if (layout.width <= area.width())
            break;
    }
    // The header, one empty line (holding the rule), then the rows.
    const int lh = std::max(1, layout.lineHeight);
    layout.rowsPerPage = std::max(1, area.height() / lh - 2);
    const int rows = int(table.rows.size());
    layout.pageCount = std::max(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return layout;
}

bool DrawTablePage(QPainter& painter, const PrintedTable& table, const TableLayout& layout,
                   int page, const PrintPump& pump) {
    painter.save();
    painter.setFont(layout.font);
    painter.setPen(Qt::black);
    DrawCells(painter, table.header, layout, layout.ascent);
    painter.save();
    painter.setPen(PlotPen(painter.device(), Qt::black));
    const int ruleY = layout.lineHeight + layout.lineHeight / 2;
    painter.drawLine(0, ruleY, layout.width, ruleY);
    painter.restore();

    const std::size_t first = std::size_t(page) * std::size_t(layout.rowsPerPage);
    const std::size_t last = std::min(table.rows.size(), first + std::size_t(layout.rowsPerPage));
    int y = 2 * layout.lineHeight;
    bool going = true;
    for (std::size_t i = first; i < last; ++i) {
        if (pump && !pump()) {
            going = false;
            break;
        }
        DrawCells(painter, table.rows[i], layout, y + layout.ascent);
        y += layout.lineHeight;
    }
    painter.restore();
    return going;
}

} // namespace vornak
