// A laboratory wired to the scripted LabUi, a scripted entropy source and
// a fresh noise generator, ready for a day's work.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakelabui.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "resources/stringtable.h"

namespace vornak::test {

class LabFixture : public ::testing::Test {
  protected:
    LabState state;
    FakeLabUi ui;
    ScriptedEntropy entropy;
    NoiseGenerator noise;
    Laboratory lab{state, ui, entropy, noise};

    // A running day: enzyme chosen, Morning, 500 µL thawed.
    void startWorking(int32_t hour = 10, int32_t minute = 0) {
        state.enzyme.typeId = 341;
        state.enzyme.activityFactor = 1.04f;
        state.enzyme.km = 0.5f;
        state.enzyme.pKa1 = 6.0f;
        state.enzyme.pKa2 = 8.0f;
        state.enzyme.pKa1OnVmax = 0;
        state.enzyme.pKa2OnVmax = 1;
        state.enzyme.inhibitionType = 2;
        state.progress.enzymeChosen = 1;
        state.progress.dayPhase = Morning;
        state.day = 1;
        state.hour = hour;
        state.minute = minute;
        state.frozenAliquots = 5;
        state.thawedVolume = 500;
    }

    void type(const char16_t* volume, const char16_t* pH, const char16_t* s, const char16_t* i) {
        ui.fields[0] = volume;
        ui.fields[1] = pH;
        ui.fields[2] = s;
        ui.fields[3] = i;
    }

    static std::string utf8(StrId id) { return ToUtf8(Str(id)); }
};

} // namespace vornak::test
