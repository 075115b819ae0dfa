// The kinetic plot and the pH profile drawn into images of a known size:
// where the layout formulas put axes, ticks, marks and texts. The dialogs
// around them: messages, print kinds and help topics.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "platform/help.h"
#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "test_selection_support.h"
#include "ui/kineticplot.h"
#include "ui/kineticresultdialogs.h"
#include "ui/phpresdialog.h"
#include "ui/phprofileplot.h"
#include "ui/plottext.h"
#include "ui/printrequest.h"

namespace vornak::test {
namespace {

// Image width and height for most plot tests. Half of kW, 300, is the x at which centred titles
// and result lines stand.
constexpr int kW = 600;
constexpr int kH = 500;

// Everything one drawing wrote, in order.
class TextLog {
  public:
    // Returns the first item whose text matches exactly, or null. A later item with the same text
    // is never reached.
    const PlotTextItem* find(const QString& text) const {
        for (const PlotTextItem& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }
    // The items in the order the drawing wrote them; tests index it directly.
    std::vector<PlotTextItem> items;

  private:
    // While a TextLog lives, each text the plots draw is appended to items. It is declared after
    // items, so items is built before the recorder and destroyed after it.
    const ScopedPlotTextRecorder recorder_{
        [this](const PlotTextItem& item) { items.push_back(item); }};
};

// RGB32 filled white, so any dark pixel found later was painted by the drawing.
QImage WhiteImage(int w = kW, int h = kH) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// L, the line height MeasureFont reports for the plot font built for this image. The layout
// expectations below are written in multiples of it.
int LineHeight(const QImage& image) {
    return MeasureFont(CreatePlotFont(0, &image, 100), &image).lineHeight;
}

// Dark means a grey level below 128 on the 0–255 scale.
bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Counts dark pixels in rect, with both right and bottom edges included.
int DarkPixelsIn(const QImage& image, const QRect& rect) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += Dark(image, x, y);
    return n;
}

// A substrate series at pH 7: S up to 0.5 mM, V0 up to 3.2 µmol/min, and
// one unselected assay that must not show.
LabState KineticRun() {
    // Six assays of which the first five get selected. The sixth (S 9, V0 9) is left unselected,
    // so the scales come from S 0.5 and V0 3.2 only.
    LabState state = StateWith({{10, 7, 0.05f, 0, 0.5f},
                                {10, 7, 0.1f, 0, 1.0f},
                                {10, 7, 0.2f, 0, 2.4f},
                                {10, 7, 0.3f, 0, 2.6f},
                                {10, 7, 0.5f, 0, 3.2f},
                                {10, 7, 9.0f, 0, 9.0f}});
    for (int i = 0; i < 5; ++i)
        state.experiments[i].selection = 1;
    // The reference number shows up in the plot titles, for example "para la enzima P1234".
    SetText(state.enzyme.referenceNo, u"P1234");
    return state;
}

// Vmax 3.5 and both half-widths are fixed; tests vary km and aboveLimit. With aboveLimit 0 the
// plot leaves five text lines free at the bottom. With 2, the exam-mode test expects no result
// lines and the full height for the plot.
KineticResult Result(float km, int aboveLimit) {
    KineticResult r;
    r.km = km;
    r.vmax = 3.5f;
    r.kmHalfWidth = 0.031f;
    r.vmaxHalfWidth = 0.15f;
    r.pH = 7;
    r.aboveLimit = aboveLimit;
    return r;
}

class PlotTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSubscriptTextsEnabled(true); }
    void TearDown() override { SetSubscriptTextsEnabled(true); }
};

