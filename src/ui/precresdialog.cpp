#include "ui/precresdialog.h"

#include <QLabel>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/stringtable.h"
#include "ui/listdialogsizing.h"
#include "ui/resultlines.h"

namespace vornak {

namespace {
constexpr int kHeaderId = 336;
constexpr int kMeanId = 420;
constexpr int kSdId = 421;
constexpr int kCountId = 422;
constexpr int kListId = 423;
constexpr int kPlainHeader = 818;
constexpr int kCountFormat = 908;

void SetLabel(QLabel* label, const std::u16string& text) {
    if (label)
        label->setText(QString::fromStdU16String(text));
}
} // namespace

PrecResDialog::PrecResDialog(const LabState& state, double mean, double sd, int count,
                             QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("PrecRes"), parent) {
    if (!SubscriptTextsEnabled())
        SetLabel(controlAs<QLabel>(kHeaderId), Str(kPlainHeader));
    SetLabel(controlAs<QLabel>(kMeanId), FormatText(kPrecisionRateFormat, {mean}));
    SetLabel(controlAs<QLabel>(kSdId), FormatText(kPrecisionRateFormat, {sd}));
    SetLabel(controlAs<QLabel>(kCountId), FormatText(Str(kCountFormat), {count}));
    for (const ExperimentRecord& r : state.experiments)
        if (r.selection == 1)
            listed_.push_back(&r);
    if (auto* list = controlAs<TemplateListBox>(kListId)) {
        list->setLines(int(listed_.size()), [this](int line) {
            return QString::fromStdU16String(FormatExperimentLine(*listed_[std::size_t(line)]));
        });
        MakeListDialogResizable(*this, *list);
    }
}

void PrecResDialog::onCommand(int id) {
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg000b.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
