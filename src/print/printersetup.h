// The printer set-up of menu item 304 and the choice it leaves for the rest
// of the session: the print jobs use that printer and its page settings.
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printqueue.h"

class QWidget;

namespace vornak {

struct PrinterChoice {
    QString queue;
    QPageLayout layout;
    int copies = 1;
    bool collate = false;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colour = QPrinter::Color;
    QStringList queueOptions; // further name, value pairs of the set-up, without the
                              // page range and page set, which are one job's
};

// Shows the printer set-up dialog ("Configurar impresora", Aceptar and
// Cancelar) over owner. Aceptar keeps the printer, paper, orientation,
// copies and duplex for the session, never the pages to print; Cancelar
// keeps the previous choice. With no printer, no print server or one that
// does not answer within lookupTimeoutMs, a message box says so instead.
void SetUpPrinter(QWidget* owner, int lookupTimeoutMs = kQueueLookupTimeoutMs);

// The session's choice, or nothing before the first Aceptar.
const std::optional<PrinterChoice>& SessionPrinterChoice();
void ForgetSessionPrinterChoice();

// A printer of the session's choice, or of the system's default queue when
// nothing was chosen (or the chosen queue is gone). nullptr when there is
// no printer or the print server did not answer within lookupTimeoutMs;
// then whyNot, when given, receives the text that tells the student why.
std::unique_ptr<QPrinter> OpenSessionPrinter(std::u16string* whyNot = nullptr,
                                             int lookupTimeoutMs = kQueueLookupTimeoutMs);

// The settings of a printer and back.
PrinterChoice ReadPrinterChoice(QPrinter& printer);
void ApplyPrinterChoice(const PrinterChoice& choice, QPrinter& printer);

// The job options the print server needs to print a PDF with the choice.
std::vector<QueueOption> QueueOptions(const PrinterChoice& choice);

} // namespace vornak
