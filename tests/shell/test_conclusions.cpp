// The Conclusiones dialog driven from the main window's menu with the
// keyboard, its refusals, the fill from a kinetic analysis, Cancelar, F1,
// and the conclusions' way through a saved and loaded laboratory file.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "contrast.h"
#include "lab/datafile.h"
#include "lineeditroom.h"
#include "modalresponder.h"
#include "pictures.h"
#include "platform/help.h"
#include "resources/controlids.h"
#include "shell/commands.h"
#include "shellfixture.h"
#include "ui/analysispickdialog.h"
#include "ui/conclusionsdialog.h"
#include "ui/filedialogs.h"

namespace vornak::test {
namespace {

using namespace ctl::Conclus;

class ConclusionsTest : public ShellTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        w.state.progress.enzymeChosen = 1;
        // number, Km ± , Vmax ±, pH, I, points
        w.state.analyses.push_back({1, 0.5f, 0.05f, 2.5f, 0.25f, 7.0f, 0, 8});
        w.state.analyses.push_back({2, 1.25f, 0.125f, 4.5f, 0.5f, 8.5f, 0, 9});
        w.state.progress.kineticDone = 2;
    }

    // Opening the item's menu applies the rules; the item must be enabled.
    void runMenuCommand(int command) {
        QAction* action = w.window->commandAction(command);
        ASSERT_NE(action, nullptr);
        for (QMenu* popup : w.window->popups())
            if (popup->actions().contains(action))
                emit popup->aboutToShow();
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        QCoreApplication::processEvents();
    }

    ShellWindow w;
    QTemporaryDir dir;
};

// The control with the keyboard focus in the dialog on top (whether or
// not the offscreen platform made its window the active one).
QWidget* Focused() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->focusWidget())
        return modal->focusWidget();
    return QApplication::focusWidget();
}

