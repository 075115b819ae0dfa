// KinSel, PHPSel and PrecSel on real widgets, driven with QTest.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "lab/formattext.h"
#include "platform/help.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "test_selection_support.h"
#include "ui/analysisdialogs.h"
#include "ui/resultlines.h"
#include "ui/selectiondialog.h"

namespace vornak::test {
namespace {

// A played run: two pH series at 10 µL without inhibitor, with failures of
// every kind among them, one assay at 20 µL and one with inhibitor.
// Lines are numbered from 0 in the list; the comment gives the line.
LabState PlayedRun() {
    return StateWith({
        {10, 7.0f, 0.5f, 0, 1.5f},    // 0
        {10, 7.0f, 1.0f, 0, 2.1f},    // 1
        {10, 7.5f, 0.5f, 0, 1.7f},    // 2
        {10, 7.0f, 2.0f, 0, -20},     // 3 too fast
        {10, 7.5f, 1.0f, 0, 0},       // 4 too slow
        {10, 7.0f, 4.0f, 0, 3.0f},    // 5
        {10, 7.5f, 2.0f, 0, -1},      // 6 accident
        {10, 7.5f, 4.0f, 0, 2.5f},    // 7
        {20, 7.0f, 1.0f, 0, 4.0f},    // 8 other volume
        {10, 7.0f, 1.0f, 2.0f, 1.2f}, // 9 with inhibitor
        {10, 7.0f, 8.0f, 0, -10},     // 10 N/D, the newest
    });
}

// In ascending order; read from the selection's runs in one pass, as asking
// line by line would take long on the lists of many thousands of lines.
std::vector<int> SelectedLines(const TemplateListBox* list) {
    std::vector<int> lines;
    for (const LineSelection::Run& run : list->selection().runs())
        for (int line = run.first; line < run.end; ++line)
            lines.push_back(line);
    return lines;
}

std::vector<QString> BoxTexts(const SelectionDialog& dialog) {
    std::vector<QString> texts;
    for (int i = 0; i < dialog.filterCount(); ++i)
        texts.push_back(dialog.filterBox(i)->text());
    return texts;
}

QString CountText(const SelectionDialog& dialog, int countId) {
    return dialog.controlAs<QLabel>(countId)->text();
}

void ClickLine(TemplateListBox* list, int line, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = list->lineRect(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

class SelectionTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSubscriptTextsEnabled(true); }
    void TearDown() override { SetSubscriptTextsEnabled(true); }
};

TEST_F(SelectionTest, ListShowsEveryAssayAsItsExperimentLine) {
    LabState state = PlayedRun();
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    ASSERT_EQ(dialog.list()->count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(dialog.list()->lineText(i),
                  QString::fromStdU16String(FormatExperimentLine(state.experiments[i])));
    }
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::KinSel::kMinimum)->text(),
              QString::fromUtf16(u"(mínimo 5)"));
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::AssayList::kHeader)->text(),
              QString::fromUtf16(u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    "
                                 u"Vₒ (µmol/min)"));
}

TEST_F(SelectionTest, PlainHeaderWithoutSubscripts) {
    SetSubscriptTextsEnabled(false);
    LabState state = PlayedRun();
    SelectionDialog dialog(SelectionKind::Precision, state, nullptr);
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::AssayList::kHeader)->text(),
              QString::fromStdU16String(Str(StrId::PlainExperimentHeader)));
}

// Opening selects the series of the newest assay: its conditions fill the
// boxes and every successful assay done under them is selected.
struct OpeningCase {
    const char* name;
    SelectionKind kind;
    int dropNewest; // how many of the newest records to leave out
    std::vector<QString> boxes;
    std::vector<int> selected;
    int countId;
};

TEST_F(SelectionTest, OpeningSelectsTheSeriesOfTheNewestAssay) {
    const OpeningCase cases[] = {
        // Newest failed (N/D at 10 µL, pH 7, I 0): lines 0, 1, 5; not the
        // too-fast line 3, the other volume 8, the inhibitor line 9, nor itself.
        {"KinSel newest failed",
         SelectionKind::Kinetic,
         0,
         {"10", "7.0", "0"},
         {0, 1, 5},
         ctl::KinSel::kCount},
        {"KinSel newest with inhibitor",
         SelectionKind::Kinetic,
         1,
         {"10", "7.0", "2"},
         {9},
         ctl::KinSel::kCount},
        // PHPSel keeps pH free: S 4 at 10 µL, I 0 is lines 5 (pH 7) and 7 (pH 7.5).
        {"PHPSel", SelectionKind::PhProfile, 3, {"10", "4", "0"}, {5, 7}, ctl::PHPSel::kCount},
        // PrecSel keeps nothing free: only exact repeats of line 7.
        {"PrecSel",
         SelectionKind::Precision,
         3,
         {"10", "7.5", "4", "0"},
         {7},
         ctl::PrecSel::kCount},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state = PlayedRun();
        state.experiments.resize(state.experiments.size() - c.dropNewest);
        SelectionDialog dialog(c.kind, state, nullptr);
        EXPECT_EQ(BoxTexts(dialog), c.boxes);
        EXPECT_EQ(SelectedLines(dialog.list()), c.selected);
        EXPECT_EQ(CountText(dialog, c.countId), QString::number(c.selected.size()));
    }
}

