// The dialogs of starting a run and a day: EnzSel, EnzInfo, NewDay.
#pragma once

#include <functional>

class QWidget;

namespace vornak {

struct LabState;

// EnzSel: true on Aceptar, after writing the chosen typeId.
bool RunEnzSelDialog(QWidget* owner, LabState& state);
// EnzInfo for the current enzyme; closes only with Aceptar.
void RunEnzInfoDialog(QWidget* owner, const LabState& state);
// NewDay (AskThawCount): returns once a valid count was confirmed, after
// moving the aliquots and calling repaintSolution.
void RunNewDayDialog(QWidget* owner, LabState& state, const std::function<void()>& repaintSolution);

} // namespace vornak
