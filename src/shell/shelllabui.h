// The laboratory's window side: message boxes, dialogs and panels of the
// real main window.
#pragma once

#include <QPointer>

#include "lab/labui.h"

class QWidget;

namespace vornak {

class MainWindow;

// Forwards each laboratory request to the main window set with setMainWindow; until then, most
// calls are no-ops.
class ShellLabUi : public LabUi {
  public:
    void setMainWindow(MainWindow* window);
    MainWindow* mainWindow() const;

    MsgAnswer showMessage(const Message& message) override;
    void askThawCount(LabState& state) override;
    bool selectEnzymeType(LabState& state) override;
    void showEnzymeInfo(const LabState& state) override;
    void repaintClock() override;
    void repaintSolution() override;
    void drawAbsorbanceGraph(float animateSeconds) override;
    void showAssay(const AssayShown& assay) override;
    void sendGoHome() override;
    void refreshMainWindow() override;
    void destroyMainWindow() override;
    bool selectKineticAssays(LabState& state, int& count) override;
    bool selectPhProfileAssays(LabState& state, int& count) override;
    bool selectPrecisionAssays(LabState& state, int& count) override;
    void showKineticResult(const LabState& state, const KineticResult& result) override;
    void showKineticExam(const LabState& state, const KineticResult& result) override;
    void showPhProfile(const LabState& state) override;
    void showPrecisionResult(double mean, double sd, int count) override;

    // The window a box or dialog of this owner belongs to.
    QWidget* ownerWidget(Owner owner) const;

  private:
    // QPointer becomes null when the MainWindow is deleted, so every window_ check in the methods
    // also covers a window that has already been destroyed.
    QPointer<MainWindow> window_;
};

} // namespace vornak
