// DrawAbsorbanceGraph on a QImage of known size: geometry, scale, traces,
// titles, outcome texts and the pacing of the animation on a fake clock.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "scopedsubscripts.h"
#include "ui/absorbancegraph.h"

namespace vornak {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;
const QColor kSentinel(0, 200, 0); // never drawn by the graph

QImage MakeImage(int width = kWidth, int height = kHeight) {
    QImage image(width, height, QImage::Format_RGB32);
    // 96 dpi, so the 10-point font is 13 px high as on a common screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(kSentinel);
    return image;
}

// The geometry the drawing must use, worked from the formulas with the
// font's own metrics (measured independently of the drawing routine).
AbsorbanceGeometry ExpectedGeometry(const QImage& image) {
    const QFont font = CreatePlotFont(0, &image, 100);
    const FontMetricsPx m = MeasureFont(font, &image);
    AbsorbanceGeometry g;
    g.cw = m.averageCharWidth;
    g.lh = m.lineHeight;
    g.x0 = 7 * g.cw;
    g.xlen = image.width() - 11 * g.cw;
    g.y0 = image.height() - 4 * g.lh;
    g.ylen = image.height() - 7 * g.lh;
    return g;
}

bool IsBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == Qt::black;
}
bool IsBackground(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::white);
}

LabState StateWith(std::initializer_list<ExperimentRecord> records) {
    LabState state;
    state.experiments.assign(records);
    return state;
}

ExperimentRecord Assay(float velocity, float pH = 7.0f, float volume = 10.0f,
                       float substrate = 1.0f, float inhibitor = 0.0f) {
    ExperimentRecord r;
    r.volume = volume;
    r.pH = pH;
    r.substrate = substrate;
    r.inhibitor = inhibitor;
    r.velocity = velocity;
    return r;
}

// A clock that never moves: a drawing that waited on it would never return.
int64_t FrozenClock() {
    return 1000;
}

struct Drawn {
    QImage image;
    AbsorbanceDrawing report;
};

Drawn Draw(const LabState& state, float animateSeconds, AbsorbanceGraphState& graph,
           QImage image = MakeImage()) {
    QPainter painter(&image);
    AbsorbanceDrawing report = DrawAbsorbanceGraph(painter, image.width(), image.height(), state,
                                                   animateSeconds, graph, FrozenClock);
    painter.end();
    return {image, report};
}

TEST(AbsorbanceGeometry, FormulasInWholePixels) {
    // 7cw, W - 11cw, H - 4Lh, H - 7Lh with cw 7, Lh 16 on a 600 x 400 panel.
    const AbsorbanceGeometry g = ComputeAbsorbanceGeometry(600, 400, 7, 16);
    EXPECT_EQ(g.x0, 49);
    EXPECT_EQ(g.xlen, 523);
    EXPECT_EQ(g.y0, 336);
    EXPECT_EQ(g.ylen, 288);
}

TEST(AbsorbanceGraph, EmptyListDrawsNothing) {
    AbsorbanceGraphState graph;
    const Drawn d = Draw(LabState{}, 2.0f, graph);
    EXPECT_FALSE(d.report.drewAnything);
    for (int y = 0; y < d.image.height(); ++y)
        for (int x = 0; x < d.image.width(); ++x)
            ASSERT_EQ(d.image.pixelColor(x, y), kSentinel) << x << "," << y;
    EXPECT_EQ(graph.fullScale, 0);
}