void ActivateAndWait(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Tab until the control has the focus, as a student would.
bool TabTo(TemplateDialog& d, int id) {
    for (int presses = 0; presses < 80; ++presses) {
        if (Focused() == d.control(id))
            return true;
        QTest::keyClick(Focused(), Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reached control " << id;
    return false;
}

// Chooses a radio button as a student does: Tab reaches its group once
// (at the marked button, or the first), and the arrows move within it,
// marking as they go; Space marks the first button when Tab left it there.
void ChooseRadio(TemplateDialog& d, int id) {
    auto* target = qobject_cast<QAbstractButton*>(d.control(id));
    ASSERT_NE(target, nullptr) << id;
    const auto inGroup = [target](QWidget* w) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        return button && button->group() && button->group() == target->group();
    };
    for (int presses = 0; presses < 80 && !inGroup(Focused()); ++presses)
        QTest::keyClick(Focused(), Qt::Key_Tab);
    ASSERT_TRUE(inGroup(Focused())) << "Tab never reached the group of control " << id;
    // Down goes round the group in its order, whatever the buttons' places
    // (a column, a row, or the inhibition's two by two).
    const qsizetype buttons = target->group()->buttons().size();
    for (qsizetype presses = 0; presses < buttons && Focused() != target; ++presses)
        QTest::keyClick(Focused(), Qt::Key_Down);
    ASSERT_EQ(Focused(), target) << "the arrows never reached control " << id;
    if (!target->isChecked()) // Space on the mark would take it back
        QTest::keyClick(Focused(), Qt::Key_Space);
}

void TypeAt(TemplateDialog& d, int id, const char* text) {
    if (TabTo(d, id))
        QTest::keyClicks(Focused(), QString::fromUtf8(text));
}

void Key(Qt::Key key) {
    QTest::keyClick(Focused(), key);
}

// The file dialog reads its folder in the background and rewrites its name
// field meanwhile; typing waits until it has been up this long.
constexpr int kFileDialogSettleMs = 300;

TEST_F(ConclusionsTest, FilledByKeyboardSurviveSaveAndLoad) {
    OnModal<ConclusionsDialog>([](ConclusionsDialog* d) {
        QTest::keyClicks(Focused(), QStringLiteral("Ana Perez")); // the name has the focus
        ChooseRadio(*d, kPlateauAbove);                           // "Meseta por encima del pH"
        TypeAt(*d, kVmaxPh, "8.5x");
        TypeAt(*d, kVmaxOverKmPh, "7.2");
        TypeAt(*d, kPKa1, "6.1");
        ChooseRadio(*d, kPKa1OnKm);
        TypeAt(*d, kPKa2, "8.9");
        ChooseRadio(*d, kPKa2OnVmax);
        // The oldest of the two analyses, picked in the list by keyboard.
        OnModal<AnalysisPickDialog>([](AnalysisPickDialog*) {
            Key(Qt::Key_Up);
            Key(Qt::Key_Return);
        });
        TabTo(*d, kFromAnalysis);
        Key(Qt::Key_Space);
        ChooseRadio(*d, kNonCompetitive); // Ki′ opens
        TypeAt(*d, kKi, "0.8");
        TypeAt(*d, kKiPrime, "1.6");
        ChooseRadio(*d, kCv);
        TypeAt(*d, kPrecisionValue, "3");
        TypeAt(*d, kPrecisionRate, "2.5");
        TypeAt(*d, kText, "Linea uno");
        Key(Qt::Key_Return);
        QTest::keyClicks(Focused(), QStringLiteral("dos"));
        TabTo(*d, kIdOk);
        Key(Qt::Key_Space);
    });
    runMenuCommand(CmdConclusions);

    Conclusions expected;
    expected.studentName = u"Ana Perez";
    expected.vmaxPH = VmaxPHAnswer{VmaxPHShape::PlateauAbove, 8.5};
    expected.vmaxOverKmOptimumPH = 7.2;
    expected.pKa1 = PKaAnswer{6.1, ActsOn::Km};
    expected.pKa2 = PKaAnswer{8.9, ActsOn::Vmax};
    // Analysis 1 as SetUp made it.
    expected.kinetic = KineticAnswer{7.0, Estimate{0.5, 0.05}, Estimate{2.5, 0.25}, 1};
    expected.inhibition = InhibitionKind::NonCompetitive;
    expected.ki = 0.8;
    expected.kiPrime = 1.6;
    expected.precision = PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, 3, 2.5};
    expected.text = u"Linea uno\ndos";
    EXPECT_TRUE(w.state.conclusions == expected);
    EXPECT_EQ(w.state.conclusions.studentName, expected.studentName);
    EXPECT_TRUE(w.state.conclusions.kinetic == expected.kinetic);
    EXPECT_EQ(w.state.conclusions.text, expected.text);
    EXPECT_EQ(w.state.day, 0); // no lab time
    EXPECT_EQ(w.state.hour, 9);

    OnModal<QFileDialog>(
        [&](QFileDialog* d) {
            d->setDirectory(dir.path());
            TypeFileNameAndConfirm(d, QStringLiteral("conclusiones"));
        },
        kFileDialogSettleMs);
    runMenuCommand(CmdSave);
    w.state.conclusions = Conclusions{};
    OnModal<QFileDialog>(
        [&](QFileDialog* d) { TypeFileNameAndConfirm(d, QStringLiteral("conclusiones")); },
        kFileDialogSettleMs);
    runMenuCommand(CmdLoad);
    EXPECT_TRUE(w.state.conclusions == expected);
    EXPECT_EQ(w.state.conclusions.studentName, expected.studentName);
}

// Aceptar with one number out of its range: the message names the field and
// the range, the dialog stays open, and the focus is back where the fault is.
struct OutOfRange {
    int mark;    // a radio marked first, 0 for none
    int otherId; // a field the answer needs, 0 for none
    const char* other;
    int fieldId;
    const char* typed;
    const char16_t* message;
    int focusId; // 0: the field itself
};

// clang-format off
const OutOfRange kOutOfRange[] = {
    {kOptimum,    0,               "",    kVmaxPh,         "10.5",  u"pH de Vmax: el valor debe estar entre 4 y 10.", 0},
    {kOptimum,    0,               "",    kVmaxPh,         "",      u"pH de Vmax: el valor debe estar entre 4 y 10.", 0},
    {0,           0,               "",    kVmaxPh,         "7",     u"Marque cómo depende Vmax del pH, o borre el pH escrito.", kOptimum},
    {0,           0,               "",    kVmaxOverKmPh,   "3.9",   u"pH óptimo de Vmax/Km: el valor debe estar entre 4 y 10.", 0},
    {0,           0,               "",    kPKa1,           "14.5",  u"pKa1: el valor debe estar entre 0 y 14.", 0},
    {kPKa2OnVmax, 0,               "",    kPKa2,           "",      u"pKa2: el valor debe estar entre 0 y 14.", 0},
    {0,           0,               "",    kKineticPh,      "12",    u"pH de Km y Vmax: el valor debe estar entre 4 y 10.", 0},
    {0,           kKineticPh,      "7",   kKm,             "0",     u"Km (mM): el valor debe ser mayor que 0 y no mayor que 1000.", 0},
    {0,           kKineticPh,      "7",   kVmaxPlusMinus,  "1",     u"Vmax (µmol/min): el valor debe ser mayor que 0 y no mayor que 1000.", kVmax},
    {0,           0,               "",    kKi,             ".",     u"Ki (mM): el valor debe ser mayor que 0 y no mayor que 1000.", 0},
    {kMixed,      0,               "",    kKiPrime,        "2000",  u"Ki′ (mM): el valor debe ser mayor que 0 y no mayor que 1000.", 0},
    {0,           0,               "",    kPrecisionValue, "10.5",  u"Desviación estándar (µmol/min): el valor debe ser mayor que 0 y no mayor que 10.", 0},
    {kCv,         0,               "",    kPrecisionValue, "100.1", u"Coeficiente de variación (%): el valor debe ser mayor que 0 y no mayor que 100.", 0},
    {0,           kPrecisionValue, "0.1", kPrecisionRate,  "0.1",   u"Velocidad de la precisión (µmol/min): el valor debe estar entre 0.2 y 10.", 0},
};
// clang-format on

TEST_F(ConclusionsTest, OutOfRangeIsRefusedByNameAndTheDialogStays) {
    for (const OutOfRange& row : kOutOfRange) {
        SCOPED_TRACE(row.fieldId);
        SCOPED_TRACE(row.typed);
        ConclusionsDialog d(w.state, w.window);
        d.show();
        if (row.mark)
            d.controlAs<QAbstractButton>(row.mark)->click();
        if (row.otherId)
            QTest::keyClicks(d.control(row.otherId), QString::fromUtf8(row.other));
        QTest::keyClicks(d.control(row.fieldId), QString::fromUtf8(row.typed));
        MessageLog::reset();
        d.controlAs<QAbstractButton>(kIdOk)->click();
        ASSERT_EQ(MessageLog::shown.size(), 1u);
        EXPECT_EQ(MessageLog::shown[0].text, std::u16string(row.message));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.focusWidget(), d.control(row.focusId ? row.focusId : row.fieldId));
    }
    EXPECT_TRUE(w.state.conclusions.empty());
}

