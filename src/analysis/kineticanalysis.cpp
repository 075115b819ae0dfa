/*
 * Runs the kinetic analysis: it takes the assays marked in the selection dialog and collects their
 * S and V₀. It refuses mixed pH, inhibitor or volume, a non-positive rate, or a constant S. It
 * then fits Michaelis–Menten and stores and shows the result. Assays above 50 times the upper Km
 * limit are counted and marked. Most refusals and fit failures show a box and charge half an hour
 * through FailedAnalysis. Success charges the same half hour after counting the analysis and
 * appending its record.
 */
#include "analysis/kineticanalysis.h"

#include <memory>
#include <new>

#include "lab/clock.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {

// An error box: OK button, no icon.
void ShowError(LabUi& ui, const char16_t* text, const char16_t* caption, Owner owner) {
    ui.showMessage(Message{text, caption, MsgButtons::Ok, MsgIcon::None, MsgAnswer::Ok, owner});
}

// A warning box: OK button, exclamation-mark icon.
void ShowWarning(LabUi& ui, const char16_t* text, const char16_t* caption, Owner owner) {
    ui.showMessage(Message{text, caption, MsgButtons::Ok, MsgIcon::Warning, MsgAnswer::Ok, owner});
}

// Always returns false, so a caller can end with `return FailedAnalysis(lab)`; a refused or failed
// attempt still costs the student half an hour of lab time.
bool FailedAnalysis(Laboratory& lab) {
    ShowError(lab.ui, Str(StrId::FailedKineticsTookHalfHour), Str(StrId::ProgramName),
              Owner::MainWindow);
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return false;
}

// The divisor is Km plus its half-width, for example 0.4 + 0.1 = 0.5 mM. Multiplied by 50 that
// gives a 25 mM limit, so an assay at S = 30 mM counts as above it.
bool AboveSubstrateLimit(const ExperimentRecord& r, const KineticResult& k) {
    return r.substrate / SubstrateLimitKm(k) > kSubstrateLimitKm;
}

// The box for a fit the data refused. Lower S, and no advice at all, keep
// message 806, which has always told a saturated enzyme to use less.
StrId RefusalText(FitAdvice advice) {
    switch (advice) {
    case FitAdvice::HigherSubstrate:
        return StrId::KmBelowRange;
    case FitAdvice::WiderSubstrateRange:
        return StrId::WidenSubstrateRange;
    case FitAdvice::None:
    case FitAdvice::LowerSubstrate:
        break;
    }
    return StrId::NotMichaelisMenten;
}

} // namespace

void ShowFitFailure(LabUi& ui, FitOutcome outcome, FitAdvice advice) {
    switch (outcome) {
    case FitOutcome::Ok:
        return;
    case FitOutcome::NoMemory:
        ShowWarning(ui, kFitNoMemory, kCaptionWarning, Owner::None);
        return;
    case FitOutcome::SetupFailed:
        ShowWarning(ui, kFitSetupFailed, kCaptionInternalError, Owner::None);
        return;
    case FitOutcome::StepFailed:
        ShowWarning(ui, kFitStepFailed, kCaptionInternalError, Owner::None);
        return;
    case FitOutcome::CovarianceFailed:
        ShowWarning(ui, kFitCovarianceFailed, kCaptionInternalError, Owner::None);
        return;
    case FitOutcome::NotMichaelisMenten:
    // Both refusals share one box; only the advice picks its text, so a KmNotDetermined fit
    // without advice reads the same as a non-hyperbolic one.
    case FitOutcome::KmNotDetermined:
        ShowError(ui, Str(RefusalText(advice)), Str(StrId::ErrorCaption), Owner::None);
        return;
    }
}

