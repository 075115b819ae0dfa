// Shared by the analysis-dialog tests: the responder for modal dialogs
// and the records of a small played run.
#pragma once

#include <initializer_list>

#include "lab/labstate.h"
#include "modalresponder.h"

namespace vornak::test {

struct Assay {
    float volume, pH, substrate, inhibitor, velocity;
};

// Numbers 1, 2, ... in the given order; selection 0.
inline LabState StateWith(std::initializer_list<Assay> assays) {
    LabState state;
    int number = 1;
    for (const Assay& a : assays) {
        ExperimentRecord r;
        r.number = number++;
        r.volume = a.volume;
        r.pH = a.pH;
        r.substrate = a.substrate;
        r.inhibitor = a.inhibitor;
        r.velocity = a.velocity;
        state.experiments.push_back(r);
    }
    state.progress.nextExperimentNo = number;
    return state;
}

} // namespace vornak::test
