#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "modalresponder.h"
#include "platform/messagebox.h"
#include "platform/translation.h"

namespace vornak {
namespace {

using test::OnModal;

// Strips the '&' mnemonic markers and sorts, so the comparison ignores button order and
// accelerator keys.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) {
        texts << b->text().remove(u'&');
    }
    texts.sort();
    return texts;
}

// Matches on the text without '&' markers, as ButtonTexts does; nullptr when no button matches.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text().remove(u'&') == text) {
            return b;
        }
    }
    return nullptr;
}

class MessageBoxTest : public testing::Test {
  protected:
    // Runs once before the suite's first test; the cast to QApplication means the suite needs a
    // widget application.
    static void SetUpTestSuite() {
        ASSERT_TRUE(InstallSpanishTranslation(*qobject_cast<QApplication*>(qApp)));
    }
};

TEST_F(MessageBoxTest, YesNoInSpanishWithCaptionTextIconAndDefault) {
    Message message;
    message.text = u"¿Desea trabajar hasta tarde?";
    message.caption = u"Vornak";
    message.buttons = MsgButtons::YesNo;
    message.icon = MsgIcon::Question;
    // The default is No while the callback clicks Sí, so the answer must come from the button
    // clicked, not from the default.
    message.defaultAnswer = MsgAnswer::No;

    QStringList buttons;
    QString title, text, defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        buttons = ButtonTexts(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Guarded because a box need not have a default button; no default then reads as an empty
        // text.
        defaultText = box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString();
        ButtonWithText(box, QStringLiteral("Sí"))->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::Yes);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
    EXPECT_EQ(title, QStringLiteral("Vornak"));
    EXPECT_EQ(text, QStringLiteral("¿Desea trabajar hasta tarde?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultText, QStringLiteral("No"));
}

TEST_F(MessageBoxTest, YesNoIgnoresEscape) {
    Message message;
    message.text = u"¿Seguro?";
    message.buttons = MsgButtons::YesNo;
    bool stillShown = false;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        // Escape on a Yes/No box must leave it open, which the box still being the active modal
        // widget shows; No is then clicked to end it.
        QTest::keyClick(box, Qt::Key_Escape);
        stillShown = box->isVisible() && QApplication::activeModalWidget() == box;
        ButtonWithText(box, QStringLiteral("No"))->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::No);
    EXPECT_TRUE(stillShown);
}

TEST_F(MessageBoxTest, OkCancelEscapeCancels) {
    Message message;
    message.text = u"¿Reiniciar?";
    message.buttons = MsgButtons::OkCancel;
    message.icon = MsgIcon::Warning;
    QStringList buttons;
    QString defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        buttons = ButtonTexts(box);
        icon = box->icon();
        defaultText = box->defaultButton()->text().remove(u'&');
        // Escape on Ok/Cancel ends the box with Cancel, even though Aceptar is the default button.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::Cancel);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(defaultText, QStringLiteral("Aceptar"));
}

TEST_F(MessageBoxTest, OkBoxEnterAnswersOk) {
    Message message;
    message.text = u"Resultados experimentales copiados al portapapeles.";
    message.icon = MsgIcon::Information;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        // Return presses the default button of a box whose only button is Ok.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::Ok);
    EXPECT_EQ(icon, QMessageBox::Information);

    // The same Ok box again with MsgIcon::None, which must give QMessageBox::NoIcon.
    message.icon = MsgIcon::None;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::Ok);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
}

TEST_F(MessageBoxTest, TextShownAsPlainText) {
    Message message;
    // Holds markup and a bare '<' that rich text would read as tags; the box must keep the text as
    // typed and show it as plain text.
    message.text = u"<b>5</b> < 6";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        format = box->textFormat();
        box->defaultButton()->click();
    });
    ShowMessageBox(nullptr, message);
    EXPECT_EQ(shown, QStringLiteral("<b>5</b> < 6"));
    EXPECT_EQ(format, Qt::PlainText);
}

// A long path cannot be wrapped at a blank: it is elided in the middle, so
// the end of the line (the file's name) stays in sight and no line is wider
// than the box shows.
TEST_F(MessageBoxTest, ALongPathKeepsItsFileNameInSight) {
    // Thirty segments of about 24 characters make a path of over 700 characters with no blank to
    // break at.
    QString path = QStringLiteral("/home/estudiante");
    for (int i = 0; i < 30; ++i)
        path += QStringLiteral("/carpeta-de-practicas-%1").arg(i);
    path += QStringLiteral("/mi-laboratorio.vrk");
    struct Case {
        const char* name;
        MsgIcon icon;
    };
    const Case cases[] = {{"no icon", MsgIcon::None}, {"warning icon", MsgIcon::Warning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message message;
        message.text = (QStringLiteral("Los datos actuales han sido grabados en el archivo ") +
                        path + QStringLiteral("\nSegunda línea corta"))
                           .toStdU16String();
        message.icon = c.icon;
        QString shown;
        bool fits = false;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            // qt_msgbox_label is the object name QMessageBox gives its text label; if it is not
            // found, shown stays empty and the line checks fail.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = label ? label->text() : QString();
            // Fits when the label needs no more width than it was given and the whole frame is no
            // wider than the screen's usable area.
            fits = label && label->sizeHint().width() <= label->width() &&
                   box->frameGeometry().width() <= box->screen()->availableGeometry().width();
            box->defaultButton()->click();
        });
        ShowMessageBox(nullptr, message);
        const QStringList lines = shown.split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Los datos actuales han sido grabados")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("/mi-laboratorio.vrk")))
            << lines[0].toStdString();
        // QChar(0x2026) is the horizontal ellipsis that stands where the middle of the path was
        // cut.
        EXPECT_TRUE(lines[0].contains(QChar(0x2026))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("Segunda línea corta"));
        EXPECT_TRUE(fits);
    }
}

