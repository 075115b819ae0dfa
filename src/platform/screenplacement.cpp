/*
 * Keeps the program's dialogs on one screen. RoomOnScreen turns the owner's screen into the
 * largest client size that fits, and KeepWithinScreen shrinks a window to it. CentreOnScreen
 * centres the frame but pins its top-left corner inside the available area. OnFirstShow runs an
 * action once, from a one-shot event filter, and CentreOnScreenWhenShown uses it to centre later.
 */
#include "platform/screenplacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vornak {

namespace {

QScreen* ScreenOf(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QSize RoomOnScreen(const QWidget* owner) {
    const QScreen* screen = ScreenOf(owner);
    // Without any screen there is no limit.
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QStyle* style = owner ? owner->style() : QApplication::style();
    const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
    // Borders count on both sides, the caption once: with 1920x1040 available, border 2 and
    // caption 30, the room is 1916x1006.
    return screen->availableGeometry().size() - QSize(2 * border, caption + 2 * border);
}

void KeepWithinScreen(QWidget& window) {
    const QSize room = RoomOnScreen(window.parentWidget() ? window.parentWidget() : &window);
    // The minimum size is applied last and wins, so a window whose minimum exceeds the room stays
    // larger than the screen.
    const QSize fitted = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fitted != window.size())
        window.resize(fitted);
}

void CentreOnScreen(QWidget& window) {
    const QWidget* owner = window.parentWidget();
    QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Before the first show the window manager has not reported the frame
    // yet and this is the client area alone; the caption bar then only
    // nudges the centre by half its height.
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    // Applied after centring, so a frame taller or wider than the area keeps its caption and left
    // edge in view.
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    window.move(frame.topLeft());
}

namespace {

class FirstShowFilter : public QObject {
  public:
    // Parented to the window, so a filter that never fires is deleted with it.
    FirstShowFilter(QWidget* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            // deleteLater, not delete, because this filter is still running.
            watched->removeEventFilter(this);
            deleteLater();
            action_();
        }
        // Returning false lets the Show event reach the window.
        return false;
    }

  private:
    std::function<void()> action_;
};

} // namespace

void OnFirstShow(QWidget& window, std::function<void()> action) {
    window.installEventFilter(new FirstShowFilter(&window, std::move(action)));
}

void CentreOnScreenWhenShown(QWidget& window) {
    OnFirstShow(window, [&window] { CentreOnScreen(window); });
}

} // namespace vornak
