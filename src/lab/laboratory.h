// Everything an operation of the laboratory needs, passed by reference.
#pragma once

#include "lab/labstate.h"
#include "lab/labui.h"
#include "lab/random.h"

namespace vornak {

struct Laboratory {
    LabState& state;
    LabUi& ui;
    EntropySource& entropy;
    NoiseGenerator& noise;
};

} // namespace vornak
