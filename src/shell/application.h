// The program object: the one LabState of the process, the laboratory
// that works on it, and the main window that shows it.
#pragma once

#include <string>

#include <QString>

#include <QPointer>

#include "lab/laboratory.h"
#include "resources/language.h"
#include "shell/shelllabui.h"
#include "shell/startupdialogs.h"
#include "ui/appstate.h"

class QApplication;

namespace vornak {

class MainWindow;

// The process-wide values fixed before any window exists: the language and,
// in Spanish, Qt's Spanish texts; whether the subscript letter can be
// shown; the help file's path.
void InitProcessValues(QApplication& app, Language language = Language::Spanish);

class Application {
  public:
    // onStartupDialog: see RunStartupDialogs; tests answer the dialogs.
    explicit Application(EntropySource& entropy = ProcessEntropy(),
                         NoiseGenerator& noise = ProcessNoise(),
                         StartupDialogObserver onStartupDialog = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // From the main window's creation to the first day: Intro and Welcome,
    // window shown, stock, panels, clock, ResetRun. False when the student
    // closed Intro or Welcome; the window was never shown then.
    // With a file named, that laboratory is loaded in place of a new run's
    // enzyme choice (which follows only when it cannot be loaded).
    bool start(const std::string& fileToOpen = {});

    LabState& state() { return state_; }
    Laboratory& lab() { return lab_; }
    ShellLabUi& ui() { return ui_; }
    AppState& session() { return session_; }
    // Null once the window has been destroyed.
    MainWindow* mainWindow() const;

  private:
    LabState state_;
    ShellLabUi ui_;
    Laboratory lab_;
    AppState session_;
    QPointer<MainWindow> window_;
    StartupDialogObserver onStartupDialog_;
};

} // namespace vornak
