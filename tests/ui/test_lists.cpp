// Experiment and analysis lines, the clipboard text, ResLis, AnList and
// PrecRes.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "fakelabui.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "platform/help.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "test_selection_support.h"
#include "ui/analysisdialogs.h"
#include "ui/clipboard.h"
#include "ui/precresdialog.h"
#include "ui/resultlines.h"
#include "ui/resultlists.h"

namespace vornak::test {
namespace {

// Builds an ExperimentRecord from the six fields the line and clipboard formatters read; every
// other field keeps the value a default-constructed ExperimentRecord has.
ExperimentRecord Record(int number, float volume, float pH, float substrate, float inhibitor,
                        float velocity) {
    ExperimentRecord r;
    r.number = number;
    r.volume = volume;
    r.pH = pH;
    r.substrate = substrate;
    r.inhibitor = inhibitor;
    r.velocity = velocity;
    return r;
}

// Worked from " %3d\t  %.3g\t  %.1f\t %.3g\t  %.3g\t" and then "%7.2f" or
// "[label]".
TEST(ExperimentLine, FormatsAndOutcomeLabels) {
    // Pairs a record with the exact UTF-16 line expected from FormatExperimentLine, tabs included.
    struct Case {
        ExperimentRecord record;
        const char16_t* line;
    };
    const Case cases[] = {
        // The example: assay 3, 10 µL, pH 7, S 0.5, I 0, V0 1.5.
        {Record(3, 10, 7, 0.5f, 0, 1.5f), u"   3\t  10\t  7.0\t 0.5\t  0\t   1.50"},
        {Record(123, 12.5f, 6.8f, 0.0125f, 2.5f, 12.345f),
         u" 123\t  12.5\t  6.8\t 0.0125\t  2.5\t  12.35"},
        {Record(4, 10, 7, 2, 0, -20), u"   4\t  10\t  7.0\t 2\t  0\t[MUY RÁPIDO!]"},
        {Record(5, 10, 7, 2, 0, 0), u"   5\t  10\t  7.0\t 2\t  0\t[MUY LENTO!]"},
        {Record(6, 10, 7, 2, 0, -1), u"   6\t  10\t  7.0\t 2\t  0\t[SPLAT!]"},
        {Record(7, 10, 7, 2, 0, -10), u"   7\t  10\t  7.0\t 2\t  0\t[N/D]"},
        // Not one of the four codes: string 410 in a second pair of brackets.
        {Record(8, 10, 7, 2, 0, -5), u"   8\t  10\t  7.0\t 2\t  0\t[[ ? ]]"},
        // Three significant digits: 1234 µL reads 1.23e+03.
        {Record(9, 1234, 7, 100, 0, 99.999f), u"   9\t  1.23e+03\t  7.0\t 100\t  0\t 100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.number);
        // Both sides go through ToUtf8, so a mismatch is reported as two readable strings.
        EXPECT_EQ(ToUtf8(FormatExperimentLine(c.record)), ToUtf8(c.line));
    }
}

// First case, traced through the format: number 1 in " %3d" gives "   1", points 6 in "%3d" gives
// "  6", pH 7 in "%6.1f" gives "   7.0", and inhibitor 0 in "%.3g" gives "0".
TEST(AnalysisLine, Format) {
    AnalysisRecord r;
    r.number = 1;
    r.points = 6;
    r.pH = 7;
    r.inhibitor = 0;
    r.km = 0.25f;
    r.kmHalfWidth = 0.031f;
    r.vmax = 3.2f;
    r.vmaxHalfWidth = 0.15f;
    // " %3d\t%3d\t%6.1f\t\t%.3g\t%.3g %c %-.3g\t%.3g %c %-.3g"
    EXPECT_EQ(ToUtf8(FormatAnalysisLine(r)),
              ToUtf8(u"   1\t  6\t   7.0\t\t0\t0.25 ± 0.031\t3.2 ± 0.15"));
    // Only number, points, pH, inhibitor, km and vmax change, so the half-widths 0.031 and 0.15
    // carry over from the first case. Under "%.3g", km 12.345 becomes 12.3 and vmax 0.0123 stays
    // whole.
    r.number = 12;
    r.points = 10;
    r.pH = 6.5f;
    r.inhibitor = 1.5f;
    r.km = 12.345f;
    r.vmax = 0.0123f;
    EXPECT_EQ(ToUtf8(FormatAnalysisLine(r)),
              ToUtf8(u"  12\t 10\t   6.5\t\t1.5\t12.3 ± 0.031\t0.0123 ± 0.15"));
}

TEST(Clipboard, TextOfTheExample) {
    // Each entry is volume, pH, S, I, V0. The expected text numbers the lines from 1. It gives pH
    // three decimals and a positive V0 four decimals, and writes each failure code (-1, -10 and 0
    // alike) as -1.
    LabState state = StateWith({{10, 7, 0.5f, 0, 1.5f},
                                {10, 7, 0.5f, 0, -1},
                                {20, 6.5f, 2, 1, -10},
                                {10, 7, 0.25f, 0, 0}});
    EXPECT_EQ(ToUtf8(ClipboardText(state)), ToUtf8(u"No.\tVol\tpH\tS\tI\tVₒ\r\n"
                                                   u"1\t10\t7.000\t0.5\t0\t1.5000\r\n"
                                                   u"2\t10\t7.000\t0.5\t0\t-1\r\n"
                                                   u"3\t20\t6.500\t2\t1\t-1\r\n"
                                                   u"4\t10\t7.000\t0.25\t0\t-1\r\n"));
}

TEST(Clipboard, HeaderKeepsTheSubscriptAndLongRunsAreCopiedWhole) {
    // Subscripts are turned off only while the text is built and are turned back on at once. The
    // header is still expected to keep Vₒ.
    SetSubscriptTextsEnabled(false);
    LabState state;
    for (int i = 0; i < 400; ++i)
        state.experiments.push_back(Record(i + 1, 10, 7, 0.5f, 0, 1.5f));
    const std::u16string text = ClipboardText(state);
    SetSubscriptTextsEnabled(true);
    // 19 code units is the whole header, CR LF included: "Vₒ" is two units, since the subscript
    // character fits in one.
    EXPECT_EQ(text.substr(0, 19), u"No.\tVol\tpH\tS\tI\tVₒ\r\n");
    // 400 lines of "n\t10\t7.000\t0.5\t0\t1.5000\r\n" are far beyond 4096 units.
    EXPECT_GT(text.size(), 4096u);
    // The leading CR LF makes the match the whole last line, not the tail of a longer number.
    EXPECT_NE(text.find(u"\r\n400\t10\t7.000\t0.5\t0\t1.5000\r\n"), std::u16string::npos);
    // The header plus the 400 assay lines, each ending in one LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 401);
}

TEST(Clipboard, CopyPutsTheTextOnTheClipboardAndSays912) {
    LabState state = StateWith({{10, 7, 0.5f, 0, 1.5f}});
    FakeLabUi ui;
    SystemEntropy entropy;
    NoiseGenerator noise;
    Laboratory lab{state, ui, entropy, noise};
    // Emptied first, so text left from an earlier test cannot satisfy the check below.
    QGuiApplication::clipboard()->clear();
    CopyResultsToClipboard(nullptr, lab);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf16(u"No.\tVol\tpH\tS\tI\tVₒ\r\n1\t10\t7.000\t0.5\t0\t1.5000\r\n"));
    // The copy reports through the Laboratory's ui, and does so exactly once.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ToUtf8(ui.messages[0].text), "Resultados experimentales copiados al portapapeles.");
    EXPECT_EQ(ToUtf8(ui.messages[0].caption), "Vornak");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
}

// One recorded print request. The source is stored by value, and tests compare its state pointer
// with the caller's LabState.
struct PrintCall {
    QWidget* owner;
    PrintKind kind;
    PrintSource source;
};

// Resets the process-wide subscript switch before and after each test, because some tests here
// turn it off.
class ListDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { SetSubscriptTextsEnabled(true); }
    void TearDown() override { SetSubscriptTextsEnabled(true); }
    // The print function the lists are given: it records each request.
    PrintFunction recorder() {
        // Captures this, so the returned function may only be called while the fixture lives.
        return [this](QWidget* owner, PrintKind kind, const PrintSource& source) {
            prints.push_back({owner, kind, source});
        };
    }
    std::vector<PrintCall> prints;
};

QStringList Lines(const TemplateListBox* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->lineText(i);
    return lines;
}

// The second assay's -10 shows as [N/D]. The print request must name this dialog as its owner and
// point at the caller's own state.
TEST_F(ListDialogTest, ResLisListsEveryAssayPrintsThemAndHelps) {
    LabState state = StateWith({{10, 7, 0.5f, 0, 1.5f}, {10, 7, 1, 0, -10}});
    ResultListDialog dialog(ResultListDialog::Kind::Assays, state, recorder(), nullptr);
    dialog.show();
    EXPECT_EQ(Lines(dialog.controlAs<TemplateListBox>(ctl::ResLis::kList)),
              (QStringList{QString::fromUtf16(u"   1\t  10\t  7.0\t 0.5\t  0\t   1.50"),
                           QString::fromUtf16(u"   2\t  10\t  7.0\t 1\t  0\t[N/D]")}));
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdPrint), Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &dialog);
    EXPECT_EQ(prints[0].kind, PrintKind::Experiments);
    EXPECT_EQ(prints[0].source.state, &state);
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), "dlg000d.htm");
    // Help leaves the dialog open; only OK accepts it.
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The header is checked without show(), so it is set when the dialog is built. With subscripts off
// it reads a plain "V".
TEST_F(ListDialogTest, ResLisHeaderWithoutSubscripts) {
    SetSubscriptTextsEnabled(false);
    LabState state;
    ResultListDialog dialog(ResultListDialog::Kind::Assays, state, recorder(), nullptr);
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::AssayList::kHeader)->text(),
              QString::fromUtf16(u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    "
                                 u"V (µmol/min)"));
}

