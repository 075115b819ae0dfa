#include "infopanel.h"

#include <QPainter>

#include "plotfont.h"
#include "statusdrawing.h"
#include "strings.h"
#include "subscript.h"

namespace vornak {

InfoPanel::InfoPanel(QWidget* parent) : PanelFrame(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString InfoPanel::text(bool subscriptTexts) {
    return QString::fromUtf16(Str(subscriptTexts ? 607 : 608));
}

void InfoPanel::draw(QPainter& painter, const QSize& size, bool subscriptTexts) {
    const QRect client(QPoint(0, 0), size);
    // Only the top edge shows.
    DrawStatusPanel(painter, client, {-1, 0, size.width() + 1, size.height() + 1},
                    text(subscriptTexts), Qt::AlignLeft, true);
}

int InfoPanel::textWidth(const QPaintDevice* device, bool subscriptTexts) {
    return PanelLinesWidth(CreatePlotFont(0, device, 100), device, text(subscriptTexts), true);
}

void InfoPanel::paintClient(QPainter& painter, const QSize& size) {
    draw(painter, size, SubscriptTextsEnabled());
}

} // namespace vornak
