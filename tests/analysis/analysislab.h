// A laboratory for the analysis tests: a state at 10:00 of day 1 with the
// assays a test gives, the scripted LabUi, and a KinSel/PHPSel/PrecSel
// that selects the given records (by index in list order).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/analysisresults.h"
#include "fakelabui.h"
#include "lab/laboratory.h"
#include "lab/random.h"

namespace vornak::test {

struct Assay {
    float volume, pH, substrate, inhibitor, velocity;
};

class FixedEntropy : public EntropySource {
  public:
    uint32_t next() override { return 1; }
};

// Records what each result dialog was shown, since the base keeps only the
// last one.
class RecordingUi : public FakeLabUi {
  public:
    std::vector<KineticResult> kinResShown;
    std::vector<KineticResult> kinExamShown;
    std::function<void()> onKinResClosed; // called as KinRes closes
    void showKineticResult(const LabState& s, const KineticResult& r) override {
        kinResShown.push_back(r);
        FakeLabUi::showKineticResult(s, r);
        if (onKinResClosed)
            onKinResClosed();
    }
    void showKineticExam(const LabState& s, const KineticResult& r) override {
        kinExamShown.push_back(r);
        FakeLabUi::showKineticExam(s, r);
    }
};

struct AnalysisLab {
    LabState state;
    RecordingUi ui;
    FixedEntropy entropy;
    NoiseGenerator noise;
    Laboratory lab{state, ui, entropy, noise};
    AnalysisResults results;

    explicit AnalysisLab(const std::vector<Assay>& assays = {}) {
        state.day = 1;
        state.hour = 10;
        state.minute = 0;
        state.progress.dayPhase = Morning;
        for (const Assay& a : assays) {
            AppendExperiment(state, a.volume, a.pH, a.substrate, a.inhibitor, a.velocity);
            ++state.progress.nextExperimentNo;
        }
    }

    // The next selection dialog selects these records and confirms.
    void selectOnOk(std::vector<int> indices) {
        ui.onSelect = [indices](LabState& s) {
            for (ExperimentRecord& r : s.experiments)
                r.selection = 0;
            for (int i : indices)
                s.experiments.at(static_cast<std::size_t>(i)).selection = 1;
            return true;
        };
    }
    void selectAll() {
        std::vector<int> all;
        for (std::size_t i = 0; i < state.experiments.size(); ++i)
            all.push_back(static_cast<int>(i));
        selectOnOk(all);
    }
    void cancelSelection() {
        ui.onSelect = [](LabState&) { return false; };
    }

    int minutesPassed() const { return (state.hour - 10) * 60 + state.minute; }
};

} // namespace vornak::test
