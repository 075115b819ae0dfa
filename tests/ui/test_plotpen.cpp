// The plots' lines are one logical pixel on a screen at any scale, and half
// a point on paper: counted in the device pixels a horizontal line paints.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ui/plottext.h"

namespace vornak {
namespace {

constexpr int kSide = 100;
constexpr double kMetresPerInch = 0.0254;

// Rows painted in the middle column by a line across at half height.
int RowsPainted(double scale, int dotsPerInch) {
    QImage image(int(kSide * scale), int(kSide * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    const int dotsPerMetre = int(dotsPerInch / kMetresPerInch + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(PlotPen(&image, Qt::black));
        painter.drawLine(QPointF(0, kSide / 2), QPointF(kSide, kSide / 2));
    }
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(image.width() / 2, y)) < 128)
            ++rows;
    return rows;
}

TEST(PlotPen, OneLogicalPixelOnScreenHalfAPointOnPaper) {
    struct Case {
        const char* what;
        double scale;
        int dotsPerInch;
        int rows;
    };
    // clang-format off
    const Case cases[] = {
        {"screen at 1x",         1.0,   96, 1},
        {"screen at 2x",         2.0,   96, 2},
        {"screen at 3x",         3.0,   96, 3},
        {"paper at 1200 dpi",    1.0, 1200, 8},  // 0.5 * 1200 / 72 = 8.3 pixels
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(RowsPainted(c.scale, c.dotsPerInch), c.rows, c.rows > 4 ? 1 : 0);
    }
}

} // namespace
} // namespace vornak
