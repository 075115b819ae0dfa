/*
 * Builds the KinRes or KinExam dialog from its template and puts a plot area in it, which calls
 * DrawKineticPlot with the borrowed state and result on each paint. In the exam form, it fills the
 * message label with the count of points above the substrate limit. onCommand sends Imprimir
 * (KinRes only) to the print function and Help to the form's topic. Every other command goes to
 * TemplateDialog.
 */
#include "ui/kineticresultdialogs.h"

#include <QLabel>

#include "analysis/kineticanalysis.h"
#include "lab/formattext.h"
#include "lab/kineticresult.h"
#include "platform/help.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "ui/kineticplot.h"
#include "ui/plotarea.h"

namespace vornak {

namespace {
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
    // The plot captures state and result by reference, so both must outlive the dialog.
    if (QWidget* area = control(ctl::KinRes::kPlotArea))
        new PlotArea(area, [&state, &result](QPainter& p, int w, int h) {
            DrawKineticPlot(p, w, h, state, result);
        });
    if (exam) {
        char16_t text[kMessageUnits];
        // A count of exactly 1 takes the singular format; any other count, 3 say, takes the plural
        // one with the count.
        if (result.aboveLimit == 1)
            FormatText(text, kMessageUnits, Str(StrId::OnePointAboveLimitFormat),
                       {double(kSubstrateLimitKm)});
        else
            FormatText(text, kMessageUnits, Str(StrId::PointsAboveLimitFormat),
                       {result.aboveLimit, double(kSubstrateLimitKm)});
        if (QLabel* message = controlAs<QLabel>(ctl::KinExam::kMessage))
            message->setText(QString::fromUtf16(text));
    }
}

void KineticResultDialog::onCommand(int id) {
    // In KinExam a print id is not taken here and falls through to TemplateDialog.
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
