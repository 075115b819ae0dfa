// The main window (class VORNAK): menu 300, the five panels in their
// layout, and the dispatch of the menu commands.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "analysis/analysisresults.h"
#include "resources/language.h"
#include "shell/layout.h"
#include "ui/printrequest.h"

class QAction;
class QMenu;

namespace vornak {

struct AppState;
struct Laboratory;
class ClockPanel;
class SolutionPanel;
class InfoPanel;
class ExperimentPanel;
class GraphPanel;
class PanelFrame;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `session`: what the session remembers (the file last loaded or saved).
    MainWindow(Laboratory& lab, AppState& session, QWidget* parent = nullptr);

    Laboratory& lab() const { return lab_; }
    ~MainWindow() override;

    // Creates the panels in the client area's current size and sets the
    // minimum size. Run once, after the window is shown.
    void createPanels();

    // Runs a menu command now (a command 316 sent by the clock lands here).
    void runCommand(int command);
    // Runs it after the current event has been handled.
    void postCommand(int command);

    // RefreshMainWindow: repaint everything, re-apply the menu rules,
    // ResetExperimentPanel.
    void refresh();
    // Applies the menu rules to every item.
    void applyMenuRules();
    // Hides and deletes the window; the program ends.
    void destroyWindow();

    // Whether the keyboard focus is on the window itself rather than an
    // input field (Alt+? and Alt+/ open About only then).
    bool hasOwnFocus() const;

    QAction* commandAction(int command) const { return actions_.value(command); }
    const QList<QMenu*>& popups() const { return popups_; }
    QWidget* clientArea() const { return client_; }
    ClockPanel* clockPanel() const { return clock_; }
    SolutionPanel* solutionPanel() const { return solution_; }
    InfoPanel* infoPanel() const { return info_; }
    ExperimentPanel* experimentPanel() const { return experiment_; }
    GraphPanel* graphPanel() const { return graph_; }
    PanelFrame* graphFrame() const { return graphFrame_; }
    const LayoutMetrics& metrics() const { return metrics_; }

    // Command 325 opens the page through this (the desktop's browser by
    // default; tests record the address instead).
    void setUrlOpener(std::function<void(const QUrl&)> opener) { urlOpener_ = std::move(opener); }
    // Command 304: the printing layer's set-up dialog. Until one is
    // installed the command does nothing.
    void setPrinterSetupHandler(std::function<void(QWidget*)> handler) {
        printerSetup_ = std::move(handler);
    }
    // Ayuda › Idioma / Language keeps the chosen language for the next start
    // through this (the settings file; tests record it instead). It says
    // whether the choice was kept. Until one is installed the choice is
    // only shown.
    void setLanguageStore(std::function<bool(Language)> store) {
        languageStore_ = std::move(store);
    }
    // The Imprimir buttons of the result dialogs and lists hand their pages
    // to this. Until one is installed the buttons do nothing.
    void setPrintFunction(PrintFunction print) { print_ = std::move(print); }
    const PrintFunction& printFunction() const { return print_; }
    // What the last analyses run from the menu found.
    const AnalysisResults& analysisResults() const { return analysisResults_; }
    // Height of the caption bar that the window manager adds outside the
    // window's geometry, counted in the minimum height.
    static int captionHeight();
    // The metrics every layout of this window uses (see largerMetrics).
    LayoutMetrics measureLayoutMetrics() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void clientResized();
    void applyPopupRules(QMenu* menu);
    void applyBarRule();
    void confirmRestart();
    void selectEnzyme();
    void askGoHome();
    void chooseLanguage(Language language);
    void checkSpokenLanguage();

    Laboratory& lab_;
    AppState& session_;
    QWidget* client_ = nullptr;
    QHash<int, QAction*> actions_;
    QList<QMenu*> popups_;
    LayoutMetrics metrics_;
    bool panelsCreated_ = false;
    SolutionPanel* solution_ = nullptr;
    ExperimentPanel* experiment_ = nullptr;
    PanelFrame* graphFrame_ = nullptr;
    GraphPanel* graph_ = nullptr;
    InfoPanel* info_ = nullptr;
    ClockPanel* clock_ = nullptr;
    std::function<void(const QUrl&)> urlOpener_;
    std::function<void(QWidget*)> printerSetup_;
    std::function<bool(Language)> languageStore_;
    PrintFunction print_;
    AnalysisResults analysisResults_;

    friend class ClientArea;
};

} // namespace vornak
