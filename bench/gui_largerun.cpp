// The main window on long runs of up to a million assays, headless
// (offscreen) unless told otherwise, timed by wall clock:
// - BM_ListDialog: KinSel and ResLis opened from the menu until shown and
//   painted, what the process grew by meanwhile (resident size, and the
//   allocator's bytes in use), and one click on a line until painted.
// - BM_KineticAnalysisSteps: a whole kinetic analysis: open KinSel, click an
//   assay of another series (which selects that whole series), press
//   Aceptar and wait for KinRes, then close it and let the analysis finish;
//   each step apart, the manual time of an iteration their sum.
//
// BM_ListDialog at a million assays on the 2-core build machine
// (RelWithDebInfo, offscreen, three iterations; heap growth from mallinfo2):
//                    open     heap growth   one click
//   KinSel, items   1417 ms   287 MB        55 ms     (every line a list item)
//   KinSel, model    111 ms    12 MB        27 ms
//   KinSel, model     91 ms    12 MB        21 ms     (selection in view told by line numbers)
// and, with the list laid out before the series is selected, A/B in turn
// three times on a busier machine: 128 ms before against 90 ms after.
//   ResLis, items   1236 ms   283 MB         1 ms
//   ResLis, model     34 ms     9 MB         1 ms
// What is left in KinSel is the list view's own layout, one pass over all
// the lines (ResLis shows its size), and the selection of a series spread
// over 12,500 ranges, each range two persistent model indexes.
//
// Profiled at a million assays (perf, then callgrind counting only inside
// the dialog's command, three openings and clicks): the view's layout was
// 52 % of the instructions, the selection's rebuilding 23 %, and in that
// rebuilding the persistent indexes half. With the line model answering
// index() itself rather than through the base class's virtual checks, the
// layout takes a quarter fewer instructions (445 to 332 million an opening)
// and the whole 17 % fewer (2,573 to 2,138 million). Wall clock, A/B in turn
// four times on a machine with twice as many jobs as cores (so about double
// the figures above): KinSel opened in 141-149 ms before, 114-128 ms after;
// ResLis 77-79 ms before, 58-62 ms after; the click unchanged (42-67 ms,
// noise).
//
// The list box then got a view of its own: all lines one height, the lines
// in view taken from the scroll bar (no layout), and the selection kept as
// runs of lines rather than in an item selection model. A/B in turn at a
// million assays, old binary against new, three rounds; the machine was
// loaded in the first two (load average 5-6 on 2 cores) and quieter in the
// third, which gives the first figure of each range:
//                    open        heap growth   one click
//   KinSel, before   71-188 ms   12.3 MB       25-106 ms
//   KinSel, after    10-15 ms     1.2 MB        5-7 ms
//   ResLis, before   24-89 ms     8.7 MB        0.5-3 ms
//   ResLis, after     3-11 ms     0.7 MB        1-3 ms
// What is left of an opening is the dialog itself and the reselection of
// the newest series (one pass over the assays); nothing grows with the
// length of the list but that pass and the runs of the series.
//
// The laboratory is a student's long run: blocks of eight substrate
// concentrations, one pH per block in turn over ten pH values, so every
// series is a tenth of the assays in contiguous blocks of eight, and one
// assay in fifty is an accident.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

