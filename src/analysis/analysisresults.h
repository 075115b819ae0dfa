// The results of the last analyses, written by the analyses for their
// result dialogs. Owned by whoever runs the analyses (the main window); not
// part of LabState: never saved, not reset with a new run.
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

} // namespace vornak
