/*
 * Runs the pH-profile analysis. The dialog fills `count` with the chosen assays, and fewer than
 * kMinPhProfileAssays gives an error. Otherwise the profile and a half-hour notice are shown and
 * the clock advanced. The command counts successful runs only.
 */
#include "analysis/phprofile.h"

#include "lab/clock.h"
#include "resources/stringtable.h"

namespace vornak {

bool RunPhProfile(Laboratory& lab) {
    int count = 0;
    if (!lab.ui.selectPhProfileAssays(lab.state, count))
        return false;
    if (count < kMinPhProfileAssays) {
        lab.ui.showMessage(Message{Str(StrId::TooFewForPhProfile), Str(StrId::ErrorCaption)});
        return false;
    }
    lab.ui.showPhProfile(lab.state);
    lab.ui.showMessage(Message{Str(StrId::PhProfileTookHalfHour), Str(StrId::ProgramName)});
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return true;
}

void RunPhProfileCommand(Laboratory& lab) {
    if (RunPhProfile(lab))
        ++lab.state.progress.phProfileDone;
}

} // namespace vornak
