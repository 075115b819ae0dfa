#pragma once
// The student's written conclusions held against the hidden enzyme: each
// answer beside its truth and a verdict. The truths come from the rate law
// the assays use (assay.h) and the pH scans of marking.cpp; a verdict that
// cannot be made (no truth for it) is NotMade, never a miss.

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "desk/cells.h"
#include "lab/labstate.h"

namespace vornak {

// The tolerances, in one place: `mark --help` and the man page state them.
constexpr double kPKaTolerance = 0.3;       // pH units either side of the true pKa
constexpr double kPHOptimumTolerance = 0.3; // pH units either side of a true optimum
constexpr double kKiTolerance = 0.25;       // a fraction of the true Ki (and Ki′)
// Km and Vmax: the truth inside the student's own ± counts only when that
// interval says something (half-width at most this share of the value);
// given without ±, within this share of the truth.
constexpr double kMostUsefulHalfWidth = 0.5;
constexpr double kBareEstimateTolerance = 0.10;
// The pH optimum of Vmax: near the true one, or anywhere the true Vmax is
// still this share of its top (a broad, flat optimum).
constexpr double kOptimumHeightShare = 0.97;
// The stated SD or CV: inside the range that n repeats of a 3 % error give
// 95 times in 100 (the χ² range of a sample SD), these two tails cut off.
constexpr double kPrecisionLowTail = 0.025;
constexpr double kPrecisionHighTail = 0.975;
// Truths that are stored 32-bit values (4.3 is 4.30000019) are compared with
// this much room more, so that an answer exactly at the edge is not lost to
// the rounding of the table value.
constexpr double kRoundingSlack = 1e-6;

// Imprecise: the truth lies inside an interval too wide to say much; its own
// verdict, not counted right.
enum class Verdict { Right, Wrong, NotMade, Imprecise };
// "right", "wrong", "imprecise"; nullptr for NotMade (null in JSON, empty in CSV).
const char* VerdictName(Verdict verdict);

// Whether `answer` lies within `halfWidth` of `truth`, with kRoundingSlack
// (relative to the truth, at least absolute) of room more.
bool WithinTolerance(double answer, double truth, double halfWidth);

struct VmaxPHMark {
    VmaxPHAnswer answer;
    VmaxPHShape trueShape = VmaxPHShape::Flat;
    // The true optimum, or the pH of half the plateau (shown, not marked:
    // where a plateau "begins" is a matter of eye), or none.
    std::optional<double> truePH;
    Verdict verdict = Verdict::NotMade;
};

// An answer that is one number against one true number.
struct NumberMark {
    double answer = 0;
    std::optional<double> truth;
    double tolerance = 0; // in the answer's unit, or a fraction for Ki
    Verdict verdict = Verdict::NotMade;
    // Ki only: right by the slope route (the ratio Vmax/Km with and without
    // inhibitor) at this inhibitor concentration (mM) the student measured,
    // for an inhibitor whose slope-route Ki drifts with [I].
    std::optional<double> slopeRouteAt;
};

struct PKaMark {
    PKaAnswer answer;
    float truePKa = 0;
    ActsOn trueActsOn = ActsOn::Km;
    Verdict verdict = Verdict::NotMade; // right: within kPKaTolerance and the target named right
};

// Km or Vmax at the named pH, inside the student's own ± limits.
struct EstimateMark {
    Estimate answer;
    std::optional<double> truth;
    Verdict verdict = Verdict::NotMade;
};

struct KineticMark {
    KineticAnswer answer;
    // The conditions of the truth: the named analysis's inhibitor (0 without
    // one) and the enzyme volume of its series, or the one volume of the
    // measured assays at that pH without inhibitor; none: Vmax not marked.
    float inhibitor = 0;
    std::optional<float> volume;
    bool analysisFound = false; // the named analysis is in the file
    std::optional<EstimateMark> km, vmax;
};

struct InhibitionMark {
    InhibitionKind answer = InhibitionKind::Competitive;
    std::optional<InhibitionKind> truth; // none for a type no enzyme has
    Verdict verdict = Verdict::NotMade;
};

struct PrecisionMark {
    PrecisionAnswer answer;
    std::optional<double> truth; // SD (µmol/min) at the named V₀, or CV (%)
    // The repeats the judgement allows for (PrecisionRepeats) and the range
    // accepted with them, in the answer's unit; set with a truth.
    int repeats = 0;
    double low = 0, high = 0;
    Verdict verdict = Verdict::NotMade;
};

struct ConclusionsMark {
    std::u16string studentName, text;
    std::optional<VmaxPHMark> vmaxPH;
    std::optional<NumberMark> vmaxOverKmPH;
    std::optional<PKaMark> pKa1, pKa2;
    std::optional<KineticMark> kinetic;
    std::optional<InhibitionMark> inhibition;
    std::optional<NumberMark> ki, kiPrime;
    std::optional<PrecisionMark> precision;
    // Over every verdict above (Km and Vmax at the named pH count apart).
    std::size_t right = 0, wrong = 0, notMade = 0, imprecise = 0;
};

// What the pH scans of MarkLab found, for the answers about pH.
struct PHTruth {
    VmaxPHShape vmaxShape = VmaxPHShape::Flat;
    std::optional<double> pHOptimumVmax;
    std::optional<float> vmaxHalfPlateauPH;
    std::optional<double> pHOptimumVmaxOverKm;
};

// The number of repeats a stated precision rests on: the largest set of
// measured assays made in exactly the same conditions, or, with a V₀
// named, the set (of two or more) whose mean rate is nearest it. Without
// any repeats, the five the help asks for.
int PrecisionRepeats(const ExperimentList& assays, std::optional<double> atV0);

// The slope-route Ki at inhibitor concentration `inhibitor` (mM): [I] over
// (the ratio of Vmax/Km without and with it, less 1), from the rate law.
// The law's own constant for an inhibitor on one constant; less, and
// falling with [I], for one on both.
double SlopeRouteKi(const EnzymeProfile& enzyme, float inhibitor);

ConclusionsMark MarkConclusions(const LabState& state, const PHTruth& truth);

// The answers one by one, for tables and counts over a class.
enum class ConclusionAnswer {
    VmaxPH,
    VmaxOverKmPH,
    PKa1,
    PKa2,
    Km,
    Vmax,
    Inhibition,
    Ki,
    KiPrime,
    Precision,
};
constexpr ConclusionAnswer kConclusionAnswers[] = {
    ConclusionAnswer::VmaxPH,     ConclusionAnswer::VmaxOverKmPH, ConclusionAnswer::PKa1,
    ConclusionAnswer::PKa2,       ConclusionAnswer::Km,           ConclusionAnswer::Vmax,
    ConclusionAnswer::Inhibition, ConclusionAnswer::Ki,           ConclusionAnswer::KiPrime,
    ConclusionAnswer::Precision};

// The verdict on one answer; none when it was not given.
std::optional<Verdict> VerdictOf(const ConclusionsMark& mark, ConclusionAnswer answer);

// How many of a class gave an answer, and how those were judged.
struct AnswerTally {
    std::size_t given = 0, right = 0, wrong = 0, notMade = 0, imprecise = 0;
};
struct ConclusionsTally {
    std::size_t laboratories = 0;    // marked (readable) laboratories
    std::size_t withConclusions = 0; // of those, with any conclusions
    AnswerTally answers[std::size(kConclusionAnswers)];
    const AnswerTally& operator[](ConclusionAnswer a) const {
        return answers[static_cast<std::size_t>(a)];
    }
};
// Over the marks of a class; a laboratory without conclusions counts only
// in `laboratories`.
ConclusionsTally TallyConclusions(const std::vector<std::optional<ConclusionsMark>>& marks);

// The marks as named cells: "conclusions" (whether there are any), then per
// answer the answer, the truth and the verdict ("c.pKa1", "c.pKa1.truth",
// "c.pKa1.verdict", …), then "c.right", "c.wrong", "c.notMade",
// "c.imprecise". All empty
// but "conclusions" when there are none. The CSV of `mark` (per analysis)
// and the gradebook (per student) take the same columns from here.
struct NamedCell {
    const char* key;
    Cell value;
};
std::vector<NamedCell> ConclusionsCells(const std::optional<ConclusionsMark>& mark);

} // namespace vornak
