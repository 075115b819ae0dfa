// "Configurar impresora...": Qt's print dialog shown as a set-up, and the
// choice kept for the session's print jobs. Needs the private CUPS queue.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "labstate.h"
#include "modalresponder.h"
#include "printersetup.h"
#include "printjob.h"
#include "silentserver.h"
#include "test_print_support.h"

namespace vornak::test {
namespace {

QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == text)
            return b;
    return nullptr;
}

// The private server's page log sits beside the folder of its output file:
// "queue user job [time] total copies billing host job-name media sides".
QString LastPageLogLine() {
    QDir dir = QFileInfo(QueueOutputFile()).dir();
    dir.cdUp();
    QFile log(dir.filePath(QStringLiteral("log/page_log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

QSpinBox* CopiesBox(QWidget* dialog) {
    return dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
}

class PrinterSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QueueOutputFile().isEmpty())
            GTEST_SKIP() << "no private CUPS server (script/test starts one)";
        ForgetSessionPrinterChoice();
        owner.show();
    }
    void TearDown() override { ForgetSessionPrinterChoice(); }
    QWidget owner;
};

TEST_F(PrinterSetupTest, IsASetUpDialogWithAceptarAndKeepsTheChoice) {
    QString title;
    QStringList buttons;
    OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible())
                buttons << b->text();
        QSpinBox* copies = CopiesBox(dialog);
        ASSERT_TRUE(copies);
        copies->setValue(2);
        QPushButton* accept = ButtonWithText(dialog, QStringLiteral("Aceptar"));
        ASSERT_TRUE(accept);
        accept->click();
    });
    SetUpPrinter(&owner);

    EXPECT_EQ(title, QStringLiteral("Configurar impresora"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Aceptar"))) << buttons.join('|').toStdString();
    for (const QString& b : buttons)
        EXPECT_FALSE(b.contains(QStringLiteral("Imprimir"))) << b.toStdString();
    const std::optional<PrinterChoice>& choice = SessionPrinterChoice();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->queue, QStringLiteral("VornakPDF"));
    EXPECT_EQ(choice->copies, 2);

    // Cancelar leaves the choice as it was.
    OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        QSpinBox* copies = CopiesBox(dialog);
        ASSERT_TRUE(copies);
        EXPECT_EQ(copies->value(), 2) << "the dialog shows the session's choice";
        copies->setValue(3);
        QPushButton* cancel =
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        ASSERT_TRUE(cancel);
        cancel->click();
    });
    SetUpPrinter(&owner);
    ASSERT_TRUE(SessionPrinterChoice().has_value());
    EXPECT_EQ(SessionPrinterChoice()->copies, 2);

    // The print jobs use it: the server's page log counts two copies of
    // the one page ("total 2").
    LabState lab;
    AppendExperiment(lab, 10, 7, 0.5f, 0, 1.5f);
    EXPECT_EQ(RunPrintJob(&owner, PrintExperiments, {&lab, nullptr}), 0);
    ASSERT_TRUE(WaitForIdleQueue());
    const QString log = LastPageLogLine();
    EXPECT_TRUE(log.contains(QStringLiteral("Vornak gráficos"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" total 2 "))) << log.toStdString();
}

TEST(PrinterSetup, ASilentPrintServerShowsNoDialogAndDoesNotHang) {
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    const ServerAddress address(silent.address());
    ForgetSessionPrinterChoice();
    QWidget owner;
    owner.show();
    bool dialogShown = false;
    QPointer<QTimer> responder = OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        dialogShown = true;
        dialog->reject();
    });
    SetUpPrinter(&owner);
    // A dialog would have been seen within the few seconds of the lookup.
    QTest::qWait(200);
    EXPECT_FALSE(dialogShown);
    // It holds this test's variables: it must not wait for a later dialog.
    delete responder;
    EXPECT_FALSE(SessionPrinterChoice().has_value());
}

} // namespace
} // namespace vornak::test
