#include "print/printersetup.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QPushButton>

#include "print/printproblem.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {

// Qt's print dialog keeps its further job options (pages per sheet, the
// driver's own options) as name, value pairs under this engine key.
constexpr auto kQueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Process-wide: the printer chosen in Configurar impresora holds for every
// job of the session, whichever dialog's Imprimir starts it.
std::optional<PrinterChoice>& Choice() {
    static std::optional<PrinterChoice> choice;
    return choice;
}

std::unique_ptr<QPrinter> MakePrinter(const QString& queue) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid() || printer->outputFormat() != QPrinter::NativeFormat)
        return nullptr;
    return printer;
}

// Options of Qt's dialog that belong to one print only. The page range
// and page set (odd or even pages) chosen for one job would otherwise go
// with every later job of the session, and a one-page job asked for its
// second page comes out of the printer as nothing.
// The radio button and field of the page list in Qt's print dialog.
constexpr const char* kPageListWidgets[] = {"pagesRadioButton", "pagesLineEdit"};

bool IsOneJobOption(const QString& name) {
    return name == QLatin1String("page-ranges") || name == QLatin1String("page-set");
}

// The printer of the session's choice or, failing that, of the default
// queue; with no printer, lookup says why. Every question to the server is
// bounded first: QPrinter itself asks the server with no limit.
std::unique_ptr<QPrinter> ChosenOrDefaultPrinter(QueueLookup& lookup, int timeoutMs) {
    if (const std::optional<PrinterChoice>& choice = Choice()) {
        lookup = FindQueue(choice->queue, timeoutMs);
        if (lookup.status == QueueLookup::Status::Found) {
            if (std::unique_ptr<QPrinter> printer = MakePrinter(lookup.queue)) {
                ApplyPrinterChoice(*choice, *printer);
                return printer;
            }
        } else if (lookup.status != QueueLookup::Status::NoQueue) {
            return nullptr;
        }
    }
    lookup = FindQueue({}, timeoutMs);
    if (lookup.status != QueueLookup::Status::Found)
        return nullptr;
    std::unique_ptr<QPrinter> printer = MakePrinter(lookup.queue);
    if (!printer)
        lookup.status = QueueLookup::Status::NoQueue;
    return printer;
}

} // namespace

const std::optional<PrinterChoice>& SessionPrinterChoice() {
    return Choice();
}

void ForgetSessionPrinterChoice() {
    Choice().reset();
}

std::unique_ptr<QPrinter> OpenSessionPrinter(std::u16string* whyNot, int lookupTimeoutMs) {
    QueueLookup lookup;
    std::unique_ptr<QPrinter> printer = ChosenOrDefaultPrinter(lookup, lookupTimeoutMs);
    if (!printer && whyNot)
        *whyNot = NoPrinterReason(lookup);
    return printer;
}

PrinterChoice ReadPrinterChoice(QPrinter& printer) {
    PrinterChoice c;
    c.queue = printer.printerName();
    c.layout = printer.pageLayout();
    c.copies = printer.copyCount();
    c.collate = printer.collateCopies();
    c.duplex = printer.duplex();
    c.colour = printer.colorMode();
    const QStringList options = printer.printEngine()->property(kQueueOptionsKey).toStringList();
    for (int i = 0; i + 1 < options.size(); i += 2)
        if (!IsOneJobOption(options[i]))
            c.queueOptions << options[i] << options[i + 1];
    return c;
}

void ApplyPrinterChoice(const PrinterChoice& choice, QPrinter& printer) {
    printer.setPageLayout(choice.layout);
    printer.setCopyCount(choice.copies);
    printer.setCollateCopies(choice.collate);
    printer.setDuplex(choice.duplex);
    printer.setColorMode(choice.colour);
    printer.printEngine()->setProperty(kQueueOptionsKey, choice.queueOptions);
}

std::vector<QueueOption> QueueOptions(const PrinterChoice& choice) {
    // What Qt's own print engine tells the server for the same settings.
    std::vector<QueueOption> options;
    options.push_back({"media", choice.layout.pageSize().key().toUtf8()});
    if (choice.copies > 1) {
        options.push_back({"copies", QByteArray::number(choice.copies)});
        if (choice.collate)
            options.push_back({"Collate", "True"});
    }
    const bool portrait = choice.layout.orientation() == QPageLayout::Portrait;
    switch (choice.duplex) {
    case QPrinter::DuplexNone:
        options.push_back({"sides", "one-sided"});
        break;
    case QPrinter::DuplexAuto:
        options.push_back({"sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge"});
        break;
    case QPrinter::DuplexLongSide:
        options.push_back({"sides", "two-sided-long-edge"});
        break;
    case QPrinter::DuplexShortSide:
        options.push_back({"sides", "two-sided-short-edge"});
        break;
    }
    if (!portrait)
        options.push_back({"landscape", ""});
    for (int i = 0; i + 1 < choice.queueOptions.size(); i += 2)
        options.push_back({choice.queueOptions[i].toUtf8(), choice.queueOptions[i + 1].toUtf8()});
    return options;
}

void SetUpPrinter(QWidget* owner, int lookupTimeoutMs) {
    QueueLookup lookup;
    std::unique_ptr<QPrinter> printer = ChosenOrDefaultPrinter(lookup, lookupTimeoutMs);
    if (!printer && lookup.status != QueueLookup::Status::NoQueue) {
        ShowPrintProblem(owner, NoPrinterReason(lookup));
        return;
    }
    if (!printer) {
        // No default queue: Qt offers the first printer there is, if any.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (printer->outputFormat() != QPrinter::NativeFormat) {
            ShowPrintProblem(owner, NoPrinterReason(lookup));
            return;
        }
    }
    QPrintDialog dialog(printer.get(), owner);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Qt's free-form page list ("1,3-5") stays on when the range is off, and
    // with no document behind the set-up it refuses every page number. Pages
    // belong to one print (they are not kept for the session): the print
    // dialog of each job offers them.
    for (const char* name : kPageListWidgets) {
        if (QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name))) {
            w->setEnabled(false);
            w->hide();
        }
    }
    // A set-up, not a print: nothing is printed when it closes.
    dialog.setWindowTitle(QString::fromUtf16(Text(kPrinterSetupCaption)));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QString::fromUtf16(Text(kPrinterSetupAccept)));
    }
    if (dialog.exec() == QDialog::Accepted)
        Choice() = ReadPrinterChoice(*printer);
}

} // namespace vornak
