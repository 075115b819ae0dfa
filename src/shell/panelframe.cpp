#include "shell/panelframe.h"

#include <QPainter>

namespace vornak {

PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    ++paintCount_;
    QPainter painter(this);
    // The outline in the palette's text colour, as the panel's text: black
    // on a light scheme, light on a dark one.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect client = clientRect();
    if (client.isEmpty())
        return;
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    paintClient(painter, client.size());
}

void PanelFrame::paintClient(QPainter& painter, const QSize& size) {
    painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Window));
}

} // namespace vornak
