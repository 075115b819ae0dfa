// The numbered string table and the fixed English warnings. Texts exactly
// as the program shows them.
#pragma once

#include "resources/language.h"

namespace vornak {

// Every numbered text, named by what it says. The numbers are the table's
// own and stay put: the English table uses the same ones, and tests and
// tools may print them. Listed once here as X(name, number) so that the
// enumeration, the list of every name and the table's compile-time check
// all come from this one list.
// clang-format off
#define VORNAK_STRING_IDS(X) \
    /* the program */ \
    X(ProgramName,                   103) \
    X(HelpFileName,                  104) \
    X(ProgramNameCapitals,           109) \
    X(ErrorCaption,                  113) \
    /* the clock and the working day */ \
    X(Sunday,                        201) \
    X(Monday,                        202) \
    X(Tuesday,                       203) \
    X(Wednesday,                     204) \
    X(Thursday,                      205) \
    X(Friday,                        206) \
    X(Saturday,                      207) \
    X(ClockNotStarted,               209) \
    X(ClockRunning,                  210) \
    X(LunchBreak,                    211) \
    X(WorkLateQuestion,              212) \
    X(CoffeeBreak,                   213) \
    X(KeepWorkingQuestion,           214) \
    X(TooTiredToWork,                215) \
    /* the enzyme */ \
    X(Protease,                      301) \
    X(Dehydrogenase,                 302) \
    X(Hydratase,                     303) \
    X(Decarboxylase,                 304) \
    X(Phosphatase,                   305) \
    X(EnzymeTypeFormat,              306) \
    X(ReferenceNoFormat,             307) \
    X(ConcentrationFormat,           308) \
    X(SpecificActivityFormat,        309) \
    /* the absorbance graph and the outcome of an assay */ \
    X(MinutesFormat,                 401) \
    X(AbsorbanceAxisTitle,           402) \
    X(InitialRatePlainFormat,        403) \
    X(LastTraceTitle,                404) \
    X(LastTracesTitle,               405) \
    X(AccidentLabel,                 406) \
    X(TooSlowLabel,                  407) \
    X(TooFastLabel,                  408) \
    X(NotAvailableLabel,             409) \
    X(UnknownOutcomeLabel,           410) \
    X(TraceUnavailable,              411) \
    /* the menu's labels and confirmations */ \
    X(SelectEnzymeItem,              501) \
    X(ReselectEnzymeItem,            502) \
    X(ReselectConfirm,               503) \
    X(ReselectCaption,               504) \
    X(RestartConfirm,                505) \
    X(RestartCaption,                506) \
    X(GoHomeLosingEnzymeConfirm,     507) \
    X(GoHomeConfirm,                 508) \
    X(GoHomeCaption,                 509) \
    X(BackToWorkQuestion,            510) \
    X(ExitConfirm,                   512) \
    X(ExitCaption,                   513) \
    /* the experiment panel, the new day and the assay */ \
    X(ExperimentNumberFormat,        601) \
    X(FirstExperimentNumber,         602) \
    X(StockNone,                     603) \
    X(StockMicrolitresFormat,        604) \
    X(RepeatButton,                  605) \
    X(RunButton,                     606) \
    X(HelpKeysWithPrompt,            607) \
    X(HelpKeysPlain,                 608) \
    X(DayNumberFormat,               609) \
    X(AliquotsLeftFormat,            610) \
    X(NoAliquotsLeft,                611) \
    X(PlanTheDay,                    612) \
    X(PlanningTookAnHour,            613) \
    X(NoEnzymeLeft,                  614) \
    X(NoThawedEnzymeLeft,            615) \
    X(NotEnoughEnzymeFormat,         616) \
    X(LastMicrolitresUnusableFormat, 617) \
    X(MoreEnzymeNeeded,              618) \
    X(PhOutOfRangeFormat,            619) \
    X(MoreSubstrateNeeded,           620) \
    X(WastingSubstrate,              621) \
    X(UnsuitableInhibitor,           622) \
    X(Accident,                      623) \
    X(VolumeTooLarge,                624) \
    /* the data file */ \
    X(SaveDataTitle,                 702) \
    X(DataSavedFormat,               703) \
    X(LoadDataTitle,                 705) \
    X(DataLoadedFormat,              706) \
    X(CannotWriteFileFormat,         707) \
    X(CannotReadFileFormat,          708) \
    X(ExperimentsReadErrorFormat,    709) \
    X(AnalysesReadErrorFormat,       710) \
    X(ReadFolderFormat,              711) \
    X(ReadFifoFormat,                712) \
    X(ReadDeviceFormat,              713) \
    X(ReadSocketFormat,              714) \
    X(ReadNotRegularFileFormat,      715) \
    X(ConclusionsDroppedFormat,      716) \
    X(ConclusionsNewerVersionFormat, 717) \
    X(ReplaceUnreadConclusionsQuestion, 718) \
    X(FileChangedOnDiskFormat,       719) \
    X(UndecodableNamesLabel,         720) \
    /* kinetic analysis and the list headers */ \
    X(UnsatisfactorySelected,        801) \
    X(MixedPhSelected,               802) \
    X(MixedInhibitorSelected,        803) \
    X(MixedVolumeSelected,           804) \
    X(SameSubstrateSelected,         805) \
    X(NotMichaelisMenten,            806) \
    X(OnePointAboveLimitFormat,      807) \
    X(PointsAboveLimitFormat,        808) \
    X(FitResultsIntro,               809) \
    X(ConfidenceLimitsNote,          810) \
    X(KineticResultFormat,           811) \
    X(KineticPlotUnavailable,        812) \
    X(KineticPlotTitle,              813) \
    X(ForEnzymeFormat,               814) \
    X(TooFewForKinetics,             815) \
    X(FailedKineticsTookHalfHour,    816) \
    X(KineticsTookHalfHour,          817) \
    X(PlainExperimentHeader,         818) \
    X(MinimumFormat,                 819) \
    X(PrintedExperimentHeader,       820) \
    X(PrintedAnalysisHeader,         821) \
    X(KmBelowRange,                  822) \
    X(WidenSubstrateRange,           823) \
    /* pH profile, precision, clipboard and printing */ \
    X(PhProfileTitleFormat,          901) \
    X(TooFewForPhProfile,            902) \
    X(PhProfileTookHalfHour,         903) \
    X(NoSatisfactorySelected,        904) \
    X(OnlyOneSatisfactoryFormat,     905) \
    X(OnlyFewSatisfactoryFormat,     906) \
    X(PrecisionTookHalfHour,         907) \
    X(SelectedCountFormat,           908) \
    X(GraphicsDocumentName,          910) \
    X(CopiedToClipboard,             912) \
    X(NoPrinter,                     913) \
    X(NoPrintServerFormat,           914) \
    X(SilentPrintServer,             915) \
    X(JobRefusedFormat,              916) \
    X(HandOverStalled,               917) \
    X(JobNotPrepared,                918) \
    X(PrintCaption,                  919) \
    /* the student's conclusions */ \
    X(RangeMessageFormat,            1001) \
    X(OpenRangeMessageFormat,        1002) \
    X(VmaxShapeMissing,              1003) \
    X(SourceAnalysisFormat,          1004) \
    X(VmaxPhName,                    1010) \
    X(VmaxOverKmPhName,              1011) \
    X(PKa1Name,                      1012) \
    X(PKa2Name,                      1013) \
    X(KineticPhName,                 1014) \
    X(KmName,                        1015) \
    X(KmPlusMinusName,               1016) \
    X(VmaxName,                      1017) \
    X(VmaxPlusMinusName,             1018) \
    X(KiName,                        1019) \
    X(KiPrimeName,                   1020) \
    X(SdName,                        1021) \
    X(CvName,                        1022) \
    X(PrecisionRateName,             1023)
// clang-format on

enum class StrId : int {
#define VORNAK_STRING_ID_ENUMERATOR(name, number) name = number,
    VORNAK_STRING_IDS(VORNAK_STRING_ID_ENUMERATOR)
#undef VORNAK_STRING_ID_ENUMERATOR
};

// Every name, in the order of the list, for the table's checks.
inline constexpr StrId kAllStrIds[] = {
#define VORNAK_STRING_ID_ENTRY(name, number) StrId::name,
    VORNAK_STRING_IDS(VORNAK_STRING_ID_ENTRY)
#undef VORNAK_STRING_ID_ENTRY
};

// The text of a numbered string in the current language, or nullptr when
// the table has none (only a number cast to StrId can miss: every name has
// its text).
const char16_t* LoadString(StrId id);
// The same in a given language, whatever the current one.
const char16_t* LoadString(StrId id, Language language);

// Shorthand for texts known to exist; an unknown id gives u"".
inline const char16_t* Str(StrId id) {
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
constexpr BilingualText kKineticResultWithInhibitor{
    u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (a pH %g, I = %g mM) ",
    u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (at pH %g, I = %g mM) "};
// The footer of every printed page: program, enzyme reference number and
// date; then the page number.
constexpr BilingualText kPageFooterFormat{u"%s  ·  enzima %s  ·  %s", u"%s  ·  enzyme %s  ·  %s"};
constexpr BilingualText kPageNumberFormat{u"página %d de %d", u"page %d of %d"};
// The printer set-up dialog of menu item 304.
constexpr BilingualText kPrinterSetupCaption{u"Configurar impresora", u"Printer setup"};
constexpr BilingualText kPrinterSetupAccept{u"Aceptar", u"OK"};
constexpr BilingualText kVornakFileFilter{u"Vornak files (*.vrk)", u"Vornak laboratories (*.vrk)"};

} // namespace vornak
