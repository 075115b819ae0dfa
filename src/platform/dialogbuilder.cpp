#include "platform/dialogbuilder.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <cmath>

#include "platform/fieldtextvalidator.h"
#include "platform/fieldvalidator.h"
#include "platform/fontfaces.h"
#include "platform/icons.h"
#include "platform/screenplacement.h"
#include "platform/templatelistbox.h"

namespace vornak {

namespace {

// The icon controls show the 32 x 32 icon whatever size the template gives.
constexpr int kIconPixels = 32;
// List boxes expand tabs to every 32 dialog units.
constexpr int kListTabStopUnits = 32;

QString FromTemplateText(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

Qt::Alignment HorizontalAlignment(unsigned style) {
    // Right wins over centre when a template names both.
    if (style & StyleRight) {
        return Qt::AlignRight;
    }
    if (style & StyleCentre) {
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// Points to pixels for the screen, rounded as the desktop rounds dialog fonts.
int DialogFontPixels(int points, const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const int pixels = static_cast<int>(std::lround(points * dpi / 72.0));
    return pixels > 0 ? pixels : 1;
}

QFont DialogFont(const DialogTemplate& tmpl, const QWidget* parent) {
    QFont font =
        FontForFace(tmpl.fontFace ? QStringView(tmpl.fontFace) : QStringView(u"Ms Shell Dlg"));
    font.setPixelSize(DialogFontPixels(tmpl.pointSize, parent));
    return font;
}

// Smaller than this a dialog's text is no longer read comfortably; a screen
// with less room than that font needs gets the dialog at this size.
constexpr int kSmallestFontPixels = 9;

int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// A radio button of a template group. The arrows move through its group
// in the group's order, wrapping round, and mark the button they reach, as
// in every dialog of the desktop. Qt's own arrows go by the buttons' places
// and only to buttons that take Tab, which a group's unmarked buttons stop
// doing once the group has had the focus: in a group laid out as a grid, or
// after a first visit, the arrows then reach nothing and an answer cannot
// be chosen without the mouse.
class GroupRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right ? 1
                         : event->key() == Qt::Key_Up || event->key() == Qt::Key_Left  ? -1
                                                                                       : 0;
        const QList<QAbstractButton*> buttons =
            group() ? group()->buttons() : QList<QAbstractButton*>{};
        if (step == 0 || buttons.size() < 2 || event->modifiers() & ~Qt::KeypadModifier) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const qsizetype count = buttons.size();
        qsizetype at = buttons.indexOf(this);
        for (qsizetype tried = 1; tried < count; ++tried) {
            at = (at + step + count) % count;
            QAbstractButton* next = buttons[at];
            if (next->isEnabled() && next->isVisibleTo(window())) {
                next->setFocus(Qt::TabFocusReason);
                next->click();
                break;
            }
        }
        event->accept();
    }
};

} // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent), tmpl_(tmpl) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.closeBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    // Modal to its owner's windows only, so the help viewer, a window of its
    // own, stays usable while a dialog waits for an answer.
    if (parent) {
        setWindowModality(Qt::WindowModal);
    }
    setWindowTitle(FromTemplateText(tmpl.caption));
    setWindowIcon(AppIcon());

    // A dialog larger than the room its screen has is laid out in a smaller
    // font: the dialog units follow the font, so the whole dialog shrinks
    // with it, keeps its proportions and its buttons stay in reach (a
    // 10-point KinRes on 1024x768 scaled by 2).
    QFont font = DialogFont(tmpl, parent);
    const QSize room = RoomOnScreen(parent);
    for (;;) {
        setBaseUnits(font);
        const bool fits =
            dluToPixelsX(tmpl.width) <= room.width() && dluToPixelsY(tmpl.height) <= room.height();
        if (fits || font.pixelSize() <= kSmallestFontPixels)
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    setFont(font);

    if (tmpl.whiteBackground) {
        // Paper: a white ground takes dark ink whatever the colour scheme,
        // or a dark scheme's light text would vanish on it.
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::black);
        setPalette(white);
        setAutoFillBackground(true);
    }
    setFixedSize(dluToPixelsX(tmpl.width), dluToPixelsY(tmpl.height));

