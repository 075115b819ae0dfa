/*
 * Paints the amount of thawed enzyme left, inside the panel's frame, from the laboratory state the
 * panel refers to. text and draw are static, so the same drawing can be made from any state onto
 * any painter.
 */
#include "shell/solutionpanel.h"

#include <QPainter>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "resources/stringtable.h"
#include "shell/statusdrawing.h"

namespace vornak {

SolutionPanel::SolutionPanel(const LabState& state, QWidget* parent)
    : PanelFrame(parent), state_(state) {
    // Qt skips erasing the background before each paint because the frame's outline and
    // DrawStatusPanel's fill together cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString SolutionPanel::text(const LabState& state) {
    // A volume of exactly zero shows the "none" string instead of a formatted amount.
    if (state.thawedVolume == 0)
        return QString::fromUtf16(Str(StrId::StockNone));
    return QString::fromStdU16String(
        FormatText(Str(StrId::StockMicrolitresFormat), {state.thawedVolume}));
}

void SolutionPanel::draw(QPainter& painter, const QSize& size, const LabState& state) {
    const QRect client(QPoint(0, 0), size);
    // Left and top edges show.
    DrawStatusPanel(painter, client, {0, 0, size.width() + 1, size.height() + 1}, text(state),
                    Qt::AlignHCenter, false);
}

void SolutionPanel::paintClient(QPainter& painter, const QSize& size) {
    draw(painter, size, state_);
}

} // namespace vornak
