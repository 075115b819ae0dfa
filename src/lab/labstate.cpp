/*
 * Creates and resets the records of a LabState and moves text in and out of its fixed 15-unit
 * fields. The Append functions return a reference into the vector, which the next append to the
 * same list may invalidate by reallocating. The field helpers always write a field zero-terminated
 * but can still read one that a file left without a terminator.
 */
#include "lab/labstate.h"

#include <algorithm>

#include "lab/formattext.h"

namespace vornak {

ExperimentRecord& AppendExperiment(LabState& state, float volume, float pH, float substrate,
                                   float inhibitor, float velocity) {
    ExperimentRecord record;
    record.number = state.progress.nextExperimentNo;
    record.volume = volume;
    record.pH = pH;
    record.inhibitor = inhibitor;
    record.substrate = substrate;
    record.velocity = velocity;
    record.selection = 0;
    state.experiments.push_back(record);
    return state.experiments.back();
}

AnalysisRecord& AppendAnalysis(LabState& state, float km, float kmHalfWidth, float vmax,
                               float vmaxHalfWidth, float pH, float inhibitor, int32_t points) {
    AnalysisRecord record;
    record.number = state.progress.kineticDone;
    record.km = km;
    record.kmHalfWidth = kmHalfWidth;
    record.vmax = vmax;
    record.vmaxHalfWidth = vmaxHalfWidth;
    record.pH = pH;
    record.inhibitor = inhibitor;
    record.points = points;
    state.analyses.push_back(record);
    return state.analyses.back();
}

void ClearRun(LabState& state) {
    state.progress = ProgressRecord{};
    state.progress.enzymeChosen = 0;
    state.progress.helpViewed = 0;
    state.progress.nextExperimentNo = 1;
    state.progress.dayPhase = NoPhase;
    // Swap with empty vectors so that the memory of a long run is given back.
    ExperimentList().swap(state.experiments);
    AnalysisList().swap(state.analyses);
    state.enzyme.typeId = kNoEnzymeType;
    SetText(state.enzyme.referenceNo, u"");
    SetText(state.enzyme.typeName, u"");
    // The conclusions were about the enzyme that is gone; the student who
    // wrote them is still at the bench.
    std::u16string name = std::move(state.conclusions.studentName);
    state.conclusions = Conclusions{};
    state.conclusions.studentName = std::move(name);
    // Emptied as well, so a later save no longer writes back the trailing bytes of the file the
    // cleared run came from.
    std::vector<uint8_t>().swap(state.unreadConclusions);
}

void SetText(char16_t (&field)[kTextUnits], const char16_t* text) {
    std::fill(std::begin(field), std::end(field), u'\0');
    if (!text)
        return;
    // At most 14 units are copied, so field[14] always stays the terminator; a 20-unit text keeps
    // only its first 14.
    for (int i = 0; i < kTextUnits - 1 && text[i]; ++i)
        field[i] = text[i];
}

std::u16string_view FieldText(const char16_t (&field)[kTextUnits]) {
    const std::u16string_view units(field, kTextUnits);
    // With no zero unit, find gives npos and substr keeps all 15 units; the view points into field
    // and is valid only as long as the field is.
    return units.substr(0, units.find(u'\0'));
}

std::string FieldUtf8(const char16_t (&field)[kTextUnits]) {
    return ToUtf8(FieldText(field));
}

} // namespace vornak
