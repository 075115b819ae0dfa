// The assay results as a tab-separated table for the system clipboard.
#pragma once

#include <string>

class QWidget;

namespace vornak {

struct LabState;
struct Laboratory;

// Edición › Copiar resultados: the table below to the clipboard, then the
// message that it was copied.
void CopyResultsToClipboard(QWidget* owner, Laboratory& lab);

// Header "No.\tVol\tpH\tS\tI\tVₒ" (always with the subscript letter: it is
// data for a spreadsheet, not screen text), then one line per assay from
// the oldest; every failed assay reads -1. Lines end in "\r\n". The whole
// list is returned, however long the run.
std::u16string ClipboardText(const LabState& state);

} // namespace vornak
