// EnzSel, EnzInfo and NewDay on real widgets, driven with QTest.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "lab/labstate.h"
#include "platform/help.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "scopedlanguage.h"
#include "ui/daydialogs.h"
#include "ui/enzinfodialog.h"
#include "ui/enzseldialog.h"
#include "ui/newdaydialog.h"

namespace vornak {
namespace {

// Wraps a UTF-16 literal, so that expected label texts with accented letters such as "día" or
// "µmol" compare directly with QLabel::text().
QString Q(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Runs action on the next modal dialog once its loop is running. Should a
// test leave the dialog open, it is ended after a while so the run goes on.
void WhenModal(std::function<void(QDialog*)> action) {
    // The timer is started before the caller enters the blocking Run…/exec call, so its 10 ms
    // timeouts fire inside the dialog's own modal loop, where activeModalWidget() finds it.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The tick count sits behind a shared pointer because the lambda captures by copy and is not
    // mutable; every timeout then updates the same counter.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Waits up to 500 ticks of 10 ms, about five seconds, for a modal dialog to appear; past
        // that it stops and returns without calling action.
        if (!dialog && ++*ticks < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (!dialog)
            return;
        action(dialog);
        // The guard becomes null if the dialog is destroyed once exec returns, as stack dialogs
        // are. A dialog still visible after three seconds is ended with -1, so the blocked test
        // goes on.
        QTimer::singleShot(3000, [guard = QPointer<QDialog>(dialog)] {
            if (guard && guard->isVisible())
                guard->done(-1);
        });
    });
    timer->start();
}

// WhenModal actions receive a plain QDialog; this reaches a control by its template id and yields
// null for a dialog not built from a template.
template <class T> T* Control(QDialog* dialog, int id) {
    auto* d = dynamic_cast<TemplateDialog*>(dialog);
    return d ? d->controlAs<T>(id) : nullptr;
}

TEST(DayDialogs, NoCloseBox) {
    LabState state;
    EnzSelDialog enzSel(340, nullptr);
    EnzInfoDialog enzInfo(state, nullptr);
    NewDayDialog newDay(state, {}, nullptr);
    // All three day dialogs are checked the same way: neither a close button nor a system menu may
    // be offered, so only their own buttons can end them.
    for (QDialog* dialog : {static_cast<QDialog*>(&enzSel), static_cast<QDialog*>(&enzInfo),
                            static_cast<QDialog*>(&newDay)}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
    }
}

// ---- EnzSel ----

TEST(EnzSel, MarksTheCurrentTypeOrProteaseAndFocusesIt) {
    struct Case {
        int32_t typeId;
        int32_t marked;
    };
    // 340 is "no enzyme yet"; 0 and 999 can only come from a damaged file.
    const Case cases[] = {{340, 341}, {341, 341}, {343, 343}, {345, 345}, {0, 341}, {999, 341}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        EnzSelDialog dialog(c.typeId, nullptr);
        dialog.show();
        // The radio ids from protease to phosphatase are consecutive, and exactly one of them may
        // be checked per case. For 340, 0 and 999 that is protease (341).
        for (int id = ctl::EnzSel::kProtease; id <= ctl::EnzSel::kPhosphatase; ++id) {
            auto* radio = dialog.controlAs<QRadioButton>(id);
            ASSERT_NE(radio, nullptr) << id;
            EXPECT_EQ(radio->isChecked(), id == c.marked) << id;
        }
        EXPECT_EQ(dialog.markedType(), c.marked);
        EXPECT_EQ(dialog.focusWidget(), dialog.controlAs<QRadioButton>(c.marked));
    }
}

// Two type clicks in a row: the last one wins, so decarboxylase (344) is written, and the dialog
// stays open until Aceptar.
TEST(EnzSel, AceptarWritesTheClickedType) {
    LabState state;
    WhenModal([](QDialog* dialog) {
        QTest::mouseClick(Control<QRadioButton>(dialog, ctl::EnzSel::kDehydrogenase),
                          Qt::LeftButton);
        QTest::mouseClick(Control<QRadioButton>(dialog, ctl::EnzSel::kDecarboxylase),
                          Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()); // a click on a type keeps it open
        QTest::mouseClick(Control<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    });
    EXPECT_TRUE(RunEnzSelDialog(nullptr, state));
    EXPECT_EQ(state.enzyme.typeId, 344);
}

TEST(EnzSel, AceptarAtOnceChoosesProtease) {
    LabState state;
    // Return activates the default button; with nothing clicked, the preselected protease (341) is
    // what gets stored.
    WhenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_TRUE(RunEnzSelDialog(nullptr, state));
    EXPECT_EQ(state.enzyme.typeId, 341);
}

TEST(EnzSel, CancelarAndEscapeChangeNothing) {
    // Both ways out must make RunEnzSelDialog return false and leave the stored 343, even after
    // phosphatase was clicked.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancelar");
        LabState state;
        state.enzyme.typeId = 343;
        WhenModal([escape](QDialog* dialog) {
            QTest::mouseClick(Control<QRadioButton>(dialog, ctl::EnzSel::kPhosphatase),
                              Qt::LeftButton);
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Control<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
        });
        EXPECT_FALSE(RunEnzSelDialog(nullptr, state));
        EXPECT_EQ(state.enzyme.typeId, 343);
    }
}

TEST(EnzSel, AyudaOpensItsTopicAndStaysOpen) {
    EnzSelDialog dialog(340, nullptr);
    dialog.show();
    const int before = HelpRequestCount();
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(HelpRequestCount(), before + 1);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("dlg0002.htm"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The key goes to the focused control when there is one, as a real F1 press would. The window
    // is activated first so the key reaches it.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog,
                    Qt::Key_F1); // F1 is Ayuda too
    EXPECT_EQ(HelpRequestCount(), before + 2);
    EXPECT_TRUE(dialog.isVisible());
}

// ---- EnzInfo ----

LabState Dehydrogenase(float scale) {
    // A dehydrogenase profile (id 342) with a name and reference text. Only scale varies between
    // cases; it drives the concentration and activity lines.
    LabState state;
    state.enzyme.typeId = 342;
    SetText(state.enzyme.typeName, u"deshidrogenasa");
    SetText(state.enzyme.referenceNo, u"DH/31-204-102");
    state.enzyme.specificActivityScale = scale;
    return state;
}

TEST(EnzInfo, FieldsFromTheProfile) {
    struct Case {
        float scale;
        const char16_t* concentration;
        const char16_t* activity;
    };
    // 2.5 / 0.438 = 5.71 and 100 * 0.438 = 43.8; 2.5 / 0.0244 = 102.46 and
    // 100 * 0.0244 = 2.44, each to one decimal.
    const Case cases[] = {
        {0.438f, u"5.7 mg/mL", u"43.8 µmol de producto por min por mg enzima"},
        {0.0244f, u"102.5 mg/mL", u"2.4 µmol de producto por min por mg enzima"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const LabState state = Dehydrogenase(c.scale);
        EnzInfoDialog dialog(state, nullptr);
        EXPECT_EQ(dialog.controlAs<QLabel>(ctl::EnzInfo::kTypeLine)->text(),
                  Q(u"Tu enzima es una deshidrogenasa."));
        EXPECT_EQ(dialog.controlAs<QLabel>(ctl::EnzInfo::kReferenceLine)->text(),
                  Q(u"Ref. no.: DH/31-204-102"));
        EXPECT_EQ(dialog.controlAs<QLabel>(ctl::EnzInfo::kConcentrationLine)->text(),
                  Q(c.concentration));
        EXPECT_EQ(dialog.controlAs<QLabel>(ctl::EnzInfo::kActivityLine)->text(), Q(c.activity));
    }
}

TEST(EnzInfo, UnterminatedTextFieldsStayInBounds) {
    LabState state = Dehydrogenase(0.438f);
    // Every unit of the name is 'x', with no terminator. The label must hold exactly kTextUnits of
    // them, so reading stops at the field's end.
    for (char16_t& unit : state.enzyme.typeName)
        unit = u'x';
    EnzInfoDialog dialog(state, nullptr);
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::EnzInfo::kTypeLine)->text(),
              QStringLiteral("Tu enzima es una %1.").arg(QString(kTextUnits, QChar(u'x'))));
    // The English edition names the type by its id.
    const test::ScopedLanguage english(Language::English);
    // Built while the English language is in scope; this line ignores typeName and takes the type
    // from the id.
    EnzInfoDialog inEnglish(state, nullptr);
    EXPECT_EQ(inEnglish.controlAs<QLabel>(ctl::EnzInfo::kTypeLine)->text(),
              QStringLiteral("Your enzyme is a dehydrogenase."));
}

// A reference that fills its field (14 units and the terminator, as a
// file gives it; 15 with none, in memory) is shown whole on the label's
// one line, as the teacher's tool prints it.
TEST(EnzInfo, LongestReferenceStaysOnItsLine) {
    // kTextUnits - 1 leaves one terminator at the end; kTextUnits leaves none.
    for (int units : {kTextUnits - 1, kTextUnits}) {
        SCOPED_TRACE(units);
        LabState state = Dehydrogenase(0.438f);
        for (int i = 0; i < kTextUnits; ++i)
            state.enzyme.referenceNo[i] = i < units ? u'W' : u'\0';
        EnzInfoDialog dialog(state, nullptr);
        const QLabel* label = dialog.controlAs<QLabel>(ctl::EnzInfo::kReferenceLine);
        const QString expected = QStringLiteral("Ref. no.: ") + QString(units, QChar(u'W'));
        EXPECT_EQ(label->text(), expected);
        // The whole text fits the line; nothing is wrapped out of sight.
        EXPECT_FALSE(label->wordWrap());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(expected), label->contentsRect().width());
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), dialog.width() - 1);
    }
}

