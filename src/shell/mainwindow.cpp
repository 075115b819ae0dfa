/*
 * Builds the main window: its menu bar, a client area holding five panels, and the dispatch of
 * every command. Menu actions, the F1–F3 shortcuts and queued commands all end in runCommand,
 * which hands each command number to the laboratory code or a dialog. Menu enabling is applied
 * when a popup is about to show and again on refresh, always from the current lab state. Panels
 * exist only after createPanels, which also measures the metrics_ that every later resize reuses;
 * until then, resizes and the experiment command do nothing. A language choice is only stored,
 * through languageStore_, and is spoken from the next start.
 */
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

#include "analysis/kineticanalysis.h"
#include "analysis/phprofile.h"
#include "analysis/precision.h"
#include "lab/clock.h"
#include "lab/laboratory.h"
#include "lab/run.h"
#include "platform/help.h"
#include "platform/plotfont.h"
#include "platform/screenplacement.h"
#include "platform/subscript.h"
#include "resources/stringtable.h"
#include "shell/clockpanel.h"
#include "shell/commands.h"
#include "shell/experimentpanel.h"
#include "shell/infopanel.h"
#include "shell/menuresource.h"
#include "shell/menurules.h"
#include "shell/solutionpanel.h"
#include "ui/analysisdialogs.h"
#include "ui/clipboard.h"
#include "ui/conclusionsdialog.h"
#include "ui/filedialogs.h"
#include "ui/graphpanel.h"

namespace vornak {

// The main window's client area: the panels' parent. Its size is the
// client size every layout works from.
class ClientArea : public QWidget {
  public:
    // Fills its background with the palette's Base colour instead of the usual window colour.
    explicit ClientArea(MainWindow* window) : QWidget(window), window_(window) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Base));
        setPalette(pal);
        // Focused only on purpose (start-up); clicks on panels move nothing.
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    // Every size change goes to the window, which ignores it until createPanels has run.
    void resizeEvent(QResizeEvent*) override { window_->clientResized(); }

  private:
    // Not owned: the area is a child of this window and is destroyed with it.
    MainWindow* window_;
};

namespace {

// Default client size in characters and lines: room for the graph beside
// the left column, well above the minimum.
constexpr int kDefaultColumns = 112;
// The constructor adds the band and the menu bar to these lines. With charWidth 8 and lineHeight
// 16, the window asks for 896 wide and 448 + 51 + menu bar high, then is cut to the screen.
constexpr int kDefaultLines = 28;

// Told in the language chosen, which the student has just shown they read.
constexpr BilingualText kLanguageAtNextStart{
    u"Vornak hablará español la próxima vez que lo inicies.",
    u"Vornak will speak English the next time you start it."};
// Shown in the language just chosen, like the success text, even though the store failed.
constexpr BilingualText kLanguageNotKept{
    u"No se ha podido guardar el idioma elegido: Vornak seguirá en el idioma de tu escritorio.",
    u"The chosen language could not be saved, so Vornak will go on using your desktop's language."};

// Builds a main-window-owned Question message with the caller's buttons and default answer.
Message question(StrId text, StrId caption, MsgButtons buttons, MsgAnswer defaultAnswer) {
    Message m;
    m.text = Str(text);
    m.caption = Str(caption);
    m.buttons = buttons;
    m.icon = MsgIcon::Question;
    m.defaultAnswer = defaultAnswer;
    m.owner = Owner::MainWindow;
    return m;
}

} // namespace

