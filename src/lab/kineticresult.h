#pragma once

namespace vornak {

// The last successful kinetic fit, drawn by the result dialogs and printed.
struct KineticResult {
    float km = 0;
    float vmax = 0;
    float kmHalfWidth = 0;
    float vmaxHalfWidth = 0;
    float pH = 0;
    float inhibitor = 0; // mM, of the series
    int aboveLimit = 0;  // selected assays with S > 50 × (Km + kmHalfWidth); 0 while KinRes shows
};

} // namespace vornak
