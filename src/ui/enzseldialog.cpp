/*
 * Shows one radio button per enzyme type and marks the given type, or the first one. Each button's
 * toggled signal keeps marked_ current, so markedType reads it after exec. Help opens its own
 * topic, and every other command goes to the base dialog.
 */
#include "ui/enzseldialog.h"

#include <QRadioButton>

#include "lab/labstate.h"
#include "platform/help.h"
#include "resources/controlids.h"

namespace vornak {

namespace {
// The enzyme types are numbered as the template's radio buttons are.
static_assert(kFirstEnzymeType == ctl::EnzSel::kProtease);
constexpr int32_t kLastEnzymeType = ctl::EnzSel::kPhosphatase;

const DialogTemplate& EnzSelTemplate() {
    const DialogTemplate* tmpl = FindDialogTemplate("EnzSel");
    Q_ASSERT(tmpl);
    return *tmpl;
}
} // namespace

EnzSelDialog::EnzSelDialog(int32_t typeId, QWidget* parent)
    : TemplateDialog(EnzSelTemplate(), parent),
      marked_(typeId >= kFirstEnzymeType && typeId <= kLastEnzymeType ? typeId : kFirstEnzymeType) {
    for (int32_t id = kFirstEnzymeType; id <= kLastEnzymeType; ++id) {
        auto* button = controlAs<QRadioButton>(id);
        if (!button)
            continue;
        button->setChecked(id == marked_);
        connect(button, &QRadioButton::toggled, this, [this, id](bool on) {
            // Only the button being turned on updates marked_; the button turned off also fires
            // toggled, with false.
            if (on)
                marked_ = id;
        });
    }
    if (auto* button = controlAs<QRadioButton>(marked_))
        button->setFocus();
}

void EnzSelDialog::onCommand(int id) {
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg0002.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
