// The Intro and Welcome dialogs that greet the student before the main
// window shows. Closing either with its close box ends the program.
#pragma once

#include <functional>

#include "platform/dialogbuilder.h"

namespace vornak {

// Intro or Welcome. Aceptar goes on; the close box asks to stop; Escape
// does nothing; the Intro's Ayuda opens its help topic and stays.
class StartupDialog : public TemplateDialog {
    Q_OBJECT
  public:
    StartupDialog(const DialogTemplate& tmpl, QWidget* parent);

    bool stopRequested() const { return stop_; }

  protected:
    void onCommand(int id) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool stop_ = false;
};

// Called with each start-up dialog just before it runs (tests answer it,
// the start-up benchmark ends the program when the Intro has been painted).
using StartupDialogObserver = std::function<void(StartupDialog&)>;

// Shows Intro, then Welcome, modally over owner. False when the student
// closed one of them: the program ends without showing its window. A
// dialog whose template is missing counts as confirmed.
bool RunStartupDialogs(QWidget* owner, const StartupDialogObserver& onShow = {});

} // namespace vornak