TEST(AbsorbanceGraph, AxesAndTicksAtTheirPositions) {
    AbsorbanceGraphState graph;
    const LabState state = StateWith({Assay(1.5f)});
    const Drawn d = Draw(state, 0, graph);
    const AbsorbanceGeometry g = ExpectedGeometry(d.image);
    ASSERT_GT(g.cw, 0);
    ASSERT_GT(g.lh, 0);

    // x-axis from x0 to x0 + xlen = W - 4cw, nothing beyond.
    EXPECT_EQ(g.x0 + g.xlen, kWidth - 4 * g.cw);
    for (int x = g.x0; x <= g.x0 + g.xlen; ++x)
        ASSERT_TRUE(IsBlack(d.image, x, g.y0)) << x;
    EXPECT_TRUE(IsBackground(d.image, g.x0 + g.xlen + 1, g.y0));
    // y-axis from y0 up to 3 Lh, nothing above.
    for (int y = 3 * g.lh; y <= g.y0; ++y)
        ASSERT_TRUE(IsBlack(d.image, g.x0, y)) << y;
    EXPECT_TRUE(IsBackground(d.image, g.x0, 3 * g.lh - 1));

    // Time ticks hang one line down from the axis at x0 + k xlen / 4; the
    // label's cell starts at y0 + Lh, so the tick shows down to y0 + Lh - 1.
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const int xk = g.x0 + k * g.xlen / 4;
        for (int y = g.y0; y < g.y0 + g.lh; ++y)
            EXPECT_TRUE(IsBlack(d.image, xk, y)) << y;
        if (k < 4) {
            EXPECT_TRUE(IsBackground(d.image, xk + 2, g.y0 + g.lh / 2));
        }
    }

    // Absorbance ticks one cw to the left at y0 - k ylen / 4, none at k = 2.
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const int yk = g.y0 - k * g.ylen / 4;
        const bool tick = k != 2;
        EXPECT_EQ(IsBlack(d.image, g.x0 - g.cw, yk), tick);
        EXPECT_EQ(IsBlack(d.image, g.x0 - 1, yk), tick);
        EXPECT_TRUE(IsBackground(d.image, g.x0 - g.cw - 1, yk));
    }
    EXPECT_TRUE(d.report.axes);
}

TEST(AbsorbanceGraph, TraceEndsWhereTheSlopeSays) {
    // V0 = 1.5 asks for full scale 0.4: slope = 1.5 ylen / (5 * 0.4) / xlen.
    AbsorbanceGraphState graph;
    const LabState state = StateWith({Assay(1.5f)});
    const Drawn d = Draw(state, 0, graph);
    const AbsorbanceGeometry g = ExpectedGeometry(d.image);
    const double slope = 1.5 * g.ylen / (5 * 0.4) / g.xlen;
    const int xEnd = g.x0 + g.xlen - 1;
    const int yEnd = g.y0 - static_cast<int>((g.xlen - 1) * slope);
    EXPECT_TRUE(IsBlack(d.image, xEnd, yEnd));
    EXPECT_TRUE(IsBackground(d.image, xEnd + 1, yEnd));
    // Half way along, the straight line is within a pixel of the slope.
    const int xMid = g.x0 + g.xlen / 2;
    const int yMid = g.y0 - static_cast<int>(g.xlen / 2 * slope);
    EXPECT_TRUE(IsBlack(d.image, xMid, yMid - 1) || IsBlack(d.image, xMid, yMid) ||
                IsBlack(d.image, xMid, yMid + 1));
    // A static drawing covers the red segment with the black line.
    for (int y = 0; y < d.image.height(); ++y)
        for (int x = 0; x < d.image.width(); ++x)
            ASSERT_NE(d.image.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(d.report.tracesDrawn, 1);
    EXPECT_EQ(d.report.title, QString::fromStdU16String(Str(StrId::LastTraceTitle)));
}

struct ScaleCase {
    float velocity;
    double fullScale;
};

TEST(AbsorbanceGraph, FullScaleChosenFromTheNewestVelocity) {
    // Thresholds: below 1 -> 0.2, [1, 2) -> 0.4, [2, 5] -> 1.0, above 5 -> 2.0.
    const ScaleCase cases[] = {{0.5f, 0.2}, {0.999f, 0.2}, {1.0f, 0.4},    {1.999f, 0.4},
                               {2.0f, 1.0}, {5.0f, 1.0},   {5.0001f, 2.0}, {40.0f, 2.0}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.velocity);
        EXPECT_EQ(FullScaleFor(c.velocity), c.fullScale);
        AbsorbanceGraphState graph{0.2, false};
        const LabState state = StateWith({Assay(c.velocity)});
        QImage image = MakeImage(200, 150);
        QPainter painter(&image);
        // A fresh series resets the scale whatever it was; a tiny animation
        // on a clock that runs ahead of it returns at once.
        int64_t now = 0;
        const AbsorbanceDrawing report =
            DrawAbsorbanceGraph(painter, image.width(), image.height(), state, 0.001f, graph,
                                [&] { return now += 10; });
        EXPECT_EQ(graph.fullScale, c.fullScale);
        EXPECT_EQ(report.fullScaleUsed, c.fullScale);
    }
}

