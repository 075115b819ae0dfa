#include "printjob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "dialogbuilder.h"
#include "kineticplot.h"
#include "kineticresult.h"
#include "labstate.h"
#include "phprofileplot.h"
#include "printedlists.h"
#include "strings.h"

namespace vornak {

namespace {

// The modeless "Vornak: imprimiendo" dialog. Cancelar (or Escape) aborts
// the job, gives the owner its input back and closes the dialog.
class PrintAbortDlg : public TemplateDialog {
  public:
    PrintAbortDlg(QWidget* owner, bool& aborted)
        : TemplateDialog(*FindDialogTemplate("PrintDlg"), owner), aborted_(aborted) {
        setModal(false);
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // The job ended by itself: close without counting it as an abort.
    void finish() {
        finished_ = true;
        close();
    }

  protected:
    void onCommand(int) override { abortJob(); }
    void reject() override {
        if (finished_)
            QDialog::reject();
        else
            abortJob();
    }

  private:
    void abortJob() {
        aborted_ = true;
        finished_ = true;
        if (parentWidget())
            parentWidget()->setEnabled(true);
        close();
    }
    bool& aborted_;
    bool finished_ = false;
};

bool printAborted = false;
QPointer<PrintAbortDlg> abortDialog;
std::function<void()> pumpHook;

// The abort procedure: lets the interface (and the abort dialog) handle
// what is waiting, then says whether to go on.
bool PumpAndContinue() {
    if (!printAborted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (pumpHook)
            pumpHook();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return !printAborted;
}

void DrawPage(QPainter& painter, int kind, const PrintSource& source, int width, int height) {
    if (!source.state)
        return;
    // The plots take the page size as signed 16-bit numbers.
    const int w = static_cast<int16_t>(width);
    const int h = static_cast<int16_t>(height);
    switch (kind) {
    case PrintKineticPlot:
        if (source.kinetic)
            DrawKineticPlot(painter, w, h, *source.state, *source.kinetic);
        break;
    case PrintExperiments:
        PrintExperimentList(painter, *source.state, PumpAndContinue);
        break;
    case PrintAnalyses:
        PrintAnalysisList(painter, *source.state, PumpAndContinue);
        break;
    case PrintPhProfile:
        DrawPhProfilePlot(painter, w, h, *source.state);
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<QPrinter> OpenDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    return printer;
}

int RunPrintJob(QWidget* owner, int kind, const PrintSource& source,
                std::unique_ptr<QPrinter> printer) {
    if (!printer)
        printer = OpenDefaultPrinter();
    if (!printer)
        return 1;

    printer->setDocName(QString::fromUtf16(Str(910)));
    printer->setFullPage(false);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());

    if (owner)
        owner->setEnabled(false);
    printAborted = false;
    auto* dlg = new PrintAbortDlg(owner, printAborted);
    abortDialog = dlg;
    dlg->show();

    bool failed = false;
    QPainter painter;
    if (!PumpAndContinue() || !painter.begin(printer.get())) {
        failed = true;
    } else {
        DrawPage(painter, kind, source, page.width(), page.height());
        if (!PumpAndContinue()) {
            printer->abort();
            failed = true;
        }
        if (!painter.end())
            failed = true;
    }
    if (painter.isActive())
        painter.end();

    if (!printAborted) {
        if (owner)
            owner->setEnabled(true);
        if (abortDialog)
            abortDialog->finish();
    }
    abortDialog = nullptr;
    return (failed || printAborted) ? 1 : 0;
}

void SetUpPrinter(QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.exec();
}

void SetPrintPumpHook(std::function<void()> hook) {
    pumpHook = std::move(hook);
}

QWidget* PrintAbortDialog() {
    return abortDialog;
}

} // namespace vornak
