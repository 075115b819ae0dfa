// The list dialogs with many assays: the selection in view when a selection
// dialog opens, dialogs that grow with their list and open next time at the
// size they were left at, and lists of a hundred thousand lines.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "contrast.h"
#include "pictures.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "test_selection_support.h"
#include "ui/analysisdialogs.h"
#include "ui/listdialogsizing.h"
#include "ui/precresdialog.h"
#include "ui/resultlists.h"
#include "ui/selectiondialog.h"

namespace vornak::test {
namespace {

class ListDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { ForgetListDialogSizes(); }
    void TearDown() override { ForgetListDialogSizes(); }
};

// Whole, top to bottom (a line may be wider than the list: it has no
// horizontal scroll bar).
bool LineInView(const TemplateListBox* list, int line) {
    const QRect rect = list->lineRect(line);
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
        EXPECT_TRUE(list->isSelected(c.first));
        EXPECT_FALSE(list->isSelected(c.first - 1));
        EXPECT_TRUE(LineInView(list, c.first));
        const QScrollBar* scroll = list->verticalScrollBar();
        EXPECT_EQ(scroll->value() > 0, c.scrolled);
        // Scrolled, it shows as much of the selection as it can: from its
        // first line on, or the last lines of all.
        if (c.scrolled) {
            EXPECT_TRUE(list->lineAt(QPoint(0, 0)) == c.first ||
                        scroll->value() == scroll->maximum())
                << list->lineAt(QPoint(0, 0)) << " " << scroll->value() << "/" << scroll->maximum()
                << " " << list->viewport()->height();
        }
        // The keyboard goes on from the line in view.
        EXPECT_EQ(list->currentLine(), c.first);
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
    EXPECT_TRUE(dialog.list()->isSelected(1500));
    EXPECT_TRUE(LineInView(dialog.list(), 1500));
}

// Each list dialog, on a run long enough to scroll.
struct ListDialogCase {
    const char* name;
    int listId;
    std::function<std::unique_ptr<TemplateDialog>(const LabState&)> open;
};

// A student's run of 40 assays in series of eight substrate concentrations
// at three pH values, with a failure now and then, and 20 analyses.
LabState ManyAssaysAndAnalyses() {
    constexpr float kSubstrates[8] = {0.2f, 0.5f, 1, 2, 4, 8, 16, 32}; // mM
    LabState state;
    for (int i = 0; i < 40; ++i) {
        const float s = kSubstrates[i % 8];
        const float velocity = i % 13 == 12 ? OutcomeCode::Accident
                               : i == 7     ? OutcomeCode::TooFast
                                            : 3.2f * s / (s + 0.8f);
        ExperimentRecord& r =
            AppendExperiment(state, 10, 6.5f + 0.5f * float(i / 8 % 3), s, 0, velocity);
        r.number = i + 1;
        r.selection = 1; // PrecRes lists these
    }
    for (int i = 0; i < 20; ++i)
        AppendAnalysis(state, 0.8f + 0.01f * float(i), 0.03f, 3.2f, 0.15f,
                       6.5f + 0.5f * float(i % 3), float(i % 2), 8)
            .number = i + 1;
    return state;
}

std::vector<ListDialogCase> ListDialogCases() {
    // The selection dialogs write only the selection marks of the copy.
    static LabState scratch;
    auto selection = [](SelectionKind kind) {
        return [kind](const LabState& state) -> std::unique_ptr<TemplateDialog> {
            scratch = state;
            return std::make_unique<SelectionDialog>(kind, scratch, nullptr);
        };
    };
    auto list = [](ResultListDialog::Kind kind) {
        return [kind](const LabState& state) -> std::unique_ptr<TemplateDialog> {
            return std::make_unique<ResultListDialog>(kind, state, PrintFunction(), nullptr);
        };
    };
    return {
        {"KinSel", ctl::KinSel::kList, selection(SelectionKind::Kinetic)},
        {"PHPSel", ctl::PHPSel::kList, selection(SelectionKind::PhProfile)},
        {"PrecSel", ctl::PrecSel::kList, selection(SelectionKind::Precision)},
        {"ResLis", ctl::ResLis::kList, list(ResultListDialog::Kind::Assays)},
        {"AnList", ctl::AnList::kList, list(ResultListDialog::Kind::Analyses)},
        {"PrecRes", ctl::PrecRes::kList,
         [](const LabState& state) -> std::unique_ptr<TemplateDialog> {
             return std::make_unique<PrecResDialog>(state, 1.5, 0, 40, nullptr);
         }},
    };
}

TEST_F(ListDialogsTest, TheListGrowsWithTheDialogAndTheButtonsKeepTheirPlace) {
    constexpr QSize kGrowth(210, 140); // pixels
    const LabState state = ManyAssaysAndAnalyses();
    const QPalette light = QApplication::palette();
    const std::pair<QString, QPalette> schemes[] = {{"light", light}, {"dark", DarkPalette()}};
    for (const auto& [scheme, palette] : schemes)
        for (const ListDialogCase& c : ListDialogCases()) {
            SCOPED_TRACE(c.name + (" " + scheme.toStdString()));
            QApplication::setPalette(palette);
            const QString picture = QString::fromUtf8(c.name) + QLatin1Char('-') + scheme;
            std::unique_ptr<TemplateDialog> dialog = c.open(state);
            dialog->show();
            SavePicture(*dialog, picture);
            QWidget* list = dialog->control(c.listId);
            QWidget* ok = dialog->control(kIdOk);
            ASSERT_TRUE(list && ok);
            const QSize opened = dialog->size();
            const QRect listBefore = list->geometry();
            const QRect okBefore = ok->geometry();
            std::vector<std::pair<QLineEdit*, QRect>> boxes;
            for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
                boxes.emplace_back(box, box->geometry());
            const QSizeGrip* grip = dialog->findChild<QSizeGrip*>();
            ASSERT_NE(grip, nullptr);
            EXPECT_TRUE(grip->isVisible());
            for (const QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(child == grip || !child->geometry().intersects(grip->geometry()))
                    << child->metaObject()->className() << " under the size grip";

            dialog->resize(opened + kGrowth);
            SavePicture(*dialog, picture + QStringLiteral("-resized"));
            EXPECT_EQ(dialog->size(), opened + kGrowth);
            EXPECT_EQ(list->geometry(), QRect(listBefore.topLeft(), listBefore.size() + kGrowth));
            // Below the list: as far from the bottom as before, and from the middle.
            EXPECT_EQ(ok->geometry(), okBefore.translated(kGrowth.width() / 2, kGrowth.height()));
            // Beside it: where they were.
            for (const auto& [box, rect] : boxes)
                EXPECT_EQ(box->geometry(), rect);
            for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(dialog->rect().contains(child->geometry()))
                    << child->metaObject()->className();

            // Never smaller than the template.
            dialog->resize(opened - kGrowth);
            EXPECT_EQ(dialog->size(), opened);
            EXPECT_EQ(list->geometry(), listBefore);
            EXPECT_EQ(ok->geometry(), okBefore);
        }
    QApplication::setPalette(light);
}

TEST_F(ListDialogsTest, EachDialogOpensAtTheSizeItWasLeftAt) {
    constexpr QSize kGrowth(120, 90); // pixels
    const LabState state = ManyAssaysAndAnalyses();
    const std::vector<ListDialogCase> cases = ListDialogCases();
    struct AtTemplateSize {
        QSize size;
        QRect list;
    };
    std::vector<AtTemplateSize> opened;
    for (const ListDialogCase& c : cases) {
        std::unique_ptr<TemplateDialog> dialog = c.open(state);
        opened.push_back({dialog->size(), dialog->control(c.listId)->geometry()});
    }

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        {
            std::unique_ptr<TemplateDialog> dialog = cases[i].open(state);
            dialog->show();
            dialog->resize(dialog->size() + kGrowth);
            dialog->accept();
        }
        std::unique_ptr<TemplateDialog> again = cases[i].open(state);
        again->show();
        EXPECT_EQ(again->size(), opened[i].size + kGrowth);
        // Laid out for that size, not the template's.
        EXPECT_EQ(again->control(cases[i].listId)->geometry(),
                  QRect(opened[i].list.topLeft(), opened[i].list.size() + kGrowth));
        // The dialogs not yet resized keep their own size.
        for (std::size_t j = i + 1; j < cases.size(); ++j)
            EXPECT_EQ(cases[j].open(state)->size(), opened[j].size) << cases[j].name;
    }
    ForgetListDialogSizes();
    EXPECT_EQ(cases[0].open(state)->size(), opened[0].size);
}

// A hundred thousand assays: pH 6.0, 6.5, 7.0, 7.5 in turn, S 1 .. 5 in
// turn, V0 1 .. 4 with the pH.
LabState HundredThousandAssays() {
    LabState state;
    for (int i = 0; i < 100000; ++i) {
        ExperimentRecord& r = AppendExperiment(state, 10, 6.0f + 0.5f * float(i % 4),
                                               float(1 + i % 5), 0, float(1 + i % 4));
        r.number = i + 1;
    }
    return state;
}

// The text of the line drawn at the middle of line's place once the list has
// scrolled to it.
QString ShownLine(TemplateListBox* list, int line) {
    list->scrollToLine(line);
    const QRect rect = list->lineRect(line);
    EXPECT_TRUE(LineInView(list, line)) << line;
    return list->lineText(list->lineAt(rect.center()));
}

TEST_F(ListDialogsTest, AHundredThousandAssaysListAndSelect) {
    LabState state = HundredThousandAssays();
    struct Case {
        int line;
        const char16_t* text; // " %3d\t  %.3g\t  %.1f\t %.3g\t  %.3g\t%7.2f"
    };
    // clang-format off
    const Case cases[] = {
        {0,     u"   1\t  10\t  6.0\t 1\t  0\t   1.00"},
        {50001, u" 50002\t  10\t  6.5\t 2\t  0\t   2.00"},  // 50001 % 4 = 1, % 5 = 1
        {99999, u" 100000\t  10\t  7.5\t 5\t  0\t   4.00"}, // 99999 % 4 = 3, % 5 = 4
    };
    // clang-format on
    {
        ResultListDialog resLis(ResultListDialog::Kind::Assays, state, PrintFunction(), nullptr);
        resLis.show();
        auto* list = resLis.controlAs<TemplateListBox>(ctl::ResLis::kList);
        ASSERT_EQ(list->count(), 100000);
        for (const Case& c : cases)
            EXPECT_EQ(ShownLine(list, c.line), QString::fromUtf16(c.text)) << c.line;
    }

    // KinSel opens on the newest series (pH 7.5); a click on line 50001
    // takes pH 6.5, every fourth line from line 1 on.
    OnModal<SelectionDialog>([&](SelectionDialog* dialog) {
        TemplateListBox* list = dialog->list();
        for (const Case& c : cases)
            EXPECT_EQ(ShownLine(list, c.line), QString::fromUtf16(c.text)) << c.line;
        list->scrollToLine(50001);
        const QRect rect = list->lineRect(50001);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(dialog->controlAs<QPushButton>(kIdOk), Qt::LeftButton);
    });
    int count = 0;
    ASSERT_TRUE(RunKinSelDialog(nullptr, state, count));
    EXPECT_EQ(count, 25000);
    int wrong = 0;
    for (int i = 0; i < 100000; ++i)
        wrong += state.experiments[std::size_t(i)].selection != (i % 4 == 1 ? 1 : 0);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace vornak::test
