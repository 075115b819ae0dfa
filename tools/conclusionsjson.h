#pragma once
// The student's conclusions as JSON: as written (inspect) and as marked
// (mark). Field names are the same in both, so that a reader of one reads
// the other.

#include "desk/conclusionmarks.h"
#include "jsonout.h"

namespace vornak::tool {

// null when nothing is given.
Json ConclusionsJson(const Conclusions& conclusions);

// Each answer given, beside its truth, its tolerance and its verdict
// ("right", "wrong", or null when it cannot be made); an answer not given
// is null.
Json ConclusionsMarkJson(const ConclusionsMark& mark);

} // namespace vornak::tool
