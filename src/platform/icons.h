// The program's two icons, drawn for this program: icon 107 (the window
// icon, a flask of enzyme solution) and ENZICON (the enzyme with its
// substrate, shown in the start-up dialogs). Sources in icons/*.svg; the
// PNG sizes are made by script/render-icons.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vornak {

// Icon 107 at 16, 32, 48 and 256 pixels, for windows and the desktop.
QIcon AppIcon();
// ENZICON drawn at size × size device-independent pixels.
QPixmap EnzIcon(int size);

} // namespace vornak
