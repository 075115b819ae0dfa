#include <QImage>
#include <gtest/gtest.h>

#include "platform/icons.h"

namespace vornak {
namespace {

TEST(Icons, AppIconHasItsFourSizes) {
    const QIcon icon = AppIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        EXPECT_FALSE(icon.pixmap(size, size).isNull());
    }
}

TEST(Icons, EnzIconDrawnAtTheAskedSize) {
    for (int size : {16, 32, 64}) {
        SCOPED_TRACE(size);
        const QImage image = EnzIcon(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Round badge: transparent corner, opaque middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
    EXPECT_TRUE(EnzIcon(0).isNull());
}

// The dialogs show ENZICON at 32 pixels; a scaled screen asks for more
// device pixels, taken from the next PNG up. Where a PNG has exactly the
// pixels needed it is shown as it is, not resampled.
TEST(Icons, EnzIconAtTheScreensDevicePixels) {
    struct Case {
        int size;
        qreal ratio;
        int devicePixels;
        const char* samePng; // the PNG it must equal, when one fits exactly
    };
    // clang-format off
    const Case cases[] = {
        {32, 1.0,  32, ":/icons/enzicon-32.png"},
        {32, 1.5,  48, ":/icons/enzicon-48.png"},
        {32, 2.0,  64, ":/icons/enzicon-64.png"},
        {32, 1.25, 40, nullptr},                  // from 48
        {16, 1.5,  24, nullptr},                  // from 32
        {64, 2.0, 128, nullptr},                  // from 256
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.ratio);
        const QPixmap pixmap = EnzIcon(c.size, c.ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(image.size(), QSize(c.devicePixels, c.devicePixels));
        const int middle = c.devicePixels / 2;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(middle, middle)), 255);
        if (c.samePng) {
            const QImage png = QImage(QString::fromLatin1(c.samePng))
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(image, png);
        }
    }
}

} // namespace
} // namespace vornak
