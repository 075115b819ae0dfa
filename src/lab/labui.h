// The seam between the laboratory (and the analyses) and the screen. The
// shell implements it with real windows; tests with a scripted fake that
// answers from a list and records every message in order.
//
// It runs one way: the laboratory never reads the screen. The panels read
// their own fields and hand the laboratory values (see RunAssay); the
// laboratory asks through here for what the student must answer or see.
#pragma once

#include <string>

#include "lab/labstate.h"

namespace vornak {

struct KineticResult;

// A recorded assay, as the window shows it.
struct AssayShown {
    ExperimentRecord record;
    // False when memory ran out before the record could be appended: only
    // its velocity is set, and the list's newest is still the one before.
    bool stored = true;
};

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Warning, Question, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Which window owns a message box. Only modality and placement depend on it.
enum class Owner { None, MainWindow, ExperimentPanel, ActiveDialog };

struct Message {
    std::u16string text;
    std::u16string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgAnswer defaultAnswer = MsgAnswer::Ok; // Yes/No boxes name Yes or No here
    Owner owner = Owner::MainWindow;
};

class LabUi {
  public:
    virtual ~LabUi() = default;

    // A modal message box; returns the button pressed.
    virtual MsgAnswer showMessage(const Message& message) = 0;

    // The New-day dialog: returns only once a valid count was confirmed,
    // after it has moved that many aliquots (frozenAliquots -= n,
    // thawedVolume = 500 n) and repainted the solution panel.
    virtual void askThawCount(LabState& state) = 0;

    // EnzSel: returns true on Aceptar after writing the chosen typeId.
    virtual bool selectEnzymeType(LabState& state) = 0;
    // EnzInfo for the current enzyme.
    virtual void showEnzymeInfo(const LabState& state) = 0;

    virtual void repaintClock() = 0;
    virtual void repaintSolution() = 0;
    // DrawAbsorbanceGraph on the graph panel with no device.
    virtual void drawAbsorbanceGraph(float animateSeconds) = 0;

    // An assay was just recorded, before the clock moves on: the window
    // shows its trace (animated as a new series or a repeat, as the
    // experiment panel's default button says) and its result line, once.
    virtual void showAssay(const AssayShown& assay) = 0;

    // Command 316 sent synchronously to the main window: runs GoHome to
    // its end (which may start a new day or end the program).
    virtual void sendGoHome() = 0;
    // RefreshMainWindow: repaint, menu re-evaluated, experiment panel reset.
    virtual void refreshMainWindow() = 0;
    // Destroys the main window: the program ends after the current event.
    virtual void destroyMainWindow() = 0;

    // Selection dialogs. Return true on Aceptar; they leave 1/0 in every
    // record's selection (all 0 after Cancelar) and set count to the
    // number of records marked 1.
    virtual bool selectKineticAssays(LabState& state, int& count) = 0;
    virtual bool selectPhProfileAssays(LabState& state, int& count) = 0;
    virtual bool selectPrecisionAssays(LabState& state, int& count) = 0;

    // Result dialogs, modal.
    virtual void showKineticResult(const LabState& state, const KineticResult& result) = 0;
    virtual void showKineticExam(const LabState& state, const KineticResult& result) = 0;
    virtual void showPhProfile(const LabState& state) = 0;
    virtual void showPrecisionResult(double mean, double sd, int count) = 0;
};

// A LabUi with no screen behind it, for running the laboratory where no one
// watches (the command line tool, benchmarks): a message gets its default
// answer, every dialog is cancelled (a selection with nothing selected) and
// every drawing is skipped.
class HeadlessLabUi : public LabUi {
  public:
    MsgAnswer showMessage(const Message& message) override { return message.defaultAnswer; }
    void askThawCount(LabState&) override {}
    bool selectEnzymeType(LabState&) override { return false; }
    void showEnzymeInfo(const LabState&) override {}
    void repaintClock() override {}
    void repaintSolution() override {}
    void drawAbsorbanceGraph(float) override {}
    void showAssay(const AssayShown&) override {}
    void sendGoHome() override {}
    void refreshMainWindow() override {}
    void destroyMainWindow() override {}
    bool selectKineticAssays(LabState&, int& count) override { return Cancelled(count); }
    bool selectPhProfileAssays(LabState&, int& count) override { return Cancelled(count); }
    bool selectPrecisionAssays(LabState&, int& count) override { return Cancelled(count); }
    void showKineticResult(const LabState&, const KineticResult&) override {}
    void showKineticExam(const LabState&, const KineticResult&) override {}
    void showPhProfile(const LabState&) override {}
    void showPrecisionResult(double, double, int) override {}

  private:
    static bool Cancelled(int& count) {
        count = 0;
        return false;
    }
};

} // namespace vornak
