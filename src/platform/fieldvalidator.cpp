/*
 * Refuses typed text in a template edit box when a digits-only box would hold anything but 0-9, or
 * when a width-limited box's text would be wider in its font than the room inside the frame.
 * Returning Invalid makes QLineEdit drop the whole change, so the text stays as it was.
 */
#include "platform/fieldvalidator.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vornak {

namespace {
// QLineEdit keeps this many pixels free at each side of its text.
constexpr int kLineEditInnerMargin = 2;
} // namespace

FieldValidator::FieldValidator(QLineEdit* edit, bool digitsOnly, bool limitToBox)
    : QValidator(edit), edit_(edit), digitsOnly_(digitsOnly), limitToBox_(limitToBox) {}

// The cursor position is unused: the whole candidate text is judged, so pasting "12a" into a
// digits-only box is refused outright, not trimmed.
QValidator::State FieldValidator::validate(QString& input, int&) const {
    if (digitsOnly_) {
        for (QChar c : input) {
            if (c < u'0' || c > u'9') {
                return Invalid;
            }
        }
    }
    if (limitToBox_ && QFontMetrics(edit_->font()).horizontalAdvance(input) > availableWidth()) {
        return Invalid;
    }
    return Acceptable;
}

int FieldValidator::availableWidth() const {
    QStyleOptionFrame option;
    option.initFrom(edit_);
    option.rect = edit_->rect();
    // A frameless edit gets a zero line width, so the style computes its contents rectangle
    // without a frame.
    option.lineWidth = edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, edit_)
                                         : 0;
    const QRect contents =
        edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_);
    const QMargins margins = edit_->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin;
}

} // namespace vornak
