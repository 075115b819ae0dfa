// The program's two icons, drawn for this program: icon 107 (the window
// icon, a flask of enzyme solution) and ENZICON (the enzyme with its
// substrate, shown in the start-up dialogs). Sources in icons/*.svg; the
// program draws only the PNG sizes that script/render-icons makes of them.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vornak {

// Icon 107 at 16, 32, 48 and 256 pixels, for windows and the desktop.
QIcon AppIcon();
// ENZICON drawn at size × size device-independent pixels, for the
// application's device pixel ratio or the one given: the smallest PNG with
// enough pixels, scaled down to the pixels needed.
QPixmap EnzIcon(int size);
QPixmap EnzIcon(int size, qreal devicePixelRatio);

} // namespace vornak
