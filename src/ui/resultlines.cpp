/*
 * Formats single result lines. An assay becomes tab-separated fields ending in its V0 or an
 * outcome label, and an analysis shows its Km and Vmax, each followed by a ± half-width.
 */
#include "ui/resultlines.h"

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {
constexpr char16_t kPlusMinus = u'\u00B1';
} // namespace

const char16_t* OutcomeLabel(float velocity) {
    // Exact comparison against the stored codes; a value that matches none of them gets the
    // unknown label.
    if (velocity == OutcomeCode::TooFast)
        return Str(StrId::TooFastLabel);
    if (velocity == OutcomeCode::TooSlow)
        return Str(StrId::TooSlowLabel);
    if (velocity == OutcomeCode::Accident)
        return Str(StrId::AccidentLabel);
    if (velocity == OutcomeCode::NotAvailable)
        return Str(StrId::NotAvailableLabel);
    return Str(StrId::UnknownOutcomeLabel);
}

std::u16string FormatExperimentLine(const ExperimentRecord& record) {
    // The substrate column comes before the inhibitor column, although the
    // record stores the inhibitor first.
    std::u16string line = FormatText(u" %3d\t  %.3g\t  %.1f\t %.3g\t  %.3g\t",
                                     {record.number, double(record.volume), double(record.pH),
                                      double(record.substrate), double(record.inhibitor)});
    // Only a positive V0 is a rate: 1.234 appends "   1.23", while any other value appends its
    // outcome label in brackets.
    if (record.velocity > 0)
        line += FormatText(u"%7.2f", {double(record.velocity)});
    else
        line += FormatText(u"[%s]", {OutcomeLabel(record.velocity)});
    return line;
}

std::u16string FormatAnalysisLine(const AnalysisRecord& record) {
    // Each ± is passed as a character argument, and %-.3g left-aligns the half-widths after it.
    return FormatText(u" %3d\t%3d\t%6.1f\t\t%.3g\t%.3g %c %-.3g\t%.3g %c %-.3g",
                      {record.number, record.points, double(record.pH), double(record.inhibitor),
                       double(record.km), kPlusMinus, double(record.kmHalfWidth),
                       double(record.vmax), kPlusMinus, double(record.vmaxHalfWidth)});
}

} // namespace vornak
