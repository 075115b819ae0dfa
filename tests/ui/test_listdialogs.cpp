// The list dialogs with many assays: the selection in view when a selection
// dialog opens.
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "selectiondialog.h"
#include "templatelistbox.h"
#include "test_selection_support.h"

namespace vornak::test {
namespace {

class ListDialogsTest : public ::testing::Test {};

QModelIndex Line(const TemplateListBox* list, int line) {
    return list->model()->index(line, 0);
}

// Whole, top to bottom (a line may be wider than the list: it has no
// horizontal scroll bar).
bool LineInView(const TemplateListBox* list, int line) {
    const QRect rect = list->visualRect(Line(list, line));
    return rect.top() >= 0 && rect.bottom() <= list->viewport()->rect().bottom();
}

// assays lines; from line first on, the same conditions (10 µL, pH 7, S 1,
// I 0), so the newest assay's series, for every kind of selection, is
// first .. assays - 1. The lines before it are at 20 µL.
LabState SeriesFrom(int first, int assays) {
    LabState state;
    for (int line = 0; line < assays; ++line)
        AppendExperiment(state, line < first ? 20.0f : 10.0f, 7, 1, 0, 1.5f);
    return state;
}

// The template's lists show eight lines.
TEST_F(ListDialogsTest, TheFirstPreselectedLineIsInViewWhenTheDialogOpens) {
    struct Case {
        const char* name;
        SelectionKind kind;
        int assays;
        int first; // first line of the newest assay's series
        bool scrolled;
    };
    // clang-format off
    const Case cases[] = {
        // The student's report: seven repeats below eight other lines.
        {"PrecSel below the first eight", SelectionKind::Precision,   15,    8, true},
        {"KinSel in the middle",          SelectionKind::Kinetic,   2000, 1000, true},
        {"PHPSel at the end",             SelectionKind::PhProfile, 2000, 1995, true},
        // Already in view: the list stays at its top.
        {"KinSel in the first lines",     SelectionKind::Kinetic,   2000,    3, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabState state = SeriesFrom(c.first, c.assays);
        SelectionDialog dialog(c.kind, state, nullptr);
        dialog.show();
        const TemplateListBox* list = dialog.list();
        EXPECT_TRUE(list->selectionModel()->isSelected(Line(list, c.first)));
        EXPECT_FALSE(list->selectionModel()->isSelected(Line(list, c.first - 1)));
        EXPECT_TRUE(LineInView(list, c.first));
        const QScrollBar* scroll = list->verticalScrollBar();
        EXPECT_EQ(scroll->value() > 0, c.scrolled);
        // Scrolled, it shows as much of the selection as it can: from its
        // first line on, or the last lines of all.
        if (c.scrolled)
            EXPECT_TRUE(list->indexAt(QPoint(0, 0)).row() == c.first ||
                        scroll->value() == scroll->maximum())
                << list->indexAt(QPoint(0, 0)).row() << " " << scroll->value() << "/"
                << scroll->maximum() << " " << list->viewport()->height();
        // The keyboard goes on from the line in view.
        EXPECT_EQ(list->currentIndex().row(), c.first);
    }
}

TEST_F(ListDialogsTest, ATypedFilterBringsItsSeriesIntoView) {
    // pH 7 everywhere but lines 1500 .. 1509 at pH 7.5; the newest is at
    // pH 7, so the dialog opens on line 0.
    LabState state;
    for (int line = 0; line < 2000; ++line)
        AppendExperiment(state, 10, line >= 1500 && line < 1510 ? 7.5f : 7.0f, 1, 0, 1.5f);
    SelectionDialog dialog(SelectionKind::Kinetic, state, nullptr);
    dialog.show();
    ASSERT_TRUE(LineInView(dialog.list(), 0));
    QLineEdit* pH = dialog.filterBox(1);
    pH->selectAll();
    QTest::keyClicks(pH, QStringLiteral("7.5"));
    EXPECT_TRUE(dialog.list()->selectionModel()->isSelected(Line(dialog.list(), 1500)));
    EXPECT_TRUE(LineInView(dialog.list(), 1500));
}

} // namespace
} // namespace vornak::test
