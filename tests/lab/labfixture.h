// A laboratory wired to the scripted LabUi, a scripted entropy source and
// a fresh noise generator, ready for a day's work.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakelabui.h"
#include "lab/assay.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "resources/stringtable.h"
#include "workedexample.h"

namespace vornak::test {

class LabFixture : public ::testing::Test {
  protected:
    LabState state;
    FakeLabUi ui;
    ScriptedEntropy entropy;
    NoiseGenerator noise;
    Laboratory lab{state, ui, entropy, noise};

    void startWorking(int32_t hour = 10, int32_t minute = 0) {
        StartWorkingDay(state, hour, minute);
    }

    // The experiment panel's fields as typed, read as the panel reads them.
    std::u16string fields[4];
    void type(const char16_t* volume, const char16_t* pH, const char16_t* s, const char16_t* i) {
        fields[0] = volume;
        fields[1] = pH;
        fields[2] = s;
        fields[3] = i;
    }
    AssayRun runAssay() {
        return RunAssay(lab, ReadAssayInputs(fields[0], fields[1], fields[2], fields[3]));
    }

    static std::string utf8(StrId id) { return ToUtf8(Str(id)); }
};

} // namespace vornak::test
