/*
 * Thin entry points that run the run-start and new-day dialogs modally and copy an accepted choice
 * back into LabState.
 */
#include "ui/daydialogs.h"

#include "lab/labstate.h"
#include "ui/enzinfodialog.h"
#include "ui/enzseldialog.h"
#include "ui/newdaydialog.h"

namespace vornak {

bool RunEnzSelDialog(QWidget* owner, LabState& state) {
    EnzSelDialog dialog(state.enzyme.typeId, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an accepted dialog changes the enzyme type; Cancelar or closing leaves typeId as it
    // was.
    state.enzyme.typeId = dialog.markedType();
    return true;
}

void RunEnzInfoDialog(QWidget* owner, const LabState& state) {
    EnzInfoDialog dialog(state, owner);
    dialog.exec();
}

void RunNewDayDialog(QWidget* owner, LabState& state,
                     const std::function<void()>& repaintSolution) {
    NewDayDialog dialog(state, repaintSolution, owner);
    dialog.exec();
}

} // namespace vornak
