// Which menu commands may be chosen in a given state, and the changing
// label of 307. The main window applies these whenever a popup opens and
// on every refresh.
#pragma once

#include <QString>

namespace vornak {

struct LabState;

// False for a command that is shown grayed in this state.
bool CommandEnabled(int command, const LabState& state);

// "&Seleccionar..." before an enzyme is chosen, "&Reseleccionar..." after.
QString SelectEnzymeLabel(const LabState& state);

} // namespace vornak
