#include "print/printproblem.h"

#include "lab/formattext.h"
#include "platform/messagebox.h"
#include "resources/stringtable.h"

namespace vornak {

std::u16string NoPrinterReason(const QueueLookup& lookup) {
    switch (lookup.status) {
    case QueueLookup::Status::NoServer:
        return FormatText(Str(kNoPrintServerText), {lookup.reason.toStdU16String()});
    case QueueLookup::Status::NoAnswer:
        return Str(kSilentPrintServerText);
    case QueueLookup::Status::Found:
    case QueueLookup::Status::NoQueue:
        break;
    }
    return Str(kNoPrinterText);
}

std::u16string HandOverFailure(const QString& queue, const QueueSubmission& submission) {
    switch (submission.status) {
    case QueueSubmission::Status::Refused:
        if (submission.reason.isEmpty())
            return Str(kJobNotPreparedText);
        return FormatText(Str(kJobRefusedText),
                          {queue.toStdU16String(), submission.reason.toStdU16String()});
    case QueueSubmission::Status::NoAnswer:
        return Str(kHandOverStalledText);
    case QueueSubmission::Status::Queued:
    case QueueSubmission::Status::GivenUp:
        break;
    }
    return {};
}

void ShowPrintProblem(QWidget* owner, const std::u16string& text) {
    Message message;
    message.text = text;
    message.caption = Str(kPrintProblemCaption);
    message.icon = MsgIcon::Warning;
    ShowMessageBox(owner, message);
}

} // namespace vornak
