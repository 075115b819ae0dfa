#include "shell/startupdialogs.h"

#include <QCloseEvent>

#include "platform/help.h"

namespace vornak {

namespace {

StartupDialogHook& hook() {
    static StartupDialogHook h;
    return h;
}

// True when the student asked to stop.
bool runOne(const char* name, QWidget* owner) {
    const DialogTemplate* tmpl = FindDialogTemplate(name);
    if (!tmpl)
        return false;
    StartupDialog dialog(*tmpl, owner);
    if (hook())
        hook()(dialog);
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

void StartupDialog::reject() {
    // Escape: nothing.
}

void StartupDialog::closeEvent(QCloseEvent* event) {
    stop_ = true;
    event->accept();
    done(QDialog::Rejected);
}

void SetStartupDialogHook(StartupDialogHook h) {
    hook() = std::move(h);
}

bool RunStartupDialogs(QWidget* owner) {
    if (runOne("Intro", owner))
        return false;
    if (runOne("Welcome", owner))
        return false;
    return true;
}

} // namespace vornak
