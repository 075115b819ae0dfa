#include "print/printjob.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTemporaryFile>

#include "lab/kineticresult.h"
#include "lab/labstate.h"
#include "platform/dialogbuilder.h"
#include "platform/printqueue.h"
#include "print/pagefooter.h"
#include "print/printedlists.h"
#include "print/printproblem.h"
#include "resources/stringtable.h"
#include "ui/kineticplot.h"
#include "ui/phprofileplot.h"

namespace vornak {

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

namespace {
#if defined(Q_OS_WIN)
// A Windows printer takes the pages as they are drawn, through Qt's own
// print engine; an abort is passed on to the spooler, which drops the job.
constexpr bool kQueueTakesFinishedFile = false;
#else
// A queue receives the finished PDF from us instead of from Qt, which
// would hand over whatever was drawn even after an abort.
constexpr bool kQueueTakesFinishedFile = true;
#endif

// A file beside the other temporary files for the job's PDF; it stays until
// the print queue has read it.
QString JobFileName() {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vornak-job-XXXXXX.pdf"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}
} // namespace

PrintJob::PrintJob(QWidget* owner, PumpObserver onPump, JobCreatedObserver onJobCreated)
    : owner_(owner), onPump_(std::move(onPump)), onJobCreated_(std::move(onJobCreated)) {}

PrintJob::~PrintJob() = default;

QWidget* PrintJob::abortDialog() const {
    return abortDialog_;
}

// The abort procedure: lets the interface (and the abort dialog) handle
// what is waiting, then says whether to go on.
bool PrintJob::pumpAndContinue() {
    if (!aborted_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (onPump_)
            onPump_(abortDialog_);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return !aborted_;
}

// Draws every page of the kind; false when the job was aborted meanwhile.
// The printable area is `page`; the footer takes the bottom of it.
bool PrintJob::drawPages(QPainter& painter, QPrinter& printer, PrintKind kind,
                         const PrintSource& source, const QRect& page) {
    const PrintPump pump = [this] { return pumpAndContinue(); };
    if (!source.state)
        return pumpAndContinue();
    const LabState& state = *source.state;
    const QDate today = QDate::currentDate();
    const int bodyHeight = std::max(1, page.height() - PageFooterHeight(&printer));

    if (kind == PrintKind::Experiments || kind == PrintKind::Analyses) {
        const PrintedTable table =
            kind == PrintKind::Experiments ? ExperimentTable(state) : AnalysisTable(state);
        const TableLayout layout = LayOutTable(table, &printer, {page.width(), bodyHeight});
        for (int p = 0; p < layout.pageCount; ++p) {
            if (p > 0 && !printer.newPage())
                return false;
            if (!DrawTablePage(painter, table, layout, p, pump))
                return false;
            DrawPageFooter(painter, page, state, today, p + 1, layout.pageCount);
        }
        return pumpAndContinue();
    }

    // The plots take the page size as signed 16-bit numbers.
    const int w = static_cast<int16_t>(page.width());
    const int h = static_cast<int16_t>(bodyHeight);
    if (kind == PrintKind::KineticPlot && source.kinetic)
        DrawKineticPlot(painter, w, h, state, *source.kinetic);
    else if (kind == PrintKind::PhProfile)
        DrawPhProfilePlot(painter, w, h, state);
    DrawPageFooter(painter, page, state, today, 1, 1);
    return pumpAndContinue();
}

PrintResult PrintJob::run(PrintKind kind, const PrintSource& source,
                          std::unique_ptr<QPrinter> printer) {
    QWidget* const owner = owner_;
    if (!printer) {
        std::u16string whyNot;
        printer = OpenSessionPrinter(&whyNot, lookupTimeoutMs_);
        if (!printer) {
            ShowPrintProblem(owner, whyNot);
            return PrintResult::NotPrinted;
        }
    }

    const bool toQueue =
        kQueueTakesFinishedFile && printer->outputFormat() == QPrinter::NativeFormat;
    PrinterChoice queueChoice;
    QString jobFile;
    if (toQueue) {
        queueChoice = ReadPrinterChoice(*printer);
        const int resolution = printer->resolution();
        jobFile = JobFileName();
        if (jobFile.isEmpty()) {
            ShowPrintProblem(owner, Str(StrId::JobNotPrepared));
            return PrintResult::NotPrinted;
        }
        printer->setOutputFileName(jobFile);
        printer->setResolution(resolution);
        printer->setPageLayout(queueChoice.layout);
        printer->setColorMode(queueChoice.colour);
        printer->setCopyCount(1); // the queue makes the copies
    }
    printer->setDocName(QString::fromUtf16(Str(StrId::GraphicsDocumentName)));
    printer->setFullPage(false);
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());

    if (owner)
        owner->setEnabled(false);
    aborted_ = false;
    auto* dlg = new PrintAbortDlg(owner, aborted_);
    abortDialog_ = dlg;
    dlg->show();

    bool failed = false;
    std::u16string problem; // what the student is told once the dialog is gone
    QPainter painter;
    if (!pumpAndContinue()) {
        failed = true;
    } else if (!painter.begin(printer.get())) {
        failed = true;
        problem = Str(StrId::JobNotPrepared);
    } else {
        const QRect origin(0, 0, page.width(), page.height());
        if (!drawPages(painter, *printer, kind, source, origin)) {
            failed = true;
            problem = Str(StrId::JobNotPrepared); // said only when not aborted
            // Pages drawn straight to a printer are already with its
            // spooler: take them back.
            if (aborted_ && printer->outputFormat() == QPrinter::NativeFormat)
                printer->abort();
        }
        if (!painter.end()) {
            failed = true;
            problem = Str(StrId::JobNotPrepared);
        }
    }
    if (painter.isActive())
        painter.end();

#if !defined(Q_OS_WIN)
    if (toQueue) {
        if (failed || aborted_) {
            QFile::remove(jobFile);
        } else {
            const QueueSubmission submission = SubmitToQueue(
                queueChoice.queue, jobFile, QString::fromUtf16(Str(StrId::GraphicsDocumentName)),
                QueueOptions(queueChoice), [this] { return !aborted_; }, kHandOverTimeoutMs,
                onJobCreated_);
            if (submission.status != QueueSubmission::Status::Queued) {
                failed = true;
                problem = HandOverFailure(queueChoice.queue, submission);
            }
        }
    }
#endif

    if (!aborted_) {
        if (owner)
            owner->setEnabled(true);
        if (abortDialog_)
            abortDialog_->finish();
    }
    abortDialog_ = nullptr;
    if (failed && !aborted_ && !problem.empty())
        ShowPrintProblem(owner, problem);
    return (failed || aborted_) ? PrintResult::NotPrinted : PrintResult::Printed;
}

PrintResult RunPrintJob(QWidget* owner, PrintKind kind, const PrintSource& source,
                        std::unique_ptr<QPrinter> printer) {
    return PrintJob(owner).run(kind, source, std::move(printer));
}

} // namespace vornak
