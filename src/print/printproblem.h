// What the student is told when printing cannot go ahead: one message box
// with the reason, the printer's own words where the print server gives
// them. An abort by the student is not a problem and is never reported.
#pragma once

#include <QString>
#include <string>

#include "platform/printqueue.h"

class QWidget;

namespace vornak {

// Why no printer could be had from a queue lookup that did not find one.
std::u16string NoPrinterReason(const QueueLookup& lookup);

// Why a hand-over that did not end with the job queued failed; empty for
// a job the student gave up.
std::u16string HandOverFailure(const QString& queue, const QueueSubmission& submission);

// Shows the text in a message box over owner (a warning with Aceptar).
void ShowPrintProblem(QWidget* owner, const std::u16string& text);

} // namespace vornak
