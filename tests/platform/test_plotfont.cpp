#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/plotfont.h"

namespace vornak {
namespace {

// An image whose logical vertical resolution is dpi (QImage stores dots per
// metre and reports qRound(dpm * 0.0254)).
QImage ImageAtDpi(int dpi, int width = 10, int height = 10) {
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

struct FontSizeCase {
    int sizeTenths;
    int dpi;
    int pixels;
};

TEST(CreatePlotFont, PixelHeightFromDeviceResolution) {
    // pixels = trunc(trunc(size * dpi / 72) / 10 + 0.5), worked by hand.
    const FontSizeCase cases[] = {
        {100, 96, 13},  // 1000 * 96 / 72 -> 133 -> 13.8 -> 13
        {100, 600, 83}, // 833 -> 83.8 -> 83
        {90, 96, 12},   // 120 -> 12.5 -> 12 (truncation, not rounding)
        {80, 96, 11},   // 106 -> 11.1 -> 11
        {100, 72, 10},  // 100 -> 10.5 -> 10
        {100, 300, 42}, // 416 -> 42.1 -> 42
        {120, 96, 16},  // 160 -> 16.5 -> 16
    };
    for (const FontSizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeTenths << " tenths at " << c.dpi << " dpi");
        const QImage image = ImageAtDpi(c.dpi);
        ASSERT_EQ(image.logicalDpiY(), c.dpi);
        const QFont font = CreatePlotFont(0, &image, c.sizeTenths);
        EXPECT_EQ(font.pixelSize(), c.pixels);
    }
}

TEST(CreatePlotFont, ArialServedByLiberationSansWithStyleBits) {
    const QImage image = ImageAtDpi(96);
    const QFont plain = CreatePlotFont(0, &image, 100);
    EXPECT_EQ(plain.families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(plain).family(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(plain.bold());
    EXPECT_FALSE(plain.italic());

    const QFont all = CreatePlotFont(1 | 2 | 4 | 8, &image, 100);
    EXPECT_TRUE(all.bold());
    EXPECT_TRUE(all.italic());
    EXPECT_TRUE(all.underline());
    EXPECT_TRUE(all.strikeOut());
    EXPECT_TRUE(CreatePlotFont(2, &image, 100).italic());
    EXPECT_FALSE(CreatePlotFont(2, &image, 100).bold());
}

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

InkBox FindColour(const QImage& image, QRgb colour) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// Dark pixels: the glyphs are black, anti-aliased edges grey.
InkBox FindInk(const QImage& image) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

QImage Draw(double x, double y, double points, double angle, const QString& text,
            QColor background = Qt::white, int width = 240, int height = 240) {
    QImage image = ImageAtDpi(96, width, height);
    QPainter painter(&image);
    painter.setBackground(background);
    DrawPlotText(painter, x, y, points, angle, text);
    painter.end();
    return image;
}

TEST(DrawPlotText, HorizontalTextCentredOnXWithBaselineOnY) {
    const QImage image = Draw(120.7, 100.9, 10, 0, QStringLiteral("HHHH"));
    const InkBox ink = FindInk(image);
    ASSERT_FALSE(ink.empty());
    // x and y are truncated to 120 and 100; "H" has no descender, so its
    // ink ends on the row above the baseline.
    EXPECT_NEAR(ink.centreX(), 120.0, 1.5);
    EXPECT_GE(ink.bottom, 98);
    EXPECT_LE(ink.bottom, 100);
    // Cap height of a 13 px font is about 9 px.
    EXPECT_NEAR(ink.bottom - ink.top + 1, 9, 2);
}

TEST(DrawPlotText, NinetyDegreesReadsUpwardsLeftOfX) {
    const InkBox ink = FindInk(Draw(120, 120, 10, 90, QStringLiteral("HHHH")));
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left); // runs vertically
    EXPECT_NEAR(ink.centreY(), 120.0, 1.5);
    // Baseline through x, glyph tops pointing left.
    EXPECT_LE(ink.right, 120);
    EXPECT_GE(ink.right, 118);
}

TEST(DrawPlotText, MinusNinetyDegreesReadsDownwardsRightOfX) {
    const InkBox ink = FindInk(Draw(120, 120, 10, -90, QStringLiteral("HHHH")));
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
    EXPECT_NEAR(ink.centreY(), 120.0, 1.5);
    EXPECT_GE(ink.left, 120);
    EXPECT_LE(ink.left, 122);
}

TEST(DrawPlotText, OnlyExactQuarterTurnsRotate) {
    const QImage horizontal = Draw(120, 120, 10, 0, QStringLiteral("HHHH"));
    for (double angle : {45.0, 89.999, -90.001, 180.0, 270.0}) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(Draw(120, 120, 10, angle, QStringLiteral("HHHH")), horizontal);
    }
}

TEST(DrawPlotText, SizeTruncatedToWholePoints) {
    const QImage nine = Draw(120, 120, 9, 0, QStringLiteral("Vmax 123"));
    EXPECT_EQ(Draw(120, 120, 9.9, 0, QStringLiteral("Vmax 123")), nine);
    EXPECT_NE(Draw(120, 120, 10, 0, QStringLiteral("Vmax 123")), nine);
}

TEST(DrawPlotText, TextCellFilledWithPainterBackground) {
    const QColor yellow(255, 255, 0);
    const QImage image = Draw(120, 100, 10, 0, QStringLiteral("Km"), yellow);
    const InkBox cell = FindColour(image, yellow.rgb());
    const InkBox ink = FindInk(image);
    ASSERT_FALSE(cell.empty());
    // The cell spans the font's height (15 px for a 13 px Liberation Sans)
    // around the baseline and encloses the ink.
    EXPECT_LE(cell.top, ink.top);
    EXPECT_GE(cell.bottom, ink.bottom);
    EXPECT_GE(cell.bottom, 100);
    EXPECT_NEAR(cell.bottom - cell.top + 1, 15, 1);
    // With a white background nothing but text and white is drawn.
    EXPECT_TRUE(FindColour(Draw(120, 100, 10, 0, QStringLiteral("Km")), yellow.rgb()).empty());
}

TEST(DrawPlotText, LeavesPainterStateAsFound) {
    QImage image = ImageAtDpi(96, 100, 100);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    painter.setFont(font);
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::green);
    painter.setBackground(Qt::blue);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(5, 7);

