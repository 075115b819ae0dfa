// The GraphPanel widget: static paints, the animation shown segment by
// segment through repaint(), and its backing image.
#include <QEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "graphpanel.h"
#include "labstate.h"

namespace vornak {
namespace {

ExperimentRecord Assay(float velocity) {
    ExperimentRecord r;
    r.volume = 10;
    r.pH = 7;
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
    // A repeat far above the kept 0.2 scale climbs steeply, so the red
    // staircase of the animation shows beside the black line over it. The
    // paints during and right after the animation must keep it; the next
    // ordinary paint redraws statically, where red is hidden.
    LabState state;
    state.experiments.push_back(Assay(0.5f));
    GraphPanel panel(state);
    panel.resize(500, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_EQ(panel.fullScale(), 0.2);
    panel.setClock(SteppingClock());

    state.experiments.push_back(Assay(8.0f));
    panel.drawAbsorbanceGraph(-2.0f);
    EXPECT_EQ(panel.fullScale(), 0.2);
    EXPECT_GT(CountColour(panel.image(), QColor(255, 0, 0)), 0);

    panel.repaint();
    EXPECT_EQ(CountColour(panel.image(), QColor(255, 0, 0)), 0);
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
