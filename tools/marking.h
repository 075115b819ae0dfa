#pragma once
// A saved laboratory held against its hidden enzyme: the true apparent
// constants for each kinetic analysis the student made, and the cost of the
// work. Shared by `mark` (JSON and CSV) and `report` (HTML).

#include <optional>
#include <vector>

#include "labstate.h"

namespace vornak::tool {

struct AnalysisMark {
    AnalysisRecord record;
    // The one volume (µL) of every assay with V₀ > 0 at exactly the
    // analysis's pH and inhibitor; none when they differ or there are none.
    std::optional<float> volume;
    float trueKm = 0; // mM, apparent at the analysis's pH and inhibitor
    bool kmWithinLimits = false;
    double kmError = 0; // (km − trueKm) / trueKm
    // µmol/min, apparent at the pH, inhibitor and volume; none without a volume.
    std::optional<float> trueVmax;
    std::optional<bool> vmaxWithinLimits;
    std::optional<double> vmaxError;
};

struct LabMark {
    // "competitive", "non-competitive", "mixed", or null for a type no
    // enzyme has.
    const char* inhibition = nullptr;
    // pH 4.00 … 10.00 in steps of 0.01 where the apparent Vmax (and Vmax/Km)
    // without inhibitor is highest; none when it is the same at every pH.
    std::optional<double> pHOptimumVmax;
    std::optional<double> pHOptimumVmaxOverKm;

    int32_t days = 0;
    std::size_t assays = 0;
    std::size_t failedAssays = 0; // V₀ ≤ 0
    double enzymeUsed = 0;        // µL, every record's volume
    int32_t kineticDone = 0, phProfileDone = 0, precisionDone = 0;

    std::vector<AnalysisMark> analyses; // oldest first
    std::size_t kmWithin = 0, vmaxWithin = 0;
};

LabMark MarkLab(const LabState& state);

// The assays an analysis is drawn from: V₀ > 0 at exactly its pH and inhibitor.
bool AssayBelongsTo(const ExperimentRecord& assay, const AnalysisRecord& analysis);

} // namespace vornak::tool
