// The results of the last analyses that the result dialogs and the print
// job read. Not part of LabState: never saved, not reset with a new run.
#pragma once

#include "lab/kineticresult.h"

namespace vornak {

struct AnalysisResults {
    KineticResult kinetic; // the last successful kinetic analysis

    // The last precision analysis that got as far as its statistics.
    double PrecisionMean = 0; // µmol/min
    double PrecisionSD = 0;   // sample standard deviation, divisor n − 1
    // n of that analysis; PrecSel also writes its running count here.
    int PrecisionCount = 0;
};

// The process-wide instance, used by the analyses when none is given.
AnalysisResults& LastAnalysisResults();

} // namespace vornak