// The scale is kept for repeats and static drawings while the run on show
// fits it, and raised (never lowered) to the run's largest velocity when it
// does not: a faster repeat, or a laboratory loaded after another was
// drawn on a smaller scale.
TEST(AbsorbanceGraph, KeptScaleRaisedOnlyToFitTheRunOnShow) {
    struct Case {
        const char* name;
        double kept;           // scale left by the drawing before
        std::vector<float> v0; // oldest first, all under the same conditions
        float animateSeconds;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"slower repeat keeps it",          0.4, {1.5f, 1.2f},  -0.001f, 0.4},
        {"faster repeat raises it",         0.4, {1.5f, 8.0f},  -0.001f, 2.0},
        {"static drawing keeps a larger",   2.0, {1.5f},         0.0f,   2.0},
        {"loaded run above the kept scale", 0.2, {3.0f, 4.0f},   0.0f,   1.0},
        {"new series fits its older runs",  0.0, {4.0f, 0.5f},   2.0f,   1.0},
        {"failed repeat does not count",    0.4, {1.5f, -1.0f},  0.0f,   0.4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state;
        for (float v : c.v0)
            state.experiments.push_back(Assay(v));
        AbsorbanceGraphState graph{c.kept, false};
        int64_t now = 0;
        QImage image = MakeImage();
        QPainter painter(&image);
        const AbsorbanceDrawing drawn = DrawAbsorbanceGraph(
            painter, kWidth, kHeight, state, c.animateSeconds, graph, [&] { return now += 10; });
        painter.end();
        if (c.v0.back() > 0) {
            EXPECT_EQ(drawn.fullScaleUsed, c.expected);
        }
        EXPECT_EQ(graph.fullScale, c.expected);
    }
}

// A repeat on a raised scale redraws the older traces on it rather than
// adding its own to a graph drawn on the old one.
TEST(AbsorbanceGraph, RepeatOnARaisedScaleErasesFirst) {
    AbsorbanceGraphState graph{0.4, false};
    const LabState state = StateWith({Assay(1.5f), Assay(8.0f)});
    int64_t now = 0;
    QImage image = MakeImage();
    QPainter painter(&image);
    const AbsorbanceDrawing repeat = DrawAbsorbanceGraph(painter, kWidth, kHeight, state, -0.001f,
                                                         graph, [&] { return now += 10; });
    EXPECT_TRUE(repeat.erased);
}

