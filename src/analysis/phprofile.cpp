#include "analysis/phprofile.h"

#include "lab/clock.h"
#include "resources/stringtable.h"

namespace vornak {

int RunPhProfile(Laboratory& lab) {
    int count = 0;
    if (!lab.ui.selectPhProfileAssays(lab.state, count))
        return 0;
    if (count < kMinPhProfileAssays) {
        lab.ui.showMessage(Message{Str(902), Str(113)});
        return 0;
    }
    lab.ui.showPhProfile(lab.state);
    lab.ui.showMessage(Message{Str(903), Str(103)});
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return 1;
}

void RunPhProfileCommand(Laboratory& lab) {
    if (RunPhProfile(lab) == 1)
        ++lab.state.progress.phProfileDone;
}

} // namespace vornak
