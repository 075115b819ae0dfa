#include "resultlists.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include "analysisdialogs.h"
#include "help.h"
#include "labstate.h"
#include "resultlines.h"
#include "strings.h"
#include "subscript.h"

namespace vornak {

namespace {
constexpr int kHeaderId = 336;
constexpr int kPlainHeader = 818;
constexpr int kAssayListId = 430;
constexpr int kAnalysisListId = 310;
constexpr int kPrintAssays = 1;
constexpr int kPrintAnalyses = 2;
} // namespace

ResultListDialog::ResultListDialog(Kind kind, const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate(kind == Kind::Assays ? "ResLis" : "AnList"), parent),
      kind_(kind) {
    if (kind == Kind::Assays) {
        if (!SubscriptTextsEnabled())
            if (QLabel* header = controlAs<QLabel>(kHeaderId))
                header->setText(QString::fromStdU16String(Str(kPlainHeader)));
        // One insertion for all lines (the template's lists have rows of
        // one height), so many thousands of assays are laid out at once.
        if (QListWidget* list = controlAs<QListWidget>(kAssayListId))
            list->addItems(ExperimentLines(state.experiments));
    } else if (QListWidget* list = controlAs<QListWidget>(kAnalysisListId)) {
        QStringList lines;
        lines.reserve(qsizetype(state.analyses.size()));
        for (const AnalysisRecord& r : state.analyses)
            lines.append(QString::fromStdU16String(FormatAnalysisLine(r)));
        list->addItems(lines);
    }
}

void ResultListDialog::onCommand(int id) {
    const bool assays = kind_ == Kind::Assays;
    if (id == kIdPrint) {
        RequestPrint(this, assays ? kPrintAssays : kPrintAnalyses);
        return;
    }
    if (id == kIdHelp) {
        ShowHelpTopic(assays ? QStringLiteral("dlg000d.htm") : QStringLiteral("dlg0001.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
