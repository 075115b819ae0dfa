// "Configurar impresora...": Qt's print dialog shown as a set-up, and the
// choice kept for the session's print jobs. Needs the private CUPS queue.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "lab/labstate.h"
#include "modalresponder.h"
#include "platform/translation.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "print/printproblem.h"
#include "resources/stringtable.h"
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
        owner.show();
    }
    const FreshPrinterChoice freshChoice;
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
    EXPECT_EQ(RunPrintJob(&owner, PrintKind::Experiments, {&lab, nullptr}), PrintResult::Printed);
    ASSERT_TRUE(WaitForIdleQueue());
    const QString log = LastPageLogLine();
    EXPECT_TRUE(log.contains(QStringLiteral("Vornak gráficos"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" total 2 "))) << log.toStdString();
}

// Pages chosen once, two ways: a range "from ... to" and a page set. None of them may stay for the
// session's later jobs (a one-page job asked for page 2 or for the even pages prints nothing).
TEST_F(PrinterSetupTest, PagesChosenOnceAreNotKeptForTheSession) {
    struct Case {
        const char* what;
        std::function<void(QPrintDialog*)> choose;
    };
    const std::vector<Case> cases = {
        {"pages from 2 to 2",
         [](QPrintDialog* d) {
             d->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
             d->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
             d->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(2);
         }},
        {"even pages",
         [](QPrintDialog* d) {
             d->findChild<QComboBox*>(QStringLiteral("pageSetCombo"))->setCurrentIndex(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FreshPrinterChoice freshChoice;
        OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
            ASSERT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("printRange")));
            ASSERT_TRUE(dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo")));
            c.choose(dialog);
            ButtonWithText(dialog, QStringLiteral("Aceptar"))->click();
        });
        SetUpPrinter(&owner);
        ASSERT_TRUE(SessionPrinterChoice().has_value());
        for (const QueueOption& o : QueueOptions(*SessionPrinterChoice()))
            EXPECT_TRUE(o.name != "page-ranges" && o.name != "page-set") << o.name.toStdString();

        // A one-page job still comes out whole.
        ASSERT_TRUE(WaitForIdleQueue());
        QFile::remove(QueueOutputFile());
        LabState lab;
        AppendExperiment(lab, 10, 7, 0.5f, 0, 1.5f);
        EXPECT_EQ(RunPrintJob(&owner, PrintKind::Experiments, {&lab, nullptr}),
                  PrintResult::Printed);
        ASSERT_TRUE(WaitForIdleQueue());
        EXPECT_EQ(PageCount(QueueOutputFile()), 1);
    }
}

// The set-up has no document, so a page list there could not be checked:
// it is not offered (each print's own dialog offers pages).
TEST_F(PrinterSetupTest, OffersNoPageListToMistype) {
    bool radio = true, field = true, found = false;
    OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        found = button && edit;
        if (found) {
            radio = button->isVisibleTo(dialog) || button->isEnabled();
            field = edit->isVisibleTo(dialog) || edit->isEnabled();
        }
        ButtonWithText(dialog, QStringLiteral("Aceptar"))->click();
    });
    SetUpPrinter(&owner);
    ASSERT_TRUE(found) << "Qt's dialog names its page list otherwise now";
    EXPECT_FALSE(radio);
    EXPECT_FALSE(field);
    EXPECT_TRUE(SessionPrinterChoice().has_value());
}

// What Qt's dialog leaves in the print engine's option list (key 0xfe00),
// and what of it the session keeps.
TEST_F(PrinterSetupTest, TheSessionKeepsEveryOptionButThePages) {
    std::unique_ptr<QPrinter> printer = OpenSessionPrinter();
    ASSERT_TRUE(printer);
    struct Case {
        QStringList set;
        QStringList kept;
    };
    const std::vector<Case> cases = {
        {{"page-ranges", "2", "number-up", "2"}, {"number-up", "2"}},
        {{"page-set", "even"}, {}},
        {{"job-priority", "80", "page-ranges", "1-3,5", "page-set", "odd", "job-hold-until",
          "indefinite"},
         {"job-priority", "80", "job-hold-until", "indefinite"}},
        {{"number-up", "4", "number-up-layout", "lrtb"},
         {"number-up", "4", "number-up-layout", "lrtb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.join(' ').toStdString());
        printer->printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00), c.set);
        EXPECT_EQ(ReadPrinterChoice(*printer).queueOptions, c.kept);
    }
}

// Every text of the set-up dialog and of its Propiedades dialog in
// Spanish: none of the English texts Qt 6.4 shows there when qtbase_es
// lacks them.
TEST_F(PrinterSetupTest, TheDialogsSpeakSpanish) {
    ASSERT_TRUE(InstallSpanishTranslation(*qobject_cast<QApplication*>(qApp)));
    const QStringList english = {"Double Sided Printing",
                                 "Off",
                                 "Long side binding",
                                 "Short side binding",
                                 "Pages",
                                 "Advanced",
                                 "There are conflicts in some options. Please fix them."};
    QStringList shown;
    auto collect = [&shown](QWidget* dialog) {
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                shown << b->text();
            if (auto* l = qobject_cast<QLabel*>(w))
                shown << l->text();
            if (auto* g = qobject_cast<QGroupBox*>(w))
                shown << g->title();
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    shown << t->tabText(i);
            shown << w->toolTip();
        }
    };
    bool propertiesSeen = false;
    OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        collect(dialog);
        // The Propiedades dialog runs its own loop: its step is armed first.
        OnModal<QDialog>([&](QDialog* properties) {
            propertiesSeen = properties != dialog;
            collect(properties);
            properties->reject();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("properties"))->click();
        dialog->reject();
    });
    SetUpPrinter(&owner);
    EXPECT_TRUE(propertiesSeen);
    EXPECT_TRUE(shown.contains(QStringLiteral("Impresión a doble cara")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Avanzado")));
    for (const QString& e : english)
        EXPECT_FALSE(shown.contains(e)) << e.toStdString();
}

// With no printer to set up the dialog says why instead of opening nothing.
TEST(PrinterSetup, NoPrintServerOrASilentOneIsSaidAndShowsNoDialog) {
    const SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    struct Case {
        QByteArray server;
        QString text; // how the one message begins
        int lookupMs; // the bound on the wait for the server
    };
    // Nothing listens at 127.0.0.1:1: the refusal comes at once, and the
    // program's own bound keeps it from being taken for silence.
    const std::vector<Case> cases = {
        {silent.address(), Text(Str(StrId::SilentPrintServer)), kSilentServerLookupMs},
        {"127.0.0.1:1", Text(Str(StrId::NoPrintServerFormat)).section(QStringLiteral("%s"), 0, 0),
         kQueueLookupTimeoutMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        const ServerAddress address(c.server);
        const FreshPrinterChoice freshChoice;
        QWidget owner;
        owner.show();
        bool dialogShown = false;
        QPointer<QTimer> responder = OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
            dialogShown = true;
            dialog->reject();
        });
        const MessageLog log;
        SetUpPrinter(&owner, c.lookupMs);
        // A dialog would have been seen within the few seconds of the lookup.
        QTest::qWait(200);
        EXPECT_FALSE(dialogShown);
        // It holds this test's variables: it must not wait for a later dialog.
        delete responder;
        EXPECT_FALSE(SessionPrinterChoice().has_value());
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_TRUE(Text(log.messages()[0].text).startsWith(c.text))
            << Text(log.messages()[0].text).toStdString();
    }
}

} // namespace
} // namespace vornak::test
