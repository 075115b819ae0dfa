// The printed pages as a student gets them from the print queue: list
// columns under their headers, long lists over several pages with nothing
// dropped, Cancelar leaving the queue untouched, and lines thick enough for
// paper at any resolution.
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

#include "lab/kineticresult.h"
#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "print/pagefooter.h"
#include "print/printedlists.h"
#include "print/printjob.h"
#include "scopedlanguage.h"
#include "test_print_support.h"
#include "ui/kineticplot.h"
#include "ui/phprofileplot.h"
#include "ui/plottext.h"

namespace vornak::test {
namespace {

void SetReference(LabState& s) {
    const char16_t ref[] = u"PH/37-204-102";
    std::copy(std::begin(ref), std::end(ref), s.enzyme.referenceNo);
    s.enzyme.typeId = 345;
    s.progress.enzymeChosen = 1;
}

struct Assay {
    float volume, pH, s, i, v;
};

LabState LabWith(const std::vector<Assay>& assays) {
    LabState s;
    SetReference(s);
    // Records take their numbers from the laboratory's counters.
    s.progress.nextExperimentNo = 1;
    for (const Assay& a : assays) {
        AppendExperiment(s, a.volume, a.pH, a.s, a.i, a.v);
        ++s.progress.nextExperimentNo;
    }
    return s;
}

// One printed line as the cells a student reads under each header.
using Row = std::vector<QString>;

// Prints the kind through the private queue and returns the PDF's text,
// or an empty text (with a failure) when nothing came through.
QString PrintThroughQueue(PrintKind kind, const LabState& lab, int* pages = nullptr,
                          const KineticResult& result = {}) {
    const QString pdf = QueueOutputFile();
    QFile::remove(pdf);
    QWidget owner;
    owner.show();
    EXPECT_EQ(RunPrintJob(&owner, kind, {&lab, &result}), PrintResult::Printed);
    EXPECT_TRUE(WaitForIdleQueue());
    if (!QFileInfo::exists(pdf)) {
        ADD_FAILURE() << "the job did not come through the queue";
        return {};
    }
    if (pages)
        *pages = PageCount(pdf);
    return PdfText(pdf);
}

// Where each header title starts on the header line.
std::vector<int> HeaderColumns(const QString& headerLine, const QStringList& titles) {
    std::vector<int> columns;
    int from = 0;
    for (const QString& t : titles) {
        const int at = headerLine.indexOf(t, from);
        columns.push_back(at);
        if (at >= 0)
            from = at + int(t.size());
    }
    return columns;
}

// True when the text has a line whose cells start under the header titles
// (left-aligned columns; one character of slack for the PDF's rounding).
bool HasRowUnderHeaders(const QStringList& lines, const std::vector<int>& columns, const Row& row) {
    for (const QString& line : lines) {
        bool all = true;
        for (std::size_t i = 0; i < row.size() && all; ++i) {
            bool here = false;
            for (int shift = -1; shift <= 1 && !here; ++shift) {
                const int at = columns[i] + shift;
                const int end = at + int(row[i].size());
                here = at >= 0 && line.mid(at, row[i].size()) == row[i] &&
                       (at == 0 || line[at - 1] == ' ') && (end >= line.size() || line[end] == ' ');
            }
            all = here;
        }
        if (all)
            return true;
    }
    return false;
}

QString LineWith(const QStringList& lines, const QString& text) {
    for (const QString& line : lines)
        if (line.contains(text))
            return line;
    return {};
}

class PrintedPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QueueOutputFile().isEmpty())
            GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    }
    const FreshPrinterChoice freshChoice;
};

