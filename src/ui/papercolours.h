// The colours of the plots: they look like paper on every screen, as they
// do printed, a fixed white ground and dark ink. Never the palette's: under
// a dark colour scheme its white text vanished on the white plot, and its
// dark ground hid the black axes. Contrast on the ground: ink 21:1, the red
// of a growing trace 4:1.
#pragma once

#include <QColor>

namespace vornak {

inline QColor PaperGround() {
    return QColor(255, 255, 255);
}
inline QColor PaperInk() {
    return QColor(0, 0, 0);
}
inline QColor PaperTrace() {
    return QColor(255, 0, 0);
}

} // namespace vornak
