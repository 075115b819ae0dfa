/*
 * Implements the laboratory's user-interface calls by forwarding them to the main window, its
 * panels and the dialog functions. Every call first depends on the window passed to setMainWindow.
 * Without one, the panel and window calls do nothing, and dialogs and boxes get a null owner.
 */
#include "shell/shelllabui.h"

#include <QApplication>

#include "lab/assay.h"
#include "lab/laboratory.h"
#include "platform/messagebox.h"
#include "platform/subscript.h"
#include "shell/clockpanel.h"
#include "shell/commands.h"
#include "shell/experimentpanel.h"
#include "shell/mainwindow.h"
#include "shell/solutionpanel.h"
#include "ui/analysisdialogs.h"
#include "ui/daydialogs.h"
#include "ui/graphpanel.h"

namespace vornak {

void ShellLabUi::setMainWindow(MainWindow* window) {
    window_ = window;
}

MainWindow* ShellLabUi::mainWindow() const {
    return window_;
}

// Each owner falls back to the main window when its preferred widget is missing, for example when
// no modal dialog is active or the experiment panel has not been created yet. With no window,
// every owner yields null.
QWidget* ShellLabUi::ownerWidget(Owner owner) const {
    switch (owner) {
    case Owner::None:
        return nullptr;
    case Owner::ExperimentPanel:
        if (window_ && window_->experimentPanel())
            return window_->experimentPanel();
        return window_;
    case Owner::ActiveDialog:
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return window_;
    case Owner::MainWindow:
        break;
    }
    return window_;
}

MsgAnswer ShellLabUi::showMessage(const Message& message) {
    return ShowMessageBox(ownerWidget(message.owner), message);
}

void ShellLabUi::askThawCount(LabState& state) {
    // The dialog is given repaintSolution as a callback, so the solution panel can be redrawn
    // while the dialog is still open.
    RunNewDayDialog(window_, state, [this] { repaintSolution(); });
}

bool ShellLabUi::selectEnzymeType(LabState& state) {
    return RunEnzSelDialog(window_, state);
}

void ShellLabUi::showEnzymeInfo(const LabState& state) {
    RunEnzInfoDialog(window_, state);
}

void ShellLabUi::repaintClock() {
    // update(), not repaint(): the minute-by-minute requests of one
    // advance of the clock merge into a single paint.
    if (window_ && window_->clockPanel())
        window_->clockPanel()->update();
}

void ShellLabUi::repaintSolution() {
    if (window_ && window_->solutionPanel())
        window_->solutionPanel()->update();
}

void ShellLabUi::drawAbsorbanceGraph(float animateSeconds) {
    if (window_ && window_->graphPanel())
        window_->graphPanel()->drawAbsorbanceGraph(animateSeconds);
}

// The graph gets the assay to draw plus every earlier entry of the experiment list. For example,
// with three records and a stored assay, it shows assay.record over the first two. The result line
// is set from assay.record in every case, even when no graph panel exists.
void ShellLabUi::showAssay(const AssayShown& assay) {
    if (!window_)
        return;
    ExperimentPanel* panel = window_->experimentPanel();
    if (GraphPanel* graph = window_->graphPanel()) {
        const ExperimentList& list = window_->lab().state.experiments;
        // Repetir is the default once an assay ran with these fields.
        const auto trace = panel && panel->defaultButton() == ExperimentPanel::DefaultButton::Repeat
                               ? GraphPanel::AssayTrace::Repeat
                               : GraphPanel::AssayTrace::NewSeries;
        // A record memory could not take is not on the list: the graph
        // shows the list's newest, as any later repaint will.
        if (assay.stored)
            graph->showAssay(assay.record, std::span(list).first(list.size() - 1), trace);
        else if (!list.empty())
            graph->showAssay(list.back(), std::span(list).first(list.size() - 1), trace);
        else
            graph->drawAbsorbanceGraph(0);
    }
    if (panel)
        panel->setResultLine(QString::fromStdU16String(
            AssayResultLine(assay.record.velocity, SubscriptTextsEnabled())));
}

// runCommand, not postCommand: the go-home command runs before this call returns.
void ShellLabUi::sendGoHome() {
    if (window_)
        window_->runCommand(CmdGoHome);
}

void ShellLabUi::refreshMainWindow() {
    if (window_)
        window_->refresh();
}

void ShellLabUi::destroyMainWindow() {
    if (window_)
        window_->destroyWindow();
}

bool ShellLabUi::selectKineticAssays(LabState& state, int& count) {
    return RunKinSelDialog(window_, state, count);
}

bool ShellLabUi::selectPhProfileAssays(LabState& state, int& count) {
    return RunPhpSelDialog(window_, state, count);
}

bool ShellLabUi::selectPrecisionAssays(LabState& state, int& count) {
    return RunPrecSelDialog(window_, state, count);
}

namespace {
// The print function the main window was given; none without a window.
PrintFunction PrintFunctionOf(const MainWindow* window) {
    // This returns a copy of the window's function, which is empty when none was installed, so the
    // result dialogs' print buttons then do nothing.
    return window ? window->printFunction() : PrintFunction();
}
} // namespace

void ShellLabUi::showKineticResult(const LabState& state, const KineticResult& result) {
    RunKinResDialog(window_, state, result, PrintFunctionOf(window_));
}

void ShellLabUi::showKineticExam(const LabState& state, const KineticResult& result) {
    RunKinExamDialog(window_, state, result);
}

void ShellLabUi::showPhProfile(const LabState& state) {
    RunPhpResDialog(window_, state, PrintFunctionOf(window_));
}

// Only this result needs the laboratory state from the window, so without a window no dialog
// appears at all.
void ShellLabUi::showPrecisionResult(double mean, double sd, int count) {
    if (window_)
        RunPrecResDialog(window_, window_->lab().state, mean, sd, count);
}

} // namespace vornak