TEST_F(PlotTest, KineticResultModeTextsAndAxes) {
    const LabState state = KineticRun();
    QImage image = WhiteImage();
    const int L = LineHeight(image);
    // Created before the painter draws, so every text of this drawing is recorded.
    TextLog log;
    {
        QPainter painter(&image);
        DrawKineticPlot(painter, kW, kH, state, Result(0.25f, 0));
    }
    // Result lines centred on x = 300, baselines at H - 3L, H - 2L, H - L/2.
    const PlotTextItem* line3 =
        log.find(QString::fromUtf16(u"Km = 0.25 ± 0.031    Vmax = 3.5 ± 0.15  (a pH 7) "));
    ASSERT_TRUE(line3);
    // The third result line's baseline sits half a line above the image bottom.
    EXPECT_EQ(line3->at, QPoint(300, kH - L / 2));
    ASSERT_TRUE(log.find(QString::fromUtf16(Str(StrId::FitResultsIntro))));
    EXPECT_EQ(log.find(QString::fromUtf16(Str(StrId::FitResultsIntro)))->at,
              QPoint(300, kH - 3 * L));
    EXPECT_EQ(log.find(QString::fromUtf16(Str(StrId::ConfidenceLimitsNote)))->at,
              QPoint(300, kH - 2 * L));
    // The plot keeps the area above five text lines.
    const int H = kH - 5 * L;
    // The second title line is top-aligned one line height down, under the first.
    const PlotTextItem* title2 = log.find("para la enzima P1234");
    ASSERT_TRUE(title2);
    EXPECT_EQ(title2->at, QPoint(300, L));
    EXPECT_EQ(title2->v, VAlign::Top);
    const PlotTextItem* yTitle = log.find(QString::fromUtf16(u"Vₒ  (µmol/min)"));
    ASSERT_TRUE(yTitle);
    // At 0.08 * 600 = 48 unless a V0 tick label beside it (right-aligned
    // at 20 + 0.09 * 580 = 72) reaches further left: then the title's
    // descent ends a quarter of a character (at least a pixel) before the
    // leftmost of them.
    const QFontMetrics fm(CreatePlotFont(0, &image, 100), &image);
    // The rotated title spans titleLength pixels vertically, centred on H / 2.
    const int titleLength = fm.horizontalAdvance(yTitle->text);
    int clearLeft = 48 + fm.descent();
    // Every right-aligned item is a V0 tick label and must stand at x 72. Those whose box, from
    // ascent above the baseline to descent below it, overlaps the title's span lower clearLeft to
    // their left edge.
    for (const PlotTextItem& item : log.items) {
        if (item.h != HAlign::Right)
            continue;
        EXPECT_EQ(item.at.x(), 72) << item.text.toStdString();
        const bool beside = item.at.y() + fm.descent() >= H / 2 - titleLength / 2 &&
                            item.at.y() - fm.ascent() <= H / 2 - titleLength / 2 + titleLength;
        if (beside)
            clearLeft = std::min(clearLeft, 72 - fm.horizontalAdvance(item.text));
    }
    // A quarter of the average character width, but never less than one pixel.
    const int gap = std::max(1, fm.averageCharWidth() / 4);
    EXPECT_EQ(yTitle->at, QPoint(std::min(48, clearLeft - gap - fm.descent()), H / 2));
    EXPECT_EQ(yTitle->angle, 90);
    ASSERT_TRUE(log.find("S (mM)"));
    // The x-axis title stands at y H, the bottom of the plot area, above the five text lines.
    EXPECT_EQ(log.find("S (mM)")->at, QPoint(300, H));
    // The 50Km line belongs to exam mode only.
    EXPECT_FALSE(log.find("50Km"));

    // Origin moved to (20, 2L); W' = 580, H' = H - 3L.
    const int ph = H - 3 * L;
    // The x axis lies at 0.92 of the plot height, counted from the moved origin 2L.
    const int axisY = 2 * L + int(0.92 * ph);
    // x axis from 20 + 58 to 20 + 551 (0.1 and 0.95 of 580).
    for (int x = 78; x <= 571; x += 7)
        EXPECT_TRUE(Dark(image, x, axisY)) << x;
    // The axis stops at x 571; three pixels further, at 574, the row is white again.
    EXPECT_TRUE(Dark(image, 571, axisY));
    EXPECT_FALSE(Dark(image, 574, axisY));
    // y axis up to 0.05 H'.
    EXPECT_TRUE(Dark(image, 78, 2 * L + int(0.05 * ph) + 1));
    EXPECT_FALSE(Dark(image, 78, 2 * L + int(0.05 * ph) - 2));

    // Smax 0.5: x labels 0 … 0.5 at 0.1, 0.27, 0.44, 0.61, 0.78 of 580,
    // top at 0.94 H'.
    const std::pair<const char*, int> xLabels[] = {
        {"0", 78}, {"0.1", 176}, {"0.2", 275}, {"0.3", 373}, {"0.4", 472}};
    // For example 0.1 stands at 20 + trunc(0.27 × 580) = 20 + 156 = 176. Each label's top is at
    // 0.94 H', and a tick just under the axis shares its x.
    for (const auto& [text, x] : xLabels) {
        SCOPED_TRACE(text);
        const PlotTextItem* label = log.find(text);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->at, QPoint(x, 2 * L + int(0.94 * ph)));
        EXPECT_TRUE(Dark(image, x, axisY + 1)); // the tick below the axis
    }
    // "0.5" is drawn, but its place is not checked.
    ASSERT_TRUE(log.find("0.5"));
    // Largest V0 3.2: Vtop 4, labels right-aligned at 20 + 52.
    const char* yLabels[] = {"0.8", "1.6", "2.4", "3.2", "4.0"};
    for (const char* text : yLabels) {
        SCOPED_TRACE(text);
        const PlotTextItem* label = log.find(text);
        ASSERT_TRUE(label);
        // 72 = 20 + trunc(0.09 × 580), the right edge shared by all V0 labels.
        EXPECT_EQ(label->at.x(), 72);
        EXPECT_EQ(label->h, HAlign::Right);
    }
    // The kinetic plot draws no "0.0" V0 label.
    EXPECT_FALSE(log.find("0.0"));

    // The assay at S 0.2, V0 2.4: x = 20 + trunc(0.44 * 580) = 275,
    // y = 2L + trunc((1 - (0.6 * 0.85 + 0.08)) * H'), about 0.41 H' (2.4f
    // is a little above 2.4, hence the float in the expression).
    const int px = 275;
    // Uses 2.4f so the truncation matches the value the drawing computes.
    const int py = 2 * L + int((1 - (2.4f / 4.0 * 0.85 + 0.08)) * ph);
    // d is the mark's arm length, 1% of H'. At least 2 is needed so the diagonal test pixels, at d
    // - 1, differ from the centre.
    const int d = int(0.01 * ph);
    ASSERT_GE(d, 2);
    EXPECT_TRUE(Dark(image, px, py));
    EXPECT_TRUE(Dark(image, px - d + 1, py - d + 1));
    EXPECT_TRUE(Dark(image, px + d - 1, py + d - 1));
    EXPECT_TRUE(Dark(image, px - d + 1, py + d - 1));
    EXPECT_TRUE(Dark(image, px + d - 1, py - d + 1));
    EXPECT_FALSE(Dark(image, px, py - d)); // an X, not a plus
    EXPECT_FALSE(Dark(image, px - d, py));
}