TEST_F(SelectionTest, ClickOnFailedLineIsRefusedAndFiltersStay) {
    for (int failedLine : {3, 6, 10}) { // -20, -1, -10
        SCOPED_TRACE(failedLine);
        LabState state = PlayedRun();
        SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
        dialog.show();
        ClickLine(dialog.list(), failedLine);
        EXPECT_FALSE(dialog.list()->isSelected(failedLine));
        EXPECT_EQ(BoxTexts(dialog), (std::vector<QString>{"10", "7.0", "0"}));
        EXPECT_EQ(SelectedLines(dialog.list()), (std::vector<int>{0, 1, 5}));
        EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), "3");
    }
}

TEST_F(SelectionTest, ClickOnTooSlowLineTakesItsSeriesButNotItself) {
    LabState state = PlayedRun();
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    dialog.show();
    ClickLine(dialog.list(), 4); // pH 7.5, V0 0
    EXPECT_EQ(BoxTexts(dialog), (std::vector<QString>{"10", "7.5", "0"}));
    // pH 7.5 successes: lines 2 and 7 (6 is an accident, 4 too slow).
    EXPECT_EQ(SelectedLines(dialog.list()), (std::vector<int>{2, 7}));
    EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), "2");
}

TEST_F(SelectionTest, ClickOnAnotherSeriesSelectsThatSeries) {
    LabState state = PlayedRun();
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    dialog.show();
    ClickLine(dialog.list(), 8); // 20 µL
    EXPECT_EQ(BoxTexts(dialog), (std::vector<QString>{"20", "7.0", "0"}));
    EXPECT_EQ(SelectedLines(dialog.list()), (std::vector<int>{8}));
    EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), "1");
}

TEST_F(SelectionTest, HandDeselectionKeepsTheRest) {
    LabState state = PlayedRun();
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    dialog.show();
    ClickLine(dialog.list(), 1, Qt::ControlModifier);
    EXPECT_EQ(SelectedLines(dialog.list()), (std::vector<int>{0, 5}));
    EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), "2");
    EXPECT_EQ(BoxTexts(dialog), (std::vector<QString>{"10", "7.0", "0"}));
}

TEST_F(SelectionTest, TypedFiltersAreReadAsLeadingDecimalNumbers) {
    struct Case {
        int box;
        QString text;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {1, "7.50", {2, 7}},                          // the same value as 7.5
        {1, "7.5", {2, 7}},    {1, "7,5", {0, 1, 5}}, // stops at the comma: pH 7
        {1, "abc", {}},                               // pH 0
        {0, "abc", {}},                               // volume 0
        {2, "abc", {0, 1, 5}},                        // inhibitor 0, as typed "0"
        {2, "2", {9}},         {0, " 20", {8}},       // leading blanks are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        LabState state = PlayedRun();
        SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
        dialog.show();
        Retype(dialog.filterBox(c.box), c.text);
        EXPECT_EQ(dialog.filterBox(c.box)->text(), c.text);
        EXPECT_EQ(SelectedLines(dialog.list()), c.selected);
        EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), QString::number(c.selected.size()));
    }
}

// Ten thousand assays selected and more: the count shows the whole number
// (it once read "0000"), inside its frame.
TEST_F(SelectionTest, ALargeCountShowsEveryDigit) {
    LabState state;
    constexpr int kAssays = 12345;
    for (int i = 0; i < kAssays; ++i)
        AppendExperiment(state, 10, 7, 0.5f + 0.001f * static_cast<float>(i % 100), 0, 1.5f);
    for (ExperimentRecord& r : state.experiments)
        r.selection = 1;
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    dialog.show();
    auto* count = dialog.controlAs<QLabel>(ctl::KinSel::kCount);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("12345"));
    EXPECT_LE(count->fontMetrics().horizontalAdvance(count->text()), count->contentsRect().width());
    bool framed = false;
    for (QFrame* frame : dialog.findChildren<QFrame*>())
        framed = framed || (!qobject_cast<QLabel*>(frame) && frame->frameShape() == QFrame::Box &&
                            frame->geometry().contains(count->geometry()));
    EXPECT_TRUE(framed);
}

