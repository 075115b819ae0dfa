#include "ui/listdialogsizing.h"

#include <QEvent>
#include <QScreen>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogbuilder.h"

namespace vornak {

namespace {

// By template name. Process-wide because every opening is a new dialog
// object, yet a list the student enlarged reopens at that size for the rest
// of the session.
std::map<std::string, QSize>& RememberedSizes() {
    static std::map<std::string, QSize> sizes;
    return sizes;
}

enum class Anchor {
    Grow,   // the list: both ways
    Widen,  // above the list: grows to the right
    Follow, // below the list: keeps its place from the bottom and the middle
};

class ListDialogSizing : public QObject {
  public:
    ListDialogSizing(TemplateDialog& dialog, QWidget& list)
        : QObject(&dialog), dialog_(dialog), templateSize_(dialog.size()) {
        const QRect listRect = list.geometry();
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int middle = child->geometry().center().y();
            if (child == &list)
                controls_.emplace_back(child, Anchor::Grow);
            else if (middle < listRect.top())
                controls_.emplace_back(child, Anchor::Widen);
            else if (middle > listRect.bottom())
                controls_.emplace_back(child, Anchor::Follow);
        }
        dialog.setMinimumSize(templateSize_);
        dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        dialog.setSizeGripEnabled(true);
        dialog.installEventFilter(this);

        const auto remembered = RememberedSizes().find(name());
        if (remembered != RememberedSizes().end()) {
            QSize size = remembered->second;
            if (const QScreen* screen = dialog.screen())
                size = size.boundedTo(screen->availableGeometry().size());
            dialog.resize(size.expandedTo(templateSize_));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Resize) {
            follow((dialog_.size() - templateSize_).expandedTo(QSize(0, 0)));
            // A size set before the dialog is shown is the program's own.
            if (dialog_.isVisible())
                RememberedSizes()[name()] = dialog_.size();
        }
        return false;
    }

  private:
    std::string name() const { return dialog_.dialogTemplate().name; }

    // Moves the controls from where the growth applied_ put them to where
    // grown puts them; moving rather than placing keeps what the dialog
    // changed itself meanwhile (a count field grown to the left).
    void follow(QSize grown) {
        const QSize more = grown - applied_;
        const int shift = grown.width() / 2 - applied_.width() / 2;
        for (const auto& [widget, anchor] : controls_) {
            QRect rect = widget->geometry();
            switch (anchor) {
            case Anchor::Grow:
                rect.setSize(rect.size() + more);
                break;
            case Anchor::Widen:
                rect.setWidth(rect.width() + more.width());
                break;
            case Anchor::Follow:
                rect.translate(shift, more.height());
                break;
            }
            widget->setGeometry(rect);
        }
        applied_ = grown;
    }

    TemplateDialog& dialog_;
    const QSize templateSize_;
    QSize applied_{0, 0}; // the growth the controls stand at
    std::vector<std::pair<QWidget*, Anchor>> controls_;
};

} // namespace

void MakeListDialogResizable(TemplateDialog& dialog, QWidget& list) {
    new ListDialogSizing(dialog, list);
}

void ForgetListDialogSizes() {
    RememberedSizes().clear();
}

} // namespace vornak
