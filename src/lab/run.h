// Starting, restarting and ending a run, without any window: the shell's
// menu commands call these.
#pragma once

#include "lab/laboratory.h"

namespace vornak {

// EnzSel, then on Aceptar GenerateEnzyme and EnzInfo. True when confirmed.
bool SelectEnzyme(Laboratory& lab);

// Clears the run, offers the enzyme and starts day 1 when one is chosen.
void ResetRun(Laboratory& lab);

// Restart after confirmation: 6 aliquots, nothing thawed, clock reset,
// ResetRun.
void RestartRun(Laboratory& lab);

// The end-of-day flow (command 316): back to work tomorrow, or leave.
void GoHome(Laboratory& lab);

// Help topic of "what to do now", chosen from the progress record.
const char16_t* WhatToDoTopic(const LabState& state);

} // namespace vornak
