// Every template dialog laid out with the fonts we ship, filled the way the
// program fills it, and checked control by control: each static text fits
// its box (wrapped where the box wraps), each button and radio label fits
// the button's face, each list line fits the list beside its scroll bar,
// and no two controls overlap except a frame around what it frames.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "lineeditroom.h"
#include "pictures.h"
#include "platform/dialogbuilder.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "scopedlanguage.h"
#include "test_selection_support.h"
#include "ui/analysispickdialog.h"
#include "ui/conclusionsdialog.h"
#include "ui/enzinfodialog.h"
#include "ui/enzseldialog.h"
#include "ui/kineticresultdialogs.h"
#include "ui/newdaydialog.h"
#include "ui/phpresdialog.h"
#include "ui/precresdialog.h"
#include "ui/resultlines.h"
#include "ui/resultlists.h"
#include "ui/selectiondialog.h"

namespace vornak::test {
namespace {

std::string Describe(const ControlTemplate& c) {
    std::string text;
    for (const char16_t* p = c.text; p && *p && text.size() < 24; ++p)
        text += *p < 128 ? char(*p) : '?';
    return "control " + std::to_string(c.id) + " \"" + text + "\" at " + std::to_string(c.x) + "," +
           std::to_string(c.y);
}

// The widest assay lines a run can show, one per outcome: four-digit
// volumes and two-decimal pH are what the assay accepts at their widest
// that still keep every column on its own tab stop (a volume of 1.25e+03 µL
// would need more enzyme than a day's thaw).
LabState WidestAssays() {
    // clang-format off
    return StateWith({
        {2500,  10,   0.0125f, 0.125f,  9.99f},
        {1000,  4,    12.5f,   1.25f,   -20},   // [MUY RÁPIDO!]
        {12.5f, 10,   100,     12.5f,   0},     // [MUY LENTO!]
        {7.5f,  7.5f, 0.125f,  0.0125f, -1},    // [SPLAT!]
        {250,   6.5f, 1.25f,   0,       -10},   // [N/D]
    });
    // clang-format on
}

// Every one of them selected, so the result dialogs list them all, and
// enough copies that the lists need their scroll bars.
LabState FilledRun() {
    LabState widest = WidestAssays();
    LabState state;
    for (int copy = 0; copy < 40; ++copy)
        for (ExperimentRecord r : widest.experiments) {
            r.number = int(state.experiments.size()) + 1;
            r.selection = 1;
            state.experiments.push_back(r);
        }
    // Numbers reach four digits in a long run.
    state.experiments.back().number = 1999;
    for (int n = 1; n <= 30; ++n)
        state.analyses.push_back({n, 0.00125f, 0.000125f, 12.5f, 1.25f, 10, 12.5f, 199});
    state.progress.kineticDone = 30;
    state.day = 99;
    state.frozenAliquots = 6;
    state.enzyme.typeId = 342;
    SetText(state.enzyme.typeName, u"deshidrogenasa");
    SetText(state.enzyme.referenceNo, u"DH/99-999-999");
    return state;
}

KineticResult WidestFit(int aboveLimit) {
    KineticResult r;
    r.km = 0.00125f;
    r.vmax = 12.5f;
    r.kmHalfWidth = 0.000125f;
    r.vmaxHalfWidth = 1.25f;
    r.pH = 10;
    r.aboveLimit = aboveLimit;
    return r;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<TemplateDialog>(LabState&)> make;
};

const Case kCases[] = {
    {"Intro",
     [](LabState&) {
         return std::make_unique<TemplateDialog>(*FindDialogTemplate("Intro"), nullptr);
     }},
    {"Welcome",
     [](LabState&) {
         return std::make_unique<TemplateDialog>(*FindDialogTemplate("Welcome"), nullptr);
     }},
    {"EnzSel", [](LabState&) { return std::make_unique<EnzSelDialog>(342, nullptr); }},
    // The scales at both ends of the enzyme table: the widest concentration
    // (102.5 mg/mL) and the widest activity (162.7 µmol ...).
    {"EnzInfo",
     [](LabState& s) {
         s.enzyme.specificActivityScale = 0.0244f;
         return std::make_unique<EnzInfoDialog>(s, nullptr);
     }},
    {"EnzInfo",
     [](LabState& s) {
         s.enzyme.specificActivityScale = 1.627f;
         return std::make_unique<EnzInfoDialog>(s, nullptr);
     }},
    {"NewDay",
     [](LabState& s) {
         return std::make_unique<NewDayDialog>(
             s, [] {}, nullptr);
     }},
    {"KinSel",
     [](LabState& s) {
         return std::make_unique<SelectionDialog>(SelectionKind::Kinetic, s, nullptr);
     }},
    {"PHPSel",
     [](LabState& s) {
         return std::make_unique<SelectionDialog>(SelectionKind::PhProfile, s, nullptr);
     }},
    {"PrecSel",
     [](LabState& s) {
         return std::make_unique<SelectionDialog>(SelectionKind::Precision, s, nullptr);
     }},
    {"KinRes",
     [](LabState& s) {
         return std::make_unique<KineticResultDialog>(false, s, WidestFit(0), PrintFunction(),
                                                      nullptr);
     }},
    {"KinExam",
     [](LabState& s) {
         return std::make_unique<KineticResultDialog>(true, s, WidestFit(199), PrintFunction(),
                                                      nullptr);
     }},
    {"PHPRes",
     [](LabState& s) { return std::make_unique<PhpResDialog>(s, PrintFunction(), nullptr); }},
    {"PrecRes",
     [](LabState& s) {
         return std::make_unique<PrecResDialog>(s, 12.3456789, 1.23456789, 1999, nullptr);
     }},
    {"ResLis",
     [](LabState& s) {
         return std::make_unique<ResultListDialog>(ResultListDialog::Kind::Assays, s,
                                                   PrintFunction(), nullptr);
     }},
    {"AnList",
     [](LabState& s) {
         return std::make_unique<ResultListDialog>(ResultListDialog::Kind::Analyses, s,
                                                   PrintFunction(), nullptr);
     }},
    // Filled from an analysis with a four-digit number, so the line that
    // names it is as wide as it gets, and with the longest numbers "De un
    // análisis..." writes (three significant digits of a Km near its
    // smallest and its limits).
    {"Conclus",
     [](LabState& s) {
         s.conclusions.kinetic = KineticAnswer{7.55, Estimate{0.0000123, 0.00000988},
                                               Estimate{0.0000123, 0.00000988}, 1999};
         return std::make_unique<ConclusionsDialog>(s, nullptr);
     }},
    {"ConcAn", [](LabState& s) { return std::make_unique<AnalysisPickDialog>(s, nullptr); }},
    {"PrintDlg",
     [](LabState&) {
         return std::make_unique<TemplateDialog>(*FindDialogTemplate("PrintDlg"), nullptr);
     }},
};

// The selection dialogs' counts can reach four digits.
void WidestRuntimeTexts(TemplateDialog& dialog) {
    for (int id : {ctl::KinSel::kCount, ctl::PHPSel::kCount, ctl::PrecSel::kCount})
        if (auto* count = dialog.controlAs<QLabel>(id))
            count->setText(QStringLiteral("1999"));
}

// Where the label's text is drawn: its lines laid out in the box as the
// label lays them out (wrapped or not), placed by the label's alignment.
QRect LabelInk(const QLabel& label) {
    const QRect box = label.contentsRect();
    const QFontMetrics fm(label.font());
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect ink =
        fm.boundingRect(QRect(box.x(), box.y(), box.width(), 10000), flags, label.text());
    return ink.translated(label.pos());
}

void ExpectLabelFits(const QLabel& label, const std::string& what) {
    const QString text = label.text();
    if (text.isEmpty() || !label.pixmap().isNull())
        return;
    const QRect box = label.contentsRect();
    const QRect ink = LabelInk(label).translated(-label.pos());
    const QFontMetrics fm(label.font());
    SCOPED_TRACE(what + ": \"" + text.toStdString() + "\" in " + std::to_string(box.width()) + "x" +
                 std::to_string(box.height()) + " px, one line " +
                 std::to_string(fm.horizontalAdvance(text)) + " px");
    EXPECT_LE(ink.width(), box.width()) << "too wide";
    EXPECT_LE(ink.height(), box.height()) << "lines cut";
    if (label.wordWrap()) {
        EXPECT_LE(label.heightForWidth(label.width()), label.height()) << "lines cut";
    }
}

void ExpectButtonTextFits(const QAbstractButton& button, QStyle::SubElement face,
                          const std::string& what) {
    SCOPED_TRACE(what + ": \"" + button.text().toStdString() + "\"");
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(face, &option, &button);
    const QFontMetrics fm(button.font());
    const QString shown = QString(button.text()).remove(QLatin1Char('&'));
    EXPECT_LE(fm.horizontalAdvance(shown), contents.width());
    EXPECT_LE(fm.height(), contents.height());
}

// Lines laid out as the list box draws them: tabs expanded to its tab
// stops, in the text rectangle the style gives an item beside the scroll
// bar.
void ExpectListLinesFit(const TemplateListBox& list, const std::string& what) {
    ASSERT_GT(list.count(), 0) << what << ": nothing listed";
    ASSERT_TRUE(list.verticalScrollBar()->isVisible()) << what << ": too few lines for the test";
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.rect = QRect(0, 0, list.viewport()->width(), list.lineHeight());
    double widest = 0;
    QString widestLine;
    int room = 0;
    for (int row = 0; row < list.count(); ++row) {
        const QString line = list.lineText(row);
        option.text = line;
        room = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list).width();
        QTextLayout layout(line, list.font());
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(list.tabStopPixels());
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        layout.endLayout();
        if (textLine.naturalTextWidth() > widest) {
            widest = textLine.naturalTextWidth();
            widestLine = line;
        }
    }
    EXPECT_LE(widest, room) << what << ": \"" << widestLine.toStdString() << "\"";
}

// A frame or group box may hold other controls; nothing else may touch.
bool MeantToOverlap(const ControlTemplate& a, const QRect& ra, const ControlTemplate& b,
                    const QRect& rb) {
    const auto holds = [](const ControlTemplate& outer, const QRect& ro, const QRect& ri) {
        return (outer.kind == ControlKind::BlackFrame || outer.kind == ControlKind::GroupBox) &&
               ro.contains(ri);
    };
    return holds(a, ra, rb) || holds(b, rb, ra);
}

// What a control covers: a label only where its text is drawn (its box is
// just the room the text may take), anything else its whole box. Boxes
// that touch in dialog units may share a pixel row or column once rounded
// to pixels, as they do on every desktop, so the last row and column do
// not count.
QRect Occupied(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    QRect r = label && label->pixmap().isNull() ? LabelInk(*label) : widget->geometry();
    if (label && label->text().isEmpty() && label->pixmap().isNull())
        r = QRect();
    return r.adjusted(0, 0, -1, -1);
}

// With and without the subscript letter, in each language.
class TemplateFit : public ::testing::TestWithParam<std::tuple<bool, Language>> {
  protected:
    void SetUp() override {
        subscripts = SubscriptTextsEnabled();
        SetSubscriptTextsEnabled(std::get<0>(GetParam()));
        language.emplace(std::get<1>(GetParam()));
    }
    void TearDown() override {
        language.reset();
        SetSubscriptTextsEnabled(subscripts);
    }
    bool subscripts = true;
    std::optional<ScopedLanguage> language;
};

TEST_P(TemplateFit, EveryControlHoldsItsTextAndNoneOverlap) {
    int checked = 0;
    int pictures = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LabState state = FilledRun();
        std::unique_ptr<TemplateDialog> dialog = c.make(state);
        WidestRuntimeTexts(*dialog);
        dialog->show();
        QCoreApplication::processEvents();
        // Filled as the student sees it, to be looked at in each language.
        if (std::get<0>(GetParam()))
            SavePicture(*dialog, QStringLiteral("filled-%1-%2-%3")
                                     .arg(QLatin1String(c.name))
                                     .arg(++pictures)
                                     .arg(QLatin1String(LanguageCode(std::get<1>(GetParam())))));

        const DialogTemplate& tmpl = dialog->dialogTemplate();
        QList<QWidget*> widgets = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The size grip of a resizable dialog is no control of its template.
        widgets.removeIf([](const QWidget* w) { return qobject_cast<const QSizeGrip*>(w); });
        ASSERT_EQ(widgets.size(), qsizetype(tmpl.controls.size()));
        for (size_t i = 0; i < tmpl.controls.size(); ++i) {
            const ControlTemplate& control = tmpl.controls[i];
            QWidget* widget = widgets[qsizetype(i)];
            const std::string what = Describe(control);
            EXPECT_TRUE(dialog->rect().contains(widget->geometry())) << what << " off the dialog";
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                ExpectLabelFits(*label, what);
            } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                ExpectButtonTextFits(*radio, QStyle::SE_RadioButtonContents, what);
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                ExpectButtonTextFits(*button, QStyle::SE_PushButtonContents, what);
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) +
                              2 * group->fontMetrics().averageCharWidth(),
                          group->width())
                    << what;
            } else if (auto* list = qobject_cast<TemplateListBox*>(widget)) {
                ExpectListLinesFit(*list, what);
            } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()),
                          LineEditRoom(*field))
                    << what << ": \"" << field->text().toStdString() << "\"";
            }
            ++checked;

            for (size_t j = i + 1; j < tmpl.controls.size(); ++j) {
                const QRect mine = Occupied(widget);
                const QRect other = Occupied(widgets[qsizetype(j)]);
                if (mine.intersects(other) &&
                    !MeantToOverlap(control, mine, tmpl.controls[j], other))
                    ADD_FAILURE() << what << " overlaps " << Describe(tmpl.controls[j]);
            }
        }
    }
    // Every template has at least one case.
    for (const DialogTemplate& t : AllDialogTemplates())
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                [&t](const Case& c) { return t.name == std::string(c.name); }))
            << t.name << " has no case";
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SubscriptsAndLanguages, TemplateFit,
    ::testing::Combine(::testing::Bool(), ::testing::Values(Language::Spanish, Language::English)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "Vsub0" : "PlainV") + "_" +
               LanguageCode(std::get<1>(info.param));
    });

} // namespace
} // namespace vornak::test
