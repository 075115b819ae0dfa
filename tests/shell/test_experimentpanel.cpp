// The experiment panel's keyboard: the field filter, Tab cycling, Enter
// pressing the default button, and the button states.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/subscript.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "scopedsubscripts.h"
#include "shell/experimentpanel.h"
#include "shell/fieldfilter.h"
#include "shellfixture.h"
#include "ui/absorbancegraph.h"
#include "ui/resultlists.h"
#include "workedexample.h"

namespace vornak::test {
namespace {

using DB = ExperimentPanel::DefaultButton;
constexpr QChar kSubscriptO(0x2092);

// The worked example typed into the panel of a working day and run with
// Ejecutar: 0.5434 µmol/min.
void RunWorkedExample(ShellWindow& window) {
    ExperimentPanel* panel = window.window->experimentPanel();
    StartWorkingDay(window.state);
    panel->reset();
    const char* typed[] = {"10", "7", "1", "0.75"};
    for (int i = 0; i < 4; ++i) {
        panel->setCurrentField(i);
        panel->focusCurrentField();
        QTest::keyClicks(panel->field(i), QString::fromUtf8(typed[i]));
    }
    QTest::mouseClick(panel->runButton(), Qt::LeftButton);
}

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
    EXPECT_EQ(MessageLog::shown[0].text, std::u16string(Str(StrId::NoThawedEnzymeLeft)));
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

// The ways text reaches a field other than typed characters.
struct PasteRoute {
    const char* name;
    std::function<void(QLineEdit*, const QString&)> paste;
};

// The menu's Paste item, known by the shortcut its text shows (the text
// itself is translated).
QAction* PasteAction(QMenu* menu) {
    const QString shortcut =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().endsWith(shortcut))
            return a;
    return nullptr;
}

const PasteRoute kPasteRoutes[] = {
    {"Ctrl+V",
     [](QLineEdit* f, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](QLineEdit* f, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context menu",
     [](QLineEdit* f, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         const std::unique_ptr<QMenu> menu(f->createStandardContextMenu());
         QAction* paste = PasteAction(menu.get());
         ASSERT_NE(paste, nullptr);
         paste->trigger();
     }},
    {"middle button",
     [](QLineEdit* f, const QString& text) {
         // Only where the platform has a mouse selection (X11, not the
         // offscreen platform); elsewhere the same text is pasted as the
         // menu does, so the row still checks the field.
         QClipboard* clipboard = QGuiApplication::clipboard();
         if (clipboard->supportsSelection()) {
             clipboard->setText(text, QClipboard::Selection);
             QTest::mouseClick(f, Qt::MiddleButton);
         } else {
             clipboard->setText(text);
             f->paste();
         }
     }},
    {"drop",
     [](QLineEdit* f, const QString& text) {
         QMimeData data;
         data.setText(text);
         const QPointF at = f->rect().center();
         QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(f, &enter);
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(f, &drop);
     }},
    {"input method",
     [](QLineEdit* f, const QString& text) {
         QInputMethodEvent e;
         e.setCommitString(text);
         QCoreApplication::sendEvent(f, &e);
     }},
};

// Pasted text goes through the rule typed characters go through: only
// ASCII digits and the point stay, whatever the route.
TEST_F(PanelTest, EveryWayOfPastingKeepsWhatTypingWould) {
    // clang-format off
    struct Row {
        QString pasted;
        QString kept;
    } rows[] = {
        {QStringLiteral("12.5"),                QStringLiteral("12.5")},
        {QStringLiteral("-0"),                  QStringLiteral("0")},
        {QStringLiteral("5abc"),                QStringLiteral("5")},
        {QStringLiteral("1e400"),               QStringLiteral("1400")},
        {QStringLiteral("3\n4\r\n"),           QStringLiteral("34")},
        {QStringLiteral("\t7 . 5"),             QStringLiteral("7.5")},
        {QStringLiteral("inf"),                 QString()},
        {QStringLiteral("nan"),                 QString()},
        {QString::fromUtf8("\u0663\u0664"),     QString()}, // Arabic-Indic 3 4
        {QString::fromUtf8("\uFF11\uFF12"),     QString()}, // full-width 1 2
        {QString::fromUtf8("2\u00B5L"),         QStringLiteral("2")},
    };
    // clang-format on
    chooseEnzyme();
    for (const PasteRoute& route : kPasteRoutes) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(route.name) + ": " + r.pasted.toStdString());
            field(2)->clear();
            typeInto(2, "");
            route.paste(field(2), r.pasted);
            EXPECT_EQ(field(2)->text(), r.kept);
        }
    }
}

