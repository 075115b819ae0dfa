// How fair the marks are to an honest student, on simulated laboratories
// made with the program's own rate law, noise and fit: the share of honest
// precision answers marked wrong, Ki by each of the help's routes marked
// right for each kind of inhibitor, and how many analyses get their Vmax
// marked in ordinary designs. Prints one line per figure; no timing.
#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/fit.h"
#include "desk/marking.h"
#include "lab/assay.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/random.h"

namespace vornak {
namespace {

constexpr int kPrecisionSets = 20000;
constexpr int kKiLabs = 200;
constexpr int kDesigns = 200;

float measured(NoiseGenerator& noise, const EnzymeProfile& e, float volume, float pH, float s,
               float i) {
    return MeasuredVelocity(RateLaw(e, volume, pH, s, i), noise.gaussian());
}

// Honest students at n repeats: their CV from the measured rates, marked.
void precision(NoiseGenerator& noise, int repeats) {
    const EnzymeProfile e = *DecodeReference(u"HY/30-042-010");
    int wrong = 0, wrongBefore = 0;
    for (int set = 0; set < kPrecisionSets; ++set) {
        LabState s;
        s.enzyme = e;
        double s1 = 0, s2 = 0;
        for (int k = 0; k < repeats; ++k) {
            const float v = measured(noise, e, 20, 7, 1, 0);
            AppendExperiment(s, 20, 7, 1, 0, v);
            s1 += v;
            s2 += double(v) * v;
        }
        const double mean = s1 / repeats;
        const double sd = std::sqrt((s2 - s1 * mean) / (repeats - 1));
        const double cv = 100 * sd / mean;
        s.conclusions.precision =
            PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, cv, mean};
        wrong += MarkLab(s).conclusions->precision->verdict == Verdict::Wrong;
        wrongBefore += !(cv >= 2.0 && cv <= 4.5); // the old window, 3 % ÷/× 1.5
    }
    std::printf("precision n=%d: %.2f %% of honest students wrong (old window: %.2f %%)\n", repeats,
                100.0 * wrong / kPrecisionSets, 100.0 * wrongBefore / kPrecisionSets);
}

struct Fitted {
    bool ok = false;
    double km = 0, vmax = 0;
};

// A careful series: eight S from Km/4 to 8 Km (apparent), 20 µL, pH 7.
Fitted series(NoiseGenerator& noise, const EnzymeProfile& e, float inhibitor) {
    const double km = ApparentKmVmax(e, 20, 7, inhibitor).km;
    std::vector<float> s, v;
    for (const double f : {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0, 8.0}) {
        s.push_back(static_cast<float>(f * km));
        v.push_back(measured(noise, e, 20, 7, s.back(), inhibitor));
    }
    const FitResult r = FitMichaelisMenten(s, v);
    return {r.outcome == FitOutcome::Ok, r.km, r.vmax};
}

// For each kind, students who measure without inhibitor and at [I] = Ki and
// take Ki (Km route; for the non-competitive, Ki = Ki′ by the Vmax route),
// Ki′ (Vmax route) and Ki by the slopes, as the help teaches.
void kiRoutes(NoiseGenerator& noise) {
    const char* names[] = {"competitive", "non-competitive", "on both"};
    for (int kind = 0; kind < 3; ++kind) {
        int labs = 0, kmRoute = 0, vmaxRoute = 0, slope = 0;
        for (int n = 0; n < kKiLabs; ++n) {
            const std::u16string ref = FormatText(u"HY/%d0-402-00%d", {n % 10, kind});
            const EnzymeProfile e = *DecodeReference(ref);
            const float ki = InhibitionConstant(e);
            const Fitted without = series(noise, e, 0), with = series(noise, e, ki);
            if (!without.ok || !with.ok)
                continue;
            ++labs;
            const double byKm = ki / (with.km / without.km - 1);
            const double byVmax = ki / (without.vmax / with.vmax - 1);
            const double bySlope = ki / ((without.vmax / without.km) / (with.vmax / with.km) - 1);
            const auto right = [&](double ki1, bool prime) {
                LabState s;
                s.enzyme = e;
                AppendAnalysis(s, float(with.km), 0.1f, float(with.vmax), 0.1f, 7, ki, 8);
                (prime ? s.conclusions.kiPrime : s.conclusions.ki) = ki1;
                const ConclusionsMark m = *MarkLab(s).conclusions;
                return (prime ? m.kiPrime : m.ki)->verdict == Verdict::Right;
            };
            kmRoute += right(kind == 1 ? byVmax : byKm, false);
            vmaxRoute += kind == 0 ? 0 : right(byVmax, true);
            slope += right(bySlope, false);
        }
        std::printf("Ki, %s (%d labs): Km route %d right, Vmax route (Ki') %d, slope route %d\n",
                    names[kind], labs, kmRoute, vmaxRoute, slope);
    }
}

// Two ordinary designs where the counts leave the volume open: a series
// repeated at a second volume, and a series with two points left out
// beside a one-assay pilot at another volume.
void vmaxMarked(NoiseGenerator& noise) {
    int analyses = 0, before = 0, after = 0, wrongVolume = 0;
    for (int n = 0; n < kDesigns; ++n) {
        const std::u16string ref = FormatText(u"HY/%d%d-042-01%d", {n % 10, (n / 10) % 10, n % 3});
        const EnzymeProfile e = *DecodeReference(ref);
        const double km = ApparentKmVmax(e, 20, 7, 0).km;
        for (int design = 0; design < 2; ++design) {
            LabState s;
            s.enzyme = e;
            const float used = 20, other = design == 0 ? 40.0f : 5.0f;
            std::vector<float> sv, vv;
            const int count = design == 0 ? 8 : 10;
            for (const float vol : {used, other}) {
                const int assays = vol == used ? count : (design == 0 ? count : 1);
                for (int k = 0; k < assays; ++k) {
                    const float sub = static_cast<float>(km * 0.25 * std::pow(1.5, k));
                    const float v = measured(noise, e, vol, 7, sub, 0);
                    AppendExperiment(s, vol, 7, sub, 0, v);
                    if (vol == used && (design == 0 || k < 8)) { // two left out
                        sv.push_back(sub);
                        vv.push_back(v);
                    }
                }
            }
            const FitResult r = FitMichaelisMenten(sv, vv);
            if (r.outcome != FitOutcome::Ok)
                continue;
            AnalysisRecord a{1,
                             r.km,
                             r.kmHalfWidth,
                             r.vmax,
                             r.vmaxHalfWidth,
                             7,
                             0,
                             static_cast<int32_t>(sv.size())};
            ++analyses;
            AnalysisRecord countsOnly = a;
            countsOnly.vmaxHalfWidth = -1; // no limits: the counts alone decide
            before += AttributedVolume(s.experiments, countsOnly, e).has_value();
            const std::optional<float> v = AttributedVolume(s.experiments, a, e);
            after += v.has_value();
            wrongVolume += v && *v != used;
        }
    }
    std::printf("Vmax marked: %d of %d analyses by the counts alone, %d with the limits "
                "(%d at a volume the series did not use)\n",
                before, analyses, after, wrongVolume);
}

} // namespace
} // namespace vornak

int main() {
    vornak::NoiseGenerator noise;
    for (const int n : {3, 5, 8, 10, 20}) {
        vornak::precision(noise, n);
    }
    vornak::kiRoutes(noise);
    vornak::vmaxMarked(noise);
}
