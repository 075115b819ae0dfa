// Questions to the print server from a worker thread: the private CUPS
// server when script/test started one, a server that refuses, and one
// that accepts the connection and never answers.
#include <QCoreApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "hangupserver.h"
#include "platform/printqueue.h"
#include "silentserver.h"
#include "stalledserver.h"

namespace vornak::test {
namespace {

// Counts the paint events it gets, to show the interface was painted.
class PaintCounter : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(PrintQueue, ASilentServerIsNoAnswerAndTheWindowKeepsPainting) {
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    const ServerAddress address(silent.address());

    PaintCounter window;
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    const int paintsBefore = window.paints;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
    repaint.start(20);

    // Long enough for many ticks of the 20 ms repaint even on a busy machine.
    const std::optional<QString> queue = LookUpQueue({}, 1000);
    repaint.stop();
    EXPECT_FALSE(queue.has_value()) << queue.value_or(QString()).toStdString();
    EXPECT_GT(window.paints, paintsBefore);
}

TEST(PrintQueue, ARefusingServerHasNoDefaultQueue) {
    const ServerAddress address("127.0.0.1:1"); // nothing listens there
    const std::optional<QString> queue = LookUpQueue({}, 10000);
    ASSERT_TRUE(queue.has_value());
    EXPECT_TRUE(queue->isEmpty());
}

TEST(PrintQueue, NoServerAndASilentServerAreToldApart) {
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    struct Case {
        QByteArray server;
        QueueLookup::Status status;
    };
    for (const Case& c : {Case{"127.0.0.1:1", QueueLookup::Status::NoServer},
                          Case{silent.address(), QueueLookup::Status::NoAnswer}}) {
        SCOPED_TRACE(c.server.toStdString());
        const ServerAddress address(c.server);
        const QueueLookup found = FindQueue({}, 1000);
        EXPECT_EQ(found.status, c.status);
        EXPECT_TRUE(found.queue.isEmpty());
        // Only a server that could not be reached has a reason to give.
        EXPECT_EQ(found.reason.isEmpty(), c.status != QueueLookup::Status::NoServer);
    }
}

// A job file of a few bytes: the servers these tests talk to never read
// it as a document.
QString TinyJob(const QTemporaryDir& dir) {
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4\n% a page\n") < 0)
        return {};
    return pdf;
}

TEST(PrintQueue, AHandOverToAServerThatStopsAnsweringEndsAtItsLimit) {
    // The server takes the request and never answers: the wait ends at the
    // limit (here a short one), as no answer, and no page was sent.
    StalledServer stalled;
    ASSERT_NE(stalled.port(), 0);
    const ServerAddress address(stalled.address());
    QTemporaryDir dir;
    const QString pdf = TinyJob(dir);
    ASSERT_FALSE(pdf.isEmpty());
    int asked = 0;
    const QueueSubmission submission = SubmitToQueue(
        QStringLiteral("VornakPDF"), pdf, QStringLiteral("Vornak"), {},
        [&] {
            ++asked;
            return true;
        },
        300);
    EXPECT_EQ(submission.status, QueueSubmission::Status::NoAnswer);
    EXPECT_EQ(submission.job, 0);
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(stalled.received().contains("POST /printers/VornakPDF"));
    EXPECT_FALSE(stalled.received().contains("%PDF"));
}

// A server that goes away half-way (cupsd killed during the hand-over) is
// a server that stopped answering, not a printer that turned the job down:
// the student must not be sent to look at the printer.
TEST(PrintQueue, AServerThatHangsUpIsNoAnswerNotARefusal) {
    HangUpServer hangUp;
    ASSERT_NE(hangUp.port(), 0);
    const ServerAddress address(hangUp.address());
    QTemporaryDir dir;
    const QString pdf = TinyJob(dir);
    ASSERT_FALSE(pdf.isEmpty());
    const QueueSubmission submission = SubmitToQueue(
        QStringLiteral("VornakPDF"), pdf, QStringLiteral("Vornak"), {}, [] { return true; }, 3000);
    EXPECT_EQ(submission.status, QueueSubmission::Status::NoAnswer)
        << submission.reason.toStdString();
    EXPECT_EQ(submission.job, 0);
}

TEST(PrintQueue, ThePrivateServerNamesItsDefaultAndItsQueues) {
    if (qEnvironmentVariableIsEmpty("VORNAK_TEST_PDF_FILE") ||
        qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    struct Case {
        QString asked;
        QString answer;
    };
    for (const Case& c :
         {Case{"", "VornakPDF"}, Case{"VornakPDF", "VornakPDF"}, Case{"NoSuchQueue", ""}}) {
        SCOPED_TRACE(c.asked.toStdString());
        const std::optional<QString> queue = LookUpQueue(c.asked);
        ASSERT_TRUE(queue.has_value());
        EXPECT_EQ(*queue, c.answer);
    }
}

} // namespace
} // namespace vornak::test
