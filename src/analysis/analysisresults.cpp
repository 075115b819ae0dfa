/*
 * Hands every caller the same AnalysisResults, made on first call and kept until the program
 * exits.
 */
#include "analysis/analysisresults.h"

namespace vornak {

AnalysisResults& LastAnalysisResults() {
    // A function-local static is initialised once, even when first calls race.
    static AnalysisResults results;
    return results;
}

} // namespace vornak
