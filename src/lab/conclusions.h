// What the student concludes about the hidden enzyme from their own
// measurements, written in the Conclusiones dialog, saved in the laboratory
// file (conclusionsblock.h) and marked by the teacher's tool. Every answer
// is optional: an empty optional or an empty text means "not given".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lab/assaylimits.h"

namespace vornak {

// How Vmax (without inhibitor) depends on pH: an optimum at a pH, a plateau
// reached above a pH (Vmax rises with pH, then levels), a plateau below a
// pH (Vmax falls above it), or no dependence at all.
enum class VmaxPHShape { Optimum, PlateauAbove, PlateauBelow, Flat };

struct VmaxPHAnswer {
    VmaxPHShape shape = VmaxPHShape::Optimum;
    double pH = 0; // the optimum or where the plateau begins; unused for Flat
    bool operator==(const VmaxPHAnswer&) const = default;
};

enum class ActsOn { Km, Vmax };

struct PKaAnswer {
    double pKa = 0;
    std::optional<ActsOn> actsOn; // which constant the ionisation changes
    bool operator==(const PKaAnswer&) const = default;
};

// A value with its ± limit (the half-width the student states); a value
// given without limits carries a limit of 0.
struct Estimate {
    double value = 0;
    double plusMinus = 0;
    bool operator==(const Estimate&) const = default;
};

// Km (mM) and Vmax (µmol/min) at a pH the student names, without inhibitor.
// `analysisNumber` is the kinetic analysis the values were filled from, when
// they were: the marks then take that analysis's inhibitor and enzyme volume,
// which Vmax depends on.
struct KineticAnswer {
    double pH = 0;
    std::optional<Estimate> km;
    std::optional<Estimate> vmax;
    std::optional<int32_t> analysisNumber;
    bool operator==(const KineticAnswer&) const = default;
};

// The four kinds the dialog offers (competitiva, acompetitiva,
// no competitiva, mixta).
enum class InhibitionKind { Competitive, Uncompetitive, NonCompetitive, Mixed };

enum class PrecisionMeasure { StandardDeviation, CoefficientOfVariation };

// The precision of V₀: a standard deviation in µmol/min or a coefficient of
// variation in %, at a V₀ (µmol/min) the student names.
struct PrecisionAnswer {
    PrecisionMeasure measure = PrecisionMeasure::StandardDeviation;
    double value = 0;
    std::optional<double> atV0;
    bool operator==(const PrecisionAnswer&) const = default;
};

struct Conclusions {
    std::u16string studentName;
    std::optional<VmaxPHAnswer> vmaxPH;
    std::optional<double> vmaxOverKmOptimumPH;
    std::optional<PKaAnswer> pKa1; // the acid limb's group
    std::optional<PKaAnswer> pKa2; // the alkaline limb's group
    std::optional<KineticAnswer> kinetic;
    std::optional<InhibitionKind> inhibition;
    std::optional<double> ki;      // mM
    std::optional<double> kiPrime; // mM, Ki′ where the kind has one
    std::optional<PrecisionAnswer> precision;
    std::u16string text; // free text

    // Nothing given at all: such conclusions are not saved.
    bool empty() const { return *this == Conclusions{}; }
    bool operator==(const Conclusions&) const = default;
};

// The accepted values of each number, both ends included unless `lowOpen`
// (then the value must be above `low`). The dialog refuses a value outside;
// the file's reader drops a block that holds one.
struct ConclusionRange {
    double low = 0;
    double high = 0;
    bool lowOpen = false;
    constexpr bool contains(double v) const { return (lowOpen ? v > low : v >= low) && v <= high; }
};

// pH of an optimum, a plateau or the named pH: the bench's range.
constexpr ConclusionRange kConclusionPHRange{kLowestPH, kHighestPH};
constexpr ConclusionRange kConclusionPKaRange{0, 14};
constexpr ConclusionRange kConclusionKmRange{0, 1000, true};   // mM
constexpr ConclusionRange kConclusionVmaxRange{0, 1000, true}; // µmol/min
// A ± limit of Km or Vmax, in the unit of its value.
constexpr ConclusionRange kConclusionPlusMinusRange{0, 1000};
constexpr ConclusionRange kConclusionKiRange{0, 1000, true}; // mM, Ki and Ki′
constexpr ConclusionRange kConclusionSDRange{0, 10, true};   // µmol/min
constexpr ConclusionRange kConclusionCVRange{0, 100, true};  // %
// The V₀ a precision is stated at: the measurable range.
constexpr ConclusionRange kConclusionV0Range{kSlowest, kFastest};
// Kinetic analysis numbers start at 1.
constexpr ConclusionRange kConclusionAnalysisRange{1, 2147483647};

// The words that stand for each choice in the file and in the tool's
// output: "optimum", "plateau-above", "plateau-below", "flat"; "km",
// "vmax"; "competitive", "uncompetitive", "non-competitive", "mixed";
// "sd", "cv". The parsers take exactly these and nothing else.
const char* VmaxPHShapeName(VmaxPHShape shape);
const char* ActsOnName(ActsOn target);
const char* InhibitionKindName(InhibitionKind kind);
const char* PrecisionMeasureName(PrecisionMeasure measure);
std::optional<VmaxPHShape> ParseVmaxPHShape(std::string_view word);
std::optional<ActsOn> ParseActsOn(std::string_view word);
std::optional<InhibitionKind> ParseInhibitionKind(std::string_view word);
std::optional<PrecisionMeasure> ParsePrecisionMeasure(std::string_view word);

// Longest texts, in UTF-16 code units.
constexpr std::size_t kStudentNameUnits = 100;
constexpr std::size_t kConclusionTextUnits = 4000;

} // namespace vornak
