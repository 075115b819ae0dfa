// One assay at the bench: the checks, the rate law with its 32-bit
// roundings, the measurement noise, the accident and the record. The
// float casts below are deliberate: the stored values must be the ones
// students have always obtained for the same enzyme and inputs.
#include "lab/assay.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

#include "lab/assaylimits.h"
#include "lab/clock.h"
#include "lab/formattext.h"
#include "resources/stringtable.h"

namespace vornak {
namespace {

constexpr double kDeadVolume = 20;              // µL that can never be drawn
constexpr float kMinimumVolume = 5;             // µL
constexpr float kMaximumSubstrate = 100;        // mM
constexpr double kActivityPerMicrolitre = 0.25; // µmol/min
constexpr double kInhibitionPerKm = 1.5;        // Ki of azide over the enzyme's km
constexpr std::size_t kFieldUnits = 299;

std::u16string checkStock(int32_t thawedVolume, int32_t frozenAliquots) {
    if (thawedVolume != 0)
        return {};
    return Str(frozenAliquots == 0 ? StrId::NoEnzymeLeft : StrId::NoThawedEnzymeLeft);
}

// Compared exactly, in double, so that a stock below the dead volume (only
// possible from a damaged file) cannot be drawn from.

std::u16string checkVolume(int32_t thawedVolume, float volume) {
    // A number too large for a float is refused for what it is, without a
    // message that would print "inf"; one too far below zero is too little.
    if (std::isinf(volume) && volume > 0)
        return Str(StrId::VolumeTooLarge);
    if (!std::isfinite(volume))
        return Str(StrId::MoreEnzymeNeeded);
    if (volume > thawedVolume - kDeadVolume) {
        if (volume <= static_cast<double>(thawedVolume))
            return FormatText(Str(StrId::LastMicrolitresUnusableFormat), {volume, kDeadVolume});
        return FormatText(Str(StrId::NotEnoughEnzymeFormat), {volume});
    }
    if (volume < kMinimumVolume)
        return Str(StrId::MoreEnzymeNeeded);
    return {};
}

std::u16string checkPH(float pH) {
    if (pH > kHighestPH || pH < kLowestPH)
        return FormatText(Str(StrId::PhOutOfRangeFormat), {double(kLowestPH), double(kHighestPH)});
    return {};
}

std::u16string checkSubstrate(float substrate) {
    if (substrate < 0)
        return Str(StrId::MoreSubstrateNeeded);
    if (substrate > kMaximumSubstrate)
        return Str(StrId::WastingSubstrate);
    return {};
}

std::u16string checkInhibitor(float inhibitor) {
    if (inhibitor < 0 || !std::isfinite(inhibitor))
        return Str(StrId::UnsuitableInhibitor);
    return {};
}

void tell(Laboratory& lab, const std::u16string& text,
          const char16_t* caption = Str(StrId::ProgramName), MsgIcon icon = MsgIcon::None) {
    Message m;
    m.text = text;
    m.caption = caption;
    m.buttons = MsgButtons::Ok;
    m.icon = icon;
    m.defaultAnswer = MsgAnswer::Ok;
    m.owner = Owner::ExperimentPanel;
    lab.ui.showMessage(m);
}

// Without a stock only too little is refused: a huge or infinite volume is
// taken, and the rate law then says whether it gives a number.
std::u16string checkVolume(const std::optional<int32_t>& thawedVolume, float volume) {
    if (thawedVolume)
        return checkVolume(*thawedVolume, volume);
    if (volume < kMinimumVolume)
        return Str(StrId::MoreEnzymeNeeded);
    return {};
}

std::u16string checkInputs(const std::optional<int32_t>& thawedVolume, int32_t frozenAliquots,
                           const AssayInputs& in) {
    std::u16string stock;
    if (thawedVolume)
        stock = checkStock(*thawedVolume, frozenAliquots);
    for (auto message : {stock, checkVolume(thawedVolume, in.volume), checkPH(in.pH),
                         checkSubstrate(in.substrate), checkInhibitor(in.inhibitor)})
        if (!message.empty())
            return message;
    return {};
}

constexpr int kOddsWhenPhaseUnknown = 90;

// 10^(-x) / 1000 with the power and the quotient each rounded to float.
float dissociation(float x) {
    float power = static_cast<float>(std::pow(10.0, -static_cast<double>(x)));
    return static_cast<float>(power / 1000.0);
}

} // namespace

float InhibitionConstant(const EnzymeProfile& enzyme) {
    return static_cast<float>(kInhibitionPerKm * enzyme.km);
}

ApparentConstants ApparentKmVmax(const EnzymeProfile& enzyme, float volume, float pH,
                                 float inhibitor) {
    const float h = dissociation(pH);
    const float k1 = dissociation(enzyme.pKa1);
    const float k2 = dissociation(enzyme.pKa2);
    const double a1 = double(h) / k1; // 10^(pKa1 - pH)
    const double a2 = double(k2) / h; // 10^(pH - pKa2)
    const double i = double(inhibitor) / InhibitionConstant(enzyme);
    const double p1 = enzyme.pKa1OnVmax, p2 = enzyme.pKa2OnVmax;
    const int type = enzyme.inhibitionType;
    const double cK = (type == 0 || type == 2) ? 1 : 0;
    const double cV = (type == 1 || type == 2) ? 1 : 0;

    const float fk = static_cast<float>((1 + (1 - p1) * a1 + (1 - p2) * a2) * (1 + cK * i));
    const float fv = static_cast<float>((1 + p1 * a1 + p2 * a2) * (1 + cV * i));
    return {static_cast<float>(double(enzyme.km) * fk),
            static_cast<float>(kActivityPerMicrolitre * volume * enzyme.activityFactor / fv)};
}

float RateLaw(const EnzymeProfile& enzyme, float volume, float pH, float substrate,
              float inhibitor) {
    const auto [apparentKm, apparentVmax] = ApparentKmVmax(enzyme, volume, pH, inhibitor);
    const double denominator = double(substrate) + apparentKm;
    if (!(denominator > 0))
        return 0; // S = 0 with a zero Km from a damaged file: no reaction, not NaN
    return static_cast<float>(double(apparentVmax) * substrate / denominator);
}

float MeasuredVelocity(float rate, double gaussian) {
    const float factor = static_cast<float>(1.0 + kVelocityNoise * gaussian);
    const float measured = static_cast<float>(double(rate) * factor);
    // Four decimals, rounded as the printed value is, so that what is
    // stored, listed and compared is the same number.
    return static_cast<float>(ReadLeadingNumber(FormatText(u"%0.4f", {measured})));
}

float ClassifyVelocity(float measured) {
    if (measured > kFastest)
        return OutcomeCode::TooFast;
    if (!(measured >= kSlowest)) // NaN reads as too slow rather than as a rate
        return OutcomeCode::TooSlow;
    return measured;
}

int AccidentOdds(int32_t dayPhase) {
    switch (dayPhase) {
    case Morning:
    case Afternoon:
        return 90;
    case Overtime:
        return 68;
    case Evening:
        return 18;
    case Night:
        return 9;
    default:
        return 0;
    }
}

std::u16string CheckAssayInputs(int32_t thawedVolume, int32_t frozenAliquots, float volume,
                                float pH, float substrate, float inhibitor) {
    return checkInputs(thawedVolume, frozenAliquots, {volume, pH, substrate, inhibitor});
}

float FieldValue(std::u16string_view text) {
    const double value = ReadLeadingNumber(text);
    // Beyond float's range the conversion is undefined: such a value is
    // infinite to the checks, which refuse it.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (std::fabs(value) > kFloatMax)
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    const float stored = static_cast<float>(value);
    // "-0" (or a negative number too small for a float) is stored, listed
    // and saved as 0.
    return stored == 0 ? 0.0f : stored;
}

AssayInputs ReadAssayInputs(std::u16string_view volume, std::u16string_view pH,
                            std::u16string_view substrate, std::u16string_view inhibitor) {
    auto read = [](std::u16string_view text) { return FieldValue(text.substr(0, kFieldUnits)); };
    return {read(volume), read(pH), read(substrate), read(inhibitor)};
}

AssayBench BenchOf(const LabState& state) {
    AssayBench bench;
    bench.thawedVolume = state.thawedVolume;
    bench.frozenAliquots = state.frozenAliquots;
    bench.dayPhase = state.progress.dayPhase;
    bench.experimentNo = state.progress.nextExperimentNo;
    return bench;
}

AssayOutcome PerformAssay(const EnzymeProfile& enzyme, const AssayBench& bench,
                          const AssayInputs& in, NoiseGenerator& noise, EntropySource& entropy) {
    AssayOutcome outcome;
    outcome.refusal = checkInputs(bench.thawedVolume, bench.frozenAliquots, in);
    if (!outcome.refusal.empty())
        return outcome;

    const float rate = RateLaw(enzyme, in.volume, in.pH, in.substrate, in.inhibitor);
    // Only a volume beyond a float gets here with no stock to check it; its
    // measurement would read back as 0 and pass for TooSlow.
    if (!std::isfinite(rate)) {
        outcome.status = AssayStatus::RateNotFinite;
        return outcome;
    }
    // Drawn before the accident decision: a spoilt assay still uses its deviate.
    const float measured = MeasuredVelocity(rate, noise.gaussian());

    bool accident = false;
    if (bench.accidents == Accidents::ByDayPhase) {
        int odds = AccidentOdds(bench.dayPhase);
        if (odds == 0) {
            outcome.unknownDayPhase = true;
            odds = kOddsWhenPhaseUnknown;
        }
        const uint32_t r = entropy.next();
        accident = r % static_cast<uint32_t>(odds) == 0 && bench.experimentNo > 1;
    }
    outcome.status = accident ? AssayStatus::Spoilt : AssayStatus::Measured;
    outcome.velocity = accident ? OutcomeCode::Accident : ClassifyVelocity(measured);
    return outcome;
}

std::u16string AssayResultLine(float velocity, bool subscriptTexts) {
    if (velocity == OutcomeCode::Accident)
        return Str(StrId::AccidentLabel);
    if (velocity == OutcomeCode::TooFast)
        return Str(StrId::TooFastLabel);
    if (velocity == OutcomeCode::TooSlow)
        return Str(StrId::TooSlowLabel);
    return FormatText(subscriptTexts ? kAssayResultSubscript : kAssayResultPlain, {velocity});
}

AssayRun RunAssay(Laboratory& lab, const AssayInputs& inputs) {
    LabState& s = lab.state;
    const AssayOutcome outcome = PerformAssay(s.enzyme, BenchOf(s), inputs, lab.noise, lab.entropy);
    // The stock bounds the volume, so every assay that passed the checks
    // here was measured or spoilt (never RateNotFinite).
    if (outcome.status == AssayStatus::Refused) {
        tell(lab, outcome.refusal);
        return AssayRun::Refused;
    }

    // A fractional volume uses up the next whole microlitre. Exact in double,
    // so that 5.0000005 µL taken from 500 leaves 494, not a rounded 495.
    s.thawedVolume = static_cast<int32_t>(static_cast<double>(s.thawedVolume) - inputs.volume);
    lab.ui.repaintSolution();

    if (outcome.unknownDayPhase)
        tell(lab, kUnknownTimeOfDay, kCaptionInternalError, MsgIcon::Warning);
    if (outcome.status == AssayStatus::Spoilt)
        tell(lab, Str(StrId::Accident));

    AssayShown shown;
    shown.record.velocity = outcome.velocity;
    try {
        shown.record = AppendExperiment(s, inputs.volume, inputs.pH, inputs.substrate,
                                        inputs.inhibitor, outcome.velocity);
    } catch (const std::bad_alloc&) {
        shown.stored = false;
        tell(lab, kNoMemoryForExperiment, kCaptionWarning, MsgIcon::Warning);
    }
    if (s.progress.nextExperimentNo < std::numeric_limits<int32_t>::max())
        s.progress.nextExperimentNo += 1;

    lab.ui.showAssay(shown);
    return AdvanceClock(lab, Owner::ExperimentPanel, kHalfHour) == ClockOutcome::WorkGoesOn
               ? AssayRun::WorkGoesOn
               : AssayRun::WentHome;
}

} // namespace vornak
