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

#include "kineticresult.h"
#include "labstate.h"
#include "printjob.h"
#include "silentserver.h"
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
    int kind;
    std::vector<QString> expected; // texts the page must carry
};

const std::vector<KindCase> kKinds = {
    {PrintKineticPlot,
     {QStringLiteral("Velocidad inicial en función de la concentración de sustrato"),
      QStringLiteral("para la enzima PH/37-204-102")}},
    {PrintExperiments,
     {QStringLiteral("Expt No"), QStringLiteral("SPLAT!"), QStringLiteral("3.90")}},
    {PrintAnalyses, {QStringLiteral("De puntos usados"), QStringLiteral("0.52")}},
    {PrintPhProfile, {QStringLiteral("Perfil de pH de la enzima PH/37-204-102")}},
};

} // namespace

TEST(PrintJob, EachKindPrintsOnePageToAPdfPrinter) {
    const LabState lab = SampleLab();
    const KineticResult result = SampleResult();
    QTemporaryDir dir;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        const QString file = dir.filePath(QStringLiteral("kind%1.pdf").arg(c.kind));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        QWidget owner;
        owner.show();
        EXPECT_EQ(RunPrintJob(&owner, c.kind, {&lab, &result}, std::move(printer)), 0);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(PrintAbortDialog(), nullptr);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(PageCount(file), 1);
        const QString text = PdfText(file);
        for (const QString& t : c.expected)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not in:\n" << text.toStdString();
        ExpectFooter(text, 1, 1);
    }
}

TEST(PrintJob, CancelInTheAbortDialogStopsTheJobAndFreesTheOwner) {
    const LabState lab = SampleLab();
    QTemporaryDir dir;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("aborted.pdf")));
    QWidget owner;
    owner.show();
    bool ownerWasDisabled = false;
    SetPrintPumpHook([&] {
        if (QWidget* dlg = PrintAbortDialog()) {
            ownerWasDisabled = !owner.isEnabled();
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar"))
                    b->click();
        }
    });
    EXPECT_EQ(RunPrintJob(&owner, PrintExperiments, {&lab, nullptr}, std::move(printer)), 1);
    SetPrintPumpHook({});
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintAbortDialog(), nullptr);
}

TEST(PrintJob, NoDefaultPrinterShowsNothingAndLeavesTheOwnerUsable) {
    // A CUPS server address where nothing listens: no printer at all.
    // Runs in its own process (see CMakeLists.txt) with CUPS_SERVER naming
    // an address where nothing listens: the system has no printer at all.
    if (qEnvironmentVariable("CUPS_SERVER") != QStringLiteral("127.0.0.1:1"))
        GTEST_SKIP() << "needs CUPS_SERVER=127.0.0.1:1";
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    ForgetSessionPrinterChoice(); // so the default queue is what is asked for
    EXPECT_EQ(OpenSessionPrinter(), nullptr);
    EXPECT_EQ(RunPrintJob(&owner, PrintExperiments, {&lab, nullptr}), 1);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintAbortDialog(), nullptr);
}

TEST(PrintJob, ASilentPrintServerMeansNoPrinter) {
    // Like cupsd stopped with SIGSTOP: connections are taken, nothing is
    // answered. The lookup gives up after a few seconds, the window painted.
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    const ServerAddress address(silent.address());
    const LabState lab = SampleLab();
    QWidget owner;
    owner.show();
    EXPECT_EQ(RunPrintJob(&owner, PrintExperiments, {&lab, nullptr}), 1);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintAbortDialog(), nullptr);
}

TEST(PrintJob, EachKindReachesTheDefaultCupsQueue) {
    // script/test's private CUPS server files every job of its default
    // queue into this one file, passing the PDF through unchanged.
    const QString pdf = qEnvironmentVariable("VORNAK_TEST_PDF_FILE");
    if (pdf.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private CUPS server (script/test starts one)";
    ForgetSessionPrinterChoice(); // so the default queue is what is asked for
    ASSERT_NE(OpenSessionPrinter(), nullptr);
    const LabState lab = SampleLab();
    const KineticResult result = SampleResult();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        QFile::remove(pdf);
        QWidget owner;
        owner.show();
        ASSERT_EQ(RunPrintJob(&owner, c.kind, {&lab, &result}), 0);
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
