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

// One insertion for all lines, and rows of one height, so a run of many
// thousands of assays is laid out without measuring every line.
void AddLines(QListWidget& list, const QStringList& lines) {
    list.setUniformItemSizes(true);
    list.addItems(lines);
}
} // namespace

ResultListDialog::ResultListDialog(Kind kind, const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate(kind == Kind::Assays ? "ResLis" : "AnList"), parent),
      kind_(kind) {
    if (kind == Kind::Assays) {
        if (!SubscriptTextsEnabled())
            if (QLabel* header = controlAs<QLabel>(kHeaderId))
                header->setText(QString::fromStdU16String(Str(kPlainHeader)));
        if (QListWidget* list = controlAs<QListWidget>(kAssayListId)) {
            QStringList lines;
            lines.reserve(qsizetype(state.experiments.size()));
            for (const ExperimentRecord& r : state.experiments)
                lines.append(QString::fromStdU16String(FormatExperimentLine(r)));
            AddLines(*list, lines);
        }
    } else if (QListWidget* list = controlAs<QListWidget>(kAnalysisListId)) {
        QStringList lines;
        lines.reserve(qsizetype(state.analyses.size()));
        for (const AnalysisRecord& r : state.analyses)
            lines.append(QString::fromStdU16String(FormatAnalysisLine(r)));
        AddLines(*list, lines);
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
