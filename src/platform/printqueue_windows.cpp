// The Windows side of the print queues: only the lookup. Printers are
// asked through Qt, which asks the local spooler service; that answers
// from its own list (network printers included) without waiting on a
// print server, so no worker thread is needed here.
#include <QPrinterInfo>

#include "platform/printqueue.h"

namespace vornak {

QueueLookup FindQueue(const QString& name, int) {
    QueueLookup found;
    const QString wanted = name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
    if (wanted.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(wanted)) {
        found.status = QueueLookup::Status::NoQueue;
        return found;
    }
    found.status = QueueLookup::Status::Found;
    found.queue = wanted;
    return found;
}

} // namespace vornak
