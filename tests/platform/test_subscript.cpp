#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include "platform/subscript.h"

namespace vornak {
namespace {

TEST(Subscript, BothValuesCanBeSet) {
    const bool saved = SubscriptTextsEnabled();
    SetSubscriptTextsEnabled(false);
    EXPECT_FALSE(SubscriptTextsEnabled());
    SetSubscriptTextsEnabled(true);
    EXPECT_TRUE(SubscriptTextsEnabled());
    SetSubscriptTextsEnabled(saved);
}

TEST(Subscript, DetectedForAFontThatHasTheLetter) {
    // DejaVu Sans (fonts-dejavu-core) carries U+2092; Liberation Sans does
    // not, and then Qt's fallback finds it in DejaVu Sans.
    const QFont saved = QApplication::font();
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        QApplication::setFont(QFont(QString::fromLatin1(family)));
        EXPECT_TRUE(DetectSubscriptSupport());
    }
    QApplication::setFont(saved);
}

} // namespace
} // namespace vornak
