#include "ui/kineticresultdialogs.h"

#include <QLabel>

#include "analysis/kineticanalysis.h"
#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "platform/help.h"
#include "resources/stringtable.h"
#include "ui/kineticplot.h"
#include "ui/plotarea.h"

namespace vornak {

namespace {
constexpr int kPlotAreaId = 350;
constexpr int kMessageId = 351;
constexpr int kOnePointAbove = 807;
constexpr int kPointsAbove = 808;
constexpr std::size_t kMessageUnits = 501; // 500 characters and the terminator

const DialogTemplate& TemplateFor(bool exam) {
    return *FindDialogTemplate(exam ? "KinExam" : "KinRes");
}
} // namespace

KineticResultDialog::KineticResultDialog(bool exam, const LabState& state,
                                         const KineticResult& result, PrintFunction print,
                                         QWidget* parent)
    : TemplateDialog(TemplateFor(exam), parent), exam_(exam), state_(state), result_(result),
      print_(std::move(print)) {
    if (QWidget* area = control(kPlotAreaId))
        new PlotArea(area, [&state, &result](QPainter& p, int w, int h) {
            DrawKineticPlot(p, w, h, state, result);
        });
    if (exam) {
        char16_t text[kMessageUnits];
        if (result.aboveLimit == 1)
            FormatText(text, kMessageUnits, Str(kOnePointAbove), {double(kSubstrateLimitKm)});
        else
            FormatText(text, kMessageUnits, Str(kPointsAbove),
                       {result.aboveLimit, double(kSubstrateLimitKm)});
        if (QLabel* message = controlAs<QLabel>(kMessageId))
            message->setText(QString::fromUtf16(text));
    }
}

void KineticResultDialog::onCommand(int id) {
    if (id == kIdPrint && !exam_) {
        if (print_)
            print_(this, PrintKind::KineticPlot, {&state_, &result_});
        return;
    }
    if (id == kIdHelp) {
        ShowHelpTopic(exam_ ? QStringLiteral("dlg0004.htm") : QStringLiteral("dlg0005.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
