// The numbered string table and the fixed English warnings. Texts exactly
// as the program shows them.
#pragma once

namespace vornak {

// The text of a numbered string, or nullptr when there is none.
const char16_t* LoadString(int id);

// Shorthand for texts known to exist; an unknown id gives u"".
inline const char16_t* Str(int id) {
    const char16_t* s = LoadString(id);
    return s ? s : u"";
}

// Captions used by name rather than number.
constexpr const char16_t* kCaptionWarning = u"Vornak: WARNING";
constexpr const char16_t* kCaptionInternalError = u"Vornak: INTERNAL ERROR";

// Fixed English warnings and internal errors, shown as they stand.
constexpr const char16_t* kNoMemoryForExperiment =
    u"There is not enough memory to store the experiment you have just done in the list of "
    u"results!";
constexpr const char16_t* kNoMemoryForAnalysis =
    u"There is not enough memory to store the kinetics analysis you have just done in the list "
    u"of results!";
constexpr const char16_t* kUnknownTimeOfDay =
    u"Unknown time of day in EnzRun function!\n[This should never happen!]";
constexpr const char16_t* kEditBoxOutOfSpace = u"An edit box has run out of memory space!";
constexpr const char16_t* kKineticRoutineProblem =
    u"There is a problem in the kinetic analysis routine.";
// Failures of the Michaelis–Menten fit.
constexpr const char16_t* kFitNoMemory =
    u"There isn't enough free memory to perform kinetic analysis!";
constexpr const char16_t* kFitSetupFailed =
    u"There is a serious internal problem with the nonlinear regression algorithm!";
constexpr const char16_t* kFitStepFailed =
    u"There is a very serious internal problem with the nonlinear regression algorithm!";
constexpr const char16_t* kFitCovarianceFailed =
    u"There is an extremely serious internal problem with the nonlinear regression algorithm!";
// Data file loading, "%s" is the full file name.
constexpr const char16_t* kNoMemoryToLoadExperiments =
    u"There is not enough memory to load in the experimental data from the file: %s";
constexpr const char16_t* kNoMemoryToLoadAnalyses =
    u"There is not enough memory to load in kinetic analysis data from the file: %s";
// File dialogs that could not be shown.
constexpr const char16_t* kSaveDialogProblem =
    u"A problem was encountered in trying to get the Save Current Data Dialog Box to work. "
    u"(Possibly we've run out of memory.)";
constexpr const char16_t* kLoadDialogProblem =
    u"A problem was encountered in trying to get the Load Data Dialog Box to work. (Possibly "
    u"we've run out of memory.)";
constexpr const char16_t* kNoMemoryForClipboard = u"Not enough memory to write to clipboard!";

// Unnumbered texts with the subscript letter "ₒ" (U+2092) and their plain
// fallbacks, chosen by SubscriptTextsEnabled.
constexpr const char16_t* kAssayResultSubscript = u"Vₒ = %0.3g µmol/min";
constexpr const char16_t* kAssayResultPlain = u"V = %0.3g µmol/min";
constexpr const char16_t* kGraphVelocitySubscript = u"   Vₒ = %.3g µmol/min  "; // plain: 403
constexpr const char16_t* kVelocityAxisSubscript = u"Vₒ  (µmol/min)";
constexpr const char16_t* kVelocityAxisPlain = u"  (µmol/min)  ";
constexpr const char16_t* kClipboardHeader = u"No.\tVol\tpH\tS\tI\tVₒ\r\n";
constexpr const char16_t* kSubstrateAxisTitle = u"S (mM)";
constexpr const char16_t* kPhAxisTitle = u"pH";
constexpr const char16_t* kSubstrateLimitFormat = u"%gKm"; // the dotted 50 Km line's label
constexpr const char16_t* kPrecisionRateFormat = u"%.3f µmol/min";
// The result line under the kinetic plot of an inhibitor series (string
// 811 with the series' I beside its pH).
constexpr const char16_t* kKineticResultWithInhibitor =
    u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g, I = %g mM) ";
// The footer of every printed page: program, enzyme reference number and
// date; then the page number.
constexpr const char16_t* kPageFooterFormat = u"%s  ·  enzima %s  ·  %s";
constexpr const char16_t* kPageNumberFormat = u"página %d de %d";
// The printer set-up dialog of menu item 304.
constexpr const char16_t* kPrinterSetupCaption = u"Configurar impresora";
constexpr const char16_t* kPrinterSetupAccept = u"Aceptar";
constexpr const char16_t* kVornakFileFilter = u"Vornak files (*.vrk)";

} // namespace vornak
