/*
 * Runs the two start-up dialogs, Intro and then Welcome, each modally over the owner. Each dialog
 * records whether it was shut with its close box, and that stops the sequence. The observer sees
 * each dialog after it is built and before exec starts.
 */
#include "shell/startupdialogs.h"

#include <QCloseEvent>

#include "platform/help.h"

namespace vornak {

namespace {

// True when the student asked to stop.
bool runOne(const char* name, QWidget* owner, const StartupDialogObserver& onShow) {
    const DialogTemplate* tmpl = FindDialogTemplate(name);
    // A template that cannot be found returns false, meaning not stopped, so the sequence moves on
    // as if the dialog had been confirmed.
    if (!tmpl)
        return false;
    StartupDialog dialog(*tmpl, owner);
    if (onShow)
        onShow(dialog);
    dialog.exec();
    return dialog.stopRequested();
}

} // namespace

StartupDialog::StartupDialog(const DialogTemplate& tmpl, QWidget* parent)
    : TemplateDialog(tmpl, parent) {}

void StartupDialog::onCommand(int id) {
    if (id == kIdOk) {
        accept();
    } else if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("bgrn0001.htm"));
    }
}

// Overriding reject with nothing makes Escape inert; closeEvent calls done directly, so the close
// box still works.
void StartupDialog::reject() {
    // Escape: nothing.
}

void StartupDialog::closeEvent(QCloseEvent* event) {
    stop_ = true;
    event->accept();
    done(QDialog::Rejected);
}

bool RunStartupDialogs(QWidget* owner, const StartupDialogObserver& onShow) {
    // Welcome is never shown when the Intro was closed.
    if (runOne("Intro", owner, onShow))
        return false;
    if (runOne("Welcome", owner, onShow))
        return false;
    return true;
}

} // namespace vornak
