#include "platform/messagebox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "platform/icons.h"
#include "platform/screenplacement.h"

namespace vornak {

namespace {

// The answer of the innermost ScopedMessageBoxAnswer alive, if any.
ScopedMessageBoxAnswer::Answer& StandIn() {
    static ScopedMessageBoxAnswer::Answer answer;
    return answer;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A Yes/No box has no way out but its two buttons: Escape and the close
// box do nothing, as the program expects an answer to every question.
class EscapeBlocker : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Qt lets a message box grow to half the screen (at most 500 px) before it
// wraps its text at blanks; a word that no blank breaks, such as a long
// path, is then cut at the box's edge, hiding its end, which is the file's
// name. Such a word is elided in the middle to fit that width instead.
constexpr int kMostBoxTextWidth = 500;

QString ElideUnbreakableWords(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        QStringList words = line.split(u' ');
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > width)
                word = metrics.elidedText(word, Qt::ElideMiddle, width);
        }
        line = words.join(u' ');
    }
    return lines.join(u'\n');
}

} // namespace

ScopedMessageBoxAnswer::ScopedMessageBoxAnswer(Answer answer)
    : previous_(std::exchange(StandIn(), std::move(answer))) {}

ScopedMessageBoxAnswer::~ScopedMessageBoxAnswer() {
    StandIn() = std::move(previous_);
}

// Centred on the screen as the dialogs are: Qt centres a box on its owner,
// which at a large scale puts it in a corner of a small screen. Only once
// QMessageBox has handled its own show has the box its final size (the
// text wrapped to its width); a filter on the show event would see the
// size before that and leave a long box off to one side.
class CentredMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!centred_) {
            centred_ = true;
            CentreOnScreen(*this);
        }
    }

  private:
    bool centred_ = false;
};

MsgAnswer ShowMessageBox(QWidget* owner, const Message& message) {
    if (const ScopedMessageBoxAnswer::Answer& answer = StandIn()) {
        return answer(owner, message);
    }
    CentredMessageBox box(ToQtIcon(message.icon), QString::fromStdU16String(message.caption),
                          QString::fromStdU16String(message.text), QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(AppIcon());
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (screen && label) {
        // What the box keeps beside the text: its margins, and the icon
        // with its spacing.
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        const int beside = margins.left() + margins.right() +
                           (icon && !box.iconPixmap().isNull() ? icon->sizeHint().width() * 2 : 0);
        const int width =
            std::min(screen->availableGeometry().width() / 2, kMostBoxTextWidth) - beside;
        box.setText(ElideUnbreakableWords(box.text(), label->fontMetrics(), width));
    }
    if (owner) {
        box.setWindowModality(Qt::WindowModal);
    }

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (message.buttons) {
    case MsgButtons::Ok:
        ok = box.addButton(QMessageBox::Ok);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case MsgButtons::OkCancel:
        ok = box.addButton(QMessageBox::Ok);
        cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(message.defaultAnswer == MsgAnswer::Cancel ? cancel : ok);
        box.setEscapeButton(cancel);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        box.setDefaultButton(message.defaultAnswer == MsgAnswer::No ? no : yes);
        break;
    }
    // The style may decorate standard buttons with generic icons (a tick on
    // Aceptar, coloured balls on Sí and No) that match no other button of
    // the program.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());

    EscapeBlocker blocker;
    if (message.buttons == MsgButtons::YesNo) {
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
        box.installEventFilter(&blocker);
    }

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes) {
        return MsgAnswer::Yes;
    }
    if (clicked && clicked == no) {
        return MsgAnswer::No;
    }
    if (clicked && clicked == ok) {
        return MsgAnswer::Ok;
    }
    if (cancel) {
        return MsgAnswer::Cancel;
    }
    // A box closed without a button (its window destroyed, for instance)
    // counts as the safe answer of its kind.
    return message.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

} // namespace vornak