// The panel's rule: only digits and "." reach a number field, typed or pasted.
TEST_F(ConclusionsTest, NumberFieldsKeepDigitsAndPointTypedOrPasted) {
    ConclusionsDialog d(w.state, w.window);
    d.show();
    QWidget* km = d.control(kKm);
    QTest::keyClicks(km, QStringLiteral("a-1,5e2.5 "));
    EXPECT_EQ(d.controlAs<QLineEdit>(kKm)->text(), QStringLiteral("152.5"));
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"−7,5 mM"));
    QTest::keyClick(d.control(kKi), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.controlAs<QLineEdit>(kKi)->text(), QStringLiteral("75"));
}

TEST_F(ConclusionsTest, FillFromAnAnalysisAndEditingMakesTheNumbersOwn) {
    ConclusionsDialog d(w.state, w.window);
    d.show();
    OnModal<AnalysisPickDialog>([](AnalysisPickDialog*) { Key(Qt::Key_Return); }); // the newest
    d.controlAs<QAbstractButton>(kFromAnalysis)->click();
    const auto text = [&d](int id) { return d.controlAs<QLineEdit>(id)->text(); };
    EXPECT_EQ(text(kKineticPh), QStringLiteral("8.5"));
    EXPECT_EQ(text(kKm), QStringLiteral("1.25"));
    EXPECT_EQ(text(kVmaxPlusMinus), QStringLiteral("0.5"));
    EXPECT_EQ(d.controlAs<QLabel>(kSource)->text(),
              QStringLiteral("(del análisis cinético no. 2)"));
    d.controlAs<QAbstractButton>(kIdOk)->click();
    ASSERT_TRUE(d.conclusions().kinetic);
    EXPECT_TRUE(*d.conclusions().kinetic ==
                (KineticAnswer{8.5, Estimate{1.25, 0.125}, Estimate{4.5, 0.5}, 2}));

    ConclusionsDialog again(w.state, w.window);
    again.show();
    OnModal<AnalysisPickDialog>([](AnalysisPickDialog*) { Key(Qt::Key_Return); });
    again.controlAs<QAbstractButton>(kFromAnalysis)->click();
    QTest::keyClick(again.control(kKm), Qt::Key_Backspace);
    EXPECT_TRUE(again.controlAs<QLabel>(kSource)->text().isEmpty());
    again.controlAs<QAbstractButton>(kIdOk)->click();
    ASSERT_TRUE(again.conclusions().kinetic);
    EXPECT_EQ(again.conclusions().kinetic->analysisNumber, std::nullopt);
    EXPECT_EQ(again.conclusions().kinetic->km->value, 1.2);
}

