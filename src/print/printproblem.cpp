/*
 * Turns a failed printer lookup or a failed queue hand-over into the text the student is told, and
 * shows such a text in a warning box. NoPrinterReason and HandOverFailure only build strings;
 * PrintJob::run shows its problem through ShowPrintProblem once, after the abort dialog is gone.
 */
#include "print/printproblem.h"

#include "lab/formattext.h"
#include "platform/messagebox.h"
#include "resources/stringtable.h"

namespace vornak {

std::u16string NoPrinterReason(const QueueLookup& lookup) {
    // Found and NoQueue fall through to the plain no-printer text; only NoServer quotes the
    // server's reason.
    switch (lookup.status) {
    case QueueLookup::Status::NoServer:
        return FormatText(Str(StrId::NoPrintServerFormat), {lookup.reason.toStdU16String()});
    case QueueLookup::Status::NoAnswer:
        return Str(StrId::SilentPrintServer);
    case QueueLookup::Status::Found:
    case QueueLookup::Status::NoQueue:
        break;
    }
    return Str(StrId::NoPrinter);
}

std::u16string HandOverFailure(const QString& queue, const QueueSubmission& submission) {
    switch (submission.status) {
    case QueueSubmission::Status::Refused:
        // A refusal with no words from the server gets the generic job-not-prepared text instead
        // of an empty quoted reason.
        if (submission.reason.isEmpty())
            return Str(StrId::JobNotPrepared);
        return FormatText(Str(StrId::JobRefusedFormat),
                          {queue.toStdU16String(), submission.reason.toStdU16String()});
    case QueueSubmission::Status::NoServer:
        return FormatText(Str(StrId::NoPrintServerFormat), {submission.reason.toStdU16String()});
    case QueueSubmission::Status::NoAnswer:
        return Str(StrId::HandOverStalled);
    // Queued and GivenUp give an empty text, which PrintJob::run takes as nothing to show.
    case QueueSubmission::Status::Queued:
    case QueueSubmission::Status::GivenUp:
        break;
    }
    return {};
}

void ShowPrintProblem(QWidget* owner, const std::u16string& text) {
    Message message;
    message.text = text;
    message.caption = Str(StrId::PrintCaption);
    message.icon = MsgIcon::Warning;
    ShowMessageBox(owner, message);
}

} // namespace vornak
