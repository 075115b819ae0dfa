#include "platform/subscript.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>

namespace vornak {

namespace {
// Set once by the shell at start-up (or by tests) before any window exists.
bool subscriptTexts = true;
constexpr char32_t kSubscriptO = 0x2092;
} // namespace

bool SubscriptTextsEnabled() {
    return subscriptTexts;
}

void SetSubscriptTextsEnabled(bool enabled) {
    subscriptTexts = enabled;
}

bool DetectSubscriptSupport() {
    const QFont font = QApplication::font();
    if (QFontMetrics(font).inFontUcs4(kSubscriptO)) {
        return true;
    }
    // Not in the interface font itself: ask the text layout, which falls
    // back to other installed fonts, whether it found a real glyph.
    QTextLayout layout(QString::fromUcs4(&kSubscriptO, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool found = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) {
                return false;
            }
            found = true;
        }
    }
    return found;
}

} // namespace vornak
