/*
 * Shows the pH profile plot of a LabState. Print goes to the supplied function with that state and
 * no kinetic result, Help goes to its topic, and any other command goes to the base dialog.
 */
#include "ui/phpresdialog.h"

#include "platform/help.h"
#include "resources/controlids.h"
#include "ui/phprofileplot.h"
#include "ui/plotarea.h"

namespace vornak {

PhpResDialog::PhpResDialog(const LabState& state, PrintFunction print, QWidget* parent)
    : TemplateDialog(*FindDialogTemplate("PHPRes"), parent), state_(state),
      print_(std::move(print)) {
    // The PlotArea is owned by the control and redraws from state on every paint, so state must
    // outlive the dialog.
    if (QWidget* area = control(ctl::PHPRes::kPlotArea))
        new PlotArea(area,
                     [&state](QPainter& p, int w, int h) { DrawPhProfilePlot(p, w, h, state); });
}

void PhpResDialog::onCommand(int id) {
    if (id == kIdPrint) {
        if (print_)
            print_(this, PrintKind::PhProfile, {&state_, nullptr});
        return;
    }
    if (id == kIdHelp) {
        ShowHelpTopic(QStringLiteral("dlg0009.htm"));
        return;
    }
    TemplateDialog::onCommand(id);
}

} // namespace vornak
