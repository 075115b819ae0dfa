// Print jobs against a real print queue (the private CUPS server that
// script/test starts) and against a QPrinter writing a PDF file. The PDFs
// are read back with poppler-utils.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

#include <QTimer>
#include <optional>

#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "lab/labstate.h"
#include "platform/printqueue.h"
#include "print/printjob.h"
#include "print/printproblem.h"
#include "resources/stringtable.h"
#include "silentserver.h"
#include "stalledserver.h"
#include "test_print_support.h"

using namespace vornak;
using namespace vornak::test;

namespace {

LabState SampleLab() {
    LabState s;
    s.enzyme.typeId = 345;
    const char16_t ref[] = u"PH/37-204-102";
    std::copy(std::begin(ref), std::end(ref), s.enzyme.referenceNo);
    s.progress.enzymeChosen = 1;
    const float S[] = {0.1f, 0.2f, 0.5f, 1.0f, 2.0f};
    const float V[] = {0.91f, 1.52f, 2.5f, 3.3f, 3.9f};
    for (int i = 0; i < 5; ++i) {
        s.progress.nextExperimentNo = i + 1;
        AppendExperiment(s, 10.0f, 7.0f, S[i], 0.0f, V[i]).selection = 1;
    }
    s.progress.nextExperimentNo = 6;
    AppendExperiment(s, 10.0f, 7.0f, 0.3f, 0.0f, OutcomeCode::Accident);
    s.progress.nextExperimentNo = 7;
    s.progress.kineticDone = 1;
    AppendAnalysis(s, 0.52f, 0.05f, 4.9f, 0.2f, 7.0f, 0.0f, 5);
    return s;
}

KineticResult SampleResult() {
    KineticResult r;
    r.km = 0.52f;
    r.vmax = 4.9f;
    r.kmHalfWidth = 0.05f;
    r.vmaxHalfWidth = 0.2f;
    r.pH = 7.0f;
    return r;
}

struct KindCase {
    PrintKind kind;
    std::vector<QString> expected; // texts the page must carry
};

const std::vector<KindCase> kKinds = {
    {PrintKind::KineticPlot,
     {QStringLiteral("Velocidad inicial en función de la concentración de sustrato"),
      QStringLiteral("para la enzima PH/37-204-102")}},
    {PrintKind::Experiments,
     {QStringLiteral("Expt No"), QStringLiteral("SPLAT!"), QStringLiteral("3.90")}},
    {PrintKind::Analyses, {QStringLiteral("De puntos usados"), QStringLiteral("0.52")}},
    {PrintKind::PhProfile, {QStringLiteral("Perfil de pH de la enzima PH/37-204-102")}},
};

} // namespace

TEST(PrintJob, EachKindPrintsOnePageToAPdfPrinter) {
    const LabState lab = SampleLab();
    const KineticResult result = SampleResult();
    QTemporaryDir dir;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(int(c.kind));
        const QString file = dir.filePath(QStringLiteral("kind%1.pdf").arg(int(c.kind)));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        QWidget owner;
        owner.show();
        PrintJob job(&owner);
        EXPECT_EQ(job.run(c.kind, {&lab, &result}, std::move(printer)), PrintResult::Printed);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(job.abortDialog(), nullptr);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(PageCount(file), 1);
        const QString text = PdfText(file);
        for (const QString& t : c.expected)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not in:\n" << text.toStdString();
        ExpectFooter(text, 1, 1);
    }
}

// Clicks Cancelar in a running job's abort dialog.
void ClickCancelar(QWidget* dlg) {
    if (dlg)
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Cancelar"))
                b->click();
}

TEST(PrintJob, CancelInTheAbortDialogStopsTheJobAndFreesTheOwner) {
    const MessageLog log; // an abort is not a failure: nothing is said
    const LabState lab = SampleLab();
    QTemporaryDir dir;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("aborted.pdf")));
    QWidget owner;
    owner.show();
    bool ownerWasDisabled = false;
    PrintJob job(&owner, [&](QWidget* dlg) {
        if (dlg) {
            ownerWasDisabled = !owner.isEnabled();
            ClickCancelar(dlg);
        }
    });
    EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}, std::move(printer)),
              PrintResult::NotPrinted);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(job.abortDialog(), nullptr);
    EXPECT_TRUE(log.messages().empty());
}

