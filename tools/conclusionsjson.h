#pragma once
// The student's conclusions as JSON: as written (inspect) and as marked
// (mark). Field names are the same in both, so that a reader of one reads
// the other.

#include "desk/conclusionmarks.h"
#include "jsonout.h"
#include "lab/conclusionsblock.h"

namespace vornak::tool {

// null when nothing is given.
Json ConclusionsJson(const Conclusions& conclusions);

// How the file's conclusions were read, as two keys of `j`:
// conclusionsStatus, "ok" (read, or none there) or why they were not
// ("newer-version", "bad-crc", ...: ConclusionsErrorName); and
// conclusionsDamaged as every earlier tool printed it, null when read and
// "unknown-version" for a later version's block, so that what reads it
// keeps working.
void PutConclusionsStatus(Json& j, ConclusionsError error);

// Each answer given, beside its truth, its tolerance and its verdict
// ("right", "wrong", or null when it cannot be made); an answer not given
// is null.
Json ConclusionsMarkJson(const ConclusionsMark& mark);

} // namespace vornak::tool
