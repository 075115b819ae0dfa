// Print jobs of the four kinds on the session's printer (the one chosen in
// the printer set-up, else the system's default), with the modeless abort
// dialog. A job is drawn whole into a file first and handed to the print
// queue only when it was not aborted; Cancelar during the hand-over stops
// it and takes back a job the server had already created.
#pragma once

#include <QPointer>
#include <QPrinter>
#include <functional>
#include <memory>

#include "platform/printqueue.h"
#include "print/printersetup.h"
#include "ui/printrequest.h"

class QPainter;
class QRect;
class QWidget;

namespace vornak {

class PrintAbortDlg;

enum class PrintResult { Printed, NotPrinted };

// One print job: its abort dialog and whether the student aborted belong
// to it alone, so a job started while another is waiting cannot take over
// the other's state.
class PrintJob {
  public:
    // Tests: called with the abort dialog (null once it has gone) on every
    // pump of the abort procedure while a page is drawn.
    using PumpObserver = std::function<void(QWidget* abortDialog)>;

    // onJobCreated: handed to the print queue (see SubmitToQueue).
    explicit PrintJob(QWidget* owner, PumpObserver onPump = {},
                      JobCreatedObserver onJobCreated = {});
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Prints the pages of the kind on the given printer (the session's
    // printer when none is given; a printer writing a PDF file gets the
    // file directly). The lists take as many pages as their rows need;
    // every page carries the footer. NotPrinted when there is no printer,
    // the job could not start or finish, or the student aborted. Every
    // failure but the student's abort is told in one message box over the
    // owner, after the abort dialog has gone. Run once.
    PrintResult run(PrintKind kind, const PrintSource& source,
                    std::unique_ptr<QPrinter> printer = nullptr);

    // The abort dialog while the job runs, else nullptr.
    QWidget* abortDialog() const;

    // How long the job waits for the print server to name the session's
    // queue (see OpenSessionPrinter). Tests of a server that never answers
    // give a shorter bound: the answer is the same, only sooner.
    void setQueueLookupTimeout(int ms) { lookupTimeoutMs_ = ms; }

  private:
    bool pumpAndContinue();
    bool drawPages(QPainter& painter, QPrinter& printer, PrintKind kind, const PrintSource& source,
                   const QRect& page);

    QWidget* owner_;
    PumpObserver onPump_;
    JobCreatedObserver onJobCreated_;
    int lookupTimeoutMs_ = kQueueLookupTimeoutMs;
    bool aborted_ = false;
    QPointer<PrintAbortDlg> abortDialog_;
};

// A job over owner, run at once: what the Imprimir buttons are given.
PrintResult RunPrintJob(QWidget* owner, PrintKind kind, const PrintSource& source,
                        std::unique_ptr<QPrinter> printer = nullptr);

} // namespace vornak
