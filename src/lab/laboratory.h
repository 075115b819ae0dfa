// Everything an operation of the laboratory needs, passed by reference.
#pragma once

#include "labstate.h"
#include "labui.h"
#include "random.h"

namespace vornak {

struct Laboratory {
    LabState& state;
    LabUi& ui;
    EntropySource& entropy;
    NoiseGenerator& noise;
};

} // namespace vornak