TEST(PrintJob, NoPrintServerIsSaidAndLeavesTheOwnerUsable) {
    // A CUPS server address where nothing listens: no printer at all.
    // Runs in its own process (see CMakeLists.txt) with CUPS_SERVER naming
    // an address where nothing listens: the system has no printer at all.
    if (qEnvironmentVariable("CUPS_SERVER") != QStringLiteral("127.0.0.1:1"))
        GTEST_SKIP() << "needs CUPS_SERVER=127.0.0.1:1";
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    const FreshPrinterChoice freshChoice; // so the default queue is what is asked for
    EXPECT_EQ(OpenSessionPrinter(), nullptr);
    const MessageLog log;
    PrintJob job(&owner);
    EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(job.abortDialog(), nullptr);
    // One box, with the system's own reason after the text.
    ASSERT_EQ(log.messages().size(), 1u);
    const Message& m = log.messages()[0];
    const QString lead = Text(Str(StrId::NoPrintServerFormat)).section(QStringLiteral("%s"), 0, 0);
    EXPECT_TRUE(Text(m.text).startsWith(lead)) << Text(m.text).toStdString();
    EXPECT_GT(m.text.size(), std::u16string(Str(StrId::NoPrintServerFormat)).size() - 2);
    EXPECT_EQ(m.caption, std::u16string(Str(StrId::PrintCaption)));
    EXPECT_EQ(m.icon, MsgIcon::Warning);
}

TEST(PrintJob, ASilentPrintServerMeansNoPrinter) {
    // Like cupsd stopped with SIGSTOP: connections are taken, nothing is
    // answered. The lookup gives up after its bound, the window painted.
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    const ServerAddress address(silent.address());
    const FreshPrinterChoice freshChoice;
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    const MessageLog log;
    PrintJob job(&owner);
    job.setQueueLookupTimeout(kSilentServerLookupMs);
    EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(job.abortDialog(), nullptr);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].text, std::u16string(Str(StrId::SilentPrintServer)));
}

TEST(PrintJob, APrinterThatRefusesJobsSaysItsOwnReason) {
    if (QueueOutputFile().isEmpty())
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    // Taken back whatever happens below, so the later tests find it open.
    struct Reopen {
        QString server;
        ~Reopen() {
            RunProgram(QStringLiteral("cupsaccept"),
                       {QStringLiteral("-h"), server, QStringLiteral("VornakPDF")});
        }
    } reopen{server};
    RunProgram(QStringLiteral("cupsreject"),
               {QStringLiteral("-h"), server, QStringLiteral("-r"), QStringLiteral("no paper"),
                QStringLiteral("VornakPDF")});
    const FreshPrinterChoice freshChoice;
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    const MessageLog log;
    PrintJob job(&owner);
    EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(job.abortDialog(), nullptr);
    ASSERT_EQ(log.messages().size(), 1u);
    // The reason the printer was given (cupsreject -r), not CUPS's general
    // "not accepting jobs".
    EXPECT_EQ(log.messages()[0].text,
              FormatText(Str(StrId::JobRefusedFormat), {u"VornakPDF", u"no paper"}));
}