TEST_F(SelectionTest, HelpOpensTheDialogsTopicAndStaysOpen) {
    const std::pair<SelectionKind, const char*> cases[] = {
        {SelectionKind::Kinetic, "dlg0006.htm"},
        {SelectionKind::PhProfile, "dlg000a.htm"},
        {SelectionKind::Precision, "dlg000c.htm"},
    };
    for (const auto& [kind, topic] : cases) {
        SCOPED_TRACE(topic);
        LabState state = PlayedRun();
        SelectionDialog dialog(kind, state, nullptr);
        dialog.show();
        const int before = HelpRequestCount();
        QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
        EXPECT_EQ(HelpRequestCount(), before + 1);
        EXPECT_EQ(LastHelpTopic(), QString(topic));
        EXPECT_TRUE(dialog.isVisible());
        // F1, from wherever the focus is, is the same Ayuda.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.list()->setFocus();
        QTest::keyClick(dialog.list(), Qt::Key_F1);
        EXPECT_EQ(HelpRequestCount(), before + 2);
        EXPECT_EQ(LastHelpTopic(), QString(topic));
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(SelectionTest, AceptarMarksTheSelectedLines) {
    LabState state = PlayedRun();
    OnModal<SelectionDialog>([](SelectionDialog* dialog) {
        ClickLine(dialog->list(), 1, Qt::ControlModifier); // drop line 1 by hand
        QTest::mouseClick(dialog->controlAs<QPushButton>(kIdOk), Qt::LeftButton);
    });
    int count = -1;
    EXPECT_TRUE(RunKinSelDialog(nullptr, state, count));
    EXPECT_EQ(count, 2);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(state.experiments[i].selection, (i == 0 || i == 5) ? 1 : 0) << i;
}

TEST_F(SelectionTest, RangeSelectionMayHoldFailedAssays) {
    // Shift-click selects a range whatever the outcomes; ending it on a
    // failed line refuses only that line, and Aceptar hands the rest over
    // as it is: the analysis decides about the failed ones.
    LabState state = PlayedRun();
    OnModal<SelectionDialog>([](SelectionDialog* dialog) {
        ClickLine(dialog->list(), 0);
        ClickLine(dialog->list(), 6, Qt::ShiftModifier); // 6 is an accident
        EXPECT_EQ(SelectedLines(dialog->list()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(CountText(*dialog, ctl::KinSel::kCount), "6");
        QTest::mouseClick(dialog->controlAs<QPushButton>(kIdOk), Qt::LeftButton);
    });
    int count = 0;
    ASSERT_TRUE(RunKinSelDialog(nullptr, state, count));
    EXPECT_EQ(count, 6);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(state.experiments[i].selection, i <= 5 ? 1 : 0) << i;
}

TEST_F(SelectionTest, LinesBeyondSixteenBitsStayWithTheirAssays) {
    // 40,000 assays in two pH series taking turns in blocks of three
    // (pH 7.5 where line / 3 is even). The newest, line 39999, is at pH 7;
    // a click on line 39996, at pH 7.5, takes that series. Lines above
    // 32767 must reach their own records both ways.
    constexpr int kAssays = 40000;
    LabState state;
    for (int line = 0; line < kAssays; ++line) {
        ExperimentRecord r;
        r.number = line + 1;
        r.volume = 10;
        r.pH = (line / 3) % 2 == 0 ? 7.5f : 7.0f;
        r.substrate = float(1 + line % 3);
        r.velocity = 1.0f;
        state.experiments.push_back(r);
    }
    auto series = [&](float pH) {
        std::vector<int> lines;
        for (int line = 0; line < kAssays; ++line)
            if (state.experiments[std::size_t(line)].pH == pH)
                lines.push_back(line);
        return lines;
    };
    ASSERT_EQ(state.experiments.back().pH, 7.0f);
    ASSERT_EQ(state.experiments[39996].pH, 7.5f);

    const std::vector<int> expected = series(7.5f);
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    EXPECT_EQ(SelectedLines(dialog.list()), series(7.0f));
    EXPECT_EQ(CountText(dialog, ctl::KinSel::kCount), QString::number(series(7.0f).size()));
    OnModal<SelectionDialog>([&](SelectionDialog* d) {
        d->list()->scrollToLine(39996);
        ClickLine(d->list(), 39996);
        EXPECT_EQ(BoxTexts(*d), (std::vector<QString>{"10", "7.5", "0"}));
        EXPECT_EQ(SelectedLines(d->list()), expected);
        d->accept();
    });
    int count = 0;
    ASSERT_TRUE(dialog.run(count));
    EXPECT_EQ(count, int(expected.size()));
    std::vector<int> marked;
    for (int line = 0; line < kAssays; ++line)
        if (state.experiments[std::size_t(line)].selection == 1)
            marked.push_back(line);
    EXPECT_EQ(marked, expected);
}

TEST_F(SelectionTest, CancelarClearsEveryMark) {
    LabState state = PlayedRun();
    for (ExperimentRecord& r : state.experiments)
        r.selection = 1; // left over from an earlier analysis
    OnModal<SelectionDialog>([](SelectionDialog* dialog) {
        QTest::mouseClick(dialog->controlAs<QPushButton>(kIdCancel), Qt::LeftButton);
    });
    int count = -1;
    EXPECT_FALSE(RunPrecSelDialog(nullptr, state, count));
    EXPECT_EQ(count, 0);
    for (const ExperimentRecord& r : state.experiments)
        EXPECT_EQ(r.selection, 0);
}

} // namespace
} // namespace vornak::test
