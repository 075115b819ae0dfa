// The experiment panel's keyboard: the field filter, Tab cycling, Enter
// pressing the default button, and the button states.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "experimentpanel.h"
#include "shellfixture.h"
#include "strings.h"

namespace vornak::test {
namespace {

using DB = ExperimentPanel::DefaultButton;

class PanelTest : public ShellTest {
  protected:
    ExperimentPanel* panel() { return w.window->experimentPanel(); }
    QLineEdit* field(int i) { return panel()->field(i); }
    void chooseEnzyme() {
        w.state.progress.enzymeChosen = 1;
        w.state.enzyme.typeId = 341;
        w.state.progress.dayPhase = Morning;
        panel()->reset();
    }
    void typeInto(int i, const char* text) {
        panel()->setCurrentField(i);
        panel()->focusCurrentField();
        QTest::keyClicks(field(i), QString::fromUtf8(text));
    }

    ShellWindow w;
};

TEST_F(PanelTest, FilterLetsOnlyDigitsPointAndBackspaceThrough) {
    struct Row {
        const char* typed;
        const char* shown;
    } rows[] = {
        {"12", "12"},    {"0.5", "0.5"},     {"-3", "3"},
        {"1 a2b", "12"}, {"7.2.1", "7.2.1"}, // a second point is left to the number reading
        {"+1e3", "13"},  {"?/*", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        field(1)->clear();
        typeInto(1, r.typed);
        EXPECT_EQ(field(1)->text().toStdString(), r.shown);
    }
    field(1)->setText(QStringLiteral("123"));
    QTest::keyClick(field(1), Qt::Key_Backspace);
    EXPECT_EQ(field(1)->text(), QStringLiteral("12"));
    // Editing keys that type no character keep working.
    QTest::keyClick(field(1), Qt::Key_Home);
    QTest::keyClick(field(1), Qt::Key_Delete);
    EXPECT_EQ(field(1)->text(), QStringLiteral("2"));
}

TEST_F(PanelTest, TabAndShiftTabCycleFromTheLastFocusedField) {
    typeInto(3, "");
    QTest::keyClick(field(3), Qt::Key_Tab);
    EXPECT_EQ(panel()->currentField(), 0);
    EXPECT_TRUE(field(0)->hasFocus());
    QTest::keyClick(field(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(panel()->currentField(), 3);
    EXPECT_TRUE(field(3)->hasFocus());

    // Focus moved elsewhere and back through the panel: Tab goes on from
    // the field last focused.
    field(1)->setFocus();
    w.window->clientArea()->setFocus();
    EXPECT_EQ(panel()->currentField(), 1);
    panel()->focusCurrentField();
    QTest::keyClick(field(1), Qt::Key_Tab);
    EXPECT_TRUE(field(2)->hasFocus());
}

TEST_F(PanelTest, NoEnzymeMeansNoButtonsAndEnterDoesNothing) {
    panel()->reset();
    EXPECT_EQ(panel()->defaultButton(), DB::None);
    EXPECT_FALSE(panel()->runButton()->isEnabled());
    EXPECT_FALSE(panel()->repeatButton()->isEnabled());
    typeInto(0, "10");
    EXPECT_EQ(panel()->defaultButton(), DB::None);
    QTest::keyClick(field(0), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(MessageLog::shown.empty());
    EXPECT_EQ(w.state.progress.nextExperimentNo, 1);
}

TEST_F(PanelTest, ResetWithAnEnzymeMakesEjecutarTheDefault) {
    field(0)->setText(QStringLiteral("5"));
    chooseEnzyme();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(field(i)->text().isEmpty());
    EXPECT_EQ(panel()->defaultButton(), DB::Run);
    EXPECT_TRUE(panel()->runButton()->isEnabled());
    EXPECT_FALSE(panel()->repeatButton()->isEnabled());
    EXPECT_EQ(panel()->numberLabel()->text(), QStringLiteral("Expt no. 1"));
    EXPECT_TRUE(panel()->resultLabel()->text().isEmpty());
}

TEST_F(PanelTest, EnterShowsTheDefaultPressedAndRunsItOnKeyUp) {
    chooseEnzyme();
    w.state.thawedVolume = 1000;
    typeInto(0, "10");
    typeInto(1, "7");
    typeInto(2, "1");
    typeInto(3, "0");

    QTest::keyPress(field(3), Qt::Key_Return);
    EXPECT_TRUE(panel()->runButton()->isDown());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.state.progress.nextExperimentNo, 1); // nothing before key-up

    QTest::keyRelease(field(3), Qt::Key_Return);
    EXPECT_FALSE(panel()->runButton()->isDown());
    EXPECT_EQ(w.state.progress.nextExperimentNo, 1); // queued, not run yet
    QCoreApplication::processEvents();
    EXPECT_EQ(w.state.progress.nextExperimentNo, 2);
    EXPECT_EQ(w.state.thawedVolume, 990);
    EXPECT_EQ(panel()->defaultButton(), DB::Repeat);
    EXPECT_TRUE(panel()->repeatButton()->isEnabled());
    EXPECT_FALSE(panel()->runButton()->isEnabled());
    // The number still shows the assay just made until the next change.
    EXPECT_EQ(panel()->numberLabel()->text(), QStringLiteral("Expt no. 1"));
    EXPECT_FALSE(panel()->resultLabel()->text().isEmpty());

    // Enter again repeats with the next number.
    QTest::keyClick(field(3), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.state.progress.nextExperimentNo, 3);
    EXPECT_EQ(panel()->numberLabel()->text(), QStringLiteral("Expt no. 2"));
    ASSERT_EQ(w.state.experiments.size(), 2u);
    EXPECT_EQ(w.state.experiments[1].volume, 10.0f);
    EXPECT_EQ(panel()->defaultButton(), DB::Repeat);

    // Any change switches back to Ejecutar and clears the result.
    typeInto(2, "2");
    EXPECT_EQ(panel()->defaultButton(), DB::Run);
    EXPECT_TRUE(panel()->resultLabel()->text().isEmpty());
    EXPECT_EQ(panel()->numberLabel()->text(), QStringLiteral("Expt no. 3"));
}

TEST_F(PanelTest, EnterWithoutADefaultButtonRunsRepetir) {
    // An enzyme chosen behind the panel's back: no default button yet.
    w.state.progress.enzymeChosen = 1;
    w.state.progress.dayPhase = Morning;
    w.state.thawedVolume = 0;
    ASSERT_EQ(panel()->defaultButton(), DB::None);
    typeInto(0, "");
    QTest::keyClick(field(0), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Repetir ran RunAssay, which refused for lack of thawed enzyme.
    ASSERT_EQ(MessageLog::shown.size(), 1u);
    EXPECT_EQ(MessageLog::shown[0].text, std::u16string(Str(615)));
    EXPECT_EQ(MessageLog::owners[0], panel());
    EXPECT_EQ(panel()->defaultButton(), DB::None);
}

TEST_F(PanelTest, RefusedAssayKeepsStateAndFields) {
    chooseEnzyme();
    w.state.thawedVolume = 500;
    typeInto(0, "600");
    QTest::keyClick(field(0), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(MessageLog::shown.size(), 1u); // 616: not enough enzyme
    EXPECT_EQ(panel()->defaultButton(), DB::Run);
    EXPECT_EQ(field(0)->text(), QStringLiteral("600"));
    EXPECT_EQ(w.state.progress.nextExperimentNo, 1);
}

TEST_F(PanelTest, HoldingEnterRunsOneAssay) {
    chooseEnzyme();
    w.state.thawedVolume = 1000;
    const char* values[4] = {"10", "7", "1", "0"};
    for (int i = 0; i < 4; ++i)
        typeInto(i, values[i]);
    auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        QCoreApplication::sendEvent(field(3), &e);
    };
    // The desktop's auto-repeat sends release/press pairs while the key is held.
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(panel()->runButton()->isDown());
    }
    send(QEvent::KeyRelease, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.state.progress.nextExperimentNo, 2);
    EXPECT_EQ(w.state.experiments.size(), 1u);
}

TEST_F(PanelTest, ButtonsAreNotTabStops) {
    EXPECT_FALSE(panel()->runButton()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(panel()->repeatButton()->focusPolicy() & Qt::TabFocus);
}

TEST_F(PanelTest, ControlsSitWhereTheLayoutSays) {
    // Positions are in the client area, inside the border.
    EXPECT_EQ(field(0)->parentWidget()->geometry(), panel()->clientRect());
    const ExperimentLayout& l = panel()->currentLayout();
    EXPECT_EQ(field(0)->geometry(), l.fields[0]);
    EXPECT_EQ(panel()->runButton()->geometry(), l.run);
    // The layout is recomputed from the client size on every resize.
    panel()->resize(panel()->width(), 300);
    EXPECT_EQ(panel()->currentLayout().rowGap,
              (panel()->clientSize().height() - 16 * w.window->metrics().lineHeight) / 8);
}

} // namespace
} // namespace vornak::test
