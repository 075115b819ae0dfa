// One assay at the bench.
#pragma once

#include <string>
#include <string_view>

#include "lab/laboratory.h"

namespace vornak {

// Reads the experiment panel's four fields, checks them, runs the assay,
// records it, draws it and charges half an hour. 0 when refused (a message
// was shown, nothing changed), else AdvanceClock's result.
int RunAssay(Laboratory& lab);

// The number an experiment field's text stands for, as the assay stores
// it: its leading number, infinite beyond a float's range (the checks
// refuse that), and 0 for "-0".
float FieldValue(std::u16string_view text);

// Km (mM) and Vmax (µmol/min) as the enzyme shows them at a pH and an
// inhibitor concentration (mM), for `volume` µL of its solution: the
// constants of the rate law below, with the same float32 roundings.
struct ApparentConstants {
    float km;
    float vmax;
};
ApparentConstants ApparentKmVmax(const EnzymeProfile& enzyme, float volume, float pH,
                                 float inhibitor);

// Ki of the inhibitor (mM), rounded to a float as the rate law uses it: the
// one constant of every inhibition type, on Km, on Vmax or on both.
float InhibitionConstant(const EnzymeProfile& enzyme);

// The noise-free rate law with its float32 roundings (µmol/min).
float RateLaw(const EnzymeProfile& enzyme, float volume, float pH, float substrate,
              float inhibitor);

// v·(1 + 0.03·g) rounded to four decimals through "%0.4f", as stored.
float MeasuredVelocity(float rate, double gaussian);

// The velocity to store for a measured value: TooFast above 10, TooSlow
// below 0.2, else the value itself.
float ClassifyVelocity(float measured);

// Accident odds for a day phase (90, 90, 68, 18, 9); 0 for an unknown one.
int AccidentOdds(int32_t dayPhase);

// The refusal message for these inputs against this stock, or empty when
// the assay may run. Same checks, order and texts as RunAssay.
std::u16string CheckAssayInputs(int32_t thawedVolume, int32_t frozenAliquots, float volume,
                                float pH, float substrate, float inhibitor);

} // namespace vornak