// "De un análisis..." writes the digits the analysis showed (three
// significant, never an exponent the field would misread), and each field
// shows all it was given, not the float's tail ("± 34903266").
TEST_F(ConclusionsTest, FillFromAnAnalysisWritesTheShownDigitsInView) {
    struct Case {
        AnalysisRecord analysis;
        const char* pH;
        const char* km;
        const char* kmPlusMinus;
        const char* vmax;
        const char* vmaxPlusMinus;
    };
    // clang-format off
    const Case cases[] = {
        {{3, 0.37527916f, 0.034903266f, 2.1576483f, 0.10683625f, 7.0f, 0, 8},
                    "7",   "0.375",     "0.0349",   "2.16", "0.107"},
        {{3, 1.234567e-5f, 9.87654e-6f, 1234.5678f, 56.789f,     6.25f, 0, 8},
                    "6.25", "0.0000123", "0.00000988", "1235", "56.8"},
        {{3, 0.0999961f, 0.0100004f,  99.99f,   0.5f,       9.0f, 0, 8},
                    "9",   "0.1",       "0.01",     "100",  "0.5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        w.state.analyses.push_back(c.analysis);
        ConclusionsDialog d(w.state, w.window);
        d.show();
        OnModal<AnalysisPickDialog>([](AnalysisPickDialog*) { Key(Qt::Key_Return); });
        d.controlAs<QAbstractButton>(kFromAnalysis)->click();
        const std::pair<int, const char*> fields[] = {{kKineticPh, c.pH},
                                                      {kKm, c.km},
                                                      {kKmPlusMinus, c.kmPlusMinus},
                                                      {kVmax, c.vmax},
                                                      {kVmaxPlusMinus, c.vmaxPlusMinus}};
        for (const auto& [id, expected] : fields) {
            auto* field = d.controlAs<QLineEdit>(id);
            EXPECT_EQ(field->text(), QString::fromLatin1(expected));
            const int room = LineEditRoom(*field);
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
                << expected << " in a field " << field->width() << " px wide";
        }
        w.state.analyses.pop_back();
    }
}

TEST_F(ConclusionsTest, CancelKeepsWhatWasThere) {
    w.state.conclusions.studentName = u"Eva";
    w.state.conclusions.inhibition = InhibitionKind::Mixed;
    const Conclusions before = w.state.conclusions;
    OnModal<ConclusionsDialog>([](ConclusionsDialog* d) {
        EXPECT_EQ(d->controlAs<QLineEdit>(kName)->text(), QStringLiteral("Eva"));
        QTest::keyClicks(Focused(), QStringLiteral(" y Luis"));
        d->controlAs<QAbstractButton>(kCompetitive)->click();
        d->controlAs<QAbstractButton>(kIdCancel)->click();
    });
    runMenuCommand(CmdConclusions);
    EXPECT_TRUE(w.state.conclusions == before);
}

// A mark given by mistake is taken back with Space on it.
TEST_F(ConclusionsTest, SpaceOnAMarkTakesItBack) {
    ConclusionsDialog d(w.state, w.window);
    d.show();
    d.control(kNonCompetitive)->setFocus();
    Key(Qt::Key_Space);
    EXPECT_TRUE(d.controlAs<QAbstractButton>(kNonCompetitive)->isChecked());
    EXPECT_TRUE(d.control(kKiPrime)->isEnabled());
    Key(Qt::Key_Space);
    EXPECT_FALSE(d.controlAs<QAbstractButton>(kNonCompetitive)->isChecked());
    EXPECT_FALSE(d.control(kKiPrime)->isEnabled());
    d.controlAs<QAbstractButton>(kIdOk)->click();
    EXPECT_EQ(d.conclusions().inhibition, std::nullopt);
}

TEST_F(ConclusionsTest, F1OpensItsHelpTopic) {
    ConclusionsDialog d(w.state, nullptr);
    d.show();
    ActivateAndWait(d); // a shortcut serves the active window
    const int before = HelpRequestCount();
    Key(Qt::Key_F1);
    EXPECT_EQ(HelpRequestCount(), before + 1);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("dlg000f.htm"));
    EXPECT_TRUE(d.isVisible());
}

