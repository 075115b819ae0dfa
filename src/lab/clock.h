// The working-day clock. Time moves only when an action costs it.
#pragma once

#include "lab/laboratory.h"

namespace vornak {

constexpr int kHalfHour = 30;
constexpr int kOneHour = 60;

// Moves the clock minute by minute (repainting the clock each minute),
// then runs the event at the time reached, if any. Returns 1 when work
// goes on, 0 when the student went home.
int AdvanceClock(Laboratory& lab, Owner owner, int minutes);

// A new day: day+1, 9:00, Morning, thawed solution lost, the New-day
// dialog, the planning messages and the planning hour.
void StartDay(Laboratory& lab);

// day 0, 9:00, Morning; repaints the clock.
void ResetClock(Laboratory& lab);

} // namespace vornak
