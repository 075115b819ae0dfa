// Análisis › Precisión (menu item 312): mean and standard deviation of the
// satisfactory assays chosen in PrecSel.
#pragma once

#include "analysis/analysisresults.h"
#include "lab/laboratory.h"

namespace vornak {

constexpr int kMinPrecisionAssays = 5;

// Sample standard deviation (divisor n − 1) from the running sums of the
// values (s1) and of their squares (s2), n ≥ 2. The one-pass difference can
// come out a hair below 0 through rounding; that gives 0, not NaN.
double OnePassSampleSD(double s1, double s2, int n);

// True when the results were shown and half an hour charged, false
// otherwise. The statistics go to results.PrecisionMean/SD/Count.
bool RunPrecisionAnalysis(Laboratory& lab, AnalysisResults& results);

// What the menu runs: RunPrecisionAnalysis, counting precisionDone when it
// returns true.
void RunPrecisionCommand(Laboratory& lab, AnalysisResults& results);

} // namespace vornak
