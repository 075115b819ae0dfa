/*
 * Runs the start, restart and end-of-day flows of a run through the laboratory's UI and state, and
 * picks the "what to do now" help topic from the progress record. ResetRun clears the state and
 * then goes through SelectEnzyme. Progress is marked and the day started only when an enzyme is
 * confirmed. RestartRun refills the aliquots and resets the clock before calling ResetRun.
 */
#include "lab/run.h"

#include "lab/clock.h"
#include "lab/enzyme.h"
#include "resources/stringtable.h"

namespace vornak {

bool SelectEnzyme(Laboratory& lab) {
    if (!lab.ui.selectEnzymeType(lab.state))
        return false;
    // The enzyme is generated only after the dialog is confirmed, and it draws on the lab's
    // entropy source.
    GenerateEnzyme(lab.state.enzyme, lab.entropy);
    lab.ui.showEnzymeInfo(lab.state);
    return true;
}

void ResetRun(Laboratory& lab) {
    ClearRun(lab.state);
    lab.ui.refreshMainWindow();
    if (!SelectEnzyme(lab))
        return; // no enzyme: the menu offers "Seleccionar..." and the clock stays at day 0
    // This is set before the refresh so that the window shows the chosen state; WhatToDoTopic
    // tests this flag first.
    lab.state.progress.enzymeChosen = 1;
    lab.ui.refreshMainWindow();
    StartDay(lab);
}

void RestartRun(Laboratory& lab) {
    lab.state.frozenAliquots = 6;
    lab.state.thawedVolume = 0;
    ResetClock(lab);
    ResetRun(lab);
}

void GoHome(Laboratory& lab) {
    Message back;
    back.text = Str(StrId::BackToWorkQuestion);
    back.caption = Str(StrId::ProgramName);
    back.buttons = MsgButtons::YesNo;
    back.icon = MsgIcon::Question;
    back.defaultAnswer = MsgAnswer::Yes;
    back.owner = Owner::MainWindow;
    // Any answer but Yes leads to the exit question; Cancel there falls through to StartDay, just
    // as Yes does.
    if (lab.ui.showMessage(back) != MsgAnswer::Yes) {
        Message leave;
        leave.text = Str(StrId::ExitConfirm);
        leave.caption = Str(StrId::ExitCaption);
        leave.buttons = MsgButtons::OkCancel;
        leave.icon = MsgIcon::Question;
        leave.defaultAnswer = MsgAnswer::Ok;
        leave.owner = Owner::MainWindow;
        if (lab.ui.showMessage(leave) == MsgAnswer::Ok) {
            lab.ui.destroyMainWindow(); // nothing is saved or asked
            return;
        }
    }
    StartDay(lab);
}

// The steps are tested in order and the first unfinished one wins: with an enzyme chosen,
// nextExperimentNo 6 and kineticDone 0, the answer is what0003.htm.
const char16_t* WhatToDoTopic(const LabState& state) {
    const ProgressRecord& p = state.progress;
    if (p.enzymeChosen != 1)
        return u"what0001.htm";
    if (p.nextExperimentNo <= 5)
        return u"what0002.htm";
    if (p.kineticDone < 1)
        return u"what0003.htm";
    if (p.precisionDone < 1)
        return u"what0004.htm";
    if (p.phProfileDone < 1)
        return u"what0005.htm";
    return u"what0006.htm";
}

} // namespace vornak