    QButtonGroup* radioGroup = nullptr;
    QWidget* previousTabStop = nullptr;
    QWidget* firstTabStop = nullptr;
    for (const ControlTemplate& c : tmpl.controls) {
        const QRect rect(dluToPixelsX(c.x), dluToPixelsY(c.y), dluToPixelsX(c.width),
                         dluToPixelsY(c.height));
        const QString text = FromTemplateText(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(HorizontalAlignment(c.style) | Qt::AlignTop);
            label->setWordWrap((c.style & StyleNoWordWrap) == 0);
            if (tmpl.whiteBackground) {
                label->setAutoFillBackground(true);
            }
            widget = label;
            break;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(true);
            button->setDefault((c.style & StyleDefault) != 0);
            const int id = c.id;
            connect(button, &QPushButton::clicked, this, [this, id] { onCommand(id); });
            widget = button;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(text, this);
            edit->setFrame((c.style & StyleBorder) != 0);
            edit->setAlignment(HorizontalAlignment(c.style) | Qt::AlignVCenter);
            if (c.style & (StyleDigitsOnly | StyleNoHScroll)) {
                edit->setValidator(new FieldValidator(edit, (c.style & StyleDigitsOnly) != 0,
                                                      (c.style & StyleNoHScroll) != 0));
            } else if (c.style & StyleDecimal) {
                edit->setValidator(new FieldTextValidator(edit));
            }
            widget = edit;
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(text, this);
            edit->setFrameShape((c.style & StyleBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // A dialog's Tab goes to the next control, never into the text.
            edit->setTabChangesFocus(true);
            widget = edit;
            break;
        }
        case ControlKind::List: {
            auto* list = new TemplateListBox((c.style & StyleMultiSelect) != 0,
                                             dluToPixelsX(kListTabStopUnits), this);
            list->setFrameShape((c.style & StyleBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
            list->setVerticalScrollBarPolicy((c.style & StyleVScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
            widget = list;
            break;
        }
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(text, this);
            group->setFocusPolicy(Qt::NoFocus);
            widget = group;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new GroupRadioButton(text, this);
            radio->setAutoExclusive(false);
            if (!radioGroup || (c.style & StyleGroup)) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio, c.id);
            const int id = c.id;
            connect(radio, &QRadioButton::clicked, this, [this, id] { onCommand(id); });
            widget = radio;
            break;
        }
        case ControlKind::BlackFrame: {
            auto* frame = new QFrame(this);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            // Drawn in the dialog's text colour: black on a light or white
            // dialog, light on a dark scheme's, where black would vanish.
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = frame;
            break;
        }
        case ControlKind::Icon: {
            auto* icon = new QLabel(this);
            icon->setPixmap(EnzIcon(kIconPixels));
            icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = icon;
            break;
        }
        }
        if (!widget) {
            continue;
        }
        if (c.kind == ControlKind::Icon) {
            widget->setGeometry(rect.x(), rect.y(), kIconPixels, kIconPixels);
        } else {
            widget->setGeometry(rect);
        }
        if (c.style & StyleDisabled) {
            widget->setEnabled(false);
        }
        if (c.kind != ControlKind::Label && c.kind != ControlKind::GroupBox &&
            c.kind != ControlKind::BlackFrame && c.kind != ControlKind::Icon) {
            if ((c.style & StyleTabStop) && (c.style & StyleDisabled) == 0) {
                widget->setFocusPolicy(Qt::StrongFocus);
                if (previousTabStop) {
                    setTabOrder(previousTabStop, widget);
                } else {
                    firstTabStop = widget;
                }
                previousTabStop = widget;
            } else {
                widget->setFocusPolicy(Qt::ClickFocus);
            }
        }
        if (c.id != kIdStatic && !controls_.contains(c.id)) {
            controls_.insert(c.id, widget);
        }
    }
    if (firstTabStop) {
        firstTabStop->setFocus(Qt::OtherFocusReason);
    }
    // F1 is Ayuda wherever the dialog has that button, as the information
    // panel promises ("F1 – Ayuda"); a modal dialog keeps the window's own F1
    // from reaching the student.
    if (QWidget* help = control(kIdHelp); help && help->isEnabled()) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        f1->setContext(Qt::WidgetWithChildrenShortcut);
        connect(f1, &QShortcut::activated, this, [this] {
            if (QWidget* button = control(kIdHelp); button && button->isEnabled())
                onCommand(kIdHelp);
        });
    }
    CentreOnScreenWhenShown(*this);
}

void TemplateDialog::setBaseUnits(const QFont& font) {
    // Dialog base units: the average width of the Latin letters, rounded
    // to whole pixels, and the font's height.
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (alphabetWidth / 26 + 1) / 2;
    baseY_ = metrics.height();
}

int TemplateDialog::dluToPixelsX(int units) const {
    return MulDiv(units, baseX_, 4);
}

int TemplateDialog::dluToPixelsY(int units) const {
    return MulDiv(units, baseY_, 8);
}

void TemplateDialog::onCommand(int id) {
    if (id == kIdOk) {
        accept();
    } else if (id == kIdCancel) {
        QDialog::reject();
    }
}

void TemplateDialog::reject() {
    if (rejectAllowed_) {
        QDialog::reject();
    }
}

} // namespace vornak
