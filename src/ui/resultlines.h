// The one-line texts of an assay and of a kinetic analysis, shared by the
// selection dialogs, the result lists and the printed lists.
#pragma once

#include <string>

#include "lab/labstate.h"

namespace vornak {

// The label of a V0 that is not a rate (0 or below): "MUY LENTO!",
// "SPLAT!", "N/D", "MUY RÁPIDO!", or "[ ? ]" for any other value.
const char16_t* OutcomeLabel(float velocity);

// " %3d\t  %.3g\t  %.1f\t %.3g\t  %.3g\t" then V0 as "%7.2f", or the
// outcome label in brackets.
std::u16string FormatExperimentLine(const ExperimentRecord& record);

// Number, points, pH, inhibitor, Km ± half-width, Vmax ± half-width.
std::u16string FormatAnalysisLine(const AnalysisRecord& record);

} // namespace vornak
