#include "panelframe.h"

#include <QPainter>

namespace vornak {

PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    ++paintCount_;
    QPainter painter(this);
    painter.setPen(Qt::black);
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
