/*
 * Asks at the start of a day how many frozen aliquots to thaw and applies the answer to the shared
 * LabState. The constructor fills the day and stock labels, disables OK and connects the count
 * field to readCount, which checks the count on every edit and enables OK only while it is valid.
 * Rejection is disallowed, and onCommand moves a valid count out of frozen stock into
 * thawedVolume.
 */
#include "ui/newdaydialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <charconv>
#include <limits>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {

constexpr int kMicrolitresPerAliquot = 500;
// thawedVolume is a 32-bit count of µL; a damaged file's stock must not overflow it.
constexpr int kMaxThawCount = std::numeric_limits<int32_t>::max() / kMicrolitresPerAliquot;

const DialogTemplate& NewDayTemplate() {
    const DialogTemplate* tmpl = FindDialogTemplate("NewDay");
    Q_ASSERT(tmpl);
    return *tmpl;
}

void SetLabel(TemplateDialog& dialog, int id, const std::u16string& text) {
    if (auto* label = dialog.controlAs<QLabel>(id))
        label->setText(QString::fromStdU16String(text));
}

} // namespace

NewDayDialog::NewDayDialog(LabState& state, std::function<void()> repaintSolution, QWidget* parent)
    : TemplateDialog(NewDayTemplate(), parent), state_(state),
      repaintSolution_(std::move(repaintSolution)) {
    setRejectAllowed(false);
    SetLabel(*this, ctl::NewDay::kDayLine, FormatText(Str(StrId::DayNumberFormat), {state.day}));
    SetLabel(*this, ctl::NewDay::kStockLine,
             FormatText(Str(StrId::AliquotsLeftFormat), {state.frozenAliquots}));
    if (auto* ok = controlAs<QPushButton>(kIdOk))
        ok->setEnabled(false);

    auto* field = controlAs<QLineEdit>(ctl::NewDay::kCountField);
    if (!field)
        return;
    // Connected before the setText below, so setting "0" runs readCount and enables OK.
    connect(field, &QLineEdit::textChanged, this, &NewDayDialog::readCount);
    field->setFocus();
    // A negative stock (only from a damaged file) is treated as none left, so
    // the dialog, which has no other way out, can still be confirmed.
    if (state.frozenAliquots <= 0) {
        SetLabel(*this, ctl::NewDay::kStockLine, Str(StrId::NoAliquotsLeft));
        field->setText(QStringLiteral("0"));
    }
}

void NewDayDialog::readCount(const QString& text) {
    const QByteArray digits = text.toLatin1();
    int value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.constData(), end, value);
    // Empty text, trailing characters, spaces or a plus sign leave the count invalid; with 3
    // aliquots left, "2" is valid while "4" and "2x" are not.
    valid_ = !digits.isEmpty() && ec == std::errc() && ptr == end && value >= 0 &&
             value <= std::max(state_.frozenAliquots, 0) && value <= kMaxThawCount;
    count_ = value;
    if (auto* ok = controlAs<QPushButton>(kIdOk))
        ok->setEnabled(valid_);
}

void NewDayDialog::onCommand(int id) {
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg0008.htm"));
        return;
    }
    if (id != kIdOk || !valid_)
        return;
    // valid_ guarantees 0 <= count_ <= the remaining stock. thawedVolume is overwritten, not added
    // to: 3 aliquots give 1500 µL.
    state_.frozenAliquots -= count_;
    state_.thawedVolume = kMicrolitresPerAliquot * count_;
    if (repaintSolution_)
        repaintSolution_();
    accept();
}

} // namespace vornak
