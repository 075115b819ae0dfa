// One assay at the bench.
//
// The experiment panel reads its four fields into AssayInputs and hands
// them to RunAssay. The measuring itself (checks, rate law, noise,
// accident, classification) is PerformAssay: pure, with no screen, so the
// program, `vornak-tool simulate` and the benchmarks measure alike.
// RunAssay applies the outcome to the laboratory, says what the student
// must be told, hands the window the new record to show, once, and only
// then charges the half hour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lab/laboratory.h"

namespace vornak {

// The four values of an assay as the bench uses them.
struct AssayInputs {
    float volume = 0;    // µL of enzyme solution
    float pH = 0;        //
    float substrate = 0; // mM
    float inhibitor = 0; // mM
};

// The inputs as the experiment panel's four fields hold them: each text
// cut to what a field can hold, then read by FieldValue.
AssayInputs ReadAssayInputs(std::u16string_view volume, std::u16string_view pH,
                            std::u16string_view substrate, std::u16string_view inhibitor);

// The number an experiment field's text stands for, as the assay stores
// it: its leading number, infinite beyond a float's range (the checks
// refuse that), and 0 for "-0".
float FieldValue(std::u16string_view text);

// Whether an assay can be spoilt. The program's odds follow the part of
// the day; the teacher's tool may ask for none at all.
enum class Accidents { ByDayPhase, Never };

// What an assay is done with, besides its inputs.
struct AssayBench {
    // µL thawed; none: no stock to draw from, any volume of 5 µL or more is
    // taken (the teacher's tool).
    std::optional<int32_t> thawedVolume;
    int32_t frozenAliquots = 0;
    Accidents accidents = Accidents::ByDayPhase;
    int32_t dayPhase = 0;
    int32_t experimentNo = 1; // the first assay of a run is never spoilt
};

// The bench of the laboratory: its stock, its part of the day and the
// number the next assay gets.
AssayBench BenchOf(const LabState& state);

enum class AssayStatus {
    Refused,       // an input or the stock refused it; nothing was used
    RateNotFinite, // passed the checks with a value beyond a float (only without a stock)
    Measured,      // a velocity, or TooFast / TooSlow
    Spoilt,        // the accident: the deviate was used all the same
};

struct AssayOutcome {
    AssayStatus status = AssayStatus::Refused;
    std::u16string refusal; // Refused: the message, as the program shows it
    // The part of the day had no odds: the program's internal error, after
    // which the odds were 1 in 90.
    bool unknownDayPhase = false;
    float velocity = 0; // as stored: a V₀, or TooFast, TooSlow or Accident

    bool performed() const {
        return status == AssayStatus::Measured || status == AssayStatus::Spoilt;
    }
};

// Checks, rate law, one noise deviate, then (with accidents) one entropy
// draw, then the classification. A refused assay draws nothing.
AssayOutcome PerformAssay(const EnzymeProfile& enzyme, const AssayBench& bench,
                          const AssayInputs& inputs, NoiseGenerator& noise, EntropySource& entropy);

// How an assay at the bench ended.
enum class AssayRun {
    Refused,    // a message was shown, nothing changed
    WorkGoesOn, // recorded; the clock moved on and work goes on
    WentHome,   // recorded; the clock's event sent the student home
};

// Performs the assay in the laboratory: the refusal, or the internal error
// and accident messages in that order; then the stock used, the record
// appended, the window shown the record (LabUi::showAssay) and half an
// hour charged, whose events may run the whole going-home flow.
AssayRun RunAssay(Laboratory& lab, const AssayInputs& inputs);

// The experiment panel's result line for a stored velocity: the V₀, with
// or without the subscript letter, or the outcome's text.
std::u16string AssayResultLine(float velocity, bool subscriptTexts);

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
// the assay may run. Same checks, order and texts as PerformAssay.
std::u16string CheckAssayInputs(int32_t thawedVolume, int32_t frozenAliquots, float volume,
                                float pH, float substrate, float inhibitor);

} // namespace vornak
