/*
 * Marks a student's conclusions against the hidden enzyme and the PHTruth of its pH scans. Each
 * given answer gets a mark holding the answer, the truth and a Verdict, and an answer with no
 * truth to compare stays NotMade. MarkConclusions builds these per-answer marks and totals them
 * through VerdictOf. TallyConclusions runs VerdictOf again over a class's marks, and
 * ConclusionsCells flattens one mark into named cells for the gradebook. Every numeric comparison
 * goes through WithinTolerance and its rounding slack.
 */
#include "desk/conclusionmarks.h"

#include <algorithm>
#include <cmath>

#include "analysis/precision.h"
#include "desk/chisquare.h"
#include "desk/marking.h"
#include "lab/assay.h"
#include "lab/formattext.h"

namespace vornak {
namespace {

// Turns the fractional kVelocityNoise into percent for an answer given as a coefficient of
// variation.
constexpr double kPercent = 100;

Verdict verdictOf(bool right) {
    return right ? Verdict::Right : Verdict::Wrong;
}

// Works on any struct with right, wrong, imprecise and notMade counters, i.e. a ConclusionsMark or
// an AnswerTally. NotMade, and any value outside the enum, lands on notMade.
template <class Counts> std::size_t& countOf(Verdict v, Counts& c) {
    switch (v) {
    case Verdict::Right:
        return c.right;
    case Verdict::Wrong:
        return c.wrong;
    case Verdict::Imprecise:
        return c.imprecise;
    case Verdict::NotMade:
        break;
    }
    return c.notMade;
}

// Any inhibitionType other than 0..2 gives no kind, which leaves the inhibition, Ki and Ki′
// answers NotMade.
std::optional<InhibitionKind> trueKind(int16_t type) {
    switch (type) {
    case 0:
        return InhibitionKind::Competitive; // on Km only
    case 1:
        return InhibitionKind::NonCompetitive; // on Vmax only
    case 2:
        return InhibitionKind::Mixed; // on both
    default:
        return std::nullopt;
    }
}

// Relative tolerances scale with the truth: tolerance 0.1 and truth 20 give a half-width of 2. A
// missing or non-finite truth keeps NotMade.
NumberMark numberMark(double answer, std::optional<double> truth, double tolerance, bool relative) {
    NumberMark m{answer, truth, tolerance, Verdict::NotMade, std::nullopt};
    if (truth && std::isfinite(*truth)) {
        m.verdict = verdictOf(
            WithinTolerance(answer, *truth, relative ? tolerance * std::fabs(*truth) : tolerance));
    }
    return m;
}

// Right needs both the value within kPKaTolerance and the same constant (Km or Vmax) as the
// enzyme's flag; a nonzero onVmax means Vmax.
PKaMark pKaMark(const PKaAnswer& answer, float truePKa, int16_t onVmax) {
    PKaMark m{answer, truePKa, onVmax ? ActsOn::Vmax : ActsOn::Km, Verdict::NotMade};
    m.verdict = verdictOf(WithinTolerance(answer.pKa, truePKa, kPKaTolerance) &&
                          answer.actsOn == m.trueActsOn);
    return m;
}

// Whether the true Vmax (no inhibitor) at `pH` is still kOptimumHeightShare
// of its top at `optimum`: the top of a broad optimum is flat within the
// error of any scan, so a student's pH there has found it.
bool onTheTop(const EnzymeProfile& e, double pH, double optimum) {
    // Only the ratio of the two Vmax values is compared, so the volume and the zero inhibitor
    // cancel out.
    constexpr float kAnyVolume = 100; // the volume scales both alike
    const double top = ApparentKmVmax(e, kAnyVolume, static_cast<float>(optimum), 0).vmax;
    const double there = ApparentKmVmax(e, kAnyVolume, static_cast<float>(pH), 0).vmax;
    // The slack lowers the threshold a little, so a pH exactly at the share is not lost to
    // rounding; a non-positive top never passes.
    return top > 0 && there >= kOptimumHeightShare * top * (1 - kRoundingSlack);
}

// For an optimum, the shape must match and the pH must be near the optimum or on its flat top.
// Other shapes compare the shape only, and the half-plateau pH is reported but not marked.
VmaxPHMark vmaxPHMark(const EnzymeProfile& e, const VmaxPHAnswer& answer, const PHTruth& truth) {
    VmaxPHMark m{answer, truth.vmaxShape, std::nullopt, Verdict::NotMade};
    if (truth.vmaxShape == VmaxPHShape::Optimum) {
        m.truePH = truth.pHOptimumVmax;
        if (!truth.pHOptimumVmax)
            return m; // the optimum lies outside the scan: nothing to hold it to
        const double optimum = *truth.pHOptimumVmax;
        m.verdict = verdictOf(answer.shape == VmaxPHShape::Optimum &&
                              (WithinTolerance(answer.pH, optimum, kPHOptimumTolerance) ||
                               onTheTop(e, answer.pH, optimum)));
        return m;
    }
    if (truth.vmaxHalfPlateauPH)
        m.truePH = *truth.vmaxHalfPlateauPH;
    m.verdict = verdictOf(answer.shape == truth.vmaxShape);
    return m;
}

// The truth is computed at the answer's pH, with the analysis the student named if it is found.
// Without it, the series holds only that pH and no inhibitor.
KineticMark kineticMark(const LabState& s, const KineticAnswer& answer) {
    KineticMark m;
    m.answer = answer;
    const auto pH = static_cast<float>(answer.pH);
    AnalysisRecord series; // the assays at the named pH without inhibitor
    series.pH = pH;
    if (answer.analysisNumber) {
        const auto it =
            std::find_if(s.analyses.begin(), s.analyses.end(), [&](const AnalysisRecord& r) {
                return r.number == *answer.analysisNumber;
            });
        if (it != s.analyses.end()) {
            m.analysisFound = true;
            series = *it;
        }
    }
    m.inhibitor = series.inhibitor;
    m.volume = AttributedVolume(s.experiments, series, s.enzyme);
    // With no attributable volume the Km truth is still computed at volume 0, but the Vmax truth
    // is withheld below, leaving Vmax NotMade.
    const ApparentConstants truth = ApparentKmVmax(s.enzyme, m.volume.value_or(0), pH, m.inhibitor);
    const auto estimate = [](const Estimate& e, std::optional<double> t) {
        EstimateMark em{e, t, Verdict::NotMade};
        if (!t || !std::isfinite(*t))
            return em;
        // A bare value, or a zero or NaN ±, is held to a relative kBareEstimateTolerance. With a
        // ±, the truth must lie inside value ± half-width, else Wrong. Inside, an interval wider
        // than kMostUsefulHalfWidth × value is Imprecise. So 10 ± 3 with truth 12 is Right or
        // Imprecise depending on 3 against kMostUsefulHalfWidth · 10.
        if (!(e.plusMinus > 0)) {
            em.verdict = verdictOf(WithinTolerance(e.value, *t, kBareEstimateTolerance * *t));
        } else if (!WithinTolerance(e.value, *t, e.plusMinus)) {
            em.verdict = Verdict::Wrong;
        } else {
            em.verdict = e.plusMinus <= kMostUsefulHalfWidth * e.value * (1 + kRoundingSlack)
                             ? Verdict::Right
                             : Verdict::Imprecise;
        }
        return em;
    };
    if (answer.km)
        m.km = estimate(*answer.km, double(truth.km));
    if (answer.vmax)
        m.vmax =
            estimate(*answer.vmax, m.volume ? std::optional<double>(truth.vmax) : std::nullopt);
    return m;
}

// The true σ is the percent noise for a CV answer, or noise × atV0 for an SD at a stated V0.
// Without atV0 there is no truth and the verdict stays NotMade.
PrecisionMark precisionMark(const LabState& s, const PrecisionAnswer& answer) {
    PrecisionMark m{answer, std::nullopt};
    if (answer.measure == PrecisionMeasure::CoefficientOfVariation) {
        m.truth = kPercent * kVelocityNoise;
    } else if (answer.atV0) {
        m.truth = kVelocityNoise * *answer.atV0;
    }
    if (m.truth) {
        // A sample SD s from n repeats of a true σ has (n − 1)s²/σ² ~ χ²(n − 1).
        m.repeats = PrecisionRepeats(s.experiments, answer.atV0);
        // PrecisionRepeats returns at least 2, so degrees is at least 1. With 5 repeats, s²·4/σ²
        // is χ²(4), and the bounds are σ·√(q/4) at the two tail quantiles.
        const double degrees = m.repeats - 1;
        m.low = *m.truth * std::sqrt(ChiSquareQuantile(kPrecisionLowTail, degrees) / degrees);
        m.high = *m.truth * std::sqrt(ChiSquareQuantile(kPrecisionHighTail, degrees) / degrees);
        m.verdict = verdictOf(answer.value >= m.low * (1 - kRoundingSlack) &&
                              answer.value <= m.high * (1 + kRoundingSlack));
    }
    return m;
}

// The inhibitor concentrations of the student's kinetic analyses with one.
std::vector<float> inhibitorsMeasured(const AnalysisList& analyses) {
    // Distinct positive concentrations in the order first met; the zero of an uninhibited series
    // is left out.
    std::vector<float> found;
    for (const AnalysisRecord& r : analyses) {
        if (r.inhibitor > 0 && std::find(found.begin(), found.end(), r.inhibitor) == found.end())
            found.push_back(r.inhibitor);
    }
    return found;
}

} // namespace

// NotMade has no name, which ConclusionsCells writes as an empty cell.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Wrong:
        return "wrong";
    case Verdict::Imprecise:
        return "imprecise";
    case Verdict::NotMade:
        return nullptr;
    }
    return nullptr;
}

