// Not a timing: what the kinetic analysis tells the student and what it
// throws away, over series measured with the program's own rate law and
// noise (PerformAssay), at a size a test cannot afford.
//
//  1. Advice: series of PR/04-400-000 at pH 5.5 and 200 µL (apparent Km
//     22 mM), every S far below Km, narrow and wide; for each, the fit's
//     outcome, its advice and the first line of the box the window shows.
//  2. N/D marks: saturated designs (random enzymes, S from 1 to 100 times
//     the apparent Km), run through the whole kinetic analysis; how many
//     assays it marks N/D, and how many of those lie at or below 50 times
//     the true apparent Km, where they still tell about the curve.
//  3. Early stops: series with every S far below Km that fit Ok, against a
//     brute-force minimisation of the same χ².
//
// usage: bench_core_fitadvice [ADVICE_DRAWS [SATURATED_DESIGNS [LOW_SERIES [SEED]]]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "analysis/kineticanalysis.h"
#include "bruteforcefit.h"
#include "lab/assay.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/labstate.h"
#include "realisticseries.h"

namespace {

using namespace vornak;

// Selects every assay for the kinetic analysis and keeps the first line of
// each message box.
class SelectAllUi : public HeadlessLabUi {
  public:
    std::vector<std::string> firstLines;
    MsgAnswer showMessage(const Message& m) override {
        const std::string text = ToUtf8(m.text);
        firstLines.push_back(text.substr(0, text.find('\n')));
        return m.defaultAnswer;
    }
    bool selectKineticAssays(LabState& state, int& count) override {
        count = 0;
        for (ExperimentRecord& r : state.experiments) {
            r.selection = 1;
            ++count;
        }
        return true;
    }
};

// One series measured at the bench (no stock, no accident); false when an
// assay is too slow or too fast to give a rate.
bool Measure(const EnzymeProfile& enzyme, float volume, float pH, const std::vector<float>& s,
             NoiseGenerator& noise, EntropySource& entropy, std::vector<float>& v) {
    AssayBench bench;
    bench.accidents = Accidents::Never;
    v.clear();
    bool measurable = true;
    for (float substrate : s) {
        const AssayOutcome o =
            PerformAssay(enzyme, bench, {volume, pH, substrate, 0.0f}, noise, entropy);
        ++bench.experimentNo;
        measurable = measurable && o.status == AssayStatus::Measured && o.velocity > 0.0f;
        v.push_back(o.velocity);
    }
    return measurable;
}

std::vector<float> Evenly(float low, float high, int n) {
    std::vector<float> s;
    for (int i = 0; i < n; ++i)
        s.push_back(test::Typed3(low + (high - low) * i / (n - 1)));
    return s;
}

std::vector<float> Geometric(double low, double high, int n) {
    std::vector<float> s;
    for (int i = 0; i < n; ++i)
        s.push_back(test::Typed3(low * std::pow(high / low, static_cast<double>(i) / (n - 1))));
    return s;
}

void AdviceStudy(int draws, NoiseGenerator& noise, EntropySource& entropy) {
    const auto enzyme = DecodeReference(u"PR/04-400-000");
    if (!enzyme) {
        std::printf("PR/04-400-000 does not decode\n");
        return;
    }
    constexpr float kVolume = 200.0f; // µL
    constexpr float kPH = 5.5f;
    const ApparentConstants truth = ApparentKmVmax(*enzyme, kVolume, kPH, 0.0f);
    std::printf("1. Advice, PR/04-400-000, pH 5.5, 200 uL: apparent Km %.4g mM, Vmax %.4g\n",
                truth.km, truth.vmax);
    struct Design {
        const char* name;
        std::vector<float> s;
    };
    const Design designs[] = {
        {"S 1.0-1.5 mM, 6 assays (1.5-fold)", Evenly(1.0f, 1.5f, 6)},
        {"S 1.0-2.5 mM, 6 assays (2.5-fold)", Evenly(1.0f, 2.5f, 6)},
        {"S 0.5-2.0 mM, 6 assays (4-fold)", Evenly(0.5f, 2.0f, 6)},
        {"S 0.5-5.0 mM, 8 assays (10-fold)", Geometric(0.5, 5.0, 8)},
    };
    for (const Design& d : designs) {
        std::map<std::string, int> outcomes, boxes;
        std::vector<float> v;
        for (int made = 0; made < draws;) {
            if (!Measure(*enzyme, kVolume, kPH, d.s, noise, entropy, v))
                continue;
            ++made;
            const FitResult f = FitMichaelisMenten(d.s, v);
            const char* advice = FitAdviceName(f.advice);
            ++outcomes[std::string(FitOutcomeName(f.outcome)) + " / " +
                       (advice ? advice : "no advice")];
            SelectAllUi ui;
            ShowFitFailure(ui, f.outcome, f.advice);
            ++boxes[ui.firstLines.empty() ? "(no box)" : ui.firstLines.front()];
        }
        std::printf("  %s, %d draws\n", d.name, draws);
        for (const auto& [name, count] : outcomes)
            std::printf("    %5d  %s\n", count, name.c_str());
        std::printf("    the window shows:\n");
        for (const auto& [line, count] : boxes)
            std::printf("    %5d  %s\n", count, line.c_str());
    }
}

// A random enzyme, pH and volume whose apparent Vmax lies between 2 and 8
// µmol/min, with its apparent constants; none when no volume up to 1000 µL
// gives that.
struct DrawnEnzyme {
    EnzymeProfile enzyme;
    float pH;
    float volume;
    ApparentConstants truth;
};

std::optional<DrawnEnzyme> DrawEnzyme(std::mt19937& design, EntropySource& entropy) {
    constexpr float kMinVolume = 5.0f;    // µL
    constexpr float kMaxVolume = 1000.0f; // µL
    EnzymeProfile enzyme{};
    enzyme.typeId = 341 + static_cast<int32_t>(design() % 5);
    GenerateEnzyme(enzyme, entropy);
    const float pH = static_cast<float>(40 + design() % 61) / 10.0f;
    const float targetVmax = 2.0f + 6.0f * static_cast<float>(design() % 1000) / 1000.0f;
    const float perMicrolitre = ApparentKmVmax(enzyme, 1.0f, pH, 0.0f).vmax;
    const float volume = std::max(kMinVolume, std::round(targetVmax / perMicrolitre));
    if (!(volume <= kMaxVolume))
        return std::nullopt;
    return DrawnEnzyme{enzyme, pH, volume, ApparentKmVmax(enzyme, volume, pH, 0.0f)};
}

void DiscardStudy(int designs, unsigned seed, NoiseGenerator& noise) {
    constexpr float kMaxSubstrate = 100.0f;                  // mM
    constexpr double kHighestS = 150.0;                      // × apparent Km
    std::uniform_real_distribution<double> lowest(1.0, 5.0); // × apparent Km
    test::SeededEntropy entropy(seed);
    std::mt19937 design(seed + 1);
    int ok = 0, refused = 0, fitsMarking = 0, fitsMarkingClose = 0;
    int marked = 0, markedClose = 0, beyond = 0, beyondKept = 0;
    for (int made = 0; made < designs;) {
        const std::optional<DrawnEnzyme> drawn = DrawEnzyme(design, entropy);
        if (!drawn)
            continue;
        const auto& [enzyme, pH, volume, truth] = *drawn;
        const double high = std::min<double>(kHighestS * truth.km, kMaxSubstrate);
        const double low = lowest(design) * truth.km;
        if (high < 10 * low)
            continue;
        const int n = design() % 2 ? 8 : 12;
        const std::vector<float> s = Geometric(low, high, n);
        std::vector<float> v;
        if (!Measure(enzyme, volume, pH, s, noise, entropy, v))
            continue;
        ++made;

        LabState state;
        state.day = 1;
        state.hour = 10;
        state.progress.dayPhase = Morning;
        for (std::size_t i = 0; i < s.size(); ++i) {
            AppendExperiment(state, volume, pH, s[i], 0.0f, v[i]);
            ++state.progress.nextExperimentNo;
        }
        SelectAllUi ui;
        Laboratory lab{state, ui, entropy, noise};
        AnalysisResults results;
        if (!RunKineticAnalysis(lab, results)) {
            ++refused;
            continue;
        }
        ++ok;
        int here = 0, hereClose = 0;
        for (const ExperimentRecord& r : state.experiments) {
            const bool close = r.substrate <= kSubstrateLimitKm * truth.km;
            const bool nd = r.velocity == OutcomeCode::NotAvailable;
            here += nd;
            hereClose += nd && close;
            beyond += !close;
            beyondKept += !close && !nd;
        }
        marked += here;
        markedClose += hereClose;
        fitsMarking += here > 0;
        fitsMarkingClose += hereClose > 0;
    }
    std::printf("2. N/D marks, %d saturated designs (8 or 12 assays, S from 1-5 x apparent Km to "
                "150 x or 100 mM, at least tenfold)\n",
                designs);
    std::printf("    %d Ok, %d refused\n", ok, refused);
    std::printf("    %d fits mark %d assays N/D\n", fitsMarking, marked);
    std::printf("    %d fits mark %d assays at <= 50 x true Km N/D\n", fitsMarkingClose,
                markedClose);
    std::printf("    %d of %d assays beyond 50 x true Km kept (in Ok fits)\n", beyondKept, beyond);
}

void EarlyStopStudy(int series, unsigned seed, NoiseGenerator& noise) {
    constexpr double kExcess = 0.5; // χ² above the true minimum that is not rounding
    constexpr double kGridSpan = 20;
    test::SeededEntropy entropy(seed + 2);
    std::mt19937 design(seed + 3);
    std::uniform_real_distribution<double> top(0.1, 0.6);   // highest S, × apparent Km
    std::uniform_real_distribution<double> span(2.0, 20.0); // highest S / lowest S
    std::printf("3. Early stops, %d series with every S at 0.005-0.6 x apparent Km\n", series);
    int ok = 0, early = 0;
    for (int made = 0; made < series;) {
        const std::optional<DrawnEnzyme> drawn = DrawEnzyme(design, entropy);
        if (!drawn)
            continue;
        const auto& [enzyme, pH, volume, truth] = *drawn;
        const double high = top(design) * truth.km;
        const int n = 5 + static_cast<int>(design() % 8);
        const std::vector<float> s = Geometric(high / span(design), high, n);
        std::vector<float> v;
        if (!Measure(enzyme, volume, pH, s, noise, entropy, v))
            continue;
        ++made;
        const FitResult f = FitMichaelisMenten(s, v);
        if (f.outcome != FitOutcome::Ok)
            continue;
        ++ok;
        const double chisq = test::MichaelisMentenChisq(s, v, f.km, f.vmax);
        const test::KmChisq best =
            test::BruteForceMinimum(s, v, f.km / kGridSpan, f.km * kGridSpan, 400);
        if (chisq - best.chisq > kExcess) {
            ++early;
            if (early <= 5)
                std::printf("    stopped at chi2 %.3f Km %.4g +- %.3g after %d iterations; "
                            "minimum chi2 %.3f at Km %.4g\n",
                            chisq, f.km, f.kmHalfWidth, f.iterations, best.chisq, best.km);
        }
    }
    std::printf("    %d Ok fits, %d stopped more than %.1f above the least chi2\n", ok, early,
                kExcess);
}

} // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::atoi(argv[1]) : 200;
    const int designs = argc > 2 ? std::atoi(argv[2]) : 600;
    const int lowSeries = argc > 3 ? std::atoi(argv[3]) : 200000;
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 17u;
    // One noise sequence for the whole run, as in one session of the program.
    NoiseGenerator noise;
    test::SeededEntropy entropy(seed);
    AdviceStudy(draws, noise, entropy);
    DiscardStudy(designs, seed, noise);
    EarlyStopStudy(lowSeries, seed, noise);
    return 0;
}