    DrawPlotText(painter, 40, 40, 10, 90, QStringLiteral("pH"));

    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.pen(), QPen(Qt::red, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::green));
    EXPECT_EQ(painter.background(), QBrush(Qt::blue));
    EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(5, 7));
}

TEST(DrawPlotText, TransparentBackgroundLeavesWhatIsUnderTheCell) {
    // A turned title over a red picture with a blue text background: the
    // opaque cell shows blue, the transparent one none, whatever mode the
    // painter was left in (the absorbance graph paints in opaque mode).
    for (const Qt::BGMode mode : {Qt::TransparentMode, Qt::OpaqueMode}) {
        for (const TextBackground background :
             {TextBackground::Opaque, TextBackground::Transparent}) {
            SCOPED_TRACE(mode == Qt::OpaqueMode ? "opaque painter" : "transparent painter");
            QImage image = ImageAtDpi(96, 100, 100);
            image.fill(Qt::red);
            {
                QPainter painter(&image);
                painter.setBackground(Qt::blue);
                painter.setBackgroundMode(mode);
                DrawPlotText(painter, 50, 50, 10, 90, QStringLiteral("Absorbancia"), background);
            }
            int blue = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    blue += image.pixelColor(x, y) == QColor(Qt::blue);
            if (background == TextBackground::Opaque) {
                EXPECT_GT(blue, 0);
            } else {
                EXPECT_EQ(blue, 0);
            }
        }
    }
}

TEST(DrawPlotText, ScalesWithDeviceResolution) {
    // The same call on a 600 dpi page: 83 px instead of 13 px.
    QImage page = ImageAtDpi(600, 1200, 400);
    QPainter painter(&page);
    DrawPlotText(painter, 600, 300, 10, 0, QStringLiteral("H"));
    painter.end();
    const InkBox ink = FindInk(page);
    ASSERT_FALSE(ink.empty());
    // Cap height of Liberation Sans is 0.716 em: about 59 px at 83 px.
    EXPECT_NEAR(ink.bottom - ink.top + 1, 59, 3);
    EXPECT_NEAR(ink.centreX(), 600.0, 2.0);
}

TEST(MeasureFont, LineHeightIsHeightPlusLeading) {
    const QImage screen = ImageAtDpi(96);
    const QImage printer = ImageAtDpi(600);
    const FontMetricsPx small = MeasureFont(CreatePlotFont(0, &screen, 100), &screen);
    const FontMetricsPx large = MeasureFont(CreatePlotFont(0, &printer, 100), &printer);
    // Liberation Sans: ascent + descent = 1.117 em, so 13 px -> 15 px height.
    EXPECT_EQ(small.height, 15);
    EXPECT_GE(small.lineHeight, small.height);
    EXPECT_GT(small.ascent, small.height / 2);
    EXPECT_LT(small.ascent, small.height);
    EXPECT_GT(small.averageCharWidth, 3);
    // 83 px -> about 93 px; the printer's metrics grow with its resolution.
    EXPECT_NEAR(large.height, 93, 2);
    EXPECT_GT(large.averageCharWidth, 5 * small.averageCharWidth);
}

} // namespace
} // namespace vornak