TEST(EnzInfo, OnlyAceptarClosesIt) {
    const LabState state = Dehydrogenase(0.438f);
    bool stayedOpen = false;
    WhenModal([&stayedOpen](QDialog* dialog) {
        // Escape and a window close must both be ignored; only then does the Aceptar click end
        // exec with Accepted.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close(); // what the window manager's close would do
        stayedOpen = dialog->isVisible();
        QTest::mouseClick(Control<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    });
    EnzInfoDialog dialog(state, nullptr);
    const int result = dialog.exec();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, QDialog::Accepted);
}

// ---- NewDay ----

struct NewDayFixture {
    // state and repaints are declared before dialog, so both exist when the dialog is built with a
    // reference to the state and a callback bumping the counter.
    LabState state;
    int repaints = 0;
    NewDayDialog dialog;
    explicit NewDayFixture(int frozen, int day = 1)
        : state(MakeState(frozen, day)), dialog(
                                             state, [this] { ++repaints; }, nullptr) {
        // Shown at once, so that focus and the enabled state of Aceptar are as the student would
        // find them.
        dialog.show();
    }
    static LabState MakeState(int frozen, int day) {
        LabState s;
        s.frozenAliquots = frozen;
        s.day = day;
        return s;
    }
    QLineEdit* field() { return dialog.controlAs<QLineEdit>(ctl::NewDay::kCountField); }
    QPushButton* ok() { return dialog.controlAs<QPushButton>(kIdOk); }
};

