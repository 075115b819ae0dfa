// The English string table: the same names as the Spanish one, each text
// with the same printf conversions in the same order (a test compares
// them), so that every caller formats either language alike.
#include <iterator>

#include "resources/stringentry.h"

namespace vornak {
namespace {

// Kept sorted by id, like the Spanish table.
constexpr StringEntry kTable[] = {
    {StrId::ProgramName, u"Vornak"},
    {StrId::HelpFileName, u"Vornak_en.chm"},
    {StrId::ProgramNameCapitals, u"VORNAK"},
    {StrId::ErrorCaption, u"Vornak: ERROR"},
    {StrId::Sunday, u"Sunday"},
    {StrId::Monday, u"Monday"},
    {StrId::Tuesday, u"Tuesday"},
    {StrId::Wednesday, u"Wednesday"},
    {StrId::Thursday, u"Thursday"},
    {StrId::Friday, u"Friday"},
    {StrId::Saturday, u"Saturday"},
    {StrId::ClockNotStarted, u"  Time:  \r\n %2d:%02d  \r\n   [not started]   "},
    {StrId::ClockRunning, u"  Time:  \r\n %2d:%02d  \r\n  %s (day %d)  "},
    {StrId::LunchBreak, u"Lunch time.\nYou stop for an hour."},
    {StrId::WorkLateQuestion, u"Everyone is going home.\nDo you want to work late?"},
    {StrId::CoffeeBreak, u"You take half an hour for a coffee."},
    {StrId::KeepWorkingQuestion, u"It is getting late.\nDo you want to keep working?"},
    {StrId::TooTiredToWork, u"You are too tired to go on working."},
    {StrId::Protease, u"protease"},
    {StrId::Dehydrogenase, u"dehydrogenase"},
    {StrId::Hydratase, u"hydratase"},
    {StrId::Decarboxylase, u"decarboxylase"},
    {StrId::Phosphatase, u"phosphatase"},
    {StrId::EnzymeTypeFormat, u"Your enzyme is a %s."},
    {StrId::ReferenceNoFormat, u"Ref. no.: %s"},
    {StrId::ConcentrationFormat, u"%.1f mg/mL"},
    {StrId::SpecificActivityFormat, u"%.1f µmol of product per min per mg of enzyme"},
    {StrId::MinutesFormat, u"%.3g min"},
    {StrId::AbsorbanceAxisTitle, u"Absorbance"},
    {StrId::InitialRatePlainFormat, u"   initial rate  = %.3g µmol/min  "},
    {StrId::LastTraceTitle, u"Last experimental trace"},
    {StrId::LastTracesTitle, u"Last experimental traces"},
    {StrId::AccidentLabel, u"SPLAT!"},
    {StrId::TooSlowLabel, u"TOO SLOW!"},
    {StrId::TooFastLabel, u"TOO FAST!"},
    {StrId::NotAvailableLabel, u"N/A"},
    {StrId::UnknownOutcomeLabel, u"[ ? ]"},
    {StrId::TraceUnavailable, u"[TRACE NOT AVAILABLE]"},
    {StrId::SelectEnzymeItem, u"&Select..."},
    {StrId::ReselectEnzymeItem, u"&Reselect..."},
    {StrId::ReselectConfirm,
     u"This will restart the program, and all the data you have collected will be lost\n"
     u"[unless you have saved them].\nAre you sure?"},
    {StrId::ReselectCaption, u"Vornak: Reselect"},
    {StrId::RestartConfirm,
     u"All the data you have collected will be lost\n[unless you have saved them].\nAre you "
     u"sure?"},
    {StrId::RestartCaption, u"Vornak: Restart"},
    {StrId::GoHomeLosingEnzymeConfirm,
     u"Are you sure you want to go home now?\n(What is left of the thawed enzyme will be lost.)"},
    {StrId::GoHomeConfirm, u"Are you sure you want to go home now?"},
    {StrId::GoHomeCaption, u"Vornak: Go home"},
    {StrId::BackToWorkQuestion,
     u"You have gone home. Do you want to come back to work?\n(Saying 'No' ends the program; "
     u"saying 'Yes' starts a new day.)"},
    {StrId::ExitConfirm, u"Are you sure you want to go home now?"},
    {StrId::ExitCaption, u"Vornak: Exit"},
    {StrId::ExperimentNumberFormat, u"Expt no. %d"},
    {StrId::FirstExperimentNumber, u"Expt no. 1"},
    {StrId::StockNone, u" Enzyme \r\n Stock left: \r\n [none] "},
    {StrId::StockMicrolitresFormat, u" Enzyme \r\n Stock left: \r\n %d µL "},
    {StrId::RepeatButton, u"Repeat"},
    {StrId::RunButton, u"Run"},
    {StrId::HelpKeysWithPrompt,
     u"           \t\tF1 – Help  \r\n     Press:\t\tF2 - How the program works  \r\n    "
     u"       \t\tF3 - What to do next  "},
    {StrId::HelpKeysPlain,
     u"           \t\tF1 – Help  \r\n           \t\tF2 - How the program works  \r\n "
     u"\t\tF3 - What to do next  "},
    {StrId::DayNumberFormat, u"It is day %d."},
    {StrId::AliquotsLeftFormat, u"(You have %d.)"},
    {StrId::NoAliquotsLeft, u"(You have none left)"},
    {StrId::PlanTheDay,
     u"You should plan your experimental strategy for today. Decide which assays you will "
     u"run, which analyses you will do, and so on."},
    {StrId::PlanningTookAnHour, u"Planning has taken you an hour."},
    {StrId::NoEnzymeLeft,
     u"You have no enzyme left, not even frozen.\nYou cannot do any more experimental work."},
    {StrId::NoThawedEnzymeLeft,
     u"You have no thawed enzyme left: you cannot do any more experimental work today.\n(You "
     u"can thaw more enzyme tomorrow.)"},
    {StrId::NotEnoughEnzymeFormat, u"You do not have enough enzyme to use %g µL!"},
    {StrId::LastMicrolitresUnusableFormat,
     u"You do not have enough enzyme to use %g µL: the last %g µL cannot be used."},
    {StrId::MoreEnzymeNeeded, u"You need to use more enzyme!"},
    {StrId::PhOutOfRangeFormat, u"The pH you chose is outside the usable range of %.2g to %.2g!"},
    {StrId::MoreSubstrateNeeded, u"You need to use more substrate!"},
    {StrId::WastingSubstrate, u"Think! You are wasting a lot of substrate."},
    {StrId::UnsuitableInhibitor, u"You are trying to use an unsuitable amount of inhibitor!"},
    {StrId::Accident,
     u"\tOops!\n\nYou have had one of those annoying accidents that are bound to happen "
     u"(spilt enzyme solution, a broken pipette, etc.), but happen more often when you are "
     u"tired!"},
    {StrId::VolumeTooLarge, u"You do not have enough enzyme to use such a large volume!"},
    {StrId::SaveDataTitle, u"Save the current data"},
    {StrId::DataSavedFormat, u"The current data have been saved in the file %s"},
    {StrId::LoadDataTitle, u"Load data"},
    {StrId::DataLoadedFormat, u"Data loaded from the file %s"},
    {StrId::CannotWriteFileFormat, u"Cannot write to the file: %s"},
    {StrId::CannotReadFileFormat, u"Cannot read from the file: %s\n(Does it exist?)"},
    {StrId::ExperimentsReadErrorFormat, u"Error reading the experimental data from the file: %s"},
    {StrId::AnalysesReadErrorFormat, u"Error reading the kinetic analyses from the file: %s"},
    {StrId::ReadFolderFormat, u"Cannot read from the file: %s\n(It is a folder, not a file.)"},
    {StrId::ReadFifoFormat,
     u"Cannot read from the file: %s\n(It is a named pipe (FIFO), not a file.)"},
    {StrId::ReadDeviceFormat, u"Cannot read from the file: %s\n(It is a device, not a file.)"},
    {StrId::ReadSocketFormat, u"Cannot read from the file: %s\n(It is a socket, not a file.)"},
    {StrId::ReadNotRegularFileFormat,
     u"Cannot read from the file: %s\n(It is not a regular file.)"},
    {StrId::ConclusionsDroppedFormat,
     u"The conclusions saved in the file %s are damaged and cannot be read.\n"
     u"The laboratory has been loaded without them."},
    {StrId::ConclusionsNewerVersionFormat,
     u"The conclusions saved in the file %s were written by a newer version of Vornak and "
     u"cannot be read by this one.\n"
     u"The laboratory has been loaded without them; saving it keeps them as they are."},
    {StrId::ReplaceUnreadConclusionsQuestion,
     u"The conclusions saved in the file cannot be read by this version; if you save the new "
     u"ones, they will be lost. Continue?"},
    {StrId::FileChangedOnDiskFormat,
     u"The file %s has changed on disk since it was opened or saved (perhaps another window or "
     u"another person). Replace it?"},
    {StrId::UndecodableNamesLabel,
     u"Files with &unreadable names (choose one by double-click or Enter):"},
    {StrId::UnsatisfactorySelected,
     u"One of the selected experiments was unsatisfactory.\nIt cannot be included in the "
     u"kinetic analysis!"},
    {StrId::MixedPhSelected,
     u"The selected experiments were done at different pH values.\nThe kinetic analysis will "
     u"be worthless."},
    {StrId::MixedInhibitorSelected,
     u"The selected experiments were done at different inhibitor concentrations.\nThe kinetic "
     u"analysis will be worthless."},
    {StrId::MixedVolumeSelected,
     u"The selected experiments were done with different volumes of enzyme solution.\nThe "
     u"kinetic analysis will be worthless."},
    {StrId::SameSubstrateSelected,
     u"You cannot do a kinetic analysis with experiments that were all done at the same "
     u"substrate concentration!"},
    {StrId::NotMichaelisMenten,
     u"The selected data do not follow Michaelis-Menten kinetics.\nThe enzyme may be "
     u"saturated.\nUse lower substrate concentrations.\n\n(The nonlinear least-squares fit "
     u"could not be done.)"},
    {StrId::OnePointAboveLimitFormat,
     u"One of the points used in the analysis was measured at a substrate concentration above "
     u"%g × Km.\nThis point tells little about the enzyme and from now on will be labelled 'N/A'."},
    {StrId::PointsAboveLimitFormat,
     u"%d of the points used in the analysis were measured at substrate concentrations above "
     u"%g × Km.\nThese points tell little about the enzyme and from now on will be labelled "
     u"'N/A'."},
    {StrId::FitResultsIntro, u"Results of the nonlinear least-squares regression:"},
    {StrId::ConfidenceLimitsNote, u"(with 95% confidence limits)"},
    {StrId::KineticResultFormat, u"Km = %.3g %c %.3g    Vmax = %.3g %c %.3g  (at pH %g) "},
    {StrId::KineticPlotUnavailable, u"[Plot not available: Km < 0]"},
    {StrId::KineticPlotTitle, u"Initial rate as a function of substrate concentration"},
    {StrId::ForEnzymeFormat, u"for the enzyme %s"},
    {StrId::TooFewForKinetics, u"You have not selected enough experiments for a kinetic analysis."},
    {StrId::FailedKineticsTookHalfHour,
     u"The (failed) kinetic analysis has taken you half an hour."},
    {StrId::KineticsTookHalfHour, u"The kinetic analysis has taken you half an hour."},
    {StrId::PlainExperimentHeader,
     u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    V (µmol/min)"},
    {StrId::MinimumFormat, u"(min. %d)"},
    {StrId::PrintedExperimentHeader,
     u"Expt No   Vol (µL)      pH       S (mM)      I (mM)    V (µmol/min)"},
    {StrId::PrintedAnalysisHeader, u"  No.    Points used\t    pH\t\tI (mM)\t\tKm\t      Vmax "},
    {StrId::KmBelowRange,
     u"The selected data do not determine Km: every substrate concentration is far below Km "
     u"and the rate rises almost in proportion to S.\nUse higher substrate concentrations.\n\n"
     u"(The nonlinear least-squares fit could not determine Km.)"},
    {StrId::WidenSubstrateRange, u"Widen the range of substrate concentrations"},
    {StrId::PhProfileTitleFormat, u"pH profile of the enzyme %s"},
    {StrId::TooFewForPhProfile, u"You have not selected enough experiments to plot a pH profile."},
    {StrId::PhProfileTookHalfHour, u"Plotting the pH profile has taken you half an hour."},
    {StrId::NoSatisfactorySelected, u"You have not selected any satisfactory experiments!"},
    {StrId::OnlyOneSatisfactoryFormat,
     u"You have selected only one satisfactory experiment – you need at least %d for a "
     u"meaningful precision analysis."},
    {StrId::OnlyFewSatisfactoryFormat,
     u"You have selected only %d satisfactory experiments – you need at least %d for a "
     u"meaningful precision analysis."},
    {StrId::PrecisionTookHalfHour,
     u"The analysis of the precision of your experiments has taken you half an hour."},
    {StrId::SelectedCountFormat, u"(%d experiments selected)"},
    {StrId::GraphicsDocumentName, u"Vornak graphics"},
    {StrId::CopiedToClipboard, u"Experimental results copied to the clipboard."},
    {StrId::NoPrinter, u"No printer is available."},
    {StrId::NoPrintServerFormat, u"Cannot contact the print server (%s)."},
    {StrId::SilentPrintServer, u"The print server does not answer."},
    {StrId::JobRefusedFormat, u"The printer %s has not accepted the job: %s"},
    {StrId::HandOverStalled,
     u"The print server stopped answering while it was receiving the job. Nothing has been "
     u"printed."},
    {StrId::JobNotPrepared, u"The print job could not be prepared."},
    {StrId::PrintCaption, u"Vornak: printing"},
    {StrId::RangeMessageFormat, u"%s: the value must be between %g and %g."},
    {StrId::OpenRangeMessageFormat, u"%s: the value must be greater than %g and at most %g."},
    {StrId::VmaxShapeMissing, u"Mark how Vmax depends on pH, or clear the pH you wrote."},
    {StrId::SourceAnalysisFormat, u"(from kinetic analysis no. %d)"},
    {StrId::VmaxPhName, u"pH of Vmax"},
    {StrId::VmaxOverKmPhName, u"Optimum pH of Vmax/Km"},
    {StrId::PKa1Name, u"pKa1"},
    {StrId::PKa2Name, u"pKa2"},
    {StrId::KineticPhName, u"pH at which Km and Vmax were measured"},
    {StrId::KmName, u"Km (mM)"},
    {StrId::KmPlusMinusName, u"Km ± (mM)"},
    {StrId::VmaxName, u"Vmax (µmol/min)"},
    {StrId::VmaxPlusMinusName, u"Vmax ± (µmol/min)"},
    {StrId::KiName, u"Ki (mM)"},
    {StrId::KiPrimeName, u"Ki′ (mM)"},
    {StrId::SdName, u"Standard deviation (µmol/min)"},
    {StrId::CvName, u"Coefficient of variation (%)"},
    {StrId::PrecisionRateName, u"Rate at which the precision holds (µmol/min)"},
};

// Because kTable is constexpr, the check runs while compiling, so a table that breaks the rule in
// the message stops the build. Such a table is one out of order, one that leaves a StrId without a
// text, or one that carries an id twice or one that is not a StrId. Adding a new id therefore
// means adding its entry here, in sorted position, as well as in the Spanish table.
static_assert(IsCompleteStringTable(kTable),
              "the table must be sorted by id and hold a text for every StrId, and only those");

} // namespace

// Hands out a view of the whole table rather than a copy. kTable has static storage, so the span
// stays valid for the life of the program and its size is the array's entry count. The texts keep
// their printf conversions for the caller to fill. For example, ClockRunning needs an int, an int,
// a string and an int, in that order: hour and minutes as %2d:%02d, then %s and the day number. So
// 9, 5, a day name and 3 would read " 9:05" on the first line and the name with "(day 3)" on the
// last.
std::span<const StringEntry> EnglishStrings() {
    // The built-in array converts to std::span<const StringEntry> here, and the span takes its
    // extent from the array.
    return kTable;
}

} // namespace vornak
