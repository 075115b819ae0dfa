/*
 * Shows either every assay (ResLis) or every kinetic analysis (AnList), depending on the Kind
 * passed at construction. The kind picks the template, the list control and the line formatter,
 * and onCommand uses the stored kind to choose the print kind and the help topic. Lines are
 * formatted on demand from the LabState, by index.
 */
#include "ui/resultlists.h"

#include <QLabel>

#include "lab/labstate.h"
#include "platform/help.h"
#include "platform/subscript.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "ui/listdialogsizing.h"
#include "ui/resultlines.h"

namespace vornak {

ResultListDialog::ResultListDialog(Kind kind, const LabState& state, PrintFunction print,
                                   QWidget* parent)
    : TemplateDialog(*FindDialogTemplate(kind == Kind::Assays ? "ResLis" : "AnList"), parent),
      kind_(kind), state_(state), print_(std::move(print)) {
    if (kind == Kind::Assays) {
        if (!SubscriptTextsEnabled())
            if (QLabel* header = controlAs<QLabel>(ctl::AssayList::kHeader))
                header->setText(QString::fromStdU16String(Str(StrId::PlainExperimentHeader)));
        // The laboratory cannot change while this modal dialog is open.
        if (auto* list = controlAs<TemplateListBox>(ctl::ResLis::kList)) {
            // The callback keeps a reference to state and indexes it by line, so line i always
            // shows experiments[i].
            list->setLines(int(state.experiments.size()), [&state](int line) {
                return QString::fromStdU16String(
                    FormatExperimentLine(state.experiments[std::size_t(line)]));
            });
            MakeListDialogResizable(*this, *list);
        }
    } else if (auto* list = controlAs<TemplateListBox>(ctl::AnList::kList)) {
        list->setLines(int(state.analyses.size()), [&state](int line) {
            return QString::fromStdU16String(FormatAnalysisLine(state.analyses[std::size_t(line)]));
        });
        MakeListDialogResizable(*this, *list);
    }
}

void ResultListDialog::onCommand(int id) {
    const bool assays = kind_ == Kind::Assays;
    if (id == kIdPrint) {
        if (print_)
            print_(this, assays ? PrintKind::Experiments : PrintKind::Analyses, {&state_, nullptr});
        return;
    }
    if (id == kIdHelp) {
        ShowHelpTopic(assays ? QStringLiteral("dlg000d.htm") : QStringLiteral("dlg0001.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