MainWindow::MainWindow(Laboratory& lab, AppState& session, QWidget* parent)
    : QMainWindow(parent), lab_(lab), session_(session) {
    setWindowTitle(QString::fromUtf16(Str(StrId::ProgramName)));
    setAttribute(Qt::WA_DeleteOnClose);

    client_ = new ClientArea(this);
    setCentralWidget(client_);

    // Each action's data holds its command number, which is the only thing runCommand is given.
    BuiltMenu menu = BuildMenuBar(menuBar());
    actions_ = menu.actions;
    popups_ = menu.popups;
    for (QAction* a : std::as_const(actions_)) {
        const int command = a->data().toInt();
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    // The language this start speaks; choosing the other keeps it for the next.
    if (QAction* spoken = actions_.value(
            CurrentLanguage() == Language::English ? CmdLanguageEnglish : CmdLanguageSpanish))
        spoken->setChecked(true);
    // Enabled states are set only as a popup opens, so they match the lab state at that moment.
    // The bar rule runs too, because the Experiment entry sits on the bar itself.
    for (QMenu* popup : std::as_const(popups_))
        connect(popup, &QMenu::aboutToShow, this, [this, popup] {
            applyBarRule();
            applyPopupRules(popup);
        });

    // The keys the information panel names.
    const std::pair<int, int> keys[] = {
        {Qt::Key_F1, CmdHelpContents}, {Qt::Key_F2, CmdHowItWorks}, {Qt::Key_F3, CmdWhatToDo}};
    // Window context lets the keys fire whichever widget in this window has focus, including the
    // input fields.
    for (auto [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command] { runCommand(command); });
    }

    // Default opener; urlOpener_ is a member, so it can be replaced before More Programs is used.
    urlOpener_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    // Measured here only for the first size; createPanels measures again and keeps that result.
    const LayoutMetrics m = measureLayoutMetrics();
    // On a small or scaled screen the window opens as large as the screen
    // allows, never beyond it.
    resize(QSize(kDefaultColumns * m.charWidth,
                 kDefaultLines * m.lineHeight + m.bandHeight() + menuBar()->sizeHint().height())
               .boundedTo(RoomOnScreen(this)));
}

// Each component is the larger of the default font and the 10-point (100 tenths) panel font. A
// window font 7×14 and a text font 8×13 give 8×14.
LayoutMetrics MainWindow::measureLayoutMetrics() const {
    const FontMetricsPx window = MeasureFont(QApplication::font(), this);
    const FontMetricsPx text = MeasureFont(CreatePlotFont(0, this, 100), this);
    return largerMetrics({window.averageCharWidth, window.lineHeight},
                         {text.averageCharWidth, text.lineHeight});
}

MainWindow::~MainWindow() = default;

int MainWindow::captionHeight() {
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

void MainWindow::createPanels() {
    // Second and later calls do nothing, so the panels are never built twice.
    if (panelsCreated_)
        return;
    metrics_ = measureLayoutMetrics();

    // Qt's minimum excludes the caption the window manager draws outside.
    const int frameExtra = menuBar()->sizeHint().height() + captionHeight();
    // The width is the larger of 81 characters and left column + info text + clock. With charWidth
    // 8 and a 400-pixel text, 648 loses to 200 + 400 + 144 = 744.
    const QSize minimum = minimumWindowSize(metrics_, frameExtra,
                                            InfoPanel::textWidth(this, SubscriptTextsEnabled()));
    // Where the screen is narrower than that, the information panel's lines
    // are drawn smaller to fit (InfoPanel::draw) rather than the window
    // leaving the screen.
    setMinimumSize(
        QSize(minimum.width(), minimum.height() - captionHeight()).boundedTo(RoomOnScreen(this)));

    // Works from the client size at this moment. All panels are parented to client_, and the graph
    // sits inside its frame's client rectangle.
    const MainLayout l = computeCreationLayout(metrics_, client_->width(), client_->height());
    solution_ = new SolutionPanel(lab_.state, client_);
    solution_->setGeometry(l.solution);
    experiment_ = new ExperimentPanel(lab_, metrics_, client_);
    experiment_->setGeometry(l.experiment);
    graphFrame_ = new PanelFrame(client_);
    graphFrame_->setGeometry(l.graph);
    graph_ = new GraphPanel(lab_.state, graphFrame_);
    graph_->setGeometry(graphFrame_->clientRect());
    info_ = new InfoPanel(client_);
    info_->setGeometry(l.info);
    clock_ = new ClockPanel(lab_.state, client_);
    clock_->setGeometry(l.clock);
    for (QWidget* w : {static_cast<QWidget*>(solution_), static_cast<QWidget*>(experiment_),
                       static_cast<QWidget*>(graphFrame_), static_cast<QWidget*>(info_),
                       static_cast<QWidget*>(clock_)})
        w->show();

    // Set only once every panel exists, because clientResized and refresh dereference them.
    panelsCreated_ = true;
    // With focus on the client, Alt+? reaches keyPressEvent through hasOwnFocus.
    client_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::clientResized() {
    if (!panelsCreated_)
        return;
    // The solution panel's current rectangle is passed back unchanged; only the other four move.
    const MainLayout l =
        computeResizeLayout(metrics_, client_->width(), client_->height(), solution_->geometry());
    experiment_->setGeometry(l.experiment);
    graphFrame_->setGeometry(l.graph);
    graph_->setGeometry(graphFrame_->clientRect());
    info_->setGeometry(l.info);
    clock_->setGeometry(l.clock);
}

// Experiment is the only command on the bar itself that is checked here; the others are handled
// per popup.
void MainWindow::applyBarRule() {
    if (QAction* a = actions_.value(CmdExperiment))
        a->setEnabled(CommandEnabled(CmdExperiment, lab_.state));
}

void MainWindow::applyPopupRules(QMenu* menu) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const int command = a->data().toInt();
        a->setEnabled(CommandEnabled(command, lab_.state));
        // The label of this entry depends on the state as well as its enabled flag.
        if (command == CmdSelectEnzyme)
            a->setText(SelectEnzymeLabel(lab_.state));
    }
}

