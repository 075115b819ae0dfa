// Análisis › Perfil de pH (menu item 314): V₀ against pH of the assays
// chosen in PHPSel.
#pragma once

#include "lab/laboratory.h"

namespace vornak {

constexpr int kMinPhProfileAssays = 5;

// Returns 1 when the profile was shown and half an hour charged, 0 when the
// selection was cancelled or too small.
int RunPhProfile(Laboratory& lab);

// What the menu runs: RunPhProfile, counting phProfileDone when it returns 1.
void RunPhProfileCommand(Laboratory& lab);

} // namespace vornak
