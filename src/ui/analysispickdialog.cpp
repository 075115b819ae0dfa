/*
 * Shows one formatted line per entry of state.analyses, in the same order, and marks the newest.
 * Aceptar, or a double click that sends the same command, reaches the base dialog only while a
 * line is selected. pickedIndex maps the current line straight back to an index in state.analyses.
 */
#include "ui/analysispickdialog.h"

#include "lab/labstate.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "ui/listdialogsizing.h"
#include "ui/resultlines.h"

namespace vornak {

AnalysisPickDialog::AnalysisPickDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("ConcAn"), parent) {
    auto* list = controlAs<TemplateListBox>(ctl::ConcAn::kList);
    if (!list)
        return;
    list->setLines(int(state.analyses.size()), [&state](int line) {
        return QString::fromStdU16String(FormatAnalysisLine(state.analyses[std::size_t(line)]));
    });
    // The newest, current and selected.
    list->setCurrentLine(list->count() - 1);
    // A double click picks the line, as Aceptar would.
    connect(list, &TemplateListBox::lineDoubleClicked, this, [this] { onCommand(kIdOk); });
    list->setFocus();
    MakeListDialogResizable(*this, *list);
}

int AnalysisPickDialog::pickedIndex() const {
    const auto* list = controlAs<TemplateListBox>(ctl::ConcAn::kList);
    // A current line without a selection still counts as nothing picked, so the caller never
    // indexes from a bare cursor position.
    if (!list || list->selection().empty())
        return -1;
    return list->currentLine();
}

void AnalysisPickDialog::onCommand(int id) {
    if (id == kIdOk && pickedIndex() < 0)
        return; // nothing to take
    TemplateDialog::onCommand(id);
}

} // namespace vornak
