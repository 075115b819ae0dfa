/*
 * Shows the precision results. The caller supplies the mean, standard deviation and count, and the
 * list shows each assay whose selection is 1, with each line formatted on demand by the list's
 * callback.
 */
#include "ui/precresdialog.h"

#include <QLabel>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "ui/listdialogsizing.h"
#include "ui/resultlines.h"

namespace vornak {

namespace {

void SetLabel(QLabel* label, const std::u16string& text) {
    if (label)
        label->setText(QString::fromStdU16String(text));
}
} // namespace

PrecResDialog::PrecResDialog(const LabState& state, double mean, double sd, int count,
                             QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("PrecRes"), parent) {
    // Without subscript support the header gets its plain-text version.
    if (!SubscriptTextsEnabled())
        SetLabel(controlAs<QLabel>(ctl::AssayList::kHeader), Str(StrId::PlainExperimentHeader));
    SetLabel(controlAs<QLabel>(ctl::PrecRes::kMean), FormatText(kPrecisionRateFormat, {mean}));
    SetLabel(controlAs<QLabel>(ctl::PrecRes::kSd), FormatText(kPrecisionRateFormat, {sd}));
    SetLabel(controlAs<QLabel>(ctl::PrecRes::kCountLine),
             FormatText(Str(StrId::SelectedCountFormat), {count}));
    // listed_ points into state.experiments, so that vector must not change while the dialog
    // lives. The count may differ from the number listed, because failed assays are listed as
    // well.
    for (const ExperimentRecord& r : state.experiments)
        if (r.selection == 1)
            listed_.push_back(&r);
    if (auto* list = controlAs<TemplateListBox>(ctl::PrecRes::kList)) {
        list->setLines(int(listed_.size()), [this](int line) {
            return QString::fromStdU16String(FormatExperimentLine(*listed_[std::size_t(line)]));
        });
        MakeListDialogResizable(*this, *list);
    }
}

void PrecResDialog::onCommand(int id) {
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg000b.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
