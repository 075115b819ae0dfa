// A kinetic analysis through the real main window on laboratories of 1,000,
// 10,000 and 100,000 assays: open KinSel, click an assay of another series
// (which selects that whole series), press Aceptar and wait for KinRes, then
// close it and let the analysis finish; and ResLis opened on the same runs. Each step is timed
// apart (wall clock); the manual time of an iteration is the sum. Runs headless (offscreen) unless
// told otherwise.
//
// The laboratory is a student's long run: blocks of eight substrate
// concentrations, one pH per block in turn over ten pH values, so every
// series is a tenth of the assays in contiguous blocks of eight, and one
// assay in fifty is an accident.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>

#include "commands.h"
#include "dialogbuilder.h"
#include "kineticresultdialogs.h"
#include "laboratory.h"
#include "labstate.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "random.h"
#include "resultlists.h"
#include "selectiondialog.h"
#include "shelllabui.h"

namespace {

using namespace vornak;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

MsgAnswer AnswerDefault(QWidget*, const Message& message) {
    return message.defaultAnswer;
}

class NoAccidents : public EntropySource {
  public:
    uint32_t next() override { return 1; }
};

LabState LongRun(int assays) {
    constexpr float kSubstrates[8] = {0.2f, 0.5f, 1, 2, 4, 8, 16, 32}; // mM, Km is 1 mM
    LabState state;
    state.progress.enzymeChosen = 1;
    state.day = 1;
    state.thawedVolume = 500;
    for (int i = 0; i < assays; ++i) {
        const float pH = 6.0f + 0.2f * float((i / 8) % 10);
        const float s = kSubstrates[i % 8];
        const float vmax = 2.0f + pH - 6.0f;
        // A fixed 3 % ripple stands in for the measurement noise.
        float v = vmax * s / (s + 1.0f) * (1.0f + 0.03f * float(std::sin(i)));
        if (i % 50 == 49)
            v = OutcomeCode::Accident;
        AppendExperiment(state, 10, pH, s, 0, v);
        ++state.progress.nextExperimentNo;
    }
    return state;
}

// The laboratory of a long run in the shown main window, with its panels.
struct LabWindow {
    NoAccidents entropy;
    NoiseGenerator noise;
    LabState state;
    ShellLabUi ui;
    Laboratory lab{state, ui, entropy, noise};
    MainWindow* window = nullptr;

    explicit LabWindow(int assays) : state(LongRun(assays)) {
        window = new MainWindow(lab);
        ui.setMainWindow(window);
        window->show();
        window->createPanels();
        QApplication::processEvents();
    }
    ~LabWindow() { delete window; }
};

// Calls action with the next modal dialog of type T as soon as the nested
// event loop that shows it runs.
template <class T> void WhenModal(std::function<void(T*)> action) {
    QTimer::singleShot(0, [action] {
        if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            action(dialog);
        else
            WhenModal<T>(action);
    });
}

// Lets the dialog lay out and paint before the step counts as done.
void Settle(QWidget* dialog) {
    QApplication::processEvents();
    dialog->repaint();
}

void BM_KineticAnalysisSteps(benchmark::State& bench) {
    SetMessageBoxHook(&AnswerDefault);
    const int assays = static_cast<int>(bench.range(0));
    double open = 0, click = 0, analysis = 0, finish = 0;
    for (auto _ : bench) {
        LabWindow lab(assays);
        Clock::time_point start;
        WhenModal<SelectionDialog>([&](SelectionDialog* dialog) {
            Settle(dialog);
            open += Seconds(start);

            // Line 0 is in the first pH series; the newest assay is not.
            QListWidget* list = dialog->list();
            const QRect line = list->visualItemRect(list->item(0));
            start = Clock::now();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
            Settle(dialog);
            click += Seconds(start);
            if (list->selectedItems().size() < assays / 10 - assays / 50)
                bench.SkipWithError("the click did not select the whole series");

            WhenModal<KineticResultDialog>([&](KineticResultDialog* result) {
                Settle(result);
                analysis += Seconds(start);
                start = Clock::now();
                result->accept();
            });
            start = Clock::now();
            dialog->control(kIdOk)->setFocus();
            qobject_cast<QPushButton*>(dialog->control(kIdOk))->click();
        });

        start = Clock::now();
        const auto wholeStart = Clock::now();
        lab.window->runCommand(CmdKinetic);
        finish += Seconds(start);
        bench.SetIterationTime(Seconds(wholeStart));
        if (lab.state.analyses.empty())
            bench.SkipWithError("the analysis did not finish");
    }
    SetMessageBoxHook(nullptr);
    const double n = static_cast<double>(bench.iterations());
    bench.counters["open_s"] = open / n;
    bench.counters["click_s"] = click / n;
    bench.counters["ok_to_KinRes_s"] = analysis / n;
    bench.counters["close_to_done_s"] = finish / n;
}

// ResLis opened from the menu and shown, for comparison with KinSel's list.
void BM_ResultListOpen(benchmark::State& bench) {
    SetMessageBoxHook(&AnswerDefault);
    LabWindow lab(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        Clock::time_point start;
        WhenModal<ResultListDialog>([&](ResultListDialog* dialog) {
            Settle(dialog);
            bench.SetIterationTime(Seconds(start));
            dialog->accept();
        });
        start = Clock::now();
        lab.window->runCommand(CmdResultList);
    }
    SetMessageBoxHook(nullptr);
}

BENCHMARK(BM_ResultListOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_KineticAnalysisSteps)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
