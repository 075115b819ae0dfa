// Where windows land under a real window manager, which frames a window
// only after it is shown: the case the offscreen platform cannot show. The
// help viewer beside its owner, and a message box centred. Run by CTest through
// tests/support/under-openbox at 1x and 2x; on any other platform the test is skipped.
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "modalresponder.h"
#include "platform/dialogbuilder.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "resources/dialogtemplate.h"

namespace vornak::test {
namespace {

constexpr int kFrameWaitMs = 3000;
// What the window manager may take of a window beyond our asking: it
// rounds a 2x frame to device pixels.
constexpr int kSlack = 2;

// Framed: the frame holds the window and is larger. Right after it is
// mapped Qt may answer a 0x0 or 1x1 frame, which only differs in size.
bool Framed(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return frame.contains(window.geometry()) && frame.size() != window.size();
}

// Framed, and left where it is for a moment: on a busy machine the window
// manager's moves (its own, then ours once the frame is known) come late.
bool FramedAndSettled(const QWidget& window) {
    constexpr int kStillMs = 250;
    if (!QTest::qWaitFor([&] { return Framed(window); }, kFrameWaitMs))
        return false;
    QRect last;
    return QTest::qWaitFor(
        [&] {
            const QRect now = window.frameGeometry();
            const bool still = now == last;
            last = now;
            if (!still)
                QTest::qWait(kStillMs);
            return still;
        },
        kFrameWaitMs);
}

TEST(UnderAWindowManager, HelpBesideItsOwnerOrClearOfItsButtonsInsideTheScreen) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs a window manager on X11 (tests/support/under-openbox)";
    for (const char* name : {"Intro", "KinRes", "Conclus"}) {
        SCOPED_TRACE(name);
        const DialogTemplate* tmpl = FindDialogTemplate(name);
        ASSERT_TRUE(tmpl);
        TemplateDialog owner(*tmpl, nullptr);
        owner.show();
        // Right after openbox starts, a first window is now and then left
        // unframed: shown again, it is framed.
        if (!QTest::qWaitFor([&] { return Framed(owner); }, kFrameWaitMs)) {
            owner.hide();
            owner.show();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(owner); }, kFrameWaitMs))
            << owner.geometry().x() << "," << owner.geometry().y() << " "
            << owner.geometry().width() << "x" << owner.geometry().height() << " visible "
            << owner.isVisible() << " exposed " << owner.windowHandle()->isExposed();
        QTest::qWait(100); // the window manager's last move of it

        HelpViewer viewer;
        ASSERT_TRUE(viewer.showTopic(QStringLiteral(VORNAK_HELP_FIXTURE),
                                     QStringLiteral("first.htm"), &owner));
        ASSERT_TRUE(FramedAndSettled(viewer)); // placed again once framed, and moved there

        const QRect screen = owner.screen()->availableGeometry();
        const QRect frame = viewer.frameGeometry();
        const QRect ownerFrame = owner.frameGeometry();
        const std::string where =
            std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
            std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " beside " +
            std::to_string(ownerFrame.x()) + "," + std::to_string(ownerFrame.y()) + " " +
            std::to_string(ownerFrame.width()) + "x" + std::to_string(ownerFrame.height());
        SCOPED_TRACE(where);
        // For the record of where it landed, also when it passes.
        std::printf("%s at %gx: viewer %s on screen %dx%d\n", name, owner.devicePixelRatioF(),
                    where.c_str(), screen.width(), screen.height());
        EXPECT_TRUE(screen.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(frame));
        for (const QPushButton* button : owner.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_FALSE(frame.intersects(shown)) << button->text().toStdString() << " covered";
        }
        // A page's worth where the screen has it.
        const QSize least = viewer.leastFrameSize().boundedTo(screen.size());
        EXPECT_GE(frame.width(), least.width() - kSlack);
        EXPECT_GE(frame.height(), least.height() - kSlack);
        // Beside the owner, not over it, where there is room for that page.
        const bool roomBeside = screen.right() - ownerFrame.right() > least.width() ||
                                ownerFrame.left() - screen.left() > least.width();
        if (roomBeside) {
            EXPECT_FALSE(frame.intersects(ownerFrame));
        }
    }
}

// A box whose text wraps is centred on the screen once framed, as a short
// one is: its final width comes only as it shows.
TEST(UnderAWindowManager, ALongMessageBoxIsCentred) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs a window manager on X11 (tests/support/under-openbox)";
    Message message;
    message.text =
        u"Deberías planificar tu estrategia experimental antes de empezar: la solución de "
        u"enzima descongelada solo dura un día y cada ensayo consume tiempo y enzima, "
        u"así que piensa qué quieres averiguar primero, con qué ensayos y en qué orden.";
    QRect frame, screen;
    bool framed = false;
    // Now and then a window mapped while openbox is busy (the last test's
    // windows going) is never framed: shown again, it is.
    constexpr int kTries = 2;
    for (int attempt = 0; attempt < kTries && !framed; ++attempt) {
        OnModal<QMessageBox>([&](QMessageBox* box) {
            framed = FramedAndSettled(*box);
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            box->defaultButton()->click();
        });
        ShowMessageBox(nullptr, message);
    }
    ASSERT_TRUE(framed);
    std::printf("message box at %d,%d %dx%d, centre %d,%d; screen centre %d,%d\n", frame.x(),
                frame.y(), frame.width(), frame.height(), frame.center().x(), frame.center().y(),
                screen.center().x(), screen.center().y());
    // Within a few pixels: the caption's height is known only once framed.
    constexpr int kCaptionAllowance = 20;
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), kSlack)
        << frame.center().x() << " vs " << screen.center().x();
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), kCaptionAllowance)
        << frame.center().y() << " vs " << screen.center().y();
}

} // namespace
} // namespace vornak::test
