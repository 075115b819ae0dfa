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

} // namespace
} // namespace vornak