// With VORNAK_SCREENSHOT_DIR set, the dialog empty and filled, under a light
// and a dark scheme, is saved there to be looked at.
TEST_F(ConclusionsTest, PicturesEmptyAndFilledUnderBothSchemes) {
    const PaletteRestorer restorer;
    Conclusions filled;
    filled.studentName = u"Ana Pérez";
    filled.vmaxPH = VmaxPHAnswer{VmaxPHShape::Optimum, 7.5};
    filled.vmaxOverKmOptimumPH = 7.2;
    filled.pKa1 = PKaAnswer{6.1, ActsOn::Km};
    filled.pKa2 = PKaAnswer{8.9, ActsOn::Vmax};
    filled.kinetic = KineticAnswer{7, Estimate{0.5, 0.05}, Estimate{2.5, 0.25}, 1};
    filled.inhibition = InhibitionKind::Mixed;
    filled.ki = 0.8;
    filled.kiPrime = 1.6;
    filled.precision = PrecisionAnswer{PrecisionMeasure::StandardDeviation, 0.075, 2.5};
    filled.text = u"La enzima pierde actividad a pH ácido porque el grupo de pKa 6.1 se protona.";
    for (const auto& [scheme, palette] : LightAndDarkSchemes()) {
        QApplication::setPalette(palette);
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(scheme) + (full ? " filled" : " empty"));
            w.state.conclusions = full ? filled : Conclusions{};
            ConclusionsDialog d(w.state, w.window);
            d.show();
            QCoreApplication::processEvents();
            const QPixmap shot = d.grab();
            EXPECT_EQ(shot.deviceIndependentSize().toSize(), d.size());
            // What the dialog shows is what it reads back.
            d.controlAs<QAbstractButton>(kIdOk)->click();
            EXPECT_TRUE(d.conclusions() == w.state.conclusions);
            SavePicture(shot, QStringLiteral("conclusiones-%1-%2")
                                  .arg(QLatin1String(scheme),
                                       full ? QStringLiteral("llenas") : QStringLiteral("vacias")));
        }
    }
}

// A laboratory whose conclusions block is damaged (its checksum broken)
// loads whole, says it loaded, and then says the conclusions were dropped;
// the conclusions held before the load do not survive it either.
TEST_F(ConclusionsTest, ADamagedBlockLoadsTheLaboratoryWithoutThem) {
    LabState saved = w.state;
    saved.day = 4;
    saved.conclusions.studentName = u"Ana";
    saved.conclusions.ki = 0.8;
    std::vector<uint8_t> bytes = EncodeLabState(saved);
    bytes.back() ^= 0xff; // the last byte is the checksum's
    const QString path = dir.filePath(QStringLiteral("dañado.vrk"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    w.state.conclusions.studentName = u"antes";
    MessageLog::reset();
    ASSERT_TRUE(LoadNamedFile(w.lab, w.session, path.toStdString()));
    EXPECT_EQ(w.state.day, 4);
    EXPECT_TRUE(w.state.conclusions.empty());
    ASSERT_EQ(MessageLog::shown.size(), 2u);
    const std::string dropped = ToUtf8(MessageLog::shown[1].text);
    EXPECT_NE(dropped.find("conclusiones"), std::string::npos) << dropped;
    EXPECT_NE(dropped.find("dañado.vrk"), std::string::npos) << dropped;
    EXPECT_EQ(MessageLog::shown[1].icon, MsgIcon::Warning);
}

} // namespace
} // namespace vornak::test
