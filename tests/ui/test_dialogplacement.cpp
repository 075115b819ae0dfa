// Where the dialogs appear: every template dialog and both file dialogs
// centred on the screen, whatever the owner's position, and none with its
// top above the screen. With VORNAK_SCREENSHOT_DIR set, each dialog of a
// small played run is also saved there as a picture of the whole screen,
// to be looked at (run under xvfb-run with QT_QPA_PLATFORM=xcb for a real
// screen).
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "fakelabui.h"
#include "freshsession.h"
#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "lab/laboratory.h"
#include "lab/random.h"
#include "platform/dialogbuilder.h"
#include "platform/translation.h"
#include "resources/controlids.h"
#include "test_selection_support.h"
#include "ui/analysisdialogs.h"
#include "ui/appstate.h"
#include "ui/daydialogs.h"
#include "ui/filedialogs.h"

namespace vornak::test {
namespace {

QRect Available(const QWidget& w) {
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

void SaveScreen(const std::string& name) {
    const QString dir = qEnvironmentVariable("VORNAK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Let a real display map and paint the new window first.
    QTest::qWait(150);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
}

// Centred to the pixel (odd differences round either way), or, when the
// dialog is taller or wider than the screen, pinned to its top or left.
void ExpectCentred(const QWidget& dialog) {
    const QRect frame = dialog.frameGeometry();
    const QRect available = Available(dialog);
    SCOPED_TRACE(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(available.width())
                     .arg(available.height())
                     .toStdString());
    EXPECT_GE(frame.top(), available.top());
    EXPECT_GE(frame.left(), available.left());
    if (frame.height() <= available.height()) {
        EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 1);
    }
    if (frame.width() <= available.width()) {
        EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 1);
    }
}

// Every column of the file list whole, under its whole title, side by side
// without a horizontal scroll bar.
void ExpectColumnsShown(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    const QHeaderView* header = view->header();
    for (int column = 0; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    const QString date = QLocale::system().toString(
        QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    EXPECT_GT(header->sectionSize(3), QFontMetrics(view->font()).horizontalAdvance(date));
    EXPECT_LE(header->length(), view->viewport()->width());
}

// The owner sits in the screen's top-left corner, so a dialog centred over
// it would be far from the screen's centre.
class PlacementTest : public ::testing::Test {
  protected:
    // The file dialogs in Spanish, as the program shows them.
    static void SetUpTestSuite() {
        InstallSpanishTranslation(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
    void SetUp() override {
        owner.setGeometry(QRect(Available(owner).topLeft() + QPoint(10, 10), QSize(420, 300)));
        owner.show();
        (void)QTest::qWaitForWindowExposed(&owner);
    }
    // The file dialogs open on the same folder whatever ran before.
    const FreshSession<&ResetDataFileNames> fileNames;
    QMainWindow owner;
};

TEST_F(PlacementTest, EveryTemplateDialogOpensCentredOnTheScreen) {
    for (const DialogTemplate& tmpl : AllDialogTemplates()) {
        SCOPED_TRACE(tmpl.name);
        TemplateDialog dialog(tmpl, &owner);
        dialog.show();
        QCoreApplication::processEvents();
        ExpectCentred(dialog);
        // Placed once: a dialog the student has moved stays there when it
        // is hidden and shown again.
        dialog.move(dialog.pos() + QPoint(7, 5));
        const QPoint moved = dialog.pos();
        dialog.hide();
        dialog.show();
        EXPECT_EQ(dialog.pos(), moved);
    }
}

// A small run: a kinetic series at pH 7, a pH series, a repeat pair, each
// failure kind, and two kinetic analyses.
LabState PlayedRun() {
    LabState state = StateWith({{10, 7, 0.1f, 0, 0.61f},
                                {10, 7, 0.2f, 0, 1.05f},
                                {10, 7, 0.5f, 0, 1.9f},
                                {10, 7, 1, 0, 2.6f},
                                {10, 7, 2, 0, 3.1f},
                                {10, 7, 5, 0, 3.4f},
                                {10, 7, 1000, 0, -20},
                                {1, 4, 0.1f, 0, 0},
                                {10, 7.5f, 1, 0, 2.2f},
                                {10, 8, 1, 0, 1.7f},
                                {10, 6.5f, 1, 0, 2.4f},
                                {10, 6, 1, 0, 1.8f},
                                {10, 6, 1, 0, 1.76f},
                                {10, 6, 1, 0, -1},
                                {10, 6, 1, 0, 1.83f},
                                {10, 6, 1, 0, 1.79f}});
    state.analyses.push_back({1, 0.412f, 0.031f, 3.61f, 0.12f, 7, 0, 6});
    state.analyses.push_back({2, 0.538f, 0.094f, 3.12f, 0.27f, 7, 0.5f, 5});
    state.progress.kineticDone = 2;
    state.progress.nextExperimentNo = 17;
    state.frozenAliquots = 5;
    state.day = 2;
    state.enzyme.typeId = 342;
    state.enzyme.km = 0.41f;
    state.enzyme.activityFactor = 1.04f;
    SetText(state.enzyme.referenceNo, u"DH/62-311-425");
    return state;
}

// Closes whatever modal window is up the way a student would: Cancelar
// where there is one, otherwise Aceptar (after typing a count into the
// new-day box), and the file dialogs with their Cancel button.
void CloseLikeAStudent(QWidget* modal) {
    if (auto* file = qobject_cast<QFileDialog*>(modal)) {
        file->reject();
        return;
    }
    auto* dialog = qobject_cast<TemplateDialog*>(modal);
    ASSERT_TRUE(dialog);
    if (auto* count = dialog->controlAs<QLineEdit>(ctl::NewDay::kCountField))
        count->setText(QStringLiteral("1"));
    QPushButton* button = dialog->controlAs<QPushButton>(kIdCancel);
    if (!button)
        button = dialog->controlAs<QPushButton>(kIdOk);
    ASSERT_TRUE(button);
    button->click();
}

TEST_F(PlacementTest, EveryDialogOfARunAsTheStudentSeesIt) {
    LabState state = PlayedRun();
    FakeLabUi ui;
    SystemEntropy entropy;
    NoiseGenerator noise;
    Laboratory lab{state, ui, entropy, noise};
    AppState session;
    KineticResult fit;
    fit.km = 0.412f;
    fit.vmax = 3.61f;
    fit.kmHalfWidth = 0.031f;
    fit.vmaxHalfWidth = 0.12f;
    fit.pH = 7;
    KineticResult aboveLimit = fit;
    aboveLimit.km = 0.008f;
    aboveLimit.aboveLimit = 2;
    int count = 0;

    // Marks the kinetic series as the selection dialogs would leave it.
    const auto selectSeries = [&state](float pH, float inhibitor) {
        for (ExperimentRecord& r : state.experiments)
            r.selection = r.pH == pH && r.inhibitor == inhibitor && r.velocity > 0 ? 1 : 0;
    };

    struct Step {
        const char* name;
        std::function<void()> open;
    };
    const Step steps[] = {
        {"EnzSel", [&] { RunEnzSelDialog(&owner, state); }},
        {"EnzInfo", [&] { RunEnzInfoDialog(&owner, state); }},
        {"NewDay", [&] { RunNewDayDialog(&owner, state, [] {}); }},
        {"KinSel", [&] { RunKinSelDialog(&owner, state, count); }},
        {"PHPSel", [&] { RunPhpSelDialog(&owner, state, count); }},
        {"PrecSel", [&] { RunPrecSelDialog(&owner, state, count); }},
        {"KinRes",
         [&] {
             selectSeries(7, 0);
             RunKinResDialog(&owner, state, fit, {});
         }},
        {"KinExam", [&] { RunKinExamDialog(&owner, state, aboveLimit); }},
        {"PHPRes",
         [&] {
             for (ExperimentRecord& r : state.experiments)
                 r.selection = r.substrate == 1 && r.velocity > 0 ? 1 : 0;
             RunPhpResDialog(&owner, state, {});
         }},
        {"PrecRes",
         [&] {
             selectSeries(6, 0);
             RunPrecResDialog(&owner, state, 1.795, 0.0311, 4);
         }},
        {"ResLis", [&] { RunResultListDialog(&owner, state, {}); }},
        {"AnList", [&] { RunAnalysisListDialog(&owner, state, {}); }},
        {"Save", [&] { PromptAndSave(&owner, lab, session); }},
        {"Load", [&] { PromptAndLoad(&owner, lab, session); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        bool seen = false;
        OnModal<QDialog>(
            [&](QDialog* dialog) {
                seen = true;
                ExpectCentred(*dialog);
                if (auto* file = qobject_cast<QFileDialog*>(dialog))
                    ExpectColumnsShown(*file);
                SaveScreen(step.name);
                CloseLikeAStudent(dialog);
            },
            // The file dialogs read their folder after showing.
            std::string(step.name) == "Save" || std::string(step.name) == "Load" ? 300 : 50);
        step.open();
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace vornak::test
