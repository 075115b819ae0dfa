/*
 * Draws a plot on an existing widget by filtering the widget's paint events. Each paint fills the
 * widget with the paper ground, calls the draw function with the widget's size and consumes the
 * event.
 */
#include "ui/plotarea.h"
#include "ui/papercolours.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace vornak {

PlotArea::PlotArea(QWidget* control, Draw draw)
    : QObject(control), control_(control), draw_(std::move(draw)) {
    control_->installEventFilter(this);
    control_->update();
}

bool PlotArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_ || event->type() != QEvent::Paint)
        return false;
    QPainter painter(control_);
    painter.fillRect(control_->rect(), PaperGround());
    draw_(painter, control_->width(), control_->height());
    return true;
}

} // namespace vornak