TEST_F(PlotTest, KineticCurveFollowsTheFit) {
    const LabState state = KineticRun();
    QImage image = WhiteImage();
    const int L = LineHeight(image);
    {
        QPainter painter(&image);
        DrawKineticPlot(painter, kW, kH, state, Result(0.25f, 0));
    }
    const int ph = kH - 8 * L;
    // At p = 290 (S = 290 / 493 * 0.5 = 0.2941) the fit gives
    // V = 3.5 * 0.2941 / 0.5441 = 1.892, so y = trunc((1 - (1.892 / 4 * 0.85 + 0.08)) H').
    const double v = 3.5 * (290 / 493.0 * 0.5) / (290 / 493.0 * 0.5 + 0.25);
    const int y = 2 * L + int((1 - (v / 4 * 0.85 + 0.08)) * ph);
    // 20 + 58 + 290 = 368, the x where that S sits.
    const int x = 20 + 58 + 290;
    // A 3×3 box allows for rounding of the curve's path.
    EXPECT_GT(DarkPixelsIn(image, QRect(x - 1, y - 1, 3, 3)), 0);
    // Nothing far above the curve at that x (the plotted points are elsewhere).
    EXPECT_EQ(DarkPixelsIn(image, QRect(x - 1, y - 40, 3, 20)), 0);
}