TEST_F(ListDialogTest, AnListListsEveryAnalysisPrintsThemAndHelps) {
    LabState state;
    // Built before state gets any analyses, so its list is empty. The second dialog below reads
    // the two added afterwards.
    ResultListDialog empty(ResultListDialog::Kind::Analyses, state, recorder(), nullptr);
    EXPECT_EQ(empty.controlAs<TemplateListBox>(ctl::AnList::kList)->count(), 0);

    // The aggregate order is number, km, kmHalfWidth, vmax, vmaxHalfWidth, pH, inhibitor, points.
    // Record a carries the values of the Format test above.
    AnalysisRecord a{1, 0.25f, 0.031f, 3.2f, 0.15f, 7, 0, 6};
    AnalysisRecord b{2, 0.5f, 0.05f, 2.0f, 0.1f, 6.5f, 1, 5};
    state.analyses = {a, b};
    ResultListDialog dialog(ResultListDialog::Kind::Analyses, state, recorder(), nullptr);
    dialog.show();
    // Compared with FormatAnalysisLine's output, so AnList must show exactly what that formatter
    // writes.
    EXPECT_EQ(Lines(dialog.controlAs<TemplateListBox>(ctl::AnList::kList)),
              (QStringList{QString::fromStdU16String(FormatAnalysisLine(a)),
                           QString::fromStdU16String(FormatAnalysisLine(b))}));
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdPrint), Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &dialog);
    EXPECT_EQ(prints[0].kind, PrintKind::Analyses);
    EXPECT_EQ(prints[0].source.state, &state);
    QTest::mouseClick(dialog.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), "dlg0001.htm");
}

