// Where the program's own dialogs appear: centred on the screen of their
// owner (or the primary screen), the way the start-up dialogs always were,
// and never with the caption bar above the screen's top edge, so a dialog
// taller than the screen keeps its title and its first controls in view.
#pragma once

#include <QSize>
#include <functional>

class QWidget;

namespace vornak {

// The largest client size a top-level window of this owner (or of the
// primary screen, for none) can have with its frame still inside the
// screen's available area: the caption bar and the borders the window
// manager adds are allowed for before they are known.
QSize RoomOnScreen(const QWidget* owner);

// Shrinks a shown or about-to-be-shown window to RoomOnScreen where it is
// larger, as far as its minimum size allows.
void KeepWithinScreen(QWidget& window);

// Moves a top-level window so that its frame is centred in the available
// area of its owner's screen; a frame larger than that area is aligned to
// its top-left corner instead.
void CentreOnScreen(QWidget& window);

// The same, done once when the window is first shown, once it has the size
// it will be shown at (dialogs that size themselves while they open). A
// window the student has moved since stays where it is.
void CentreOnScreenWhenShown(QWidget& window);

// Runs the action once, on the window's first show: its layout has given
// every child its size, and the window is not on the screen yet, so what
// the action resizes or moves is never seen in its first place.
void OnFirstShow(QWidget& window, std::function<void()> action);

} // namespace vornak
