// Análisis › Cinético (menu item 313): the assays chosen in KinSel are
// checked, fitted, shown, and those far above Km marked N/D.
#pragma once

#include "analysis/analysisresults.h"
#include "analysis/fit.h"
#include "lab/laboratory.h"

namespace vornak {

// S/Km above which an assay no longer tells anything about the curve: the
// analysis marks such assays, and KinExam and the plot's dotted line name it.
constexpr float kSubstrateLimitKm = 50.0f;
constexpr int kMinKineticAssays = 5;

// The Km the limit is taken from: the upper 95 % limit of the fitted Km. A
// Km the data barely determine (as in a saturated series) can lie at half
// the true one or less, and 50 times it would set aside assays that still
// tell about the curve; the data allow Km up to here.
inline float SubstrateLimitKm(const KineticResult& result) {
    return result.km + result.kmHalfWidth;
}

// True when an AnalysisRecord was appended, false otherwise (the menu
// reads nothing: kineticDone is counted here). On success results.kinetic
// holds the fit; on any failure it is left as it was.
bool RunKineticAnalysis(Laboratory& lab, AnalysisResults& results);

// The message box for a failed fit (Ok shows nothing). A refusal whose data
// call for higher S, or for a wider range of S, says so; every other
// refusal keeps message 806, whose advice is lower S.
void ShowFitFailure(LabUi& ui, FitOutcome outcome, FitAdvice advice = FitAdvice::None);

} // namespace vornak