TEST_F(PlotTest, KineticExamModeDrawsThe50KmLine) {
    const LabState state = KineticRun();
    QImage image = WhiteImage();
    const int L = LineHeight(image);
    TextLog log;
    {
        QPainter painter(&image);
        // The line stands at 50 times the upper limit of Km: 0.006 + 0.002.
        KineticResult result = Result(0.006f, 2);
        // Km's upper limit becomes 0.006 + 0.002 = 0.008, which puts the 50Km line at 0.4 mM.
        result.kmHalfWidth = 0.002f;
        DrawKineticPlot(painter, kW, kH, state, result);
    }
    EXPECT_FALSE(log.find(QString::fromUtf16(Str(StrId::FitResultsIntro))));
    const int ph = kH - 3 * L; // the whole height is plot
    // 50 × 0.008 = 0.4 mM of Smax 0.5: x = 20 + trunc((0.8 * 0.85 + 0.1) * 580) = 472.
    const PlotTextItem* label = log.find("50Km");
    ASSERT_TRUE(label);
    // Left-aligned at x 472, 0.505 of the way down the plot height.
    EXPECT_EQ(label->at, QPoint(472, 2 * L + int(0.505 * ph)));
    EXPECT_EQ(label->h, HAlign::Left);
    // Dotted: about every other pixel of the column is black.
    const int top = 2 * L + int(0.08 * ph);
    const int bottom = 2 * L + int(0.45 * ph);
    // One pixel column along the line, from 0.08 to 0.45 of the plot height.
    const int dark = DarkPixelsIn(image, QRect(472, top, 1, bottom - top));
    // Between a fifth and four fifths dark: neither empty nor solid, as a dotted line is.
    EXPECT_GT(dark, (bottom - top) / 5);
    EXPECT_LT(dark, (bottom - top) * 4 / 5);
    // Beside it only the fitted curve crosses.
    EXPECT_LE(DarkPixelsIn(image, QRect(474, top, 1, bottom - top)), 2);
}

TEST_F(PlotTest, KineticNegativeKmShowsOnlyFrameAndNote) {
    const LabState state = KineticRun();
    QImage image = WhiteImage();
    const int L = LineHeight(image);
    TextLog log;
    {
        QPainter painter(&image);
        DrawKineticPlot(painter, kW, kH, state, Result(-0.1f, 0));
    }
    ASSERT_EQ(log.items.size(), 4u); // three result lines and the note
    // The note comes fourth, after the three result lines.
    EXPECT_EQ(log.items[3].text, QString::fromUtf16(u"[Gráfica no disponible - Km < 0 !]"));
    // Centred in the area above the five text lines, at x 290 rather than the 300 of the titles.
    EXPECT_EQ(log.items[3].at, QPoint(290, (kH - 5 * L) / 2));
    // Dark points on the frame: the top edge, the left edge, and the bottom of the plot area at kH
    // − 5L.
    EXPECT_TRUE(Dark(image, 300, 0));
    EXPECT_TRUE(Dark(image, 0, 100));
    EXPECT_TRUE(Dark(image, 300, kH - 5 * L));
}

