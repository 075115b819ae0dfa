/*
 * Computes the mean and sample SD of the assays chosen for precision. Only assays with selection 1
 * and a positive velocity count, and fewer than kMinPrecisionAssays is refused with a message. On
 * success the statistics go into AnalysisResults and half an hour passes.
 */
#include "analysis/precision.h"

#include <cmath>

#include "lab/clock.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {

double OnePassSampleSD(double s1, double s2, int n) {
    const double mean = s1 / n;
    // s2 − s1²/n over n − 1: for velocities 2 and 4, s1 = 6, s2 = 20, mean 3, variance (20 − 18)/1
    // = 2, SD ≈ 1.414.
    const double variance = (s2 - s1 * mean) / (n - 1);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

bool RunPrecisionAnalysis(Laboratory& lab, AnalysisResults& results) {
    LabUi& ui = lab.ui;
    // The dialog writes into PrecisionCount; the assays actually used overwrite it below.
    if (!ui.selectPrecisionAssays(lab.state, results.PrecisionCount))
        return false;

    int n = 0;
    double s1 = 0.0;
    double s2 = 0.0;
    for (const ExperimentRecord& r : lab.state.experiments) {
        // A NaN velocity fails the `> 0` test and is skipped like zero.
        if (r.selection != 1 || !(r.velocity > 0.0f))
            continue;
        const double v = r.velocity;
        ++n;
        s1 += v;
        s2 += v * v;
    }

    if (n == 0) {
        ui.showMessage(Message{Str(StrId::NoSatisfactorySelected), Str(StrId::ErrorCaption)});
        return false;
    }
    if (n < kMinPrecisionAssays) {
        // One assay gets its own wording with only the minimum; several name both the count and
        // the minimum.
        const std::u16string text =
            n == 1 ? FormatText(Str(StrId::OnlyOneSatisfactoryFormat), {kMinPrecisionAssays})
                   : FormatText(Str(StrId::OnlyFewSatisfactoryFormat), {n, kMinPrecisionAssays});
        ui.showMessage(Message{text, Str(StrId::ErrorCaption)});
        return false;
    }

    results.PrecisionMean = s1 / n;
    results.PrecisionSD = OnePassSampleSD(s1, s2, n);
    results.PrecisionCount = n;
    ui.showPrecisionResult(results.PrecisionMean, results.PrecisionSD, results.PrecisionCount);
    ui.showMessage(Message{Str(StrId::PrecisionTookHalfHour), Str(StrId::ProgramName)});
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return true;
}

void RunPrecisionCommand(Laboratory& lab, AnalysisResults& results) {
    if (RunPrecisionAnalysis(lab, results))
        ++lab.state.progress.precisionDone;
}

} // namespace vornak
