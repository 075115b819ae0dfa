#include "desk/marking.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lab/assay.h"

namespace vornak {
namespace {

constexpr int kLowestPHCentis = 400, kHighestPHCentis = 1000;
// The true constants are scanned without inhibitor; the volume only scales
// Vmax, so any volume finds the same pH.
constexpr float kScanVolume = 100;

// The pH on the 0.01 grid from `from` to `to` (hundredths) where value(pH)
// is highest. The top of a broad optimum can be flat in 32-bit arithmetic
// over a few steps; the middle of that run is taken. None when the value is
// the same at every pH of the range.
template <typename Value>
std::optional<double> bestPH(Value value, int from = kLowestPHCentis, int to = kHighestPHCentis) {
    double best = -INFINITY, lowest = INFINITY;
    int first = -1, last = -1;
    for (int c = from; c <= to; ++c) {
        const double v = value(static_cast<float>(c / 100.0));
        if (!std::isfinite(v)) {
            continue;
        }
        lowest = std::min(lowest, v);
        if (v > best) {
            best = v;
            first = last = c;
        } else if (v == best && last == c - 1) {
            last = c;
        }
    }
    if (first < 0 || best == lowest) {
        return std::nullopt;
    }
    return ((first + last) / 2) / 100.0;
}

// Where an optimum lies, to look there only. Vmax (when both ionisations act
// on it) and Vmax/Km (always) are 1 over a product of (1 + ·10^(pKa1 − pH)
// + ·10^(pH − pKa2)) terms that weigh the two sides alike, so each peaks
// midway between the pKa values; the float maximum of the 0.01 grid lies
// within half a unit of that. A class's report scans each student's enzyme,
// and the whole 4–10 range cost more than the rest of the marking.
constexpr int kOptimumWindowCentis = 50;

std::pair<int, int> optimumWindow(const EnzymeProfile& e) {
    const int middle = static_cast<int>(std::lround(50.0 * (double(e.pKa1) + e.pKa2)));
    return {std::max(kLowestPHCentis, middle - kOptimumWindowCentis),
            std::min(kHighestPHCentis, middle + kOptimumWindowCentis)};
}

bool measuredAt(const ExperimentRecord& assay, const AnalysisRecord& analysis) {
    return (assay.velocity > 0 || assay.velocity == OutcomeCode::NotAvailable) &&
           assay.pH == analysis.pH && assay.inhibitor == analysis.inhibitor;
}

AnalysisMark markAnalysis(const LabState& s, const AnalysisRecord& r) {
    AnalysisMark m;
    m.record = r;
    m.volume = AttributedVolume(s.experiments, r, s.enzyme);
    const ApparentConstants truth =
        ApparentKmVmax(s.enzyme, m.volume.value_or(0), r.pH, r.inhibitor);
    m.trueKm = truth.km;
    m.kmWithinLimits = std::fabs(double(r.km) - truth.km) <= r.kmHalfWidth;
    m.kmError = (double(r.km) - truth.km) / truth.km;
    if (m.volume) {
        m.trueVmax = truth.vmax;
        m.vmaxWithinLimits = std::fabs(double(r.vmax) - truth.vmax) <= r.vmaxHalfWidth;
        m.vmaxError = (double(r.vmax) - truth.vmax) / truth.vmax;
    }
    return m;
}

} // namespace

const char* InhibitionName(int16_t type) {
    switch (type) {
    case 0:
        return "competitive";
    case 1:
        return "non-competitive";
    case 2:
        return "mixed";
    default:
        return nullptr;
    }
}

std::optional<float> AttributedVolume(const ExperimentList& assays, const AnalysisRecord& analysis,
                                      const EnzymeProfile& enzyme) {
    // Volumes in the order first met, with their counts; a laboratory uses
    // a handful of volumes at one pH and inhibitor.
    std::vector<std::pair<float, int32_t>> volumes;
    for (const ExperimentRecord& a : assays) {
        if (!measuredAt(a, analysis)) {
            continue;
        }
        auto it = std::find_if(volumes.begin(), volumes.end(),
                               [&](const auto& v) { return v.first == a.volume; });
        if (it == volumes.end()) {
            volumes.push_back({a.volume, 1});
        } else {
            ++it->second;
        }
    }
    if (volumes.size() == 1) {
        return volumes.front().first;
    }
    const auto only = [&](auto fits) -> std::optional<float> {
        std::optional<float> match;
        for (const auto& [volume, count] : volumes) {
            if (fits(volume, count)) {
                if (match) {
                    return std::nullopt; // two could be it
                }
                match = volume;
            }
        }
        return match;
    };
    if (const auto byCount = only([&](float, int32_t count) { return count == analysis.points; })) {
        return byCount;
    }
    return only([&](float volume, int32_t) {
        const float truth = ApparentKmVmax(enzyme, volume, analysis.pH, analysis.inhibitor).vmax;
        return std::fabs(double(analysis.vmax) - truth) <= analysis.vmaxHalfWidth;
    });
}

bool AssayBelongsTo(const ExperimentRecord& assay, const AnalysisRecord& analysis) {
    return assay.velocity > 0 && assay.pH == analysis.pH && assay.inhibitor == analysis.inhibitor;
}

LabMark MarkLab(const LabState& s) {
    LabMark mark;
    const EnzymeProfile& e = s.enzyme;
    mark.inhibition = InhibitionName(e.inhibitionType);
    const bool acidOnVmax = e.pKa1OnVmax != 0;
    const bool basicOnVmax = e.pKa2OnVmax != 0;
    const auto [from, to] = optimumWindow(e);
    if (acidOnVmax && basicOnVmax) {
        mark.vmaxShape = VmaxPHShape::Optimum;
        mark.pHOptimumVmax =
            bestPH([&](float pH) { return ApparentKmVmax(e, kScanVolume, pH, 0).vmax; }, from, to);
    } else if (acidOnVmax) {
        mark.vmaxShape = VmaxPHShape::PlateauAbove;
        mark.vmaxHalfPlateauPH = e.pKa1;
    } else if (basicOnVmax) {
        mark.vmaxShape = VmaxPHShape::PlateauBelow;
        mark.vmaxHalfPlateauPH = e.pKa2;
    }
    mark.pHOptimumVmaxOverKm = bestPH(
        [&](float pH) {
            const ApparentConstants c = ApparentKmVmax(e, kScanVolume, pH, 0);
            return double(c.vmax) / c.km;
        },
        from, to);

    mark.days = s.day;
    mark.assays = s.experiments.size();
    for (const ExperimentRecord& a : s.experiments) {
        if (!(a.velocity > 0)) {
            ++mark.failedAssays;
        }
        mark.enzymeUsed += a.volume;
    }
    mark.kineticDone = s.progress.kineticDone;
    mark.phProfileDone = s.progress.phProfileDone;
    mark.precisionDone = s.progress.precisionDone;

    mark.analyses.reserve(s.analyses.size());
    for (const AnalysisRecord& r : s.analyses) {
        AnalysisMark m = markAnalysis(s, r);
        mark.kmWithin += m.kmWithinLimits ? 1 : 0;
        mark.vmaxWithin += m.vmaxWithinLimits.value_or(false) ? 1 : 0;
        mark.vmaxMarked += m.vmaxWithinLimits ? 1 : 0;
        mark.analyses.push_back(m);
    }
    // `class` writes the roster name into every laboratory: a name alone is
    // no conclusion to mark.
    Conclusions answers = s.conclusions;
    answers.studentName.clear();
    if (!answers.empty()) {
        mark.conclusions =
            MarkConclusions(s, PHTruth{mark.vmaxShape, mark.pHOptimumVmax, mark.vmaxHalfPlateauPH,
                                       mark.pHOptimumVmaxOverKm});
    }
    return mark;
}

} // namespace vornak
