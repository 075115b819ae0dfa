/*
 * Checks the LabState helpers. AppendExperiment and AppendAnalysis add a record at the tail of
 * their list and number it from a progress counter they read but never advance. ClearRun empties
 * the run's progress and lists but keeps the clock, the enzyme stock and the enzyme's kinetic
 * numbers. SetText, FieldText and FieldUtf8 write and read fixed fields of kTextUnits char16_t
 * units that are kept bounded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "lab/labstate.h"

namespace vornak {
namespace {

TEST(LabState, AppendKeepsOrderNumbersAndFieldOrder) {
    LabState s;
    // The appended record takes its number from this counter.
    s.progress.nextExperimentNo = 4;
    // Argument order substrate, inhibitor; the record stores inhibitor first.
    ExperimentRecord& r = AppendExperiment(s, 10.0f, 7.0f, 0.5f, 0.25f, 1.5f);
    EXPECT_EQ(r.number, 4);
    EXPECT_EQ(r.substrate, 0.5f);
    EXPECT_EQ(r.inhibitor, 0.25f);
    EXPECT_EQ(r.selection, 0);
    EXPECT_EQ(s.progress.nextExperimentNo, 4) << "the assay advances the counter, not the list";
    s.progress.nextExperimentNo = 5;
    // With an outcome code in the last position instead of a rate, the record holds velocity -1,
    // as the check below expects.
    AppendExperiment(s, 5.0f, 6.0f, 1.0f, 0.0f, OutcomeCode::Accident);
    ASSERT_EQ(s.experiments.size(), 2u);
    EXPECT_EQ(s.experiments.front().number, 4); // head: oldest
    EXPECT_EQ(s.experiments.back().number, 5);  // tail: newest
    EXPECT_EQ(s.experiments.back().velocity, -1.0f);
}

TEST(LabState, AppendAnalysisNumbersByKineticDone) {
    LabState s;
    // Analyses are numbered from kineticDone rather than from a counter of their own.
    s.progress.kineticDone = 1;
    AnalysisRecord& a = AppendAnalysis(s, 0.5f, 0.05f, 1.2f, 0.1f, 7.0f, 0.0f, 6);
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(a.points, 6);
    EXPECT_EQ(a.vmaxHalfWidth, 0.1f);
    s.progress.kineticDone = 2;
    AppendAnalysis(s, 0.6f, 0.05f, 1.3f, 0.1f, 6.0f, 0.75f, 5);
    ASSERT_EQ(s.analyses.size(), 2u);
    EXPECT_EQ(s.analyses.back().number, 2);
    EXPECT_EQ(s.analyses.back().inhibitor, 0.75f);
}

TEST(LabState, ClearRunResetsTheRunButNotClockStockOrEnzymeNumbers) {
    LabState s;
    // In field order these are enzymeChosen, helpViewed, nextExperimentNo, precisionDone,
    // kineticDone, phProfileDone and dayPhase, each set off its reset value so a reset shows.
    s.progress = {1, 1, 9, 2, 3, 4, Overtime};
    s.day = 3;
    s.hour = 15;
    s.minute = 30;
    s.frozenAliquots = 2;
    s.thawedVolume = 480;
    s.enzyme.typeId = 345;
    SetText(s.enzyme.referenceNo, u"PH/37-204-102");
    SetText(s.enzyme.typeName, u"fosfatasa");
    s.enzyme.km = 0.5f;
    s.enzyme.pKa2 = 7.7f;
    s.enzyme.inhibitionType = 2;
    AppendExperiment(s, 10, 7, 1, 0, 1);
    AppendAnalysis(s, 1, 0, 1, 0, 7, 0, 5);

    ClearRun(s);

    const ProgressRecord& p = s.progress;
    EXPECT_EQ(p.enzymeChosen, 0);
    EXPECT_EQ(p.helpViewed, 0);
    EXPECT_EQ(p.nextExperimentNo, 1);
    EXPECT_EQ(p.precisionDone, 0);
    EXPECT_EQ(p.kineticDone, 0);
    EXPECT_EQ(p.phProfileDone, 0);
    EXPECT_EQ(p.dayPhase, 0);
    EXPECT_TRUE(s.experiments.empty());
    EXPECT_TRUE(s.analyses.empty());
    // The type id comes back as 340 from 345, and both stored texts are emptied.
    EXPECT_EQ(s.enzyme.typeId, 340);
    EXPECT_EQ(s.enzyme.referenceNo[0], 0);
    EXPECT_EQ(s.enzyme.typeName[0], 0);
    EXPECT_EQ(s.enzyme.km, 0.5f);
    EXPECT_EQ(s.enzyme.pKa2, 7.7f);
    EXPECT_EQ(s.enzyme.inhibitionType, 2);
    EXPECT_EQ(s.day, 3);
    EXPECT_EQ(s.hour, 15);
    EXPECT_EQ(s.minute, 30);
    EXPECT_EQ(s.frozenAliquots, 2);
    EXPECT_EQ(s.thawedVolume, 480);
}

TEST(LabState, SetTextCutsAndTerminates) {
    char16_t field[kTextUnits];
    // Filling the field with 0x55 exposes any unit that SetText leaves unwritten.
    std::memset(field, 0x55, sizeof field);
    SetText(field, u"deshidrogenasa"); // 14 units: fills the field with its terminator
    EXPECT_EQ(std::u16string_view(field), u"deshidrogenasa");
    EXPECT_EQ(field[14], 0);
    // A longer text is cut to 14 units, so the last unit still holds the terminator.
    SetText(field, u"a name far longer than fifteen");
    EXPECT_EQ(std::u16string_view(field).size(), 14u);
    EXPECT_EQ(field[14], 0);
    // A shorter text zeroes the rest of the field.
    SetText(field, u"ab");
    for (int i = 2; i < kTextUnits; ++i)
        EXPECT_EQ(field[i], 0) << "no stale units after a shorter text";
    // A null text leaves an empty field.
    SetText(field, nullptr);
    EXPECT_EQ(field[0], 0);
}

// A field read back stops at its terminator; one a file filled to the last
// unit (no terminator) is read whole and no further.
TEST(LabState, FieldTextStopsAtTheTerminatorOrTheFieldsEnd) {
    struct Case {
        const char16_t* units; // up to kTextUnits, the rest zero
        std::u16string_view text;
        std::string utf8;
    };
    // clang-format off
    const Case cases[] = {
        {u"",                u"",                ""},
        {u"fosfatasa",       u"fosfatasa",       "fosfatasa"},
        {u"Óxido\u00f1",     u"Óxido\u00f1",     "\xc3\x93xido\xc3\xb1"},
        {u"PH/37-204-1025X", u"PH/37-204-1025X", "PH/37-204-1025X"}, // 15 units, no terminator
    };
    // clang-format on
    for (const Case& c : cases) {
        // The field is zeroed first, so every case except the 15-unit one ends at a terminator.
        char16_t field[kTextUnits] = {};
        std::u16string_view units(c.units);
        std::copy(units.begin(), units.end(), field);
        EXPECT_EQ(FieldText(field), c.text);
        // FieldUtf8 gives the same text in UTF-8, with two bytes each for Ó and ñ.
        EXPECT_EQ(FieldUtf8(field), c.utf8);
    }
}

} // namespace
} // namespace vornak