TEST_F(PlotTest, KineticWithoutScaleDrawsAxesAndNoMarks) {
    // Nothing or only failed assays selected: Smax or Vtop is 0, and a
    // zero Km makes the curve 0/0 at S = 0. No mark may come of that.
    struct Case {
        const char* name;
        std::vector<Assay> assays;
    };
    const Case cases[] = {
        {"none selected", {}},
        {"failed only", {{10, 7, 0.5f, 0, -1}, {10, 7, 1.0f, 0, 0}, {10, 7, 2, 0, -20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state;
        // Only substrate, velocity and selection are set; pH and the other fields keep their
        // defaults.
        for (const Assay& a : c.assays) {
            state.experiments.push_back({});
            ExperimentRecord& r = state.experiments.back();
            r.substrate = a.substrate;
            r.velocity = a.velocity;
            r.selection = 1;
        }
        QImage image = WhiteImage();
        const int L = LineHeight(image);
        TextLog log;
        {
            QPainter painter(&image);
            // Km 0 with Vmax 3.5: the case in which the curve would be 0/0 at S 0.
            DrawKineticPlot(painter, kW, kH, state, Result(0, 0));
        }
        // Result mode, with five text lines below, as in KineticCurveFollowsTheFit.
        const int ph = kH - 8 * L;
        const int axisY = 2 * L + int(0.92 * ph);
        EXPECT_TRUE(Dark(image, 300, axisY));
        EXPECT_TRUE(log.find("S (mM)"));
        // The inside of the axes stays white.
        EXPECT_EQ(DarkPixelsIn(image, QRect(81, 2 * L + int(0.05 * ph) + 2, 480,
                                            axisY - 4 - (2 * L + int(0.05 * ph)))),
                  0);
    }
}

// Pen, font, translation and background mode are set before drawing, and must all read back
// unchanged after both plot functions have drawn.
TEST_F(PlotTest, PainterStateIsRestored) {
    const LabState state = KineticRun();
    QImage image = WhiteImage();
    QPainter painter(&image);
    const QPen pen(Qt::red, 3);
    const QFont font("Liberation Serif", 21);
    painter.setPen(pen);
    painter.setFont(font);
    painter.translate(3, 4);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The size is reduced by the translation so the drawing still fits in the image.
    DrawKineticPlot(painter, kW - 3, kH - 4, state, Result(0.25f, 0));
    DrawPhProfilePlot(painter, kW - 3, kH - 4, state);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 4));
    EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);
}

// Three selected assays at pH 4, 10 and 7; largest is the V0 at pH 4. The fourth (pH 6, V0 9)
// stays unselected, so it must not set the scale.
LabState PhRun(float largest) {
    LabState state = StateWith({{10, 4, 1, 0, largest},
                                {10, 10, 1, 0, 1.6f},
                                {10, 7, 1, 0, 0.8f},
                                {10, 6, 1, 0, 9.0f}}); // not selected
    for (int i = 0; i < 3; ++i)
        state.experiments[i].selection = 1;
    SetText(state.enzyme.referenceNo, u"P1234");
    return state;
}