TEST_F(PrintedPagesTest, ListColumnsStandUnderTheirHeaders) {
    // Widths that differ from column to column and from row to row, and a
    // failed assay whose label is wider than any rate.
    const LabState assays = LabWith({{10, 7.0f, 0.1f, 0, 0.91f},
                                     {25, 6.5f, 0.25f, 1.5f, 12.34f},
                                     {5, 8.0f, 10, 0, OutcomeCode::TooFast},
                                     {100, 11.5f, 0.001f, 20, 3.5f}});
    // clang-format off
    const std::vector<Row> assayRows = {
        {"1", "10",  "7.0",  "0.1",   "0",   "0.91"},
        {"2", "25",  "6.5",  "0.25",  "1.5", "12.34"},
        {"3", "5",   "8.0",  "10",    "0",   "[MUY RÁPIDO!]"},
        {"4", "100", "11.5", "0.001", "20",  "3.50"},
    };
    // clang-format on
    const QStringList assayTitles = {"Expt No", "Vol (µL)", "pH",
                                     "S (mM)",  "I (mM)",   "V (µmol/min)"};

    LabState analyses = LabWith({});
    analyses.progress.kineticDone = 1;
    AppendAnalysis(analyses, 0.52f, 0.05f, 4.9f, 0.2f, 7.0f, 0.0f, 5);
    analyses.progress.kineticDone = 2;
    AppendAnalysis(analyses, 1.25f, 0.125f, 12.5f, 1.5f, 6.5f, 2.0f, 12);
    // clang-format off
    const std::vector<Row> analysisRows = {
        {"1", "5",  "7.0", "0", "0.52 ± 0.05",  "4.9 ± 0.2"},
        {"2", "12", "6.5", "2", "1.25 ± 0.125", "12.5 ± 1.5"},
    };
    // clang-format on
    const QStringList analysisTitles = {"No.", "De puntos usados", "pH", "I (mM)", "Km", "Vmax"};

    struct Case {
        PrintKind kind;
        const LabState* lab;
        QStringList titles;
        const std::vector<Row>* rows;
    };
    for (const Case& c : {Case{PrintKind::Experiments, &assays, assayTitles, &assayRows},
                          Case{PrintKind::Analyses, &analyses, analysisTitles, &analysisRows}}) {
        SCOPED_TRACE(int(c.kind));
        const QString text = PrintThroughQueue(c.kind, *c.lab);
        const QStringList lines = text.split('\n');
        const QString header = LineWith(lines, c.titles.first());
        ASSERT_FALSE(header.isEmpty()) << text.toStdString();
        const std::vector<int> columns = HeaderColumns(header, c.titles);
        for (std::size_t i = 0; i < columns.size(); ++i)
            ASSERT_GE(columns[i], 0)
                << c.titles[int(i)].toStdString() << " not in " << header.toStdString();
        for (const Row& row : *c.rows)
            EXPECT_TRUE(HasRowUnderHeaders(lines, columns, row))
                << row.front().toStdString() << " … " << row.back().toStdString()
                << " not under the headers in:\n"
                << text.toStdString();
    }
}

TEST_F(PrintedPagesTest, LongListContinuesOnFurtherPagesWithEveryLine) {
    // 120 assays, each identified by its number and a rate of number + 0.25.
    std::vector<Assay> assays;
    for (int n = 1; n <= 120; ++n)
        assays.push_back({10, 7.0f, 0.01f * float(n), 0, float(n) + 0.25f});
    const LabState lab = LabWith(assays);
    int pages = 0;
    const QString text = PrintThroughQueue(PrintKind::Experiments, lab, &pages);
    ASSERT_GT(pages, 1);

    // pdftotext ends every page with a form feed.
    QStringList pageTexts = text.split('\f');
    if (!pageTexts.isEmpty() && pageTexts.last().trimmed().isEmpty())
        pageTexts.removeLast();
    ASSERT_EQ(pageTexts.size(), pages);
    const QStringList titles = {"Expt No", "Vol (µL)", "pH", "S (mM)", "I (mM)", "V (µmol/min)"};
    std::vector<int> printed(121, 0);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList lines = pageTexts[p].split('\n');
        const QString header = LineWith(lines, titles.first());
        ASSERT_FALSE(header.isEmpty()) << "no header on page " << p + 1;
        ExpectFooter(pageTexts[p], p + 1, pages);
        const std::vector<int> columns = HeaderColumns(header, titles);
        for (int n = 1; n <= 120; ++n) {
            const Row row = {QString::number(n),
                             "10",
                             "7.0",
                             QString::number(0.01 * n, 'g', 3),
                             "0",
                             QString::number(n + 0.25, 'f', 2)};
            if (HasRowUnderHeaders(lines, columns, row))
                ++printed[n];
        }
    }
    for (int n = 1; n <= 120; ++n)
        EXPECT_EQ(printed[n], 1) << "assay " << n << " printed " << printed[n] << " times";
}