// A box is centred on the screen, as the dialogs are, wherever its owner
// window stands (Qt would centre it on the owner, here in a corner), also
// when its text wraps: the box takes its final width only as it shows.
TEST_F(MessageBoxTest, CentredOnTheScreenNotOnTheOwner) {
    QWidget owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The owner sits near the bottom-right corner, so a box centred on it would land far from the
    // screen's centre.
    owner.setGeometry(area.right() - 300, area.bottom() - 200, 280, 180);
    owner.show();
    // clang-format off
    const char16_t* texts[] = {
        u"Los datos actuales han sido grabados en el archivo /tmp/a.vrk",
        u"Deberías planificar tu estrategia experimental antes de empezar. Recuerda que "
        u"la solución de enzima descongelada solo dura un día y que cada ensayo consume "
        u"tiempo y enzima: piensa qué quieres averiguar primero, con qué ensayos, y en "
        u"qué orden los harás, antes de gastar la primera alícuota del día.",
    };
    // clang-format on
    for (const char16_t* text : texts) {
        Message message;
        message.text = text;
        SCOPED_TRACE(QString::fromUtf16(text).left(20).toStdString());
        QRect shown;
        // The frame is read while the box is shown, after it has taken its final width.
        OnModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->frameGeometry();
            box->defaultButton()->click();
        });
        ShowMessageBox(&owner, message);
        // The window manager's frame is not known before the first show:
        // the caption may move the box down by half its height, never sideways.
        constexpr int kCaptionAllowance = 20;
        // One pixel of slack allows for the difference between box and screen widths being odd.
        EXPECT_LE(std::abs(shown.center().x() - area.center().x()), 1)
            << shown.center().x() << " vs " << area.center().x() << " at width " << shown.width();
        EXPECT_LE(std::abs(shown.center().y() - area.center().y()), kCaptionAllowance)
            << shown.center().y() << " vs " << area.center().y();
    }
}

// A style that puts its standard icons on dialog buttons, as some desktop
// themes do.
class ButtonIconStyle : public QProxyStyle {
  public:
    // Forces the hint that asks dialog button boxes for icons; every other hint goes to the base
    // style unchanged.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST_F(MessageBoxTest, ButtonsCarryNoIconsWhateverTheStyle) {
    const QString styleBefore = QApplication::style()->name();
    // QApplication takes ownership of the new style; the earlier style is put back by name at the
    // end.
    QApplication::setStyle(new ButtonIconStyle);
    // clang-format off
    const struct { MsgButtons buttons; const char* answer; } cases[] = {
        {MsgButtons::Ok,       "Aceptar"},
        {MsgButtons::OkCancel, "Cancelar"},
        {MsgButtons::YesNo,    "No"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Message message;
        message.text = u"¿Seguro?";
        message.buttons = c.buttons;
        message.icon = MsgIcon::Question;
        int buttons = 0;
        QStringList withIcons;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons()) {
                ++buttons;
                if (!b->icon().isNull())
                    withIcons << b->text();
            }
            // Each case clicks a button that ends its box: Aceptar, Cancelar or No.
            ButtonWithText(box, QString::fromUtf8(c.answer))->click();
        });
        ShowMessageBox(nullptr, message);
        // Guards against passing vacuously, since a box with no buttons would also leave withIcons
        // empty.
        EXPECT_GT(buttons, 0);
        EXPECT_EQ(withIcons, QStringList());
    }
    QApplication::setStyle(styleBefore);
}

TEST_F(MessageBoxTest, StandInAnswersInsteadOfShowing) {
    Message seen;
    QWidget* seenOwner = nullptr;
    const ScopedMessageBoxAnswer standIn([&](QWidget* owner, const Message& m) {
        seenOwner = owner;
        seen = m;
        return MsgAnswer::No;
    });
    QWidget owner;
    Message message;
    message.text = u"¿Desea volver al trabajo?";
    message.caption = u"Vornak";
    message.buttons = MsgButtons::YesNo;
    EXPECT_EQ(ShowMessageBox(&owner, message), MsgAnswer::No);
    EXPECT_EQ(seenOwner, &owner);
    EXPECT_EQ(seen.text, message.text);
    EXPECT_EQ(seen.caption, message.caption);
    EXPECT_EQ(seen.buttons, MsgButtons::YesNo);
}

// Each stand-in answers while it lives; the one before it answers again once
// it is gone, and the real box once the last has gone.
TEST_F(MessageBoxTest, StandInGivesWayToTheOneBeforeItWhenItGoes) {
    Message message;
    message.text = u"¿Desea volver al trabajo?";
    message.caption = u"Vornak";
    message.buttons = MsgButtons::YesNo;
    {
        const ScopedMessageBoxAnswer outer([](QWidget*, const Message&) { return MsgAnswer::Yes; });
        {
            const ScopedMessageBoxAnswer inner(
                [](QWidget*, const Message&) { return MsgAnswer::No; });
            EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::No);
        }
        // Once inner is destroyed, outer answers again.
        EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::Yes);
    }
    bool shown = false;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        ButtonWithText(box, QStringLiteral("No"))->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, message), MsgAnswer::No);
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace vornak