TEST_F(PlotTest, PhProfileLabelsFollowTheLargestRate) {
    struct Case {
        float largest;
        std::vector<const char*> labels;
    };
    // Ymax is the largest rate rounded up to a scale top, and the labels are six equal steps from
    // 0 to it. 3.2 gives 4 (step 0.8), 4.0 stays 4, and 4.01 goes to 5 (step 1.0).
    const Case cases[] = {
        {3.2f, {"0.0", "0.8", "1.6", "2.4", "3.2", "4.0"}},
        {4.0f, {"0.0", "0.8", "1.6", "2.4", "3.2", "4.0"}}, // exactly 4 stays 4
        {4.01f, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const LabState state = PhRun(c.largest);
        QImage image = WhiteImage(kW, 400);
        const int L = LineHeight(image);
        TextLog log;
        {
            QPainter painter(&image);
            DrawPhProfilePlot(painter, kW, 400, state);
        }
        // The pH profile keeps no result lines: its plot height is the whole image less the 3L of
        // its frame.
        const int ph = 400 - 3 * L;
        for (int k = 0; k <= 5; ++k) {
            const PlotTextItem* label = log.find(c.labels[k]);
            ASSERT_TRUE(label) << c.labels[k];
            EXPECT_EQ(label->at.x(), 72); // 20 + trunc(0.09 * 580)
            // Label k stands at 0.85 k / 5 + 0.08 up from the plot's bottom, with its baseline L/4
            // below that height. For k = 0 this is the x axis, at 0.92 H'.
            EXPECT_EQ(label->at.y(), 2 * L + int((1 - (0.85 * k / 5 + 0.08)) * ph) + L / 4);
        }
    }
}

TEST_F(PlotTest, PhProfileAxesTitlesAndPoints) {
    const LabState state = PhRun(3.2f);
    QImage image = WhiteImage(kW, 400);
    const int L = LineHeight(image);
    TextLog log;
    {
        QPainter painter(&image);
        DrawPhProfilePlot(painter, kW, 400, state);
    }
    const PlotTextItem* title = log.find("Perfil de pH de la enzima P1234");
    ASSERT_TRUE(title);
    // The title is top-aligned at the very top edge, y 0.
    EXPECT_EQ(title->at, QPoint(300, 0));
    EXPECT_EQ(title->v, VAlign::Top);
    ASSERT_TRUE(log.find("pH"));
    // "pH" is bottom-aligned on the image's last row, y 400.
    EXPECT_EQ(log.find("pH")->at, QPoint(300, 400));
    EXPECT_EQ(log.find("pH")->v, VAlign::Bottom);
    // The title's descent fits in the picture: the descender of "p" shows
    // in its last rows, and the "H" beside it stands above them.
    {
        const QFontMetrics fm(CreatePlotFont(0, &image, 100), &image);
        const int left = 300 - fm.horizontalAdvance(QStringLiteral("pH")) / 2;
        const int split = left + fm.horizontalAdvance(QStringLiteral("p"));
        const int right = left + fm.horizontalAdvance(QStringLiteral("pH"));
        bool pInked = false;
        bool hInked = false;
        // Scans only the last descent rows of the image. There only the descender of "p" may be
        // inked; "H" has none.
        for (int y = 400 - fm.descent(); y < 400; ++y) {
            for (int x = left; x < split; ++x)
                pInked = pInked || image.pixelColor(x, y) != QColor(Qt::white);
            for (int x = split; x < right; ++x)
                hInked = hInked || image.pixelColor(x, y) != QColor(Qt::white);
        }
        EXPECT_TRUE(pInked);
        EXPECT_FALSE(hInked);
    }
    ASSERT_TRUE(log.find(QString::fromUtf16(u"Vₒ  (µmol/min)")));
    // 48 = 0.08 × 600; 200 is half of the 400-pixel height.
    EXPECT_EQ(log.find(QString::fromUtf16(u"Vₒ  (µmol/min)"))->at, QPoint(48, 200));
    // pH labels 4 … 10 at (0.85 k / 6 + 0.1) of 580: k = 3 (pH 7) at 0.525 → 304.
    ASSERT_TRUE(log.find("4"));
    // pH 4 is the first label, at 20 + trunc(0.1 × 580) = 78.
    EXPECT_EQ(log.find("4")->at.x(), 78);
    ASSERT_TRUE(log.find("7"));
    // 20 + trunc(0.525 × 580) = 20 + 304 = 324.
    EXPECT_EQ(log.find("7")->at.x(), 324);
    ASSERT_TRUE(log.find("10"));

    const int ph = 400 - 3 * L;
    const int axisY = 2 * L + int(0.92 * ph);
    EXPECT_TRUE(Dark(image, 300, axisY));
    EXPECT_TRUE(Dark(image, 571, axisY));
    EXPECT_FALSE(Dark(image, 574, axisY));
    const int d = int(0.01 * ph);
    // pH 7, V0 0.8 of Ymax 4: x 324, y = trunc((1 - (0.2 * 0.85 + 0.08)) H') = trunc(0.75 H').
    const int y7 = 2 * L + int(0.75 * ph);
    // The centre is dark and the diagonal arms reach d − 1, but straight up at d stays white: an X
    // mark.
    EXPECT_TRUE(Dark(image, 324, y7));
    EXPECT_TRUE(Dark(image, 324 - d + 1, y7 - d + 1));
    EXPECT_TRUE(Dark(image, 324 + d - 1, y7 - d + 1));
    EXPECT_FALSE(Dark(image, 324, y7 - d));
    // pH 4 lies on the V0 axis: its arms stick out to both sides of x 78.
    const int y4 = 2 * L + int((1 - (3.2f / 4.0 * 0.85 + 0.08)) * ph);
    // Both arms are drawn even though the mark sits on the V0 axis.
    EXPECT_TRUE(Dark(image, 78 - d + 1, y4 - d + 1));
    EXPECT_TRUE(Dark(image, 78 + d - 1, y4 + d - 1));
    // The unselected assay (pH 6, 9.0) is not drawn: nothing above Ymax.
    EXPECT_EQ(DarkPixelsIn(image, QRect(81, 2 * L, 500, int(0.05 * ph) - 1)), 0);
}

TEST_F(PlotTest, PhProfileWithoutPositiveRateDrawsNoPoints) {
    // Only failed assays selected (a Shift range can do that): Ymax is 0.
    LabState state = StateWith({{10, 7, 1, 0, -1}, {10, 8, 1, 0, 0}, {10, 6, 1, 0, -20}});
    for (ExperimentRecord& r : state.experiments)
        r.selection = 1;
    QImage image = WhiteImage(kW, 400);
    const int L = LineHeight(image);
    TextLog log;
    {
        QPainter painter(&image);
        DrawPhProfilePlot(painter, kW, 400, state);
    }
    // With Ymax 0 every step is 0, so all six V0 labels read "0.0".
    int zeros = 0;
    for (const PlotTextItem& item : log.items)
        zeros += item.text == "0.0";
    EXPECT_EQ(zeros, 6);
    const int ph = 400 - 3 * L;
    const int axisY = 2 * L + int(0.92 * ph);
    EXPECT_TRUE(Dark(image, 300, axisY));
    // Nothing is drawn between the axes: no points come of a zero scale.
    EXPECT_EQ(DarkPixelsIn(image, QRect(81, 2 * L + int(0.05 * ph), 500,
                                        axisY - 3 - (2 * L + int(0.05 * ph)))),
              0);
}

TEST_F(PlotTest, PlainAxisTitleWithoutSubscripts) {
    SetSubscriptTextsEnabled(false);
    const LabState state = PhRun(3.2f);
    QImage image = WhiteImage();
    TextLog log;
    {
        QPainter painter(&image);
        DrawPhProfilePlot(painter, kW, kH, state);
        DrawKineticPlot(painter, kW, kH, state, Result(0.25f, 0));
    }
    int plain = 0;
    for (const PlotTextItem& item : log.items) {
        // U+2092 is the subscript ₒ of "Vₒ"; with subscripts off no text may contain it.
        EXPECT_FALSE(item.text.contains(QChar(0x2092)));
        // Each of the two plots draws its V0 title at 90 degrees as this plain text, so exactly
        // two are counted.
        plain += item.text == QString::fromUtf16(u"  (µmol/min)  ") && item.angle == 90;
    }
    EXPECT_EQ(plain, 2);
}

struct PrintCall {
    QWidget* owner;
    PrintKind kind;
    PrintSource source;
};

// Derives from PlotTest, so the subscript switch is reset around these tests too.
class ResultDialogTest : public PlotTest {
  protected:
    // The print function the dialogs are given: it records each request.
    PrintFunction recorder() {
        // Captures this, so the dialogs must not call it after the fixture is gone.
        return [this](QWidget* owner, PrintKind kind, const PrintSource& source) {
            prints.push_back({owner, kind, source});
        };
    }
    std::vector<PrintCall> prints;
};

TEST_F(ResultDialogTest, KinResDrawsThePlotPrintsItAndHelps) {
    const LabState state = KineticRun();
    const KineticResult result = Result(0.25f, 0);
    KineticResultDialog dialog(false, state, result, recorder(), nullptr);
    dialog.show();
    // Created after show() but before grab(). It records the paint that grab() causes, which must
    // include the second title line.
    TextLog log;
    const QImage shot = dialog.grab().toImage();
    EXPECT_TRUE(log.find("para la enzima P1234"));
    const QWidget* area = dialog.control(ctl::KinRes::kPlotArea);
    ASSERT_TRUE(area);
    // More than 100 dark pixels inside the plot area's geometry show the plot was painted there.
    EXPECT_GT(DarkPixelsIn(shot, area->geometry()), 100);
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdPrint), Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &dialog);
    EXPECT_EQ(prints[0].kind, PrintKind::KineticPlot);
    EXPECT_EQ(prints[0].source.state, &state);
    // Points at the result the dialog was given, not at a copy held elsewhere.
    EXPECT_EQ(prints[0].source.kinetic, &result);
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), "dlg0005.htm");
    EXPECT_TRUE(dialog.isVisible());
}