#include "lab/laboratory.h"
#include "lab/labstate.h"
#include "lab/random.h"
#include "platform/dialogbuilder.h"
#include "platform/messagebox.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "ui/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/shelllabui.h"
#include "ui/kineticresultdialogs.h"
#include "ui/resultlists.h"
#include "ui/selectiondialog.h"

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
    AppState session;
    MainWindow* window = nullptr;

    explicit LabWindow(int assays) : state(LongRun(assays)) {
        window = new MainWindow(lab, session);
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

void ClickLine(TemplateListBox* list, int line) {
    const QRect rect = list->lineRect(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

int SelectedLines(const TemplateListBox* list) {
    return list->selection().count();
}

void BM_KineticAnalysisSteps(benchmark::State& bench) {
    const ScopedMessageBoxAnswer answers(&AnswerDefault);
    const int assays = static_cast<int>(bench.range(0));
    double open = 0, click = 0, analysis = 0, finish = 0;
    for (auto _ : bench) {
        LabWindow lab(assays);
        Clock::time_point start;
        WhenModal<SelectionDialog>([&](SelectionDialog* dialog) {
            Settle(dialog);
            open += Seconds(start);

            // Line 0 is in the first pH series; the newest assay is not.
            auto* list = dialog->controlAs<TemplateListBox>(ctl::KinSel::kList);
            start = Clock::now();
            ClickLine(list, 0);
            Settle(dialog);
            click += Seconds(start);
            if (SelectedLines(list) < assays / 10 - assays / 50)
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
    const double n = static_cast<double>(bench.iterations());
    bench.counters["open_s"] = open / n;
    bench.counters["click_s"] = click / n;
    bench.counters["ok_to_KinRes_s"] = analysis / n;
    bench.counters["close_to_done_s"] = finish / n;
}

// Resident memory of the whole process, bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Bytes the allocator has handed out and not had back: unlike the resident
// size, blind to pages an earlier opening freed and the allocator kept.
double HeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

constexpr double kMegabyte = 1024.0 * 1024.0;

struct ListDialogCase {
    int command;
    int listId;
};
// range(0) of BM_ListDialog: 0 KinSel, 1 ResLis.
constexpr ListDialogCase kListDialogs[] = {{CmdKinetic, ctl::KinSel::kList},
                                           {CmdResultList, ctl::ResLis::kList}};

// KinSel or ResLis opened from the menu of a long run: the time until it is
// shown and painted (the iteration's time), how much the process grew
// meanwhile, and one click on line 0 (in KinSel, a click that selects
// another series) until it has been painted. The dialog is then cancelled.
void BM_ListDialog(benchmark::State& bench) {
    const ScopedMessageBoxAnswer answers(&AnswerDefault);
    const ListDialogCase& which = kListDialogs[bench.range(0)];
    LabWindow lab(static_cast<int>(bench.range(1)));
    double click = 0;
    double worstClick = 0;
    double residentGrowth = 0;
    double heapGrowth = 0;
    for (auto _ : bench) {
        Clock::time_point start;
        double residentBefore = 0;
        double heapBefore = 0;
        WhenModal<TemplateDialog>([&](TemplateDialog* dialog) {
            Settle(dialog);
            bench.SetIterationTime(Seconds(start));
            residentGrowth = std::max(residentGrowth, ResidentBytes() - residentBefore);
            heapGrowth = std::max(heapGrowth, HeapBytes() - heapBefore);

            auto* list = dialog->controlAs<TemplateListBox>(which.listId);
            start = Clock::now();
            ClickLine(list, 0);
            Settle(dialog);
            const double seconds = Seconds(start);
            click += seconds;
            worstClick = std::max(worstClick, seconds);
            if (SelectedLines(list) == 0)
                bench.SkipWithError("the click selected nothing");
            static_cast<QDialog*>(dialog)->reject();
        });
        residentBefore = ResidentBytes();
        heapBefore = HeapBytes();
        start = Clock::now();
        lab.window->runCommand(which.command);
    }
    bench.counters["click_ms"] = 1000 * click / static_cast<double>(bench.iterations());
    bench.counters["worst_click_ms"] = 1000 * worstClick;
    bench.counters["resident_growth_MB"] = residentGrowth / kMegabyte;
    bench.counters["heap_growth_MB"] = heapGrowth / kMegabyte;
}

BENCHMARK(BM_ListDialog)
    ->ArgNames({"KinSel0_ResLis1", "assays"})
    ->ArgsProduct({{0, 1}, {1000, 100000, 1000000}})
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