// Groups assays with a positive velocity by exactly equal volume, pH, substrate and inhibitor.
// Among groups of two or more, it takes the one whose mean is nearest atV0, or else the largest.
// With no repeated conditions it falls back to kMinPrecisionAssays.
int PrecisionRepeats(const ExperimentList& assays, std::optional<double> atV0) {
    struct Repeats {
        // Points into `assays`, which must stay unchanged for the call.
        const ExperimentRecord* first;
        int count;
        double sum;
    };
    std::vector<Repeats> sets;
    for (const ExperimentRecord& a : assays) {
        if (!(a.velocity > 0))
            continue;
        const auto same = std::find_if(sets.begin(), sets.end(), [&](const Repeats& r) {
            return r.first->volume == a.volume && r.first->pH == a.pH &&
                   r.first->substrate == a.substrate && r.first->inhibitor == a.inhibitor;
        });
        if (same == sets.end()) {
            sets.push_back({&a, 1, a.velocity});
        } else {
            ++same->count;
            same->sum += a.velocity;
        }
    }
    int repeats = 0;
    // Starts at infinity so the first eligible group is taken; the strict < keeps the earlier
    // group on a tie.
    double nearest = INFINITY;
    for (const Repeats& r : sets) {
        if (r.count < 2)
            continue;
        if (atV0) {
            const double distance = std::fabs(r.sum / r.count - *atV0);
            if (distance < nearest) {
                nearest = distance;
                repeats = r.count;
            }
        } else {
            repeats = std::max(repeats, r.count);
        }
    }
    return repeats >= 2 ? repeats : kMinPrecisionAssays;
}