// Records 1–4 and 6–8 have S 1 and are selected. List index 2 is record 3 (V0 0), index 4 is
// record 6 (V0 -1), and index 5 is record 7, so failures keep their places in the list.
TEST_F(ListDialogTest, PrecResShowsStatisticsAndEverySelectedAssay) {
    // Seven selected of which two failed: the count says 5, the list has 7.
    LabState state = StateWith({{10, 7, 1, 0, 1.0f},
                                {10, 7, 1, 0, 1.1f},
                                {10, 7, 1, 0, 0},
                                {10, 7, 1, 0, 0.9f},
                                {10, 7, 2, 0, 2.0f}, // not selected
                                {10, 7, 1, 0, -1},
                                {10, 7, 1, 0, 1.0f},
                                {10, 7, 1, 0, 1.0f}});
    // Marks by substrate: exactly the seven S 1 records get selection 1.
    for (ExperimentRecord& r : state.experiments)
        r.selection = r.substrate == 1 ? 1 : 0;
    // Mean 1.0, sd sqrt(0.02 / 4) = 0.0707...
    PrecResDialog dialog(state, 1.0, 0.070710678, 5, nullptr);
    // Mean and sd are printed with three decimals and the unit. The sd 0.070710678 shows as 0.071.
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::PrecRes::kMean)->text(),
              QString::fromUtf16(u"1.000 µmol/min"));
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::PrecRes::kSd)->text(),
              QString::fromUtf16(u"0.071 µmol/min"));
    // The count line shows the count passed in (5), not the seven lines of the list.
    EXPECT_EQ(dialog.controlAs<QLabel>(ctl::PrecRes::kCountLine)->text(),
              "(5 experimentos seleccionados)");
    const QStringList lines = Lines(dialog.controlAs<TemplateListBox>(ctl::PrecRes::kList));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[2].endsWith(QString::fromUtf16(u"[MUY LENTO!]")));
    EXPECT_TRUE(lines[4].endsWith(QString::fromUtf16(u"[SPLAT!]")));
    EXPECT_TRUE(lines[3].startsWith("   4\t"));
    EXPECT_TRUE(lines[5].startsWith("   7\t"));

    // An sd of 0.0004 rounds to 0.000 at three decimals.
    PrecResDialog tiny(state, 2.5, 0.0004, 5, nullptr);
    EXPECT_EQ(tiny.controlAs<QLabel>(ctl::PrecRes::kSd)->text(),
              QString::fromUtf16(u"0.000 µmol/min"));
    // Shown before Help is clicked, as in the other dialog tests.
    tiny.show();
    QTest::mouseClick(tiny.controlAs<QPushButton>(kIdHelp), Qt::LeftButton);
    EXPECT_EQ(LastHelpTopic(), "dlg000b.htm");
}

