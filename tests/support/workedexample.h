// The sample laboratory the tests work in, named once: the enzyme of the
// worked example of the rate law (test_assay.cpp), a protease (activity
// 1.04), Km 0.5 mM, pKa1 6 on Km, pKa2 8 on Vmax, mixed inhibition. 10 µL at
// pH 7, S = 1 mM, I = 0.75 mM measure 0.5434 µmol/min with the first deviate
// of a fresh noise generator.
#pragma once

#include "lab/labstate.h"

namespace vornak::test {

inline EnzymeProfile WorkedExampleEnzyme() {
    EnzymeProfile e;
    e.typeId = 341;
    e.activityFactor = 1.04f;
    e.km = 0.5f;
    e.pKa1 = 6.0f;
    e.pKa2 = 8.0f;
    e.pKa1OnVmax = 0;
    e.pKa2OnVmax = 1;
    e.inhibitionType = 2;
    return e;
}

// A working day under way with that enzyme: chosen, day 1 in the morning at
// hour:minute, five aliquots frozen and one (500 µL) thawed.
inline void StartWorkingDay(LabState& s, int32_t hour = 10, int32_t minute = 0) {
    s.enzyme = WorkedExampleEnzyme();
    s.progress.enzymeChosen = 1;
    s.progress.dayPhase = Morning;
    s.day = 1;
    s.hour = hour;
    s.minute = minute;
    s.frozenAliquots = 5;
    s.thawedVolume = 500;
}

} // namespace vornak::test
