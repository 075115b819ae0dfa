#include "ui/graphpanel.h"
#include "ui/papercolours.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "lab/labstate.h"
#include "ui/absorbancegraph.h"

namespace vornak {

namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

// The image has the screen's pixels, not the widget's: drawn at the widget's
// size and stretched, the graph would be blurred beside the sharp text of a
// screen scaled by 1.5 or 2. The painter still works in widget pixels.
void AllocateImage(QImage& image, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = (QSizeF(widget.size().expandedTo(QSize(1, 1))) * ratio).toSize();
    if (image.size() == size && image.devicePixelRatio() == ratio)
        return;
    image = QImage(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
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
    const ExperimentList& list = d->state.experiments;
    if (list.empty()) {
        drawNow([](QPainter&) {});
        return;
    }
    drawNow([&](QPainter& painter) {
        DrawAbsorbanceGraph(painter, width(), height(), list.back(),
                            std::span(list).first(list.size() - 1), animateSeconds, d->graph,
                            d->clock, [this](const QRect& dirty) { repaint(dirty); });
    });
}

void GraphPanel::showAssay(const ExperimentRecord& newest, std::span<const ExperimentRecord> older,
                           AssayTrace trace) {
    const float seconds = trace == AssayTrace::Repeat ? -kAssaySeconds : kAssaySeconds;
    for (const float animateSeconds : {seconds, 0.0f})
        drawNow([&](QPainter& painter) {
            DrawAbsorbanceGraph(painter, width(), height(), newest, older, animateSeconds, d->graph,
                                d->clock, [this](const QRect& dirty) { repaint(dirty); });
        });
}

void GraphPanel::drawNow(const std::function<void(QPainter&)>& draw) {
    AllocateImage(d->image, *this);
    d->showImageOnly = true;
    {
        QPainter painter(&d->image);
        draw(painter);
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
        DrawAbsorbanceGraph(painter, width(), height(), d->state, 0, d->graph, d->clock);
    }
    QPainter widgetPainter(this);
    const QRect dirty = event->rect();
    const qreal ratio = d->image.devicePixelRatio();
    widgetPainter.drawImage(dirty, d->image,
                            QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void GraphPanel::resizeEvent(QResizeEvent* event) {
    AllocateImage(d->image, *this);
    QWidget::resizeEvent(event);
}

} // namespace vornak
