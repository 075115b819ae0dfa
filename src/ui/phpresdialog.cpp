#include "ui/phpresdialog.h"

#include "platform/help.h"
#include "resources/controlids.h"
#include "ui/analysisdialogs.h"
#include "ui/phprofileplot.h"
#include "ui/plotarea.h"

namespace vornak {

namespace {
constexpr int kPrintPhProfile = 3;
} // namespace

PhpResDialog::PhpResDialog(const LabState& state, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("PHPRes"), parent) {
    if (QWidget* area = control(ctl::PHPRes::kPlotArea))
        new PlotArea(area,
                     [&state](QPainter& p, int w, int h) { DrawPhProfilePlot(p, w, h, state); });
}

void PhpResDialog::onCommand(int id) {
    if (id == kIdPrint) {
        RequestPrint(this, kPrintPhProfile);
        return;
    }
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg0009.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
