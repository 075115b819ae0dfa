#pragma once
// The student's written conclusions on the report page: a table in each
// student's section, and the class's counts in the class view.

#include <string>
#include <vector>

#include "desk/marking.h"
#include "lab/conclusionsblock.h"

namespace vornak::tool {

// The student's answers beside the truths, tolerances and verdicts; a line
// that there are none, or that they were dropped as damaged.
void AppendConclusions(std::string& out, const LabMark& mark, ConclusionsError damaged);

// How many of the class answered each question, and how many found it.
void AppendConclusionsTally(std::string& out, const std::vector<LabMark>& marks);

} // namespace vornak::tool
