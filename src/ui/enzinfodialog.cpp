#include "enzinfodialog.h"

#include <QLabel>

#include "formattext.h"
#include "labstate.h"
#include "strings.h"

namespace vornak {

namespace {

const DialogTemplate& EnzInfoTemplate() {
    const DialogTemplate* tmpl = FindDialogTemplate("EnzInfo");
    Q_ASSERT(tmpl);
    return *tmpl;
}

void SetLabel(TemplateDialog& dialog, int id, const std::u16string& text) {
    if (auto* label = dialog.controlAs<QLabel>(id))
        label->setText(QString::fromStdU16String(text));
}

// A text field of the profile, which may come from a file without a terminator.
std::u16string_view FieldText(const char16_t (&field)[kTextUnits]) {
    std::size_t length = 0;
    while (length < kTextUnits && field[length] != 0)
        ++length;
    return {field, length};
}

} // namespace

EnzInfoDialog::EnzInfoDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(EnzInfoTemplate(), parent) {
    setRejectAllowed(false);
    const EnzymeProfile& enzyme = state.enzyme;
    const double scale = enzyme.specificActivityScale;
    SetLabel(*this, 320, FormatText(Str(306), {FieldText(enzyme.typeName)}));
    SetLabel(*this, 321, FormatText(Str(307), {FieldText(enzyme.referenceNo)}));
    SetLabel(*this, 323, FormatText(Str(308), {2.5 / scale}));
    SetLabel(*this, 322, FormatText(Str(309), {100 * scale}));
}

} // namespace vornak
