// The printed lists of assays and of kinetic analyses, laid out as tables:
// each column as wide as its widest cell (header included) in the printer
// font, header and cells at the same column positions, and as many pages
// as the rows need, each with the header again.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace vornak {

struct LabState;

// Called between lines; returning false stops the drawing (job aborted).
using PrintPump = std::function<bool()>;

struct PrintedTable {
    QStringList header;
    std::vector<QStringList> rows;
};

// The cells of the list headers and of the list lines, oldest record first:
// the same texts and formats as the lists on screen.
PrintedTable ExperimentTable(const LabState& state);
PrintedTable AnalysisTable(const LabState& state);

// Where a table goes on the pages of one device, in device pixels.
struct TableLayout {
    QFont font;
    std::vector<int> columnX; // left edge of each column
    int lineHeight = 0;
    int ascent = 0;
    int width = 0; // of the whole table
    int rowsPerPage = 0;
    int pageCount = 1;
};

// Lays the table out for a body area of the device's pages (the printable
// area less the footer). The font shrinks when the table would be wider
// than the page; a page holds at least one row.
TableLayout LayOutTable(const PrintedTable& table, const QPaintDevice* device, QSize area);

// Draws page `page` (from 0) at the painter's origin: the header, a rule
// and the page's rows. False when the pump stopped it.
bool DrawTablePage(QPainter& painter, const PrintedTable& table, const TableLayout& layout,
                   int page, const PrintPump& pump = {});

} // namespace vornak