// A KinRes left open prints the fit it shows even once a newer analysis has
// found another one.
TEST_F(ResultDialogTest, KinResPrintsTheResultItShowsNotTheNewest) {
    const LabState state = KineticRun();
    const KineticResult shown = Result(0.25f, 0);
    // Two dialogs stay open at once. Printing from the older one must carry its own km, 0.25, and
    // not the newer 0.5.
    KineticResultDialog older(false, state, shown, recorder(), nullptr);
    const KineticResult newer = Result(0.5f, 0);
    KineticResultDialog latest(false, state, newer, recorder(), nullptr);
    older.show();
    latest.show();
    QTest::mouseClick(older.controlAs<QPushButton>(kIdPrint), Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &older);
    ASSERT_NE(prints[0].source.kinetic, nullptr);
    EXPECT_EQ(prints[0].source.kinetic->km, 0.25f);
}

TEST_F(ResultDialogTest, KinExamMessageSingularAndPlural) {
    const LabState state = KineticRun();
    const std::pair<int, const char16_t*> cases[] = {
        {1, u"Uno de los puntos utilizados en el análisis corresponden a concentraciones de "
            u"sustrato mayores a 50Km.\nEste punto aporta poca información sobre la enzima y de "
            u"ahora en adelante será etiquetado como 'N/D'."},
        {3, u"3 de los puntos utilizados en el análisis corresponden a concentraciones de "
            u"sustrato mayores a 50Km.\nEstos puntos aportan poca información sobre la enzima y "
            u"de ahora en adelante serán etiquetados como 'N/D'."},
    };
    for (const auto& [count, text] : cases) {
        SCOPED_TRACE(count);
        // aboveLimit is the count the message names: one gives the singular text, three the
        // plural.
        const KineticResult result = Result(0.008f, count);
        KineticResultDialog dialog(true, state, result, recorder(), nullptr);
        EXPECT_EQ(dialog.controlAs<QLabel>(ctl::KinExam::kMessage)->text(),
                  QString::fromUtf16(text));
        // The exam dialog has no Print control at all.
        EXPECT_EQ(dialog.control(kIdPrint), nullptr);
        dialog.show();
        TextLog log;
        // grab() paints the plot, so the log can be checked for the 50Km label.
        dialog.grab();
        EXPECT_TRUE(log.find("50Km"));
        QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
        EXPECT_EQ(LastHelpTopic(), "dlg0004.htm");
    }
}