void MainWindow::applyMenuRules() {
    applyBarRule();
    for (QMenu* popup : std::as_const(popups_))
        applyPopupRules(popup);
}

void MainWindow::refresh() {
    client_->update();
    // Only direct children are updated here, so the graph, nested inside graphFrame_, is updated
    // on its own.
    for (QWidget* w : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->update();
    // The null checks let refresh run before createPanels.
    if (graph_)
        graph_->update();
    applyMenuRules();
    if (experiment_)
        experiment_->reset();
}

void MainWindow::destroyWindow() {
    close();
}

bool MainWindow::hasOwnFocus() const {
    const QWidget* f = QApplication::focusWidget();
    // No focus widget at all also counts as the window's own focus.
    return f == nullptr || f == this || f == client_;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Accelerator table 109: Alt with "?" or "/" is About, but only when
    // the key reached the window itself, not an input field.
    const bool aboutKey = event->key() == Qt::Key_Question || event->key() == Qt::Key_Slash;
    // Alt together with either key runs About; without Alt, or from a field, the key goes on to
    // QMainWindow.
    if (aboutKey && (event->modifiers() & Qt::AltModifier) && hasOwnFocus()) {
        runCommand(CmdAbout);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::postCommand(int command) {
    // Queued, so the command runs after the current handler has returned, for example after
    // askGoHome's message has closed.
    QMetaObject::invokeMethod(
        this, [this, command] { runCommand(command); }, Qt::QueuedConnection);
}

void MainWindow::confirmRestart() {
    if (lab_.ui.showMessage(question(StrId::RestartConfirm, StrId::RestartCaption,
                                     MsgButtons::YesNo, MsgAnswer::No)) == MsgAnswer::Yes)
        RestartRun(lab_);
}

void MainWindow::selectEnzyme() {
    if (lab_.state.progress.enzymeChosen == 0) {
        // The lists, counters and clock stay as they are on this path.
        if (SelectEnzyme(lab_)) {
            // Marked as chosen before refresh, so the menu rules already see an enzyme before the
            // day starts.
            lab_.state.progress.enzymeChosen = 1;
            refresh();
            StartDay(lab_);
        }
        return;
    }
    // With an enzyme already chosen, choosing again means restarting the run, and only after a
    // Yes.
    if (lab_.ui.showMessage(question(StrId::ReselectConfirm, StrId::ReselectCaption,
                                     MsgButtons::YesNo, MsgAnswer::No)) == MsgAnswer::Yes)
        RestartRun(lab_);
}

void MainWindow::askGoHome() {
    // thawedVolume is compared as unsigned, as everywhere else.
    const bool warn = static_cast<uint32_t>(lab_.state.thawedVolume) > 20u;
    if (lab_.ui.showMessage(question(warn ? StrId::GoHomeLosingEnzymeConfirm : StrId::GoHomeConfirm,
                                     StrId::GoHomeCaption, MsgButtons::YesNo, MsgAnswer::Yes)) ==
        MsgAnswer::Yes)
        postCommand(CmdGoHome);
}

void MainWindow::checkSpokenLanguage() {
    // The language this start speaks; choosing the other keeps it for the next.
    const int command =
        CurrentLanguage() == Language::English ? CmdLanguageEnglish : CmdLanguageSpanish;
    // Puts the check mark back on the language being spoken; chooseLanguage calls this when the
    // store fails.
    if (QAction* spoken = actions_.value(command))
        spoken->setChecked(true);
}

void MainWindow::chooseLanguage(Language language) {
    // The new language takes effect at the next start: every panel, menu
    // and open dialog was built with the texts of this one, and a half
    // switched window would be worse than waiting.
    const bool kept = languageStore_ && languageStore_(language);
    if (!kept)
        checkSpokenLanguage();
    Message m;
    // The text is picked in the chosen language, not the current one.
    m.text = InLanguage(kept ? kLanguageAtNextStart : kLanguageNotKept, language);
    m.caption = Str(StrId::ProgramName);
    m.icon = kept ? MsgIcon::Information : MsgIcon::Warning;
    m.owner = Owner::MainWindow;
    lab_.ui.showMessage(m);
}

void MainWindow::runCommand(int command) {
    LabState& state = lab_.state;
    // Each case runs at most one action; command numbers not listed fall to default and do
    // nothing.
    switch (command) {
    case CmdSave:
        PromptAndSave(this, lab_, session_);
        break;
    case CmdLoad:
        PromptAndLoad(this, lab_, session_);
        break;
    case CmdRestart:
        confirmRestart();
        break;
    case CmdPrinterSetup:
        // Printer setup is optional; without a handler the command does nothing.
        if (printerSetup_)
            printerSetup_(this);
        break;
    case CmdExit:
        destroyWindow();
        break;
    case CmdEnzymeInfo:
        lab_.ui.showEnzymeInfo(state);
        break;
    case CmdSelectEnzyme:
        selectEnzyme();
        break;
    case CmdExperiment:
        // Before the panels exist there is no field to focus, so the command is ignored.
        if (experiment_)
            experiment_->focusCurrentField();
        break;
    case CmdResultList:
        RunResultListDialog(this, state, print_);
        break;
    case CmdCopyResults:
        CopyResultsToClipboard(this, lab_);
        break;
    case CmdAnalysisList:
        RunAnalysisListDialog(this, state, print_);
        break;
    case CmdConclusions:
        RunConclusionsDialog(this, state); // costs no lab time
        break;
    case CmdPrecision:
        RunPrecisionCommand(lab_, analysisResults_); // counts precisionDone
        break;
    case CmdKinetic:
        RunKineticAnalysis(lab_, analysisResults_); // counts kineticDone
        break;
    case CmdPhProfile:
        RunPhProfileCommand(lab_); // counts phProfileDone
        break;
    case CmdGoHomeAsk:
        askGoHome();
        break;
    case CmdGoHome:
        GoHome(lab_);
        break;
    case CmdHelpContents:
        state.progress.helpViewed = 1;
        ShowHelpTopic(QString::fromUtf16(kHelpContentsTopic));
        break;
    case CmdHowItWorks:
        state.progress.helpViewed = 1;
        ShowHelpTopic(QStringLiteral("bgrn0003.htm"));
        break;
    case CmdWhatToDo:
        // The topic is chosen before helpViewed is set, so it sees the state as it was before this
        // request.
        ShowHelpTopic(QString::fromUtf16(WhatToDoTopic(state)));
        state.progress.helpViewed = 1;
        break;
    case CmdAbout:
        ShowHelpTopic(QStringLiteral("About.html"));
        break;
    case CmdMorePrograms:
        // Opens nothing without an opener or when the publisher site is empty.
        if (urlOpener_ && !PublisherSite().isEmpty())
            urlOpener_(MoreProgramsUrl());
        break;
    case CmdLanguageSpanish:
        chooseLanguage(Language::Spanish);
        break;
    case CmdLanguageEnglish:
        chooseLanguage(Language::English);
        break;
    default:
        break;
    }
}

} // namespace vornak
