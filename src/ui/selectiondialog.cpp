#include "selectiondialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "formattext.h"
#include "help.h"
#include "labstate.h"
#include "resultlines.h"
#include "strings.h"
#include "subscript.h"

namespace vornak {

namespace {

constexpr int kMinimumShown = 5;
constexpr int kHeaderId = 336;
constexpr int kPlainHeader = 818;
constexpr int kMinimumFormat = 819;
constexpr int kMaxFilterText = 4096;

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
    FilterField fields[4];
};

constexpr const char16_t* kWhole = u"%g";
constexpr const char16_t* kOneDecimal = u"%0.1f";

const SelectionSpec kSpecs[] = {
    {"KinSel",
     360,
     365,
     366,
     u"dlg0006.htm",
     3,
     {{361, &ExperimentRecord::volume, kWhole},
      {362, &ExperimentRecord::pH, kOneDecimal},
      {364, &ExperimentRecord::inhibitor, kWhole}}},
    {"PHPSel",
     400,
     405,
     366,
     u"dlg000a.htm",
     3,
     {{401, &ExperimentRecord::volume, kWhole},
      {403, &ExperimentRecord::substrate, kWhole},
      {404, &ExperimentRecord::inhibitor, kWhole}}},
    {"PrecSel",
     415,
     414,
     416,
     u"dlg000c.htm",
     4,
     {{410, &ExperimentRecord::volume, kWhole},
      {411, &ExperimentRecord::pH, kOneDecimal},
      {412, &ExperimentRecord::substrate, kWhole},
      {413, &ExperimentRecord::inhibitor, kWhole}}},
};

// The filter values each dialog keeps between openings. Nothing reads
// them after the dialog has closed; every opening rewrites them from the
// newest record.
struct SelectionMemory {
    float filters[4] = {};
};
SelectionMemory gMemory[3];

const SelectionSpec& Spec(SelectionKind kind) {
    return kSpecs[int(kind)];
}
SelectionMemory& Memory(SelectionKind kind) {
    return gMemory[int(kind)];
}

const DialogTemplate& TemplateFor(SelectionKind kind) {
    return *FindDialogTemplate(Spec(kind).templateName);
}

} // namespace

SelectionDialog::SelectionDialog(SelectionKind kind, LabState& state, QWidget* parent)
    : TemplateDialog(TemplateFor(kind), parent), kind_(kind), state_(state) {
    const SelectionSpec& spec = Spec(kind);
    list_ = controlAs<QListWidget>(spec.listId);
    countLabel_ = controlAs<QLabel>(spec.countId);
    for (int i = 0; i < spec.fieldCount; ++i)
        boxes_[i] = controlAs<QLineEdit>(spec.fields[i].boxId);

    if (!SubscriptTextsEnabled())
        if (QLabel* header = controlAs<QLabel>(kHeaderId))
            header->setText(QString::fromStdU16String(Str(kPlainHeader)));
    if (QLabel* minimum = controlAs<QLabel>(spec.minimumId))
        minimum->setText(
            QString::fromStdU16String(FormatText(Str(kMinimumFormat), {kMinimumShown})));

    // The line index lives in the 16-bit selection field while the dialog
    // is open. A run never gets near 32767 assays; past that the index
    // would wrap to a line that does not exist and the record could not
    // be selected, nothing worse.
    listUpdating_ = true;
    for (ExperimentRecord& r : state_.experiments) {
        list_->addItem(QString::fromStdU16String(FormatExperimentLine(r)));
        r.selection = int16_t(list_->count() - 1);
    }
    listUpdating_ = false;

    for (int i = 0; i < spec.fieldCount; ++i)
        connect(boxes_[i], &QLineEdit::textChanged, this, [this, i] { filterEdited(i); });
    connect(list_, &QListWidget::itemSelectionChanged, this,
            &SelectionDialog::listSelectionChanged);

    if (!state_.experiments.empty())
        takeFiltersFrom(state_.experiments.back());
}

QLineEdit* SelectionDialog::filterBox(int index) const {
    return boxes_[index];
}
int SelectionDialog::filterCount() const {
    return Spec(kind_).fieldCount;
}

void SelectionDialog::takeFiltersFrom(const ExperimentRecord& record) {
    const SelectionSpec& spec = Spec(kind_);
    SelectionMemory& memory = Memory(kind_);
    updating_ = true;
    for (int i = 0; i < spec.fieldCount; ++i) {
        // The stored value itself, not one parsed back from the box's text:
        // a pH of 7.25 shows as "7.3" but still matches its own series.
        const float value = record.*(spec.fields[i].field);
        memory.filters[i] = value;
        boxes_[i]->setText(
            QString::fromStdU16String(FormatText(spec.fields[i].format, {double(value)})));
    }
    updating_ = false;
    reselect();
}

void SelectionDialog::reselect() {
    const SelectionSpec& spec = Spec(kind_);
    SelectionMemory& memory = Memory(kind_);
    int count = 0;
    listUpdating_ = true;
    for (const ExperimentRecord& r : state_.experiments) {
        bool match = r.velocity > 0;
        for (int i = 0; i < spec.fieldCount && match; ++i)
            match = r.*(spec.fields[i].field) == memory.filters[i];
        if (QListWidgetItem* item = list_->item(r.selection))
            item->setSelected(match);
        if (match)
            ++count;
    }
    listUpdating_ = false;
    showCount(count);
}

void SelectionDialog::filterEdited(int index) {
    if (updating_)
        return;
    const QString text = boxes_[index]->text().left(kMaxFilterText);
    Memory(kind_).filters[index] = float(ReadLeadingNumber(text.toStdU16String()));
    reselect();
}

void SelectionDialog::listSelectionChanged() {
    if (listUpdating_)
        return;
    QListWidgetItem* current = list_->currentItem();
    if (!current)
        return;
    const int line = list_->row(current);
    if (!current->isSelected()) {
        showCount(selectedLineCount());
        return;
    }
    for (const ExperimentRecord& r : state_.experiments) {
        if (r.selection != line)
            continue;
        if (r.velocity < 0) {
            // A failed assay has no series worth taking: refuse the click
            // and keep the filters.
            listUpdating_ = true;
            current->setSelected(false);
            listUpdating_ = false;
            showCount(selectedLineCount());
        } else {
            takeFiltersFrom(r);
        }
        return;
    }
}

void SelectionDialog::showCount(int count) {
    if (countLabel_)
        countLabel_->setText(QString::fromStdU16String(FormatText(u"%d", {count})));
}

int SelectionDialog::selectedLineCount() const {
    return int(list_->selectedItems().size());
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
    count = 0;
    for (ExperimentRecord& r : state_.experiments) {
        const QListWidgetItem* item = list_->item(r.selection);
        r.selection = ok && item && item->isSelected() ? 1 : 0;
        count += r.selection;
    }
    return ok;
}

} // namespace vornak
