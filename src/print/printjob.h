// One-page print jobs on the system's default printer, with the modeless
// abort dialog, and the printer set-up command.
#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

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

// The system's default printer, or nullptr when there is none.
std::unique_ptr<QPrinter> OpenDefaultPrinter();

// Prints one page of the kind on the given printer (the default printer
// when none is given). 0 when the page was printed; 1 when there is no
// printer, the job could not start or finish, or the student aborted.
// Nothing is reported to the user.
int RunPrintJob(QWidget* owner, int kind, const PrintSource& source,
                std::unique_ptr<QPrinter> printer = nullptr);

// The printer set-up dialog of menu item 304; nothing of the answer is kept.
void SetUpPrinter(QWidget* owner);

// Tests: called on every pump of the abort procedure while a page is drawn.
void SetPrintPumpHook(std::function<void()> hook);
// The abort dialog of the running job, or nullptr.
QWidget* PrintAbortDialog();

} // namespace vornak
