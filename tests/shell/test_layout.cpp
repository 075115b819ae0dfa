// The layout numbers worked by hand for CharWidth 7 and LineHeight 16.
#include <gtest/gtest.h>

#include "shell/layout.h"

namespace vornak {
namespace {

constexpr LayoutMetrics kMetrics{7, 16};

TEST(Layout, BandAndColumns) {
    EXPECT_EQ(kMetrics.bandHeight(), 51); // 3.2 × 16 = 51.2, truncated
    EXPECT_EQ(kMetrics.leftColumnWidth(), 175);
    EXPECT_EQ(kMetrics.clockWidth(), 126);
}

TEST(Layout, LargerMetricsTakesEachComponentsMaximum) {
    // A desktop font of 6 × 14 beside panel text of 8 × 15.
    const LayoutMetrics m = largerMetrics({6, 14}, {8, 15});
    EXPECT_EQ(m.charWidth, 8);
    EXPECT_EQ(m.lineHeight, 15);
    EXPECT_EQ(largerMetrics({7, 16}, {6, 15}).lineHeight, 16);
}

TEST(Layout, MinimumWindowSize) {
    // 81 × 7 wide; 16 × 16 + 51 + a frame of 20 + 30 high.
    EXPECT_EQ(minimumWindowSize(kMetrics, 50), QSize(567, 357));
    // The information panel's line fits between the 175-pixel left column
    // and the 126-pixel clock: up to 266 pixels the 81 characters hold,
    // beyond that the window widens by the difference.
    EXPECT_EQ(minimumWindowSize(kMetrics, 50, 266), QSize(567, 357));
    EXPECT_EQ(minimumWindowSize(kMetrics, 50, 312), QSize(613, 357));
}

TEST(Layout, CreationPlacesThePanels) {
    const MainLayout l = computeCreationLayout(kMetrics, 800, 500);
    EXPECT_EQ(l.solution, QRect(0, 0, 175, 51));
    EXPECT_EQ(l.experiment, QRect(0, 51, 175, 449));
    EXPECT_EQ(l.graph, QRect(175, 51, 625, 449));
    EXPECT_EQ(l.info, QRect(175, 0, 800 - 126 - 175, 51));
    EXPECT_EQ(l.clock, QRect(674, 0, 126, 51));
}

TEST(Layout, InformationPanelAtCreation) {
    // Between the left column (175) and the clock (126) at every width, so
    // the clock never hides its lines.
    struct Row {
        int clientWidth;
        int infoWidth;
    } rows[] = {
        {800, 499},             // 800 − 126 − 175
        {464, 163}, {463, 162}, // a floor of 38 × 7 = 266 would run under the clock here
        {301, 0},   {250, 0},   // narrower than the left column and the clock together
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clientWidth);
        const MainLayout l = computeCreationLayout(kMetrics, r.clientWidth, 400);
        EXPECT_EQ(l.info.width(), r.infoWidth);
        if (r.infoWidth > 0) {
            EXPECT_LE(l.info.right(), l.clock.left() - 1);
        }
    }
}

TEST(Layout, ExperimentPanelHeightFloorOnlyAtCreation) {
    // 16 lines = 256; client 200 − band 51 = 149.
    EXPECT_EQ(computeCreationLayout(kMetrics, 600, 200).experiment.height(), 256);
    EXPECT_EQ(computeResizeLayout(kMetrics, 600, 200, QRect()).experiment.height(), 149);
}

TEST(Layout, ResizeKeepsTheSolutionPanelAndFillsBetweenColumnAndClock) {
    const QRect solution(0, 0, 175, 51);
    const MainLayout l = computeResizeLayout(kMetrics, 450, 380, solution);
    EXPECT_EQ(l.solution, solution);
    EXPECT_EQ(l.info, QRect(175, 0, 450 - 301, 51)); // narrow window: no 38-character floor
    EXPECT_EQ(l.clock, QRect(324, 0, 126, 51));
    EXPECT_EQ(l.graph, QRect(175, 51, 275, 329));
    EXPECT_EQ(l.experiment, QRect(0, 51, 175, 329));
}

TEST(ExperimentLayout, Panel175x400) {
    const ExperimentLayout l = computeExperimentLayout(kMetrics, 175, 400);
    EXPECT_EQ(l.rowGap, 18); // (400 − 256) / 8
    EXPECT_EQ(l.offset, 24); // (175 − 126) / 2
    const int tops[] = {26, 76, 126, 176, 226, 276, 326};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(l.rowTop(kMetrics, k), tops[k]);
    }
    EXPECT_EQ(l.number, QRect(5, 26, 175, 16));
    EXPECT_EQ(l.fields[0], QRect(59, 72, 63, 24));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(l.labels[k], QRect(27, tops[k + 1], 28, 16));
        EXPECT_EQ(l.units[k], QRect(125, tops[k + 1], 28, 16));
        // Fields sit 4 pixels (a quarter line) above their row's top.
        EXPECT_EQ(l.fields[k], QRect(59, tops[k + 1] - 4, 63, 24));
    }
    EXPECT_EQ(l.result, QRect(5, 276, 175, 16));
    EXPECT_EQ(l.repeat, QRect(27, 326, 56, 32));
    EXPECT_EQ(l.run, QRect(90, 326, 56, 32));
}

TEST(ExperimentLayout, DivisionsTruncateTowardZero) {
    struct Row {
        int width, height;
        int rowGap, offset;
    } rows[] = {
        {175, 250, 0, 24},  // −6 / 8 is 0, not −1
        {175, 200, -7, 24}, // −56 / 8: rows overlap
        {125, 400, 18, 0},  // −1 / 2 is 0
        {120, 400, 18, -3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height);
        const ExperimentLayout l = computeExperimentLayout(kMetrics, r.width, r.height);
        EXPECT_EQ(l.rowGap, r.rowGap);
        EXPECT_EQ(l.offset, r.offset);
    }
}

} // namespace
} // namespace vornak