// Even the largest scale cannot hold V0 = 40 (0.4 absorbance units a
// minute, 8 at two minutes): the trace stops at the top of the y-axis and
// leaves the title and the strip above the plot untouched.
TEST(AbsorbanceGraph, TraceClippedToThePlotArea) {
    AbsorbanceGraphState graph;
    const Drawn d = Draw(StateWith({Assay(40.0f)}), 0, graph);
    const AbsorbanceGeometry g = ExpectedGeometry(d.image);
    ASSERT_EQ(graph.fullScale, 2.0);
    const int top = 3 * g.lh; // the top of the y-axis
    // The trace reaches the top within the plot...
    int atTop = 0;
    for (int x = g.x0 + 1; x <= g.x0 + g.xlen; ++x)
        atTop += IsBlack(d.image, x, top) ? 1 : 0;
    EXPECT_GT(atTop, 0);
    // ...and nothing of it shows above, between the title and the plot, or
    // right of the x-axis's end.
    const QFontMetrics fm(CreatePlotFont(0, &d.image, 100), &d.image);
    const int belowTitle = g.lh + fm.ascent() + fm.descent();
    for (int y = belowTitle; y < top; ++y)
        for (int x = g.x0 + 1; x < kWidth; ++x)
            ASSERT_FALSE(IsBlack(d.image, x, y)) << x << "," << y;
    for (int y = 0; y < g.lh; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_FALSE(IsBlack(d.image, x, y)) << x << "," << y;
}

TEST(AbsorbanceGraph, TopLabelShowsTheKeptFullScale) {
    // The same assay drawn statically on a kept scale of 0.4 and of 1.0: only
    // the absorbance labels (0.1/0.3/0.4 against 0.25/0.75/1.0) and the trace
    // differ, so the strip left of the axis must differ.
    AbsorbanceGraphState low{0.4, false}, high{1.0, false};
    const Drawn a = Draw(StateWith({Assay(1.5f)}), 0, low);
    const Drawn b = Draw(StateWith({Assay(1.5f)}), 0, high);
    EXPECT_EQ(a.report.fullScaleUsed, 0.4);
    EXPECT_EQ(b.report.fullScaleUsed, 1.0);
    const AbsorbanceGeometry g = ExpectedGeometry(a.image);
    const QRect topLabel(0, 2 * g.lh, g.x0 - g.cw - g.cw / 2, 2 * g.lh);
    EXPECT_NE(a.image.copy(topLabel), b.image.copy(topLabel));
}

TEST(AbsorbanceGraph, TitleNeverCrossesTheQuarterLabels) {
    // The rotated "Absorbancia" belongs in the gap between the 1/4 and 3/4
    // labels; on a short panel that gap is shorter than the title, which
    // must then stand clear of them to the left. Kept scale 1.0 gives the
    // wide labels 0.25 and 0.75.
    struct Case {
        int width, height;
    };
    // clang-format off
    const Case cases[] = {
        {600, 400},   // tall: the title fits the gap
        {460, 210},
        {460, 240},   // about the panel of the smallest window
        {460, 180},
        {460, 150},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        AbsorbanceGraphState graph{1.0, false};
        const Drawn d = Draw(StateWith({Assay(1.5f)}), 0, graph, MakeImage(c.width, c.height));
        const AbsorbanceGeometry g = ExpectedGeometry(d.image);
        const QFontMetrics fm(CreatePlotFont(0, &d.image, 100), &d.image);
        const int half = fm.horizontalAdvance(QStringLiteral("Absorbancia")) / 2;
        const int mid = g.y0 - g.ylen / 2;
        struct Box {
            int left, right, top, bottom;
        };
        std::vector<Box> labels;
        for (auto [k, text] : {std::pair{1, "0.25"}, std::pair{3, "0.75"}}) {
            const int right = g.x0 - g.cw - g.cw / 2;
            const int bottom = g.y0 - k * g.ylen / 4 + g.lh / 2;
            labels.push_back({right - fm.horizontalAdvance(QLatin1String(text)), right,
                              bottom - fm.height(), bottom});
        }
        // The title's columns, read on the rows that only the title reaches.
        int titleRight = -1;
        for (int y = labels[1].bottom + 1; y < labels[0].top; ++y)
            for (int x = 0; x < g.x0 - g.cw; ++x)
                if (d.image.pixelColor(x, y) != QColor(Qt::white))
                    titleRight = std::max(titleRight, x);
        ASSERT_GE(titleRight, 0) << "no title drawn";
        for (const Box& b : labels) {
            const bool sameRows = mid - half <= b.bottom && mid + half >= b.top;
            if (sameRows) {
                EXPECT_LT(titleRight, b.left) << "title crosses a label";
            }
        }
    }
}

struct OutcomeCase {
    float velocity;
    StrId stringId;
};

TEST(AbsorbanceGraph, FailedAssayShowsOnlyItsOutcome) {
    const OutcomeCase cases[] = {{OutcomeCode::Accident, StrId::AccidentLabel},
                                 {OutcomeCode::TooSlow, StrId::TooSlowLabel},
                                 {OutcomeCode::TooFast, StrId::TooFastLabel},
                                 {OutcomeCode::NotAvailable, StrId::TraceUnavailable},
                                 {-3.0f, StrId::TraceUnavailable}};
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(int(c.stringId));
        AbsorbanceGraphState graph{1.0, false};
        const Drawn d = Draw(StateWith({Assay(2.0f), Assay(c.velocity)}), 2.0f, graph);
        EXPECT_EQ(d.report.outcomeText, QString::fromStdU16String(Str(c.stringId)));
        EXPECT_FALSE(d.report.axes);
        EXPECT_TRUE(graph.showsOutcome);
        EXPECT_EQ(graph.fullScale, 1.0); // an outcome leaves the scale alone
        const AbsorbanceGeometry g = ExpectedGeometry(d.image);
        // No axis: the x-axis row and the y-axis column are background.
        for (int x = g.x0; x <= g.x0 + g.xlen; ++x)
            ASSERT_TRUE(IsBackground(d.image, x, g.y0));
        for (int y = 3 * g.lh; y <= g.y0; ++y)
            ASSERT_TRUE(IsBackground(d.image, g.x0, y));
        // The text sits on the middle row, centred.
        int darkLeft = kWidth, darkRight = -1, darkTop = kHeight, darkBottom = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (qGray(d.image.pixel(x, y)) < 128) {
                    darkLeft = std::min(darkLeft, x);
                    darkRight = std::max(darkRight, x);
                    darkTop = std::min(darkTop, y);
                    darkBottom = std::max(darkBottom, y);
                }
        ASSERT_GE(darkRight, 0);
        EXPECT_NEAR((darkLeft + darkRight) / 2.0, kWidth / 2.0, 4);
        EXPECT_NEAR((darkTop + darkBottom) / 2.0, kHeight / 2.0, g.lh / 2.0);
    }
}

