#include "platform/icons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: make sure the linker keeps them.
static void InitIconResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(vornak);
        return true;
    }();
    (void)done;
}

namespace vornak {

QIcon AppIcon() {
    InitIconResources();
    QIcon icon;
    for (int size : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/vornak-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QPixmap EnzIcon(int size) {
    InitIconResources();
    if (size <= 0) {
        return {};
    }
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int pixels = qRound(size * ratio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/enzicon.svg"));
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace vornak
