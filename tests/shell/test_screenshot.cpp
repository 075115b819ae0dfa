// The window at its default and its minimum size, after a few assays.
// With VORNAK_SCREENSHOT_DIR set, the pictures are also saved there as
// PNG files to be looked at.
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "pictures.h"
#include "platform/subscript.h"
#include "shell/experimentpanel.h"
#include "shell/infopanel.h"
#include "shell/panelframe.h"
#include "shellfixture.h"
#include "ui/graphpanel.h"
#include "workedexample.h"

namespace vornak::test {
namespace {

TEST_F(ShellTest, WindowAtDefaultAndMinimumSize) {
    ShellWindow w;
    StartWorkingDay(w.state);
    w.state.thawedVolume = 1000;
    w.window->refresh();
    ExperimentPanel* panel = w.window->experimentPanel();
    const char* values[4] = {"10", "7", "1", "0"};
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(panel->field(i), QString::fromUtf8(values[i]));
    panel->runCommand(61);
    panel->runCommand(60);
    QCoreApplication::processEvents();
    SavePicture(*w.window, QStringLiteral("default"));

    w.window->resize(w.window->minimumSize());
    QCoreApplication::processEvents();
    SavePicture(*w.window, QStringLiteral("minimum"));

    // At the minimum size every panel still lies inside the client area,
    // and the experiment panel is at least 16 lines high.
    const QRect client = w.window->clientArea()->rect();
    for (QWidget* p :
         w.window->clientArea()->findChildren<PanelFrame*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(p->metaObject()->className());
        EXPECT_TRUE(client.contains(p->geometry()));
    }
    EXPECT_GE(panel->height(), 16 * w.window->metrics().lineHeight);
    EXPECT_GE(w.window->clientArea()->width(), 81 * w.window->metrics().charWidth);
    // The help keys' text is not hidden under the clock.
    InfoPanel* info = w.window->clientArea()->findChild<InfoPanel*>();
    ASSERT_TRUE(info);
    EXPECT_GE(info->width(), InfoPanel::textWidth(info, SubscriptTextsEnabled()));
}

} // namespace
} // namespace vornak::test