// The English edition prints in English: the list's headers, the analysis
// list's and the footer with the date in English form. With
// VORNAK_SCREENSHOT_DIR set the PDFs are kept there to be looked at.
TEST_F(PrintedPagesTest, EnglishPagesAreInEnglish) {
    const ScopedLanguage english(Language::English);
    LabState lab = LabWith({{10, 7.0f, 0.5f, 0, 2.5f},
                            {10, 7.0f, 1.0f, 0, 4.0f},
                            {10, 7.0f, 2.0f, 0, 5.7f},
                            {10, 7.0f, 4.0f, 0, 7.3f}});
    for (ExperimentRecord& e : lab.experiments)
        e.selection = 1;
    lab.analyses.push_back({1, 1.5f, 0.25f, 12.5f, 1.25f, 7, 0, 6});
    KineticResult fit;
    fit.km = 1.5f;
    fit.vmax = 10.0f;
    fit.kmHalfWidth = 0.25f;
    fit.vmaxHalfWidth = 1.25f;
    fit.pH = 7;
    // clang-format off
    const struct {
        PrintKind kind;
        const char* picture;
        QStringList expected;
    } rows[] = {
        {PrintKind::Experiments, "printed-experiments-en",
         {"Expt No", "Vol (µL)", "V (µmol/min)"}},
        {PrintKind::Analyses,    "printed-analyses-en",
         {"Points used", "Km", "Vmax"}},
        {PrintKind::KineticPlot, "printed-kinetic-plot-en",
         {"Initial rate as a function of substrate concentration", "(at pH 7)",
          "with 95% confidence limits"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        int pages = 0;
        const QString text = PrintThroughQueue(row.kind, lab, &pages, fit);
        ASSERT_EQ(pages, 1);
        for (const QString& part : row.expected)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in:\n"
                                             << text.toStdString();
        for (const char* spanish : {"página", "enzima", "De puntos usados", "Velocidad", "a pH"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(spanish))) << spanish;
        ExpectFooter(text, 1, 1);
        const QString keep = qEnvironmentVariable("VORNAK_SCREENSHOT_DIR");
        if (!keep.isEmpty())
            QFile::copy(QueueOutputFile(), keep + u'/' + QLatin1String(row.picture) + ".pdf");
    }
}

TEST_F(PrintedPagesTest, CancelarLeavesNothingInTheQueue) {
    std::vector<Assay> assays;
    for (int n = 1; n <= 120; ++n)
        assays.push_back({10, 7.0f, 0.5f, 0, 1.0f});
    const LabState lab = LabWith(assays);
    ASSERT_TRUE(WaitForIdleQueue());

    // Cancelar at once, and in the middle of the second page.
    for (int pumpsBeforeCancel : {1, 80}) {
        SCOPED_TRACE(pumpsBeforeCancel);
        const int completed = QueueJobCount("completed");
        const int all = QueueJobCount("all");
        QWidget owner;
        owner.show();
        int pumps = 0;
        PrintJob job(&owner, [&](QWidget* dlg) {
            if (++pumps != pumpsBeforeCancel || !dlg)
                return;
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar"))
                    b->click();
        });
        EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
        EXPECT_GE(pumps, pumpsBeforeCancel);
        EXPECT_TRUE(owner.isEnabled());
        ASSERT_TRUE(WaitForIdleQueue());
        EXPECT_EQ(QueueJobCount("completed"), completed);
        EXPECT_EQ(QueueJobCount("all"), all);
    }

    // The same job left alone is counted: the counts above can see a job.
    const int completed = QueueJobCount("completed");
    QWidget owner;
    EXPECT_EQ(RunPrintJob(&owner, PrintKind::Experiments, {&lab, nullptr}), PrintResult::Printed);
    ASSERT_TRUE(WaitForIdleQueue());
    EXPECT_EQ(QueueJobCount("completed"), completed + 1);
}

// A paint device of a given resolution that notes the width of every pen
// a line, outline or curve is drawn with.
class PenWidthLog : public QPaintEngine {
  public:
    PenWidthLog() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
    }
    void drawLines(const QLine*, int) override { note(); }
    void drawLines(const QLineF*, int) override { note(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { note(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { note(); }
    void drawRects(const QRect*, int) override { note(); }
    void drawRects(const QRectF*, int) override { note(); }
    void drawEllipse(const QRectF&) override { note(); }
    void drawPath(const QPainterPath&) override { note(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}

    std::vector<double> widths; // device pixels; a cosmetic 0 is one pixel
    QPen pen;

  private:
    void note() {
        if (pen.style() != Qt::NoPen)
            widths.push_back(pen.widthF() > 0 ? pen.widthF() : 1.0);
    }
};

class PenWidthDevice : public QPaintDevice {
  public:
    PenWidthDevice(int dpi, QSize size) : dpi_(dpi), size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable PenWidthLog engine;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / (dpi_ * 10);
        case PdmHeightMM:
            return size_.height() * 254 / (dpi_ * 10);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    int dpi_;
    QSize size_;
};

// A selected series with its fit, for the plots.
struct Series {
    LabState lab;
    KineticResult result;
};

Series SelectedSeries() {
    Series s{LabWith({{10, 6.0f, 0.1f, 0, 0.9f},
                      {10, 7.0f, 0.2f, 0, 1.5f},
                      {10, 8.0f, 0.5f, 0, 2.5f},
                      {10, 7.0f, 1.0f, 0, 3.3f}}),
             {}};
    for (ExperimentRecord& r : s.lab.experiments)
        r.selection = 1;
    s.result.km = 0.5f;
    s.result.vmax = 5.0f;
    s.result.pH = 7.0f;
    return s;
}

TEST(PrintedPens, EveryLineIsAtLeastHalfAPointOnPaper) {
    const auto [lab, result] = SelectedSeries();
    // The dotted 50 Km line (aboveLimit > 0) takes the same pen with a dot
    // pattern; this engine would see it through Qt's dash emulation, which
    // a printer's engine does not use.
    const PrintedTable table = ExperimentTable(lab);

    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        // The printable area of an A4 page at that resolution.
        const QSize page(dpi * 777 / 100, dpi * 1119 / 100);
        struct Drawing {
            const char* what;
            std::function<void(QPainter&)> draw;
        };
        const std::vector<Drawing> drawings = {
            {"kinetic plot",
             [&](QPainter& p) { DrawKineticPlot(p, page.width(), page.height(), lab, result); }},
            {"pH profile",
             [&](QPainter& p) { DrawPhProfilePlot(p, page.width(), page.height(), lab); }},
            {"list page",
             [&](QPainter& p) {
                 const TableLayout layout = LayOutTable(table, p.device(), page);
                 DrawTablePage(p, table, layout, 0);
             }},
        };
        for (const Drawing& d : drawings) {
            SCOPED_TRACE(d.what);
            PenWidthDevice device(dpi, page);
            {
                QPainter painter(&device);
                d.draw(painter);
            }
            ASSERT_FALSE(device.engine.widths.empty());
            for (double w : device.engine.widths)
                EXPECT_GE(w * 72.0 / dpi, 0.5 - 1e-9) << w << " pixels";
        }
    }
}

TEST(PrintedPens, OnAScreenTheLinesStayOnePixel) {
    const auto [lab, result] = SelectedSeries();
    PenWidthDevice device(96, {600, 500});
    {
        QPainter painter(&device);
        DrawKineticPlot(painter, 600, 500, lab, result);
    }
    ASSERT_FALSE(device.engine.widths.empty());
    for (double w : device.engine.widths)
        EXPECT_EQ(w, 1.0);
}

// The turned V0 title of the kinetic plot stays clear of every tick label
// on the paper sizes a school prints on, either way round. The title and
// the labels are taken from what the plot writes; their cells are worked
// out here from the device's own font metrics: a label's cell is its
// advance by the font's height around its reference point, the title's
// (turned to read upwards about the middle of its baseline) its ascent to
// the left of the baseline and its descent to the right, its advance tall.
TEST(PrintedKineticPlot, TheVelocityTitleClearsEveryTickLabel) {
    struct Page {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    const Page pages[] = {{"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
                          {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
                          {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
                          {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape}};
    struct Series {
        const char* name;
        float vMax; // the highest rate: V0 axis labels are fifths of it, rounded up
    };
    // 5.9 gives 1.2 ... 6.0, the labels of the reported overlap; 57.3 gives
    // wider ones, 11.6 ... 58.0.
    const Series series[] = {{"rates up to 5.9", 5.9f}, {"rates up to 57.3", 57.3f}};
    QTemporaryDir dir;
    for (const Page& page : pages) {
        for (const Series& rates : series) {
            SCOPED_TRACE(std::string(page.name) + ", " + rates.name);
            LabState lab = LabWith({{10, 7.0f, 0.1f, 0, rates.vMax * 0.3f},
                                    {10, 7.0f, 0.5f, 0, rates.vMax * 0.7f},
                                    {10, 7.0f, 2.0f, 0, rates.vMax}});
            for (ExperimentRecord& r : lab.experiments)
                r.selection = 1;
            KineticResult result;
            result.km = 0.4f;
            result.vmax = rates.vMax * 1.1f;
            result.pH = 7.0f;

            // The printer as a print job sets it up: the test queue's margins
            // of 18 pt, the footer taken off the bottom.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
            printer.setPageLayout(QPageLayout(QPageSize(page.size), page.orientation,
                                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
            std::vector<PlotTextItem> items;
            {
                const ScopedPlotTextRecorder recorder(
                    [&](const PlotTextItem& item) { items.push_back(item); });
                QPainter painter(&printer);
                DrawKineticPlot(painter, area.width(), area.height() - PageFooterHeight(&printer),
                                lab, result);
            }

            const QFontMetrics fm(CreatePlotFont(0, &printer, 100), &printer);
            const PlotTextItem* title = nullptr;
            std::vector<QRect> labels;
            for (const PlotTextItem& item : items) {
                const int w = fm.horizontalAdvance(item.text);
                if (item.angle == 90) {
                    title = &item;
                } else if (item.h == HAlign::Right && item.v == VAlign::Baseline) {
                    labels.emplace_back(item.at.x() - w, item.at.y() - fm.ascent(), w, fm.height());
                } else if (item.v == VAlign::Top && item.text.front().isDigit()) {
                    labels.emplace_back(item.at.x() - w / 2, item.at.y(), w, fm.height());
                }
            }
            ASSERT_TRUE(title);
            ASSERT_EQ(labels.size(), 11u) << "five on the V0 axis, six on the S axis";
            const int titleWidth = fm.horizontalAdvance(title->text);
            const QRect titleCell(title->at.x() - fm.ascent(), title->at.y() - titleWidth / 2,
                                  fm.ascent() + fm.descent(), titleWidth);
            EXPECT_GE(titleCell.left(), 0) << "the title left the page";
            for (const QRect& label : labels)
                EXPECT_FALSE(titleCell.intersects(label))
                    << "title " << titleCell.x() << "," << titleCell.y() << " " << titleCell.width()
                    << "x" << titleCell.height() << " meets label " << label.x() << "," << label.y()
                    << " " << label.width() << "x" << label.height();
        }
    }
}

} // namespace
} // namespace vornak::test
