/*
 * Lets the student pick a series of assays for one of three analyses, chosen by SelectionKind
 * through the kSpecs table. Each kind has its own template, list, count label, help topic and
 * filter boxes, and each box is tied to one float field of ExperimentRecord. The filters select
 * every assay with V0 above 0 whose fields equal them exactly. Editing a box reselects, and so
 * does clicking a line, which first copies that assay's values into the boxes. updating_ and
 * listUpdating_ silence the handlers while the code itself changes the boxes or the list, and run
 * writes the result into each record's selection flag.
 */
#include "ui/selectiondialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/screenplacement.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "ui/listdialogsizing.h"
#include "ui/resultlines.h"

namespace vornak {

namespace {

// Only written into the minimum label.
constexpr int kMinimumShown = 5;
// Filter text is cut to this many characters before it is parsed.
constexpr int kMaxFilterText = 4096;

// Binds one filter box to the ExperimentRecord field it compares and to the printf format that
// shows that field's value in the box.
struct FilterField {
    int boxId;
    float ExperimentRecord::*field;
    const char16_t* format;
};

struct SelectionSpec {
    const char* templateName;
    int listId;
    int countId;
    int minimumId;
    const char16_t* helpTopic;
    int fieldCount;
    // Only the first fieldCount entries are used; the rest are zero-initialised.
    FilterField fields[4];
};

constexpr const char16_t* kWhole = u"%g";
constexpr const char16_t* kOneDecimal = u"%0.1f";

// Indexed by int(SelectionKind), so the entries must stay in the enum's order.
const SelectionSpec kSpecs[] = {
    {"KinSel",
     ctl::KinSel::kList,
     ctl::KinSel::kCount,
     ctl::KinSel::kMinimum,
     u"dlg0006.htm",
     3,
     {{ctl::KinSel::kVolumeFilter, &ExperimentRecord::volume, kWhole},
      {ctl::KinSel::kPhFilter, &ExperimentRecord::pH, kOneDecimal},
      {ctl::KinSel::kInhibitorFilter, &ExperimentRecord::inhibitor, kWhole}}},
    {"PHPSel",
     ctl::PHPSel::kList,
     ctl::PHPSel::kCount,
     ctl::PHPSel::kMinimum,
     u"dlg000a.htm",
     3,
     {{ctl::PHPSel::kVolumeFilter, &ExperimentRecord::volume, kWhole},
      {ctl::PHPSel::kSubstrateFilter, &ExperimentRecord::substrate, kWhole},
      {ctl::PHPSel::kInhibitorFilter, &ExperimentRecord::inhibitor, kWhole}}},
    {"PrecSel",
     ctl::PrecSel::kList,
     ctl::PrecSel::kCount,
     ctl::PrecSel::kMinimum,
     u"dlg000c.htm",
     4,
     {{ctl::PrecSel::kVolumeFilter, &ExperimentRecord::volume, kWhole},
      {ctl::PrecSel::kPhFilter, &ExperimentRecord::pH, kOneDecimal},
      {ctl::PrecSel::kSubstrateFilter, &ExperimentRecord::substrate, kWhole},
      {ctl::PrecSel::kInhibitorFilter, &ExperimentRecord::inhibitor, kWhole}}},
};

const SelectionSpec& Spec(SelectionKind kind) {
    return kSpecs[int(kind)];
}

const DialogTemplate& TemplateFor(SelectionKind kind) {
    return *FindDialogTemplate(Spec(kind).templateName);
}

} // namespace

SelectionDialog::SelectionDialog(SelectionKind kind, LabState& state, QWidget* parent)
    : TemplateDialog(TemplateFor(kind), parent), kind_(kind), state_(state) {
    const SelectionSpec& spec = Spec(kind);
    // list_ and each of the first fieldCount boxes are used later without null checks, so the
    // template must provide them.
    list_ = controlAs<TemplateListBox>(spec.listId);
    countLabel_ = controlAs<QLabel>(spec.countId);
    for (int i = 0; i < spec.fieldCount; ++i)
        boxes_[i] = controlAs<QLineEdit>(spec.fields[i].boxId);

    if (!SubscriptTextsEnabled())
        if (QLabel* header = controlAs<QLabel>(ctl::AssayList::kHeader))
            header->setText(QString::fromStdU16String(Str(StrId::PlainExperimentHeader)));
    if (QLabel* minimum = controlAs<QLabel>(spec.minimumId))
        minimum->setText(
            QString::fromStdU16String(FormatText(Str(StrId::MinimumFormat), {kMinimumShown})));

    // Line i shows experiments[i]: the laboratory cannot change while this
    // modal dialog is open.
    listUpdating_ = true;
    list_->setLines(int(state_.experiments.size()), [this](int line) {
        return QString::fromStdU16String(
            FormatExperimentLine(state_.experiments[std::size_t(line)]));
    });
    listUpdating_ = false;
    MakeListDialogResizable(*this, *list_);

    // Handlers are connected only after the list is filled; takeFiltersFrom below then uses
    // updating_ to silence its own box edits.
    for (int i = 0; i < spec.fieldCount; ++i)
        connect(boxes_[i], &QLineEdit::textChanged, this, [this, i] { filterEdited(i); });
    connect(list_, &TemplateListBox::selectionChanged, this,
            &SelectionDialog::listSelectionChanged);

    // When there are any assays, the filters start from the last one's values, so the newest
    // series is preselected.
    if (!state_.experiments.empty())
        takeFiltersFrom(state_.experiments.back());
    // Only a shown list knows how many lines it has room for. The keyboard
    // then starts where the student sees the selection; set before, the
    // current line would scroll the list itself, only just into view.
    OnFirstShow(*this, [this] {
        bringSelectionIntoView();
        if (!list_->selection().empty())
            list_->setCurrentLine(list_->selection().firstLine());
    });
}

QLineEdit* SelectionDialog::filterBox(int index) const {
    return boxes_[index];
}
int SelectionDialog::filterCount() const {
    return Spec(kind_).fieldCount;
}

void SelectionDialog::takeFiltersFrom(const ExperimentRecord& record) {
    const SelectionSpec& spec = Spec(kind_);
    // Set so that each setText below does not run filterEdited, which would reselect once per box.
    updating_ = true;
    for (int i = 0; i < spec.fieldCount; ++i) {
        // The stored value itself, not one parsed back from the box's text:
        // a pH of 7.25 shows as "7.3" but still matches its own series.
        const float value = record.*(spec.fields[i].field);
        filters_[i] = value;
        boxes_[i]->setText(
            QString::fromStdU16String(FormatText(spec.fields[i].format, {double(value)})));
    }
    updating_ = false;
    reselect();
}

void SelectionDialog::reselect() {
    const SelectionSpec& spec = Spec(kind_);
    // The matching lines are built in line order, in one pass.
    LineSelection selection;
    const int lineCount = list_->count();
    for (int line = 0; line < lineCount; ++line) {
        const ExperimentRecord& r = state_.experiments[std::size_t(line)];
        // Assays with a V0 of 0 or below never match, and each float field is compared exactly
        // against filters_.
        bool match = r.velocity > 0;
        for (int i = 0; i < spec.fieldCount && match; ++i)
            match = r.*(spec.fields[i].field) == filters_[i];
        if (match)
            selection.append(line, line);
    }
    const int count = selection.count();
    // Set so that setSelection does not reach listSelectionChanged.
    listUpdating_ = true;
    list_->setSelection(std::move(selection));
    listUpdating_ = false;
    showCount(count);
}

void SelectionDialog::filterEdited(int index) {
    if (updating_)
        return;
    const QString text = boxes_[index]->text().left(kMaxFilterText);
    // Only the box's leading number counts: typing "7.3" sets the filter to 7.3, which no longer
    // equals an assay stored as 7.25.
    filters_[index] = float(ReadLeadingNumber(text.toStdU16String()));
    reselect();
    bringSelectionIntoView();
}

void SelectionDialog::listSelectionChanged() {
    if (listUpdating_)
        return;
    const int line = list_->currentLine();
    if (line == TemplateListBox::kNoLine)
        return;
    // A click that deselected its line is kept as it is; only the count is updated.
    if (!list_->isSelected(line)) {
        showCount(selectedLineCount());
        return;
    }
    if (line < 0 || std::size_t(line) >= state_.experiments.size())
        return;
    const ExperimentRecord& r = state_.experiments[std::size_t(line)];
    // Only negative codes are refused. A line with a V0 of 0 goes on to takeFiltersFrom, and
    // reselect then leaves it unselected because it requires a V0 above 0.
    if (r.velocity < 0) {
        // A failed assay has no series worth taking: refuse the click and
        // keep the filters.
        listUpdating_ = true;
        list_->setLineSelected(line, false);
        listUpdating_ = false;
        showCount(selectedLineCount());
    } else {
        // Replaces the whole selection with the series of the clicked assay.
        takeFiltersFrom(r);
    }
}

void SelectionDialog::showCount(int count) {
    if (!countLabel_)
        return;
    const QString text = QString::fromStdU16String(FormatText(u"%d", {count}));
    countLabel_->setText(text);
    // The template's field holds four digits; a larger count would lose its
    // first ones (10,000 read "0000"). The field, and the frame drawn
    // around it, grow to the left, the way the number grows.
    const int needed = countLabel_->fontMetrics().horizontalAdvance(text) +
                       2 * countLabel_->fontMetrics().averageCharWidth() / 4;
    // needed is the text width plus half an average character of margin; only a text wider than
    // the field makes it grow.
    const QRect field = countLabel_->geometry();
    if (needed <= field.width())
        return;
    const int grow = needed - field.width();
    for (QFrame* frame : findChildren<QFrame*>()) {
        // A QLabel is itself a QFrame, so labels are excluded; the boxed frame drawn around the
        // count is the one that contains the field's centre.
        if (!qobject_cast<QLabel*>(frame) && frame->frameShape() == QFrame::Box &&
            frame->geometry().contains(field.center())) {
            frame->setGeometry(frame->geometry().adjusted(-grow, 0, 0, 0));
        }
    }
    countLabel_->setGeometry(field.adjusted(-grow, 0, 0, 0));
}

void SelectionDialog::bringSelectionIntoView() {
    const LineSelection& selection = list_->selection();
    // A hidden list has no lines in view yet, which is why the constructor runs this again on
    // first show.
    if (selection.empty() || !list_->isVisible())
        return;
    // The lines wholly in view; a line cut off at the bottom edge is not.
    const int firstInView = list_->firstLineInView();
    const int lastInView = firstInView + list_->linesInView() - 1;
    // Nothing scrolls while any selected line is fully visible; otherwise the first selected line
    // is scrolled to the top.
    if (selection.containsAnyOf(firstInView, lastInView))
        return;
    list_->scrollToLine(selection.firstLine(), TemplateListBox::ScrollHint::PositionAtTop);
}

std::vector<bool> SelectionDialog::selectedLines() const {
    std::vector<bool> lines(std::size_t(list_->count()), false);
    // Runs are half-open, so lines first through end−1 are selected.
    for (const LineSelection::Run& run : list_->selection().runs())
        for (int line = run.first; line < run.end; ++line)
            lines[std::size_t(line)] = true;
    return lines;
}

int SelectionDialog::selectedLineCount() const {
    return list_->selection().count();
}

void SelectionDialog::onCommand(int id) {
    if (id == kIdHelp) {
        ShowHelpTopic(QString::fromUtf16(Spec(kind_).helpTopic));
        return;
    }
    TemplateDialog::onCommand(id);
}

bool SelectionDialog::run(int& count) {
    const bool ok = exec() == QDialog::Accepted;
    // On cancel, lines is empty, so every record's selection is cleared to 0 rather than left as
    // it was.
    const std::vector<bool> lines = ok ? selectedLines() : std::vector<bool>();
    count = 0;
    for (std::size_t i = 0; i < state_.experiments.size(); ++i) {
        ExperimentRecord& r = state_.experiments[i];
        // count ends as the number of records flagged 1.
        r.selection = i < lines.size() && lines[i] ? 1 : 0;
        count += r.selection;
    }
    return ok;
}

} // namespace vornak
