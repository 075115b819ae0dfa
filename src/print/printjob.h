// Print jobs of the four kinds on the session's printer (the one chosen in
// the printer set-up, else the system's default), with the modeless abort
// dialog. A job is drawn whole into a file first and handed to the print
// queue only when it was not aborted; Cancelar during the hand-over stops
// it and takes back a job the server had already created.
#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

#include "print/printersetup.h"

class QWidget;

namespace vornak {

struct LabState;
struct KineticResult;

enum PrintKind {
    PrintKineticPlot = 0,
    PrintExperiments = 1,
    PrintAnalyses = 2,
    PrintPhProfile = 3
};

// What a page is drawn from.
struct PrintSource {
    const LabState* state = nullptr;
    const KineticResult* kinetic = nullptr; // the result KinRes shows
};

// Prints the pages of the kind on the given printer (the session's printer
// when none is given; a printer writing a PDF file gets the file directly).
// The lists take as many pages as their rows need; every page carries the
// footer. 0 when the job was printed; 1 when there is no printer, the job
// could not start or finish, or the student aborted. Every failure but the
// student's abort is told in one message box over owner, after the abort
// dialog has gone.
int RunPrintJob(QWidget* owner, int kind, const PrintSource& source,
                std::unique_ptr<QPrinter> printer = nullptr);

// Tests: called on every pump of the abort procedure while a page is drawn.
void SetPrintPumpHook(std::function<void()> hook);
// The abort dialog of the running job, or nullptr.
QWidget* PrintAbortDialog();

} // namespace vornak
