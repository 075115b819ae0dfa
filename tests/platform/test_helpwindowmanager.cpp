// Where the help viewer lands under a real window manager, which frames a
// window only after it is shown: the case the offscreen platform cannot
// show. Run by CTest through tests/support/under-openbox at 1x and 2x; on
// any other platform the test is skipped.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "platform/dialogbuilder.h"
#include "platform/helpviewer.h"
#include "resources/dialogtemplate.h"

namespace vornak::test {
namespace {

constexpr int kFrameWaitMs = 3000;
// What the window manager may take of a window beyond our asking: it
// rounds a 2x frame to device pixels.
constexpr int kSlack = 2;

bool Framed(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

TEST(HelpUnderAWindowManager, BesideItsOwnerOrClearOfItsButtonsInsideTheScreen) {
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(viewer); }, kFrameWaitMs));
        QTest::qWait(300); // placed again once framed, and moved there

        const QRect screen = owner.screen()->availableGeometry();
        const QRect frame = viewer.frameGeometry();
        const QRect ownerFrame = owner.frameGeometry();
        const std::string where =
            std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
            std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " beside " +
            std::to_string(ownerFrame.x()) + "," + std::to_string(ownerFrame.y()) + " " +
            std::to_string(ownerFrame.width()) + "x" + std::to_string(ownerFrame.height());
        SCOPED_TRACE(where);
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

} // namespace
} // namespace vornak::test
