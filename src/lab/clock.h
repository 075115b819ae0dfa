// The working-day clock. Time moves only when an action costs it.
#pragma once

#include "lab/laboratory.h"

namespace vornak {

constexpr int kHalfHour = 30;
constexpr int kOneHour = 60;

// How the day stands once the clock has moved.
enum class ClockOutcome {
    WorkGoesOn, // no event, or the student chose to stay
    WentHome,   // the going-home flow has run (LabUi::sendGoHome) before the return
};

// Moves the clock minute by minute (repainting the clock each minute),
// then runs the event at the time reached, if any. An event talks to the
// student through LabUi and may send the go-home command, which runs to its
// end (a new day, or the end of the program) before this returns: a caller
// must not rely on what it showed before.
ClockOutcome AdvanceClock(Laboratory& lab, Owner owner, int minutes);

// A new day: day+1, 9:00, Morning, thawed solution lost, the New-day
// dialog, the planning messages and the planning hour.
void StartDay(Laboratory& lab);

// day 0, 9:00, Morning; repaints the clock.
void ResetClock(Laboratory& lab);

} // namespace vornak