TEST(AbsorbanceGraph, VelocityBeyondDrawingIsNotAvailable) {
    // Values a damaged or edited file can hold. 3e38 asks for a trace
    // billions of pixels high; 1e4 on the 2.0 scale rises about 10^5
    // pixels, far off the plot but still a line a painter can draw.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<ExperimentRecord> records;
        float animate;
        AbsorbanceGraphState before;
        bool outcome;
        int traces;
    };
    const Case cases[] = {
        {"inf, static", {Assay(kInf)}, 0.0f, {}, true, 0},
        {"3e38, new series", {Assay(3e38f)}, 2.0f, {}, true, 0},
        {"3e38 repeated over a trace", {Assay(1.5f), Assay(3e38f)}, -2.0f, {0.4, false}, true, 0},
        {"-inf", {Assay(-kInf)}, 0.0f, {}, true, 0},
        {"inf earlier in the run of repeats", {Assay(kInf), Assay(1.5f)}, 0.0f, {}, false, 1},
        {"1e4, steep but drawable", {Assay(1e4f)}, 0.0f, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state;
        state.experiments.assign(c.records.begin(), c.records.end());
        AbsorbanceGraphState graph = c.before;
        QImage image = MakeImage();
        QPainter painter(&image);
        int64_t now = 0;
        const AbsorbanceDrawing report = DrawAbsorbanceGraph(
            painter, kWidth, kHeight, state, c.animate, graph, [&] { return now += 10; });
        painter.end();
        EXPECT_EQ(report.tracesDrawn, c.traces);
        EXPECT_EQ(graph.showsOutcome, c.outcome);
        if (c.outcome) {
            EXPECT_EQ(report.outcomeText, QString::fromStdU16String(Str(StrId::TraceUnavailable)));
            EXPECT_TRUE(report.erased);
            EXPECT_FALSE(report.axes);
            EXPECT_TRUE(report.velocityText.isEmpty());
        } else {
            EXPECT_TRUE(report.axes);
            EXPECT_FALSE(report.velocityText.contains(QStringLiteral("inf")));
        }
    }
}