// The ratio is the Lineweaver–Burk slope Km/Vmax with the inhibitor over the slope without it, and
// Ki = [I]/(ratio − 1). A slope tripled at [I] = 2 gives Ki = 1.
double SlopeRouteKi(const EnzymeProfile& e, float inhibitor) {
    constexpr float kAnyVolume = 100, kAnyPH = 7; // the inhibitor's factors do not depend on them
    const ApparentConstants without = ApparentKmVmax(e, kAnyVolume, kAnyPH, 0);
    const ApparentConstants with = ApparentKmVmax(e, kAnyVolume, kAnyPH, inhibitor);
    const double ratio = (double(without.vmax) / without.km) / (double(with.vmax) / with.km);
    return inhibitor / (ratio - 1);
}

// The slack is relative to |truth| above 1 and absolute below: truth 200 adds 200·kRoundingSlack,
// truth 0.5 adds kRoundingSlack.
bool WithinTolerance(double answer, double truth, double halfWidth) {
    return std::fabs(answer - truth) <=
           halfWidth + kRoundingSlack * std::max(1.0, std::fabs(truth));
}

// Each answer is marked only when the student gave it. The totals at the end count every given
// answer, NotMade ones included.
ConclusionsMark MarkConclusions(const LabState& s, const PHTruth& truth) {
    const Conclusions& c = s.conclusions;
    const EnzymeProfile& e = s.enzyme;
    ConclusionsMark m;
    m.studentName = c.studentName;
    m.text = c.text;
    if (c.vmaxPH) {
        m.vmaxPH = vmaxPHMark(e, *c.vmaxPH, truth);
    }
    if (c.vmaxOverKmOptimumPH) {
        // The pH of the Vmax/Km optimum is held to an absolute tolerance; no truth (e.g. off the
        // scan) leaves it NotMade.
        m.vmaxOverKmPH = numberMark(*c.vmaxOverKmOptimumPH, truth.pHOptimumVmaxOverKm,
                                    kPHOptimumTolerance, false);
    }
    if (c.pKa1) {
        m.pKa1 = pKaMark(*c.pKa1, e.pKa1, e.pKa1OnVmax);
    }
    if (c.pKa2) {
        m.pKa2 = pKaMark(*c.pKa2, e.pKa2, e.pKa2OnVmax);
    }
    if (c.kinetic) {
        m.kinetic = kineticMark(s, *c.kinetic);
    }
    const std::optional<InhibitionKind> kind = trueKind(e.inhibitionType);
    if (c.inhibition) {
        m.inhibition = InhibitionMark{*c.inhibition, kind,
                                      kind ? verdictOf(*c.inhibition == *kind) : Verdict::NotMade};
    }
    // Every kind has the one Ki of the rate law; only an inhibitor that acts
    // on Vmax (non-competitive, mixed) has a Ki′, the same constant there.
    const std::optional<double> ki =
        kind ? std::optional<double>(InhibitionConstant(e)) : std::nullopt;
    // Without a known kind this is false, so Ki′ gets no truth.
    const bool onVmax = kind == InhibitionKind::NonCompetitive || kind == InhibitionKind::Mixed;
    if (c.ki) {
        m.ki = numberMark(*c.ki, ki, kKiTolerance, true);
        // The help's slope route gives the law's constant only for an
        // inhibitor on one constant; for one on both it gives a value that
        // falls with [I]. A student who took it at an [I] they measured is
        // right too.
        if (m.ki->verdict == Verdict::Wrong) {
            // Only a Wrong Ki is retried, never a NotMade one. The first measured concentration
            // whose slope-route value matches wins and is recorded.
            for (const float i : inhibitorsMeasured(s.analyses)) {
                const double slope = SlopeRouteKi(e, i);
                if (WithinTolerance(*c.ki, slope, kKiTolerance * slope)) {
                    m.ki->verdict = Verdict::Right;
                    m.ki->slopeRouteAt = i;
                    break;
                }
            }
        }
    }
    if (c.kiPrime) {
        // A competitive inhibitor has no Ki′ to hold the answer to, so the answer is left NotMade.
        m.kiPrime = numberMark(*c.kiPrime, onVmax ? ki : std::nullopt, kKiTolerance, true);
    }
    if (c.precision) {
        m.precision = precisionMark(s, *c.precision);
    }
    for (const ConclusionAnswer a : kConclusionAnswers) {
        if (const std::optional<Verdict> v = VerdictOf(m, a)) {
            ++countOf(*v, m);
        }
    }
    return m;
}

