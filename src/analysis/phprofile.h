// Análisis › Perfil de pH (menu item 314): V₀ against pH of the assays
// chosen in PHPSel.
#pragma once

#include "lab/laboratory.h"

namespace vornak {

constexpr int kMinPhProfileAssays = 5;

// True when the profile was shown and half an hour charged, false when the
// selection was cancelled or too small.
bool RunPhProfile(Laboratory& lab);

// What the menu runs: RunPhProfile, counting phProfileDone when it returns true.
void RunPhProfileCommand(Laboratory& lab);

} // namespace vornak