TEST_F(ResultDialogTest, PhpResDrawsTheProfilePrintsItAndHelps) {
    const LabState state = PhRun(3.2f);
    PhpResDialog dialog(state, recorder(), nullptr);
    dialog.show();
    TextLog log;
    dialog.grab();
    EXPECT_TRUE(log.find("Perfil de pH de la enzima P1234"));
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdPrint), Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &dialog);
    EXPECT_EQ(prints[0].kind, PrintKind::PhProfile);
    EXPECT_EQ(prints[0].source.state, &state);
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), "dlg0009.htm");
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PlotTest, AnInhibitorSeriesNamesItsIBesideItsPH) {
    const LabState state = KineticRun();
    struct Case {
        float inhibitor;
        const char16_t* line;
    };
    // clang-format off
    const Case cases[] = {
        {0,    u"Km = 0.25 ± 0.031    Vmax = 3.5 ± 0.15  (a pH 7) "},
        {2.5f, u"Km = 0.25 ± 0.031    Vmax = 3.5 ± 0.15  (a pH 7, I = 2.5 mM) "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inhibitor);
        QImage image = WhiteImage();
        TextLog log;
        KineticResult result = Result(0.25f, 0);
        // A non-zero inhibitor adds ", I = 2.5 mM" after the pH in the result line; 0 leaves it
        // out.
        result.inhibitor = c.inhibitor;
        {
            QPainter painter(&image);
            DrawKineticPlot(painter, kW, kH, state, result);
        }
        EXPECT_TRUE(log.find(QString::fromUtf16(c.line)));
    }
}

} // namespace
} // namespace vornak::test
