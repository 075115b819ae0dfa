#include "platform/icons.h"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>

// The resources live in a static library: make sure the linker keeps them.
static void InitIconResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(vornak);
        return true;
    }();
    (void)done;
}

namespace vornak {

namespace {
// The sizes script/render-icons draws, smallest first. ENZICON has 64 for
// the start-up dialogs' 32 at a scale of 2.
constexpr std::array kAppIconPixels{16, 32, 48, 256};
constexpr std::array kEnzIconPixels{16, 32, 48, 64, 256};

// The smallest drawing with at least that many pixels, or the largest: a
// drawing scaled down stays sharp, one scaled up blurs.
int drawingFor(int pixels) {
    const auto* found = std::find_if(kEnzIconPixels.begin(), kEnzIconPixels.end(),
                                     [pixels](int size) { return size >= pixels; });
    return found != kEnzIconPixels.end() ? *found : kEnzIconPixels.back();
}
} // namespace

QIcon AppIcon() {
    InitIconResources();
    QIcon icon;
    for (int size : kAppIconPixels) {
        icon.addFile(QStringLiteral(":/icons/vornak-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QPixmap EnzIcon(int size) {
    return EnzIcon(size, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap EnzIcon(int size, qreal ratio) {
    InitIconResources();
    if (size <= 0 || ratio <= 0) {
        return {};
    }
    const int pixels = qRound(size * ratio);
    QImage image(QStringLiteral(":/icons/enzicon-%1.png").arg(drawingFor(pixels)));
    if (image.width() != pixels) {
        image = image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace vornak