// The handler for PrecSel is set up before the Run call that opens it. Accepting the dialog
// unchanged keeps its preselection: the newest assay's series, which here is only assay 3.
TEST_F(ListDialogTest, PrecResListsTheAssaysItsSelectionMarked) {
    LabState state = StateWith({{10, 7, 1, 0, 1.0f}, {10, 7, 1, 0, 1.1f}, {10, 7, 2, 0, 2.0f}});
    OnModal<QDialog>([](QDialog* dialog) { dialog->accept(); }); // PrecSel as it opened
    int count = 0;
    ASSERT_TRUE(RunPrecSelDialog(nullptr, state, count));
    ASSERT_EQ(count, 1); // the newest (S 2) has no repeat
    // PrecRes must list only the assay that PrecSel marked, assay 3, whose line starts with "
    // 3\t".
    OnModal<PrecResDialog>([](PrecResDialog* dialog) {
        const TemplateListBox* list = dialog->controlAs<TemplateListBox>(ctl::PrecRes::kList);
        EXPECT_EQ(list->count(), 1);
        // Guarded, so lineText(0) is read only when that line exists.
        if (list->count() == 1) {
            EXPECT_TRUE(list->lineText(0).startsWith("   3\t"));
        }
        dialog->accept();
    });
    // Mean 2.0, sd 0 and count 1 are passed straight through. The return value is not checked; the
    // handler above does the checking.
    RunPrecResDialog(nullptr, state, 2.0, 0, 1);
}

} // namespace
} // namespace vornak::test
