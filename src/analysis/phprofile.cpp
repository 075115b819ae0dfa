#include "analysis/phprofile.h"

#include "lab/clock.h"
#include "resources/stringtable.h"

namespace vornak {

int RunPhProfile(Laboratory& lab) {
    int count = 0;
    if (!lab.ui.selectPhProfileAssays(lab.state, count))
        return 0;
    if (count < kMinPhProfileAssays) {
        lab.ui.showMessage(Message{Str(StrId::TooFewForPhProfile), Str(StrId::ErrorCaption)});
        return 0;
    }
    lab.ui.showPhProfile(lab.state);
    lab.ui.showMessage(Message{Str(StrId::PhProfileTookHalfHour), Str(StrId::ProgramName)});
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return 1;
}

void RunPhProfileCommand(Laboratory& lab) {
    if (RunPhProfile(lab) == 1)
        ++lab.state.progress.phProfileDone;
}

} // namespace vornak