// Whatever arrives, RunAssay gets a sane number or refuses with the
// field's own message; nothing on the panel says "inf" or "nan".
TEST_F(PanelTest, HostileInputIsRefusedOrReadSanely) {
    // clang-format off
    struct Row {
        int field;
        QString pasted;
        std::optional<StrId> message; // none: the assay runs
        float stored;
    } rows[] = {
        {3, QString(45, u'9'),           StrId::UnsuitableInhibitor,   0},
        {3, QString(100000, u'9'),       StrId::UnsuitableInhibitor,   0}, // cut at the field's capacity
        {0, QStringLiteral("1e400"),     StrId::NotEnoughEnzymeFormat, 0}, // read as 1400 µL
        {2, QStringLiteral("-0"),        std::nullopt,                 0},
        {2, QStringLiteral("5abc"),      std::nullopt,                 5},
        {3, QString::fromUtf8("\u0663"), std::nullopt,                 0},
    };
    // clang-format on
    const char* values[4] = {"10", "7", "1", "0"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pasted.left(20).toStdString());
        MessageLog::reset();
        w.state.thawedVolume = 500;
        w.state.hour = 10; // no lunch or evening question in between
        w.state.minute = 0;
        w.state.experiments.clear();
        chooseEnzyme();
        for (int i = 0; i < 4; ++i)
            typeInto(i, i == r.field ? "" : values[i]);
        QGuiApplication::clipboard()->setText(r.pasted);
        QTest::keyClick(field(r.field), Qt::Key_V, Qt::ControlModifier);
        EXPECT_LE(field(r.field)->text().size(), field(r.field)->maxLength());
        QTest::keyClick(field(r.field), Qt::Key_Return);
        QCoreApplication::processEvents();
        if (r.message) {
            ASSERT_EQ(MessageLog::shown.size(), 1u);
            if (r.message == StrId::NotEnoughEnzymeFormat)
                EXPECT_EQ(MessageLog::shown[0].text,
                          FormatText(Str(StrId::NotEnoughEnzymeFormat), {1400.0}));
            else
                EXPECT_EQ(MessageLog::shown[0].text, std::u16string(Str(*r.message)));
            EXPECT_TRUE(w.state.experiments.empty());
        } else {
            EXPECT_TRUE(MessageLog::shown.empty());
            ASSERT_EQ(w.state.experiments.size(), 1u);
            const ExperimentRecord& e = w.state.experiments.back();
            const float stored[4] = {e.volume, e.pH, e.substrate, e.inhibitor};
            EXPECT_EQ(stored[r.field], r.stored);
            EXPECT_FALSE(std::signbit(stored[r.field]));
        }
        for (const QLabel* label : panel()->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
            EXPECT_FALSE(label->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        }
    }
}

// The field filter calls back into the panel on its fields' events; it
// must be gone before the fields are destroyed, while the panel is still
// an ExperimentPanel.
TEST_F(PanelTest, FieldFilterGoesBeforeTheFields) {
    typeInto(1, "7");
    std::vector<std::string> order;
    FieldFilter* filter = panel()->fieldFilter();
    ASSERT_NE(filter, nullptr);
    QObject::connect(filter, &QObject::destroyed, [&] { order.push_back("filter"); });
    QObject::connect(field(1), &QObject::destroyed, [&] { order.push_back("field"); });
    delete panel();
    EXPECT_EQ(order, (std::vector<std::string>{"filter", "field"}));
}

