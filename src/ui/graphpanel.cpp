#include "graphpanel.h"
#include "papercolours.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "absorbancegraph.h"
#include "labstate.h"

namespace vornak {

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

void AllocateImage(QImage& image, const QWidget& widget) {
    const QSize size = widget.size().expandedTo(QSize(1, 1));
    if (image.size() == size)
        return;
    image = QImage(size, QImage::Format_RGB32);
    // The plot font is sized from the device's DPI: give the image the screen's.
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() * kInchesPerMetre));
    image.fill(PaperGround());
}

} // namespace

struct GraphPanel::Private {
    const LabState& state;
    QImage image;
    AbsorbanceGraphState graph;
    MillisecondClock clock; // none: the animation sleeps on the steady clock
    // While drawAbsorbanceGraph runs (and for its closing repaint) a paint
    // only shows the backing image: redrawing there would spoil the animation.
    bool showImageOnly = false;
};

GraphPanel::GraphPanel(const LabState& state, QWidget* parent)
    : QWidget(parent), d(new Private{state, {}, {}, {}}) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphPanel::~GraphPanel() {
    delete d;
}

void GraphPanel::setClock(std::function<int64_t()> clockMs) {
    d->clock = std::move(clockMs);
}

double GraphPanel::fullScale() const {
    return d->graph.fullScale;
}
bool GraphPanel::showsOutcome() const {
    return d->graph.showsOutcome;
}
const QImage& GraphPanel::image() const {
    return d->image;
}

void GraphPanel::drawAbsorbanceGraph(float animateSeconds) {
    AllocateImage(d->image, *this);
    d->showImageOnly = true;
    {
        QPainter painter(&d->image);
        DrawAbsorbanceGraph(painter, d->image.width(), d->image.height(), d->state, animateSeconds,
                            d->graph, d->clock, [this](const QRect& dirty) { repaint(dirty); });
    }
    repaint();
    d->showImageOnly = false;
}

void GraphPanel::paintEvent(QPaintEvent* event) {
    if (!d->showImageOnly) {
        AllocateImage(d->image, *this);
        // The class background is erased before every paint, so an empty
        // list leaves a blank panel rather than the last trace.
        d->image.fill(PaperGround());
        QPainter painter(&d->image);
        DrawAbsorbanceGraph(painter, d->image.width(), d->image.height(), d->state, 0, d->graph,
                            d->clock);
    }
    QPainter widgetPainter(this);
    const QRect dirty = event->rect();
    widgetPainter.drawImage(dirty, d->image, dirty);
}

void GraphPanel::resizeEvent(QResizeEvent* event) {
    AllocateImage(d->image, *this);
    QWidget::resizeEvent(event);
}

} // namespace vornak
