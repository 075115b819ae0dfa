// The whole mutable state of one laboratory run. Field order and widths
// are those of the data file (datafile.cpp writes them one by one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lab/conclusions.h"

namespace vornak {

constexpr int kTextUnits = 15; // referenceNo and typeName, terminator included
constexpr int32_t kNoEnzymeType = 340;
constexpr int32_t kFirstEnzymeType = 341; // protease; 345 is phosphatase

struct EnzymeProfile {
    int32_t typeId = kNoEnzymeType;
    char16_t referenceNo[kTextUnits] = {};
    char16_t typeName[kTextUnits] = {};
    float activityFactor = 0;
    float specificActivityScale = 0;
    float km = 0;
    float pKa1 = 0;
    float pKa2 = 0;
    int16_t pKa1OnVmax = 0;
    int16_t pKa2OnVmax = 0;
    int16_t inhibitionType = 0; // 0 on Km, 1 on Vmax, 2 on both
};

// Kept as plain int32 because a loaded file may hold any value.
enum DayPhase : int32_t {
    NoPhase = 0,
    Morning = 1,
    Afternoon = 2,
    Overtime = 3,
    Evening = 4,
    Night = 5,
};

struct ProgressRecord {
    int32_t enzymeChosen = 0;
    int32_t helpViewed = 0;
    int32_t nextExperimentNo = 1;
    int32_t precisionDone = 0;
    int32_t kineticDone = 0;
    int32_t phProfileDone = 0;
    int32_t dayPhase = NoPhase;
};

// Values of ExperimentRecord::velocity that are not rates. Compared exactly.
namespace OutcomeCode {
constexpr float TooSlow = 0.0f;
constexpr float Accident = -1.0f;
constexpr float NotAvailable = -10.0f;
constexpr float TooFast = -20.0f;
} // namespace OutcomeCode

struct ExperimentRecord {
    int32_t number = 0;
    float volume = 0;
    float pH = 0;
    float inhibitor = 0; // note: inhibitor before substrate, as in the file
    float substrate = 0;
    float velocity = 0;
    int16_t selection = 0;
};

struct AnalysisRecord {
    int32_t number = 0;
    float km = 0;
    float kmHalfWidth = 0;
    float vmax = 0;
    float vmaxHalfWidth = 0;
    float pH = 0;
    float inhibitor = 0;
    int32_t points = 0;
};

// The lists are vectors in list order: front() is the oldest record (head),
// back() the newest (tail). Walking "along newer" is walking forwards,
// "along older" backwards. Records are only ever appended or cleared as a
// whole, so indices stay valid for the length of a user action.
using ExperimentList = std::vector<ExperimentRecord>;
using AnalysisList = std::vector<AnalysisRecord>;

struct LabState {
    EnzymeProfile enzyme;
    ProgressRecord progress;
    int32_t day = 0;
    int32_t hour = 9;
    int32_t minute = 0;
    int32_t frozenAliquots = 6;
    int32_t thawedVolume = 0; // whole µL; compared as unsigned
    ExperimentList experiments;
    AnalysisList analyses;
    // The student's written conclusions: after the analyses in the file too,
    // as a block of its own that is written only when something is given
    // (conclusionsblock.h), so a laboratory without them has the bytes it
    // always had.
    Conclusions conclusions;
    // The bytes after the analyses of the file this state was loaded from,
    // when they were not a block this version can read (a later version's,
    // or damaged); empty otherwise. A save writes them back exactly as they
    // were, until the student writes conclusions of their own.
    std::vector<uint8_t> unreadConclusions;
};

// Appends at the newest end with number = nextExperimentNo and selection 0.
// Does not advance nextExperimentNo (the assay does). Argument order is
// substrate, inhibitor; the record stores inhibitor first.
ExperimentRecord& AppendExperiment(LabState& state, float volume, float pH, float substrate,
                                   float inhibitor, float velocity);

// Appends with number = kineticDone (already advanced by the caller).
AnalysisRecord& AppendAnalysis(LabState& state, float km, float kmHalfWidth, float vmax,
                               float vmaxHalfWidth, float pH, float inhibitor, int32_t points);

// The run reset of the progress record, both lists, the enzyme's texts and
// type, the conclusions' answers and any unread conclusions; the clock,
// stock, the enzyme's numbers and the student's name are left alone.
void ClearRun(LabState& state);

// Copies a UTF-16 text into a fixed field, cut to fit with its terminator.
void SetText(char16_t (&field)[kTextUnits], const char16_t* text);

// The text a fixed field holds: up to its terminator, or all of its units
// when a file left it without one.
std::u16string_view FieldText(const char16_t (&field)[kTextUnits]);
// The same text in UTF-8, as the teacher's tool writes it.
std::string FieldUtf8(const char16_t (&field)[kTextUnits]);

} // namespace vornak