TEST(NewDay, OpensWithTheDayAndStockAndAceptarDisabled) {
    NewDayFixture f(6, 1);
    EXPECT_EQ(f.dialog.controlAs<QLabel>(ctl::NewDay::kDayLine)->text(), Q(u"Es el día  1."));
    EXPECT_EQ(f.dialog.controlAs<QLabel>(ctl::NewDay::kStockLine)->text(), Q(u"(Tienes 6.)"));
    EXPECT_TRUE(f.field()->text().isEmpty());
    EXPECT_FALSE(f.ok()->isEnabled());
    EXPECT_EQ(f.dialog.focusWidget(), f.field());
}

TEST(NewDay, AceptarEnabledExactlyForACountInStock) {
    struct Case {
        const char* typed;
        int frozen;
        bool enabled;
    };
    // Aceptar is enabled only for a count from 0 up to the frozen stock. "06" reads as 6, "7" and
    // "10" exceed 6, "1" exceeds an empty stock, and eleven nines fall outside any int.
    const Case cases[] = {
        {"2", 6, true},  {"0", 6, true},   {"6", 6, true},  {"7", 6, false},
        {"06", 6, true}, {"10", 6, false}, {"1", 0, false}, {"99999999999", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NewDayFixture f(c.frozen);
        // Cleared first because an empty stock prefills "0"; typing "1" there would otherwise give
        // "01".
        f.field()->clear();
        QTest::keyClicks(f.field(), c.typed);
        EXPECT_EQ(f.ok()->isEnabled(), c.enabled);
        EXPECT_EQ(f.dialog.countValid(), c.enabled);
    }
}

TEST(NewDay, DeletingTheDigitDisablesAceptar) {
    NewDayFixture f(6);
    QTest::keyClicks(f.field(), "2");
    ASSERT_TRUE(f.ok()->isEnabled());
    QTest::keyClick(f.field(), Qt::Key_Backspace);
    EXPECT_TRUE(f.field()->text().isEmpty());
    EXPECT_FALSE(f.ok()->isEnabled());
}

TEST(NewDay, LettersCannotBeTyped) {
    NewDayFixture f(6);
    // Only digits are accepted, so of "a1b-." just the "1" remains.
    QTest::keyClicks(f.field(), "a1b-.");
    EXPECT_EQ(f.field()->text(), QStringLiteral("1"));
}

TEST(NewDay, AceptarThawsTheCount) {
    NewDayFixture f(6);
    // Thawing 2 of 6 leaves 4 frozen and gives 1000 thawed, 500 per aliquot. It asks for one
    // repaint and accepts and hides the dialog.
    QTest::keyClicks(f.field(), "2");
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    EXPECT_EQ(f.state.frozenAliquots, 4);
    EXPECT_EQ(f.state.thawedVolume, 1000);
    EXPECT_EQ(f.repaints, 1);
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(f.dialog.isVisible());
}

TEST(NewDay, ReturnOnADisabledAceptarDoesNothing) {
    NewDayFixture f(6);
    // 7 exceeds the stock of 6, so Aceptar is disabled and Return must neither accept nor change
    // the stock.
    QTest::keyClicks(f.field(), "7");
    QTest::keyClick(f.field(), Qt::Key_Return);
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_EQ(f.state.frozenAliquots, 6);
    EXPECT_EQ(f.repaints, 0);
}

TEST(NewDay, NoAliquotLeftPrefillsZero) {
    // frozen 0, and a negative stock that only a damaged file could hold.
    for (int frozen : {0, -3}) {
        SCOPED_TRACE(frozen);
        NewDayFixture f(frozen, 7);
        EXPECT_EQ(f.dialog.controlAs<QLabel>(ctl::NewDay::kStockLine)->text(),
                  Q(Str(StrId::NoAliquotsLeft)));
        EXPECT_EQ(f.field()->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.ok()->isEnabled());
        QTest::mouseClick(f.ok(), Qt::LeftButton);
        EXPECT_EQ(f.state.frozenAliquots, frozen);
        EXPECT_EQ(f.state.thawedVolume, 0);
        EXPECT_FALSE(f.dialog.isVisible());
    }
}

TEST(NewDay, AyudaOpensItsTopic) {
    NewDayFixture f(6);
    QTest::mouseClick(f.dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("dlg0008.htm"));
    EXPECT_TRUE(f.dialog.isVisible());
}

TEST(NewDay, EscapeAndCloseDoNotEndIt) {
    LabState state;
    state.day = 2;
    state.frozenAliquots = 5;
    int repaints = 0;
    bool stayedOpen = false;
    // Escape and close are ignored; then 3 typed and Return accept, giving 5 - 3 = 2 frozen and 3
    // × 500 = 1500 thawed.
    WhenModal([&stayedOpen](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        stayedOpen = dialog->isVisible();
        QTest::keyClicks(Control<QLineEdit>(dialog, ctl::NewDay::kCountField), "3");
        QTest::keyClick(Control<QLineEdit>(dialog, ctl::NewDay::kCountField), Qt::Key_Return);
    });
    RunNewDayDialog(nullptr, state, [&repaints] { ++repaints; });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(state.frozenAliquots, 2);
    EXPECT_EQ(state.thawedVolume, 1500);
    EXPECT_EQ(repaints, 1);
}

} // namespace
} // namespace vornak
