// The assay results as a tab-separated table for the system clipboard.
#pragma once

#include <string>

namespace vornak {

struct LabState;

// Header "No.\tVol\tpH\tS\tI\tVₒ" (always with the subscript letter: it is
// data for a spreadsheet, not screen text), then one line per assay from
// the oldest; every failed assay reads -1. Lines end in "\r\n". The whole
// list is returned, however long the run.
std::u16string ClipboardText(const LabState& state);

} // namespace vornak