// The subscript letter comes from one setting, decided at start-up from the
// fonts: with it the result line, the trace's caption and the assay list
// all say Vₒ, without it none does. The worked example of the lab tests:
// 0.5434 µmol/min for the first deviate of a fresh generator.
TEST_F(PanelTest, SubscriptLetterEverywhereOrNowhere) {
    // clang-format off
    struct Row {
        bool subscripts;
        const char16_t* resultLine;
        const char16_t* graphText;
    } rows[] = {
        {true,  u"Vₒ = 0.543 µmol/min", u"   Vₒ = 0.543 µmol/min  "},
        {false, u"V = 0.543 µmol/min",  u"   velocidad inicial  = 0.543 µmol/min  "},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subscripts);
        const ScopedSubscriptTexts subscripts(row.subscripts);
        ShellWindow window;
        ExperimentPanel* panel = window.window->experimentPanel();
        RunWorkedExample(window);
        ASSERT_EQ(window.state.experiments.size(), 1u);
        EXPECT_EQ(window.state.experiments[0].velocity, 0.5434f);

        EXPECT_EQ(panel->resultLabel()->text(), QString::fromUtf16(row.resultLine));
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        AbsorbanceGraphState graph;
        EXPECT_EQ(
            DrawAbsorbanceGraph(painter, image.width(), image.height(), window.state, 0, graph)
                .velocityText,
            QString::fromUtf16(row.graphText));
        ResultListDialog list(ResultListDialog::Kind::Assays, window.state, PrintFunction(),
                              window.window);
        EXPECT_EQ(list.controlAs<QLabel>(ctl::AssayList::kHeader)->text().contains(kSubscriptO),
                  row.subscripts);
    }
}

// A repeat's trace grows beside the run's traces; an assay with other
// inputs starts a new series on an erased graph. Seen in the graph as the
// animation starts (the first reading of its clock), against the graph the
// first assay left: the repeat keeps it, the new series does not.
TEST_F(PanelTest, RepeatGrowsBesideTheRunAndNewInputsEraseIt) {
    struct Row {
        const char* name;
        const char* secondSubstrate; // nullptr: the same inputs, Repetir
        bool keepsFirstTrace;
    };
    const Row rows[] = {
        {"repeat", nullptr, true},
        {"new series", "2", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShellWindow window;
        ExperimentPanel* panel = window.window->experimentPanel();
        GraphPanel* graph = window.window->graphPanel();
        RunWorkedExample(window);
        ASSERT_EQ(window.state.experiments.size(), 1u);
        const QImage afterFirst = graph->image().copy();

        QImage atStart;
        graph->setClock([&, t = int64_t(0)]() mutable {
            if (atStart.isNull())
                atStart = graph->image().copy();
            return t += 1000;
        });
        if (row.secondSubstrate) {
            panel->field(2)->selectAll();
            QTest::keyClicks(panel->field(2), QString::fromUtf8(row.secondSubstrate));
            QTest::mouseClick(panel->runButton(), Qt::LeftButton);
        } else {
            ASSERT_EQ(panel->defaultButton(), DB::Repeat);
            QTest::mouseClick(panel->repeatButton(), Qt::LeftButton);
        }
        ASSERT_EQ(window.state.experiments.size(), 2u);
        ASSERT_FALSE(atStart.isNull()) << "the second trace was not animated";
        ASSERT_EQ(atStart.size(), afterFirst.size());
        // Inside the plot, clear of the axes' titles and labels (antialiased
        // text drawn again over itself darkens a little) and of the caption.
        const QRect plot(afterFirst.width() / 4, afterFirst.height() * 15 / 100,
                         afterFirst.width() * 3 / 4 - 1, afterFirst.height() * 65 / 100);
        int changed = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                changed += atStart.pixel(x, y) != afterFirst.pixel(x, y);
        // Across three quarters of the plot the first trace is hundreds of
        // pixels.
        constexpr int kFewPixels = 100;
        if (row.keepsFirstTrace)
            EXPECT_LT(changed, kFewPixels);
        else
            EXPECT_GT(changed, kFewPixels);
    }
}

} // namespace
} // namespace vornak::test