bool RunKineticAnalysis(Laboratory& lab, AnalysisResults& results) {
    LabState& state = lab.state;
    LabUi& ui = lab.ui;

    int count = 0;
    // When the dialog returns false, the function returns with no message and no time charged; the
    // count is trusted only after this.
    if (!ui.selectKineticAssays(state, count))
        return false;
    if (count < kMinKineticAssays) {
        ShowError(ui, Str(StrId::TooFewForKinetics), Str(StrId::ErrorCaption), Owner::MainWindow);
        return false;
    }

    const std::size_t capacity = static_cast<std::size_t>(count);
    // nothrow new yields null instead of throwing, so a missing buffer is reported through the
    // same NoMemory box a fit would use. count ≥ 5 here, so capacity is never zero.
    std::unique_ptr<float[]> s(new (std::nothrow) float[capacity]);
    std::unique_ptr<float[]> v(new (std::nothrow) float[capacity]);
    if (!s || !v) {
        ShowFitFailure(ui, FitOutcome::NoMemory);
        return FailedAnalysis(lab);
    }

    // The dialog's count and the marks agree; should they not, the points
    // beyond the count are left out rather than written past the storage.
    std::size_t n = 0;
    const ExperimentRecord* first = nullptr;
    bool substrateVaries = false;
    for (const ExperimentRecord& r : state.experiments) {
        // Only records with selection exactly 1 take part, and both later loops use the same test,
        // so the counted and marked assays are among the fitted ones.
        if (r.selection != 1)
            continue;
        // A rate ≤ 0 stops the whole analysis; this enforces the fit's precondition that every V₀
        // > 0.
        if (r.velocity <= 0.0f) {
            ShowError(ui, Str(StrId::UnsatisfactorySelected), Str(StrId::ErrorCaption),
                      Owner::None);
            return FailedAnalysis(lab);
        }
        if (!first) {
            first = &r;
        } else {
            const char16_t* difference = nullptr;
            // Only the first difference is reported, checked in the order pH, inhibitor, volume.
            if (r.pH != first->pH)
                difference = Str(StrId::MixedPhSelected);
            else if (r.inhibitor != first->inhibitor)
                difference = Str(StrId::MixedInhibitorSelected);
            else if (r.volume != first->volume)
                difference = Str(StrId::MixedVolumeSelected);
            if (difference) {
                ShowError(ui, difference, Str(StrId::ErrorCaption), Owner::None);
                return FailedAnalysis(lab);
            }
            if (r.substrate != first->substrate)
                substrateVaries = true;
        }
        if (n < capacity) {
            s[n] = r.substrate;
            v[n] = r.velocity;
            ++n;
        }
    }
    // Also reached when no record was marked, since substrateVaries needs at least two selected
    // records.
    if (!substrateVaries) {
        ShowError(ui, Str(StrId::SameSubstrateSelected), Str(StrId::ErrorCaption), Owner::None);
        return FailedAnalysis(lab);
    }

    const FitResult fit = FitMichaelisMenten({s.get(), n}, {v.get(), n});
    if (fit.outcome != FitOutcome::Ok) {
        ShowFitFailure(ui, fit.outcome, fit.advice);
        return FailedAnalysis(lab);
    }

    if (!first) {
        ShowError(ui, kKineticRoutineProblem, kCaptionInternalError, Owner::MainWindow);
        return false;
    }
    const float firstPH = first->pH;
    const float firstInhibitor = first->inhibitor;

    KineticResult& k = results.kinetic;
    k.km = fit.km;
    k.vmax = fit.vmax;
    k.kmHalfWidth = fit.kmHalfWidth;
    k.vmaxHalfWidth = fit.vmaxHalfWidth;
    // The result is shown with aboveLimit 0; the real count is written only after the loop below.
    k.aboveLimit = 0;
    k.pH = firstPH;
    k.inhibitor = firstInhibitor;
    ui.showKineticResult(state, k);

    int above = 0;
    // The limit comes from k as just filled, so the count uses this fit's Km and half-width.
    for (const ExperimentRecord& r : state.experiments) {
        if (r.selection == 1 && AboveSubstrateLimit(r, k))
            ++above;
    }
    k.aboveLimit = above;
    if (above > 0) {
        ui.showKineticExam(state, k);
        // Marking runs after the exam dialog and the count, with the same test, so exactly `above`
        // records lose their measured rate.
        for (ExperimentRecord& r : state.experiments) {
            if (r.selection == 1 && AboveSubstrateLimit(r, k))
                r.velocity = OutcomeCode::NotAvailable;
        }
        ui.drawAbsorbanceGraph(0.0f);
    }

    // The number stays used when the record cannot be stored: the student
    // has seen the result, and the time is charged all the same.
    ++state.progress.kineticDone;
    // Only bad_alloc is caught: the warning replaces the stored record, yet the function still
    // charges time and returns true.
    try {
        AppendAnalysis(state, k.km, k.kmHalfWidth, k.vmax, k.vmaxHalfWidth, firstPH, firstInhibitor,
                       count);
    } catch (const std::bad_alloc&) {
        ShowWarning(ui, kNoMemoryForAnalysis, kCaptionWarning, Owner::MainWindow);
    }

    // The success notice uses the same OK-only, icon-less box as errors, and the clock moves only
    // after it is dismissed.
    ShowError(ui, Str(StrId::KineticsTookHalfHour), Str(StrId::ProgramName), Owner::MainWindow);
    AdvanceClock(lab, Owner::MainWindow, kHalfHour);
    return true;
}

} // namespace vornak
