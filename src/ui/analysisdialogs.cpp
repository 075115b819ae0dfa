/*
 * Each entry point builds one modal dialog on the stack over owner and returns once it has run.
 * The three selections share RunSelection, which passes only a different SelectionKind and returns
 * what the dialog's run reports, with count written back by reference. The result dialogs read the
 * state without changing it. The kinetic pair share KineticResultDialog, and the two lists share
 * ResultListDialog, told apart by its Kind.
 */
#include "ui/analysisdialogs.h"

#include "lab/labstate.h"
#include "ui/kineticresultdialogs.h"
#include "ui/phpresdialog.h"
#include "ui/precresdialog.h"
#include "ui/resultlists.h"
#include "ui/selectiondialog.h"

namespace vornak {

namespace {
bool RunSelection(SelectionKind kind, QWidget* owner, LabState& state, int& count) {
    SelectionDialog dialog(kind, state, owner);
    return dialog.run(count);
}
} // namespace

bool RunKinSelDialog(QWidget* owner, LabState& state, int& count) {
    return RunSelection(SelectionKind::Kinetic, owner, state, count);
}

bool RunPhpSelDialog(QWidget* owner, LabState& state, int& count) {
    return RunSelection(SelectionKind::PhProfile, owner, state, count);
}

bool RunPrecSelDialog(QWidget* owner, LabState& state, int& count) {
    return RunSelection(SelectionKind::Precision, owner, state, count);
}

void RunKinResDialog(QWidget* owner, const LabState& state, const KineticResult& result,
                     const PrintFunction& print) {
    // The first argument tells the two kinetic dialogs apart: false here, true for the exam form,
    // which is also given no print function.
    KineticResultDialog dialog(false, state, result, print, owner);
    dialog.exec();
}

void RunKinExamDialog(QWidget* owner, const LabState& state, const KineticResult& result) {
    KineticResultDialog dialog(true, state, result, {}, owner);
    dialog.exec();
}

void RunPhpResDialog(QWidget* owner, const LabState& state, const PrintFunction& print) {
    PhpResDialog dialog(state, print, owner);
    dialog.exec();
}

void RunPrecResDialog(QWidget* owner, const LabState& state, double mean, double sd, int count) {
    PrecResDialog dialog(state, mean, sd, count, owner);
    dialog.exec();
}

void RunResultListDialog(QWidget* owner, const LabState& state, const PrintFunction& print) {
    ResultListDialog dialog(ResultListDialog::Kind::Assays, state, print, owner);
    dialog.exec();
}

void RunAnalysisListDialog(QWidget* owner, const LabState& state, const PrintFunction& print) {
    ResultListDialog dialog(ResultListDialog::Kind::Analyses, state, print, owner);
    dialog.exec();
}

} // namespace vornak