TEST(PrintJob, CancelWhileTheServerStallsSendsNoPageAndTakesTheJobBack) {
    // The server takes the job's first request and stops answering, like
    // cupsd stopped with SIGSTOP; the student clicks Cancelar; then the
    // server wakes up and creates the job it was asked for. No page of the
    // document may reach it, and the job must end cancelled, unprinted.
    const QString pdf = QueueOutputFile();
    if (pdf.isEmpty())
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    const FreshPrinterChoice freshChoice;
    ASSERT_TRUE(WaitForIdleQueue());
    QFile::remove(pdf);
    const int jobsBefore = QueueJobCount(QStringLiteral("all"));
    const int serverPort = qEnvironmentVariable("CUPS_SERVER").section(':', 1).toInt();
    ASSERT_GT(serverPort, 0);

    StalledServer stalled;
    ASSERT_NE(stalled.port(), 0);
    // The printer is opened on the real server; only the hand-over, which
    // starts after the pages are drawn, meets the stalled one.
    std::optional<ServerAddress> address;
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    PrintJob job(&owner, [&](QWidget*) {
        if (!address)
            address.emplace(stalled.address());
    });
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (!stalled.received().isEmpty())
            ClickCancelar(job.abortDialog());
    });
    cancel.start(10);

    {
        const MessageLog log;
        EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
        EXPECT_TRUE(log.messages().empty()) << "an abort is not a failure";
    }
    cancel.stop();
    address.reset();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(job.abortDialog(), nullptr);
    ASSERT_TRUE(stalled.received().contains("POST /printers/VornakPDF"));

    stalled.wake(serverPort);
    // The job the server creates on waking up is cancelled at once.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && (QueueJobCount(QStringLiteral("all")) == jobsBefore ||
                                        QueueJobCount(QStringLiteral("not-completed")) != 0))
        QThread::msleep(100);
    EXPECT_EQ(QueueJobCount(QStringLiteral("all")), jobsBefore + 1);
    EXPECT_TRUE(WaitForIdleQueue());
    EXPECT_FALSE(stalled.received().contains("%PDF")) << "a page of the job was sent";
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "the job was printed";
}

TEST(PrintJob, CancelAfterTheServerCreatedTheJobCancelsItThere) {
    const QString pdf = QueueOutputFile();
    if (pdf.isEmpty())
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    const FreshPrinterChoice freshChoice;
    ASSERT_TRUE(WaitForIdleQueue());
    QFile::remove(pdf);
    const int jobsBefore = QueueJobCount(QStringLiteral("all"));
    // The worker holds the job, created and empty, until the student's
    // Cancelar has reached it.
    std::atomic<int> created{0};
    const auto holdTheJob = [&](int job, const std::function<bool()>& givenUp) {
        created = job;
        QElapsedTimer waited;
        waited.start();
        while (!givenUp() && waited.elapsed() < 30000)
            QThread::msleep(5);
    };
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    PrintJob job(&owner, {}, holdTheJob);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (created > 0)
            ClickCancelar(job.abortDialog());
    });
    cancel.start(10);
    {
        const MessageLog log;
        EXPECT_EQ(job.run(PrintKind::Experiments, {&lab, nullptr}), PrintResult::NotPrinted);
        EXPECT_TRUE(log.messages().empty());
    }
    cancel.stop();
    EXPECT_GT(created, 0);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && (QueueJobCount(QStringLiteral("all")) == jobsBefore ||
                                        QueueJobCount(QStringLiteral("not-completed")) != 0))
        QThread::msleep(100);
    EXPECT_EQ(QueueJobCount(QStringLiteral("all")), jobsBefore + 1);
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "the job was printed";
}

TEST(PrintJob, EachKindReachesTheDefaultCupsQueue) {
    // script/test's private CUPS server files every job of its default
    // queue into this one file, passing the PDF through unchanged.
    const QString pdf = qEnvironmentVariable("VORNAK_TEST_PDF_FILE");
    if (pdf.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    const FreshPrinterChoice freshChoice; // so the default queue is what is asked for
    ASSERT_NE(OpenSessionPrinter(), nullptr);
    const LabState lab = SampleLab();
    const KineticResult result = SampleResult();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(int(c.kind));
        QFile::remove(pdf);
        QWidget owner;
        owner.show();
        ASSERT_EQ(RunPrintJob(&owner, c.kind, {&lab, &result}), PrintResult::Printed);
        // The job is done when the queue is empty and the file is there.
        QElapsedTimer waited;
        waited.start();
        bool done = false;
        while (!done && waited.elapsed() < 60000) {
            done = QFileInfo::exists(pdf) &&
                   RunProgram(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
            if (!done)
                QThread::msleep(200);
        }
        ASSERT_TRUE(done) << "the job did not come through the queue";
        EXPECT_EQ(PageCount(pdf), 1);
        const QString text = PdfText(pdf);
        for (const QString& t : c.expected)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not in:\n" << text.toStdString();
    }
}
