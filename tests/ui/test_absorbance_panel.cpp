// The GraphPanel widget: static paints, the animation shown segment by
// segment through repaint(), and its backing image.
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "ui/absorbancegraph.h"
#include "ui/graphpanel.h"

namespace vornak {
namespace {

ExperimentRecord Assay(float velocity, float pH = 7) {
    ExperimentRecord r;
    r.volume = 10;
    r.pH = pH;
    r.substrate = 1;
    r.velocity = velocity;
    return r;
}

int CountColour(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A clock that moves 1 ms per reading, so the animation runs without delay.
std::function<int64_t()> SteppingClock() {
    return [now = int64_t{0}]() mutable { return ++now; };
}

TEST(GraphPanel, PaintsTheStaticGraphAndShowsItsImage) {
    LabState state;
    state.experiments.push_back(Assay(1.5f));
    GraphPanel panel(state);
    panel.resize(500, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(panel.image().size(), QSize(500, 300));
    EXPECT_EQ(shown, panel.image().convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(CountColour(panel.image(), Qt::black), 500); // axes, ticks, trace
    EXPECT_EQ(panel.fullScale(), 0.4);                     // set by the first drawing
    EXPECT_FALSE(panel.showsOutcome());

    panel.resize(700, 250);
    panel.repaint();
    EXPECT_EQ(panel.image().size(), QSize(700, 250));
}

TEST(GraphPanel, EmptyListLeavesABlankPanel) {
    LabState state;
    state.experiments.push_back(Assay(1.5f));
    GraphPanel panel(state);
    panel.resize(400, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    state.experiments.clear(); // a restart
    panel.repaint();
    EXPECT_EQ(CountColour(panel.image(), Qt::black), 0);
}

TEST(GraphPanel, AnimationRepaintsAfterEverySegment) {
    LabState state;
    state.experiments.push_back(Assay(1.5f));
    GraphPanel panel(state);
    panel.resize(500, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.setClock(SteppingClock());

    state.experiments.push_back(Assay(1.6f));
    PaintCounter counter;
    panel.installEventFilter(&counter);
    panel.drawAbsorbanceGraph(2.0f);
    panel.removeEventFilter(&counter);
    // One synchronous paint per column of the x-axis (W - 11 cw of them,
    // cw about 7 here), plus the closing one.
    EXPECT_GT(counter.paints, 500 - 11 * 10);
}

TEST(GraphPanel, AnimationPaintsDoNotRedrawTheStaticGraph) {
    // A repeat climbing on the kept 0.2 scale: the red staircase of the
    // animation shows beside the black line over it. The paints during and
    // right after the animation must keep it; the next ordinary paint
    // redraws statically, where red is hidden.
    LabState state;
    state.experiments.push_back(Assay(0.5f));
    GraphPanel panel(state);
    panel.resize(500, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_EQ(panel.fullScale(), 0.2);
    panel.setClock(SteppingClock());

    state.experiments.push_back(Assay(0.95f));
    panel.drawAbsorbanceGraph(-2.0f);
    EXPECT_EQ(panel.fullScale(), 0.2);
    EXPECT_GT(CountColour(panel.image(), QColor(255, 0, 0)), 0);

    panel.repaint();
    EXPECT_EQ(CountColour(panel.image(), QColor(255, 0, 0)), 0);
}

// What the screen shows of a top-level panel: its window's backing store,
// into which each repaint() copies part of the panel's image. During an
// animation the image runs ahead of the screen by whatever was not repainted.
QImage Shown(const QWidget& panel) {
    const auto* store = dynamic_cast<const QImage*>(panel.backingStore()->paintDevice());
    if (!store)
        return {};
    return store->copy(panel.rect()).convertToFormat(QImage::Format_RGB32);
}

int RightmostColumnOf(const QImage& image, QColor colour) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour)
                return x;
    return -1;
}

// From the first column of the trace on, the screen half-way through the
// animation must already be the new graph: the new axes and labels left of
// the y-axis, the earlier repeats' traces, and right of the growing red
// trace nothing but what the finished graph has there (the old frame's
// trace, labels or outcome text would show as other pixels).
struct MidAnimationCase {
    const char* name;
    std::vector<ExperimentRecord> before; // shown statically first
    ExperimentRecord next;
    float seconds;
    bool olderTrace; // the record just before next is a repeat with a trace
};

TEST(GraphPanel, MidAnimationShowsTheNewFrameNotTheOld) {
    const QColor red(255, 0, 0);
    const MidAnimationCase cases[] = {
        {"first assay of the run", {}, Assay(1.5f), 2.0f, false},
        {"new series at a smaller scale", {Assay(6.0f, 7)}, Assay(0.5f, 8), 2.0f, false},
        {"repeat after a failed repeat",
         {Assay(1.5f), Assay(OutcomeCode::Accident)},
         Assay(1.6f),
         -2.0f,
         true},
    };
    for (const MidAnimationCase& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state;
        state.experiments = c.before;
        GraphPanel panel(state);
        panel.resize(500, 300);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_FALSE(Shown(panel).isNull()) << "no raster backing store";

        // Half-way (1 s of 2 on a clock moving 1 ms per reading) the screen
        // is copied.
        std::optional<QImage> middle;
        panel.setClock([&, now = int64_t{0}]() mutable {
            if (++now == 1000)
                middle = Shown(panel);
            return now;
        });
        state.experiments.push_back(c.next);
        panel.drawAbsorbanceGraph(c.seconds);
        panel.drawAbsorbanceGraph(0); // as after every assay
        const QImage final = Shown(panel);
        ASSERT_TRUE(final == panel.image().convertToFormat(QImage::Format_RGB32));
        ASSERT_TRUE(middle.has_value());

        const FontMetricsPx m = MeasureFont(CreatePlotFont(0, &panel.image(), 100), &panel.image());
        const AbsorbanceGeometry g =
            ComputeAbsorbanceGeometry(500, 300, m.averageCharWidth, m.lineHeight);
        const int column = RightmostColumnOf(*middle, red);
        ASSERT_GT(column, g.x0 + g.xlen / 4);
        ASSERT_LT(column, g.x0 + 3 * g.xlen / 4);

        EXPECT_TRUE(middle->copy(0, 0, g.x0, g.y0) == final.copy(0, 0, g.x0, g.y0))
            << "the new y-axis, its labels and title";
        const QColor background = middle->pixelColor(g.x0 + g.xlen, 3 * g.lh);
        int strays = 0;
        for (int x = column + 3; x < g.x0 + g.xlen; ++x)
            for (int y = 3 * g.lh; y < g.y0; ++y)
                if (middle->pixelColor(x, y) != background &&
                    middle->pixelColor(x, y) != final.pixelColor(x, y))
                    ++strays;
        EXPECT_EQ(strays, 0) << "pixels of the old frame right of the growing trace";
        if (c.olderTrace) {
            const double slope = 1.5 * g.ylen / (5 * panel.fullScale()) / g.xlen;
            const QPoint end(g.x0 + g.xlen - 1, g.y0 - static_cast<int>((g.xlen - 1) * slope));
            EXPECT_EQ(middle->pixelColor(end), QColor(Qt::black)) << "the earlier repeat's trace";
        }
    }
}

TEST(GraphPanel, OutcomeAfterAFailedAssay) {
    LabState state;
    state.experiments.push_back(Assay(OutcomeCode::Accident));
    GraphPanel panel(state);
    panel.resize(400, 300);
    panel.setClock([] { return int64_t{0}; }); // a static paint never waits
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_TRUE(panel.showsOutcome());
    EXPECT_EQ(panel.fullScale(), 0); // no drawing reached the scale yet
}

} // namespace
} // namespace vornak
