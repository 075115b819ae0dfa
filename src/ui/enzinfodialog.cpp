#include "ui/enzinfodialog.h"

#include <QLabel>
#include <algorithm>

#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/labstate.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"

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

// The reference line is one line high. A reference as long as the field
// allows can be wider than the template's label; wrapped, it would fall
// below the visible line and leave "Ref. no.:" alone. It stays on its line
// and, when it must, the label grows sideways about its centre, up to the
// dialog's width.
void KeepOnOneLine(QLabel* label) {
    if (!label)
        return;
    label->setWordWrap(false);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + label->width() -
                       label->contentsRect().width() + 2;
    if (needed <= label->width() || !label->parentWidget())
        return;
    const int width = std::min(needed, label->parentWidget()->width());
    const QRect g = label->geometry();
    label->setGeometry(g.center().x() - width / 2, g.y(), width, g.height());
}

} // namespace

EnzInfoDialog::EnzInfoDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(EnzInfoTemplate(), parent) {
    setRejectAllowed(false);
    const EnzymeProfile& enzyme = state.enzyme;
    const double scale = enzyme.specificActivityScale;
    SetLabel(
        *this, ctl::EnzInfo::kTypeLine,
        FormatText(Str(StrId::EnzymeTypeFormat), {std::u16string_view(EnzymeTypeName(enzyme))}));
    SetLabel(*this, ctl::EnzInfo::kReferenceLine,
             FormatText(Str(StrId::ReferenceNoFormat), {FieldText(enzyme.referenceNo)}));
    KeepOnOneLine(controlAs<QLabel>(ctl::EnzInfo::kReferenceLine));
    SetLabel(*this, ctl::EnzInfo::kConcentrationLine,
             FormatText(Str(StrId::ConcentrationFormat), {2.5 / scale}));
    SetLabel(*this, ctl::EnzInfo::kActivityLine,
             FormatText(Str(StrId::SpecificActivityFormat), {100 * scale}));
}

} // namespace vornak
