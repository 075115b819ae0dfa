#pragma once
// A saved laboratory held against its hidden enzyme: the true apparent
// constants for each kinetic analysis the student made, and the cost of the
// work. Shared by `mark` (JSON and CSV) and `report` (HTML).

#include <optional>
#include <vector>

#include "desk/conclusionmarks.h"
#include "lab/labstate.h"

namespace vornak {

struct AnalysisMark {
    AnalysisRecord record;
    // The volume (µL) of the series the analysis used (AttributedVolume);
    // none when the assays do not tell it. Then Vmax is not marked: neither
    // within its limits nor a miss.
    std::optional<float> volume;
    float trueKm = 0; // mM, apparent at the analysis's pH and inhibitor
    bool kmWithinLimits = false;
    double kmError = 0; // (km − trueKm) / trueKm
    // µmol/min, apparent at the pH, inhibitor and volume; none without a volume.
    std::optional<float> trueVmax;
    std::optional<bool> vmaxWithinLimits;
    std::optional<double> vmaxError;
};

// How the apparent Vmax without inhibitor depends on pH (VmaxPHShape,
// conclusions.h). Each ionisation that acts on Vmax lowers it on its side of
// its pKa: with both, Vmax has an optimum between them; with only the acid
// one (pKa1), it rises to a plateau above pKa1; with only the basic one
// (pKa2), it falls from a plateau below pKa2; with neither, it is the same
// at every pH.

// "competitive", "non-competitive", "mixed" for an inhibition type; nullptr
// for a type no enzyme has.
const char* InhibitionName(int16_t type);

struct LabMark {
    // "competitive", "non-competitive", "mixed", or null for a type no
    // enzyme has.
    const char* inhibition = nullptr;
    VmaxPHShape vmaxShape = VmaxPHShape::Flat;
    // pH 4.00 … 10.00 in steps of 0.01 where the apparent Vmax without
    // inhibitor is highest, only when it has an optimum there; the edge of
    // the scan is no optimum.
    std::optional<double> pHOptimumVmax;
    // The pH where a plateau is half reached: the pKa of the one ionisation
    // that acts on Vmax (exactly, for a single ionisation).
    std::optional<float> vmaxHalfPlateauPH; // a stored pKa, so a 32-bit value
    // The same scan for Vmax/Km; none when it is the same at every pH.
    std::optional<double> pHOptimumVmaxOverKm;

    int32_t days = 0;
    std::size_t assays = 0;
    std::size_t failedAssays = 0; // V₀ ≤ 0
    double enzymeUsed = 0;        // µL, every record's volume
    int32_t kineticDone = 0, phProfileDone = 0, precisionDone = 0;

    std::vector<AnalysisMark> analyses; // oldest first
    std::size_t kmWithin = 0, vmaxWithin = 0;
    std::size_t vmaxMarked = 0; // analyses whose Vmax could be marked

    // The written conclusions, marked; none when the file has none, or only
    // the student's name.
    std::optional<ConclusionsMark> conclusions;
};

LabMark MarkLab(const LabState& state);

// The assays an analysis is drawn from: V₀ > 0 at exactly its pH and inhibitor.
bool AssayBelongsTo(const ExperimentRecord& assay, const AnalysisRecord& analysis);

// The volume of the series an analysis used, from the assays that can have
// been in it: measured (a rate, or N/D since an analysis marked it) at its
// pH and inhibitor. One volume among them: that one. Otherwise the one
// volume with exactly `points` such assays. Otherwise (a series repeated at
// a second volume, or points left out beside a pilot at another volume) the
// one volume whose true apparent Vmax lies inside the analysis's own 95 %
// limits: Vmax scales with the volume, so the limits of a real analysis
// hold at most one of a laboratory's volumes. Otherwise none.
std::optional<float> AttributedVolume(const ExperimentList& assays, const AnalysisRecord& analysis,
                                      const EnzymeProfile& enzyme);

} // namespace vornak