TEST(AbsorbanceGraph, RunOfRepeatsWithAFailedMiddleRecord) {
    // Oldest first. The walk stops at the record under other conditions,
    // goes past the failed repeat without drawing it, and says "Últimos".
    const LabState state =
        StateWith({Assay(3.0f, 6.0f), Assay(1.2f), Assay(OutcomeCode::Accident), Assay(1.5f)});
    AbsorbanceGraphState graph;
    const Drawn d = Draw(state, 0, graph);
    EXPECT_EQ(d.report.recordsVisited, 3);
    EXPECT_EQ(d.report.tracesDrawn, 2);
    EXPECT_EQ(d.report.title, QString::fromStdU16String(Str(StrId::LastTracesTitle)));
    EXPECT_FALSE(graph.showsOutcome);

    // The older trace (1.2 on the 0.4 scale) is on the image too.
    const AbsorbanceGeometry g = ExpectedGeometry(d.image);
    const double olderSlope = 1.2 * g.ylen / (5 * 0.4) / g.xlen;
    EXPECT_TRUE(
        IsBlack(d.image, g.x0 + g.xlen - 1, g.y0 - static_cast<int>((g.xlen - 1) * olderSlope)));
}

TEST(AbsorbanceGraph, WhichRecordsCountAsRepeats) {
    struct Case {
        const char* name;
        LabState state;
        int visited;
        int traces;
        StrId title;
    };
    const Case cases[] = {
        {"single assay", StateWith({Assay(1.5f)}), 1, 1, StrId::LastTraceTitle},
        {"failed one before, same conditions",
         StateWith({Assay(OutcomeCode::TooSlow), Assay(1.5f)}), 2, 1, StrId::LastTracesTitle},
        {"pH differs in the last bit", StateWith({Assay(1.5f, 7.0000005f), Assay(1.5f)}), 1, 1,
         StrId::LastTraceTitle},
        {"volume differs", StateWith({Assay(1.5f, 7.0f, 11.0f), Assay(1.5f)}), 1, 1,
         StrId::LastTraceTitle},
        {"substrate differs", StateWith({Assay(1.5f, 7.0f, 10.0f, 2.0f), Assay(1.5f)}), 1, 1,
         StrId::LastTraceTitle},
        {"inhibitor differs", StateWith({Assay(1.5f, 7.0f, 10.0f, 1.0f, 0.5f), Assay(1.5f)}), 1, 1,
         StrId::LastTraceTitle},
        {"three alike", StateWith({Assay(1.4f), Assay(1.5f), Assay(1.6f)}), 3, 3,
         StrId::LastTracesTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbsorbanceGraphState graph;
        const Drawn d = Draw(c.state, 0, graph);
        EXPECT_EQ(d.report.recordsVisited, c.visited);
        EXPECT_EQ(d.report.tracesDrawn, c.traces);
        EXPECT_EQ(d.report.title, QString::fromStdU16String(Str(c.title)));
    }
}

// Whether a drawing starts on an erased graph, by how it is drawn, what
// the graph showed before and how the newest assay ended. A failed repeat
// is erased even over a trace: its outcome text stands alone.
TEST(AbsorbanceGraph, EraseRule) {
    struct Case {
        const char* name;
        float animate;
        bool showsOutcome; // before
        float newest;      // the newest record's velocity
        bool erased;
        bool showsOutcomeAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"new series",                   0.001f,  false, 1.5f,                  true,  false},
        {"static",                       0.0f,    false, 1.5f,                  true,  false},
        {"repeat over a trace",          -0.001f, false, 1.5f,                  false, false},
        {"repeat after an outcome text", -0.001f, true,  1.5f,                  true,  false},
        {"failed repeat over a trace",   -0.001f, false, OutcomeCode::TooFast,  true,  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbsorbanceGraphState graph{0.4, c.showsOutcome};
        const LabState state = StateWith({Assay(1.5f), Assay(c.newest)});
        QImage image = MakeImage();
        QPainter painter(&image);
        int64_t now = 0;
        const AbsorbanceDrawing report = DrawAbsorbanceGraph(
            painter, kWidth, kHeight, state, c.animate, graph, [&] { return now += 10; });
        painter.end();
        EXPECT_EQ(report.erased, c.erased);
        // The top-left corner is outside every text and line.
        EXPECT_EQ(image.pixelColor(1, 1) == kSentinel, !c.erased);
        EXPECT_EQ(graph.showsOutcome, c.showsOutcomeAfter);
    }
}

TEST(AbsorbanceGraph, VelocityTextFollowsSubscriptSupport) {
    AbsorbanceGraphState graph;
    const LabState state = StateWith({Assay(1.23456f)});
    {
        const test::ScopedSubscriptTexts subscripts(true);
        EXPECT_EQ(Draw(state, 0, graph).report.velocityText,
                  QStringLiteral("   Vₒ = 1.23 µmol/min  "));
    }
    const test::ScopedSubscriptTexts subscripts(false);
    EXPECT_EQ(Draw(state, 0, graph).report.velocityText,
              QStringLiteral("   velocidad inicial  = 1.23 µmol/min  "));
}

TEST(AbsorbanceGraph, StaticDrawingNeverWaits) {
    // FrozenClock never advances: any wait for a later time would hang here.
    AbsorbanceGraphState graph;
    int reads = 0;
    QImage image = MakeImage(3000, 400);
    QPainter painter(&image);
    const LabState state = StateWith({Assay(1.0f), Assay(1.1f), Assay(1.2f)});
    const AbsorbanceDrawing report =
        DrawAbsorbanceGraph(painter, image.width(), image.height(), state, 0, graph, [&] {
            ++reads;
            return FrozenClock();
        });
    EXPECT_EQ(report.tracesDrawn, 3);
    // One start time and one check of the single segment per trace.
    EXPECT_LE(reads, 6);
}

TEST(AbsorbanceGraph, AnimationPacesEachColumnOnTheClock) {
    // A clock that moves 1 ms per reading. The animation of 2 s shows the
    // whole panel once (axes and the older trace), then every column of the
    // x-axis, none before its time t0 + i * 2000 / xlen and at most one
    // batch per 4 ms; it ends at the last column's time. Repeats animate
    // over |seconds|. At 600 px a column is due about every 4.6 ms, at
    // 3000 px every 0.7 ms (batches of about six).
    for (int width : {kWidth, 3000})
        for (float seconds : {2.0f, -2.0f}) {
            SCOPED_TRACE(testing::Message() << width << " px, " << seconds << " s");
            AbsorbanceGraphState graph{0.4, false};
            const LabState state = StateWith({Assay(1.5f), Assay(1.5f)});
            QImage image = MakeImage(width, kHeight);
            const AbsorbanceGeometry g = ExpectedGeometry(image);
            const double msPerColumn = 2000.0 / g.xlen;
            QPainter painter(&image);
            int64_t now = 0;
            std::vector<QRect> flushes;
            int early = 0;
            const AbsorbanceDrawing report = DrawAbsorbanceGraph(
                painter, width, kHeight, state, seconds, graph, [&] { return ++now; },
                [&](const QRect& r) {
                    // The animation's time starts at the first reading (1).
                    const int dueColumns = static_cast<int>((now - 1) / msPerColumn);
                    if (!flushes.empty() && r.right() > g.x0 + dueColumns + 1)
                        ++early;
                    flushes.push_back(r);
                });
            ASSERT_GE(flushes.size(), 2u);
            EXPECT_EQ(flushes.front(), QRect(0, 0, width, kHeight));
            EXPECT_EQ(early, 0);
            EXPECT_LE(int(flushes.size()), 1 + std::min(g.xlen, 2000 / 4 + 1));
            QRect segments;
            for (std::size_t i = 1; i < flushes.size(); ++i)
                segments |= flushes[i];
            const double lastColumn = (g.xlen - 1) * msPerColumn;
            EXPECT_GE(now, lastColumn);
            EXPECT_LT(now, lastColumn + 50); // no waiting beyond it (older trace is static)
            const double slope = 1.5 * g.ylen / (5 * 0.4) / g.xlen;
            EXPECT_TRUE(segments.contains(QPoint(g.x0, g.y0)));
            EXPECT_TRUE(segments.contains(
                QPoint(g.x0 + g.xlen - 1, g.y0 - static_cast<int>((g.xlen - 1) * slope))));
            EXPECT_EQ(report.tracesDrawn, 2);
        }
}

TEST(AbsorbanceGraph, OlderTracesAreDrawnBeforeTheNewOneIsShown) {
    // When the whole panel goes out, the repeat before the newest assay is
    // already drawn (black to its end) and the newest not yet begun.
    AbsorbanceGraphState graph{0.4, true}; // erased: the last drawing was an outcome
    const LabState state = StateWith({Assay(1.0f), Assay(1.5f)});
    QImage image = MakeImage();
    const AbsorbanceGeometry g = ExpectedGeometry(image);
    QPainter painter(&image);
    int64_t now = 0;
    QImage atFirstFlush;
    DrawAbsorbanceGraph(
        painter, kWidth, kHeight, state, -2.0f, graph, [&] { return now += 1000; },
        [&](const QRect&) {
            if (atFirstFlush.isNull())
                atFirstFlush = image.copy();
        });
    ASSERT_FALSE(atFirstFlush.isNull());
    const double olderSlope = 1.0 * g.ylen / (5 * 0.4) / g.xlen;
    const double newestSlope = 1.5 * g.ylen / (5 * 0.4) / g.xlen;
    EXPECT_TRUE(IsBlack(atFirstFlush, g.x0 + g.xlen - 1,
                        g.y0 - static_cast<int>((g.xlen - 1) * olderSlope)));
    EXPECT_TRUE(IsBackground(atFirstFlush, g.x0 + g.xlen - 1,
                             g.y0 - static_cast<int>((g.xlen - 1) * newestSlope)));
    EXPECT_TRUE(IsBlack(atFirstFlush, g.x0, 3 * g.lh)); // top of the y-axis
}

TEST(AbsorbanceGraph, ADisplayThatFallsBehindGetsTheColumnsInBatches) {
    // Every reading of this clock is a second later, as if each repaint took
    // a second: the first wake-up finds half the columns due, the next all
    // the rest, so the staircase goes out in two batches (after the whole
    // panel) instead of stretching the animation.
    AbsorbanceGraphState graph;
    const LabState state = StateWith({Assay(1.5f)});
    QImage image = MakeImage();
    const AbsorbanceGeometry g = ExpectedGeometry(image);
    QPainter painter(&image);
    int64_t now = 0;
    std::vector<QRect> flushes;
    DrawAbsorbanceGraph(
        painter, kWidth, kHeight, state, 2.0f, graph, [&] { return now += 1000; },
        [&](const QRect& r) { flushes.push_back(r); });
    ASSERT_EQ(flushes.size(), 3u);
    EXPECT_EQ(flushes[0], QRect(0, 0, kWidth, kHeight));
    const double slope = 1.5 * g.ylen / (5 * 0.4) / g.xlen;
    EXPECT_TRUE(flushes[1].contains(QPoint(g.x0, g.y0)));
    EXPECT_TRUE(flushes[2].contains(
        QPoint(g.x0 + g.xlen - 1, g.y0 - static_cast<int>((g.xlen - 1) * slope))));
}

} // namespace
} // namespace vornak
