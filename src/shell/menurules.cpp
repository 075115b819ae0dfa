#include "shell/menurules.h"

#include "lab/labstate.h"
#include "resources/stringtable.h"
#include "shell/commands.h"

namespace vornak {

bool CommandEnabled(int command, const LabState& state) {
    const ProgressRecord& p = state.progress;
    switch (command) {
    // A run without an enzyme has nothing to save, restart, show, conclude
    // or go home from.
    case CmdSave:
    case CmdConclusions:
    case CmdRestart:
    case CmdEnzymeInfo:
    case CmdExperiment:
    case CmdGoHomeAsk:
        return p.enzymeChosen != 0;
    // At least one assay.
    case CmdResultList:
    case CmdCopyResults:
        return p.nextExperimentNo > 1;
    case CmdAnalysisList:
        return p.kineticDone > 0;
    // At least five assays.
    case CmdPrecision:
    case CmdKinetic:
    case CmdPhProfile:
        return p.nextExperimentNo > 5;
    default:
        return true;
    }
}

QString SelectEnzymeLabel(const LabState& state) {
    return QString::fromUtf16(Str(state.progress.enzymeChosen == 0 ? StrId::SelectEnzymeItem
                                                                   : StrId::ReselectEnzymeItem));
}

} // namespace vornak
