// What the student reads when a hand-over to the print server fails: the
// printer is blamed only when it (or the server for it) said no; a server
// that could not be reached or went away mid-job is named as the server.
#include <gtest/gtest.h>

#include "lab/formattext.h"
#include "print/printproblem.h"
#include "scopedlanguage.h"

namespace vornak::test {
namespace {

TEST(HandOverFailure, NamesWhoFailed) {
    using Status = QueueSubmission::Status;
    struct Case {
        Status status;
        const char* reason;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {Status::Refused,  "Printer is stopped", "La impresora PDFA4 no ha aceptado el trabajo: Printer is stopped"},
        {Status::Refused,  "",                   "No se ha podido preparar el trabajo de impresión."},
        {Status::NoServer, "Connection refused", "No se puede contactar con el servidor de impresión (Connection refused)."},
        {Status::NoAnswer, "Success",            "El servidor de impresión ha dejado de responder mientras recibía el trabajo. No se ha impreso nada."},
        {Status::Queued,   "",                   ""},
        {Status::GivenUp,  "",                   ""},
    };
    // clang-format on
    const ScopedLanguage spanish(Language::Spanish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QueueSubmission submission;
        submission.status = c.status;
        submission.reason = QString::fromUtf8(c.reason);
        EXPECT_EQ(ToUtf8(HandOverFailure(QStringLiteral("PDFA4"), submission)), c.text);
    }
}

} // namespace
} // namespace vornak::test