// Gives nullopt for an answer the student did not give; Km and Vmax also need the kinetic answer
// itself.
std::optional<Verdict> VerdictOf(const ConclusionsMark& m, ConclusionAnswer answer) {
    const auto of = [](const auto& item) -> std::optional<Verdict> {
        return item ? std::optional<Verdict>(item->verdict) : std::nullopt;
    };
    switch (answer) {
    case ConclusionAnswer::VmaxPH:
        return of(m.vmaxPH);
    case ConclusionAnswer::VmaxOverKmPH:
        return of(m.vmaxOverKmPH);
    case ConclusionAnswer::PKa1:
        return of(m.pKa1);
    case ConclusionAnswer::PKa2:
        return of(m.pKa2);
    case ConclusionAnswer::Km:
        return m.kinetic ? of(m.kinetic->km) : std::nullopt;
    case ConclusionAnswer::Vmax:
        return m.kinetic ? of(m.kinetic->vmax) : std::nullopt;
    case ConclusionAnswer::Inhibition:
        return of(m.inhibition);
    case ConclusionAnswer::Ki:
        return of(m.ki);
    case ConclusionAnswer::KiPrime:
        return of(m.kiPrime);
    case ConclusionAnswer::Precision:
        return of(m.precision);
    }
    return std::nullopt;
}

