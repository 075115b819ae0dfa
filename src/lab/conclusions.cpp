/*
 * Maps each conclusion choice to the word that stands for it, and back. Both directions read the
 * same constant tables through two templates: nameOf looks up the enumerator and parse looks up
 * the word. A word changed in a table therefore changes writing and reading together.
 */
#include "lab/conclusions.h"

#include <array>
#include <utility>

namespace vornak {
namespace {

// One table per choice, so that a word is written and read from one place.
template <class E, std::size_t N> using Words = std::array<std::pair<E, const char*>, N>;

constexpr Words<VmaxPHShape, 4> kShapeWords{{{VmaxPHShape::Optimum, "optimum"},
                                             {VmaxPHShape::PlateauAbove, "plateau-above"},
                                             {VmaxPHShape::PlateauBelow, "plateau-below"},
                                             {VmaxPHShape::Flat, "flat"}}};
constexpr Words<ActsOn, 2> kTargetWords{{{ActsOn::Km, "km"}, {ActsOn::Vmax, "vmax"}}};
constexpr Words<InhibitionKind, 4> kKindWords{{{InhibitionKind::Competitive, "competitive"},
                                               {InhibitionKind::Uncompetitive, "uncompetitive"},
                                               {InhibitionKind::NonCompetitive, "non-competitive"},
                                               {InhibitionKind::Mixed, "mixed"}}};
constexpr Words<PrecisionMeasure, 2> kMeasureWords{
    {{PrecisionMeasure::StandardDeviation, "sd"},
     {PrecisionMeasure::CoefficientOfVariation, "cv"}}};

// Scans the pairs one by one. For an enumerator missing from its table, such as one cast from an
// out-of-range integer, it returns the first word rather than null, so the result is never null.
template <class E, std::size_t N> const char* nameOf(const Words<E, N>& words, E value) {
    for (const auto& [v, word] : words)
        if (v == value)
            return word;
    return words.front().second; // every enumerator is in its table
}

// Compares the whole word exactly and with case, so "Flat" or "flat " give none; callers treat
// none as a refused word.
template <class E, std::size_t N>
std::optional<E> parse(const Words<E, N>& words, std::string_view word) {
    for (const auto& [v, w] : words)
        if (word == w)
            return v;
    return std::nullopt;
}

} // namespace

// Each public function only binds one table to a template:
// InhibitionKindName(InhibitionKind::NonCompetitive) gives "non-competitive", and
// ParseInhibitionKind("non-competitive") gives it back.
const char* VmaxPHShapeName(VmaxPHShape shape) {
    return nameOf(kShapeWords, shape);
}
const char* ActsOnName(ActsOn target) {
    return nameOf(kTargetWords, target);
}
const char* InhibitionKindName(InhibitionKind kind) {
    return nameOf(kKindWords, kind);
}
const char* PrecisionMeasureName(PrecisionMeasure measure) {
    return nameOf(kMeasureWords, measure);
}
std::optional<VmaxPHShape> ParseVmaxPHShape(std::string_view word) {
    return parse(kShapeWords, word);
}
std::optional<ActsOn> ParseActsOn(std::string_view word) {
    return parse(kTargetWords, word);
}
std::optional<InhibitionKind> ParseInhibitionKind(std::string_view word) {
    return parse(kKindWords, word);
}
std::optional<PrecisionMeasure> ParsePrecisionMeasure(std::string_view word) {
    return parse(kMeasureWords, word);
}

} // namespace vornak
