// The width a line edit has for its text: inside the style's frame, the
// text margins set on it, and Qt's own margin of 2 px each side of the text.
// A text wider than this is scrolled and its start hidden.
#pragma once

#include <QLineEdit>
#include <QMargins>
#include <QStyle>

namespace vornak::test {

inline int LineEditRoom(const QLineEdit& field) {
    constexpr int kLineEditMargin = 2;
    const QMargins margins = field.textMargins();
    return field.width() -
           2 * field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) -
           2 * kLineEditMargin - margins.left() - margins.right();
}

} // namespace vornak::test