// Every entry counts as a laboratory, and only present marks count as having conclusions. The
// per-answer tallies are indexed by the ConclusionAnswer value.
ConclusionsTally TallyConclusions(const std::vector<std::optional<ConclusionsMark>>& marks) {
    ConclusionsTally t;
    for (const std::optional<ConclusionsMark>& m : marks) {
        ++t.laboratories;
        if (!m)
            continue;
        ++t.withConclusions;
        for (const ConclusionAnswer a : kConclusionAnswers) {
            const std::optional<Verdict> v = VerdictOf(*m, a);
            if (!v)
                continue;
            AnswerTally& tally = t.answers[static_cast<std::size_t>(a)];
            ++tally.given;
            ++countOf(*v, tally);
        }
    }
    return t;
}

// The same keys are written in the same order whether or not an answer or mark exists, so every
// gradebook row has identical columns. A missing mark uses an empty default, leaving every cell
// but "conclusions" empty.
std::vector<NamedCell> ConclusionsCells(const std::optional<ConclusionsMark>& mark) {
    const ConclusionsMark none;
    const ConclusionsMark& m = mark ? *mark : none;
    const auto verdict = [](const auto& item) -> Cell {
        const char* name = item ? VerdictName(item->verdict) : nullptr;
        return name ? Cell(std::string(name)) : Cell();
    };
    // The placeholder 0 values passed when nothing is given are never written: `given` false makes
    // the cell empty.
    const auto opt = [](bool given, auto value) -> Cell { return given ? Cell(value) : Cell(); };
    const auto word = [](bool given, const char* text) -> Cell {
        return given ? Cell(std::string(text)) : Cell();
    };
    std::vector<NamedCell> cells = {
        {"conclusions", mark.has_value()},
        {"c.student", mark ? Cell(ToUtf8(m.studentName)) : Cell()},
    };
    const auto& vp = m.vmaxPH;
    // A flat Vmax–pH answer carries no pH, so its pH cell stays empty.
    const bool vpAt = vp && vp->answer.shape != VmaxPHShape::Flat;
    cells.insert(
        cells.end(),
        {{"c.vmaxPH", word(vp.has_value(), vp ? VmaxPHShapeName(vp->answer.shape) : "")},
         {"c.vmaxPH.at", opt(vpAt, vp ? vp->answer.pH : 0.0)},
         {"c.vmaxPH.truth", word(vp.has_value(), vp ? VmaxPHShapeName(vp->trueShape) : "")},
         {"c.vmaxPH.truthAt", vp ? OptionalCell(vp->truePH) : Cell()},
         {"c.vmaxPH.verdict", verdict(vp)}});
    const auto number = [&](const char* key, const char* truthKey, const char* verdictKey,
                            const std::optional<NumberMark>& n) {
        cells.insert(cells.end(), {{key, opt(n.has_value(), n ? n->answer : 0.0)},
                                   {truthKey, n ? OptionalCell(n->truth) : Cell()},
                                   {verdictKey, verdict(n)}});
    };
    number("c.vmaxOverKmPH", "c.vmaxOverKmPH.truth", "c.vmaxOverKmPH.verdict", m.vmaxOverKmPH);
    const auto pKa = [&](const char* const(&keys)[5], const std::optional<PKaMark>& p) {
        // The student may give a pKa without naming the constant it acts on; that cell is then
        // empty.
        const bool on = p && p->answer.actsOn;
        cells.insert(cells.end(),
                     {{keys[0], opt(p.has_value(), p ? p->answer.pKa : 0.0)},
                      {keys[1], word(on, on ? ActsOnName(*p->answer.actsOn) : "")},
                      {keys[2], opt(p.has_value(), p ? p->truePKa : 0.0f)},
                      {keys[3], word(p.has_value(), p ? ActsOnName(p->trueActsOn) : "")},
                      {keys[4], verdict(p)}});
    };
    pKa({"c.pKa1", "c.pKa1.actsOn", "c.pKa1.truth", "c.pKa1.truthActsOn", "c.pKa1.verdict"},
        m.pKa1);
    pKa({"c.pKa2", "c.pKa2.actsOn", "c.pKa2.truth", "c.pKa2.truthActsOn", "c.pKa2.verdict"},
        m.pKa2);
    const auto& k = m.kinetic;
    cells.insert(cells.end(), {{"c.kineticPH", opt(k.has_value(), k ? k->answer.pH : 0.0)},
                               {"c.kineticAnalysis", k && k->answer.analysisNumber
                                                         ? Cell(int64_t{*k->answer.analysisNumber})
                                                         : Cell()}});
    const auto estimate = [&](const char* const(&keys)[4], const std::optional<EstimateMark>& e) {
        cells.insert(cells.end(), {{keys[0], opt(e.has_value(), e ? e->answer.value : 0.0)},
                                   {keys[1], opt(e.has_value(), e ? e->answer.plusMinus : 0.0)},
                                   {keys[2], e ? OptionalCell(e->truth) : Cell()},
                                   {keys[3], verdict(e)}});
    };
    estimate({"c.km", "c.km.plusMinus", "c.km.truth", "c.km.verdict"},
             k ? k->km : std::optional<EstimateMark>());
    estimate({"c.vmax", "c.vmax.plusMinus", "c.vmax.truth", "c.vmax.verdict"},
             k ? k->vmax : std::optional<EstimateMark>());
    const auto& in = m.inhibition;
    cells.insert(cells.end(),
                 {{"c.inhibition", word(in.has_value(), in ? InhibitionKindName(in->answer) : "")},
                  {"c.inhibition.truth",
                   word(in && in->truth, in && in->truth ? InhibitionKindName(*in->truth) : "")},
                  {"c.inhibition.verdict", verdict(in)}});
    number("c.ki", "c.ki.truth", "c.ki.verdict", m.ki);
    // Filled only when the slope route turned a wrong Ki into a right one.
    cells.push_back({"c.ki.slopeRouteAt", m.ki ? OptionalCell(m.ki->slopeRouteAt) : Cell()});
    number("c.kiPrime", "c.kiPrime.truth", "c.kiPrime.verdict", m.kiPrime);
    const auto& p = m.precision;
    cells.insert(
        cells.end(),
        {{"c.precision", word(p.has_value(), p ? PrecisionMeasureName(p->answer.measure) : "")},
         {"c.precision.value", opt(p.has_value(), p ? p->answer.value : 0.0)},
         {"c.precision.atV0", p ? OptionalCell(p->answer.atV0) : Cell()},
         {"c.precision.truth", p ? OptionalCell(p->truth) : Cell()},
         {"c.precision.repeats", opt(p && p->truth, p ? int64_t{p->repeats} : 0)},
         {"c.precision.low", opt(p && p->truth, p ? p->low : 0.0)},
         {"c.precision.high", opt(p && p->truth, p ? p->high : 0.0)},
         {"c.precision.verdict", verdict(p)},
         {"c.right", opt(mark.has_value(), static_cast<int64_t>(m.right))},
         {"c.wrong", opt(mark.has_value(), static_cast<int64_t>(m.wrong))},
         {"c.notMade", opt(mark.has_value(), static_cast<int64_t>(m.notMade))},
         {"c.imprecise", opt(mark.has_value(), static_cast<int64_t>(m.imprecise))}});
    return cells;
}

} // namespace vornak
