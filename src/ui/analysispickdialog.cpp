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
    if (list->count() > 0) {
        const QModelIndex newest = list->model()->index(list->count() - 1, 0);
        list->setCurrentIndex(newest);
        list->scrollTo(newest);
    }
    // A double click picks the line, as Aceptar would.
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { onCommand(kIdOk); });
    list->setFocus();
    MakeListDialogResizable(*this, *list);
}

int AnalysisPickDialog::pickedIndex() const {
    const auto* list = controlAs<TemplateListBox>(ctl::ConcAn::kList);
    if (!list || !list->selectionModel()->hasSelection())
        return -1;
    return list->currentIndex().row();
}

void AnalysisPickDialog::onCommand(int id) {
    if (id == kIdOk && pickedIndex() < 0)
        return; // nothing to take
    TemplateDialog::onCommand(id);
}

} // namespace vornak
