#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "chmbrowser.h"
#include "dialogbuilder.h"
#include "help.h"
#include "helpviewer.h"

namespace vornak {
namespace {

// The fixture is compiled by chmcmd from tests/fixtures/help: first.htm
// links to sub/second.htm (which shows dot.png, a 4 x 4 picture) and to a
// page that does not exist.
const QString kFixture = QStringLiteral(VORNAK_HELP_FIXTURE);

// Catches the links the viewer hands to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

class HelpTest : public testing::Test {
  protected:
    void SetUp() override { SetHelpFilePath(kFixture); }
    void TearDown() override { SetHelpFilePath(QString()); }

    static ChmBrowser* Browser() {
        HelpViewer* viewer = HelpViewerWindow();
        return viewer ? viewer->browser() : nullptr;
    }
};

// Runs first in this file: before any topic was shown there is no viewer,
// and a request against a missing file creates none.
TEST_F(HelpTest, MissingFileShowsNothing) {
    HelpViewer* before = HelpViewerWindow();
    const bool wasVisible = before && before->isVisible();
    const QString shownBefore = Browser() ? Browser()->toPlainText() : QString();
    const int count = HelpRequestCount();

    SetHelpFilePath(QStringLiteral("/nonexistent/Vornak_es.chm"));
    ShowHelpTopic(QStringLiteral("first.htm"));
    EXPECT_EQ(HelpRequestCount(), count + 1);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("first.htm"));
    EXPECT_EQ(HelpViewerWindow(), before);
    EXPECT_EQ(before && before->isVisible(), wasVisible);
    if (Browser()) {
        EXPECT_EQ(Browser()->toPlainText(), shownBefore);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Not a help file at all: same silence.
    SetHelpFilePath(QStringLiteral(VORNAK_SOURCE_DIR "/CMakeLists.txt"));
    ShowHelpTopic(QStringLiteral("first.htm"));
    EXPECT_EQ(HelpViewerWindow(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpTest, TopicShownInANonModalWindowOfItsOwn) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Página primera")));
    EXPECT_TRUE(viewer->windowTitle().startsWith(QStringLiteral("Primera")));
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("first.htm"));

    // The same window serves the next request.
    ShowHelpTopic(QStringLiteral("sub/second.htm"));
    EXPECT_EQ(HelpViewerWindow(), viewer);
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Página segunda")));
}

TEST_F(HelpTest, LinksFollowedInsideTheFile) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    ChmBrowser* browser = Browser();
    ASSERT_NE(browser, nullptr);
    emit browser->anchorClicked(QUrl(QStringLiteral("sub/second.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Página segunda")));
    EXPECT_EQ(browser->source(), ChmBrowser::topicUrl(QStringLiteral("sub/second.htm")));

    // Its picture comes out of the file too, relative to the page.
    const QVariant picture =
        browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../dot.png")));
    QImage image;
    ASSERT_TRUE(image.loadFromData(picture.toByteArray()));
    EXPECT_EQ(image.size(), QSize(4, 4));

    // "../first.htm" from inside sub/ goes back to the first page; the
    // history keeps both.
    emit browser->anchorClicked(QUrl(QStringLiteral("../first.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Página primera")));
    EXPECT_TRUE(browser->isBackwardAvailable());
    browser->backward();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Página segunda")));
}

TEST_F(HelpTest, TopicWithAnAnchorOpensItsPage) {
    ShowHelpTopic(QStringLiteral("sub/second.htm#end"));
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Página segunda")));
    EXPECT_EQ(Browser()->source().fragment(), QStringLiteral("end"));
}

TEST_F(HelpTest, WindowsViewerLinksResolveInsideTheFile) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    emit Browser()->anchorClicked(QUrl(QStringLiteral("ms-its:Vornak_es.chm::/sub/second.htm")));
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Página segunda")));
}

TEST_F(HelpTest, BrokenLinkAndMissingTopicLeaveThePage) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    const QString page = Browser()->toPlainText();
    emit Browser()->anchorClicked(QUrl(QStringLiteral("missing.htm")));
    EXPECT_EQ(Browser()->toPlainText(), page);

    const int count = HelpRequestCount();
    ShowHelpTopic(QStringLiteral("dlg0006.htm")); // not in the fixture
    EXPECT_EQ(HelpRequestCount(), count + 1);
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("dlg0006.htm"));
    EXPECT_EQ(Browser()->toPlainText(), page);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelpTest, WebLinksGoToTheDesktopBrowser) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    ShowHelpTopic(QStringLiteral("first.htm"));
    const QString page = Browser()->toPlainText();
    emit Browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/apps/")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/apps/"))});
    EXPECT_EQ(Browser()->toPlainText(), page);
}

TEST_F(HelpTest, ClosedViewerReopensOnTheNextTopic) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    ShowHelpTopic(QStringLiteral("sub/second.htm"));
    EXPECT_EQ(HelpViewerWindow(), viewer);
    EXPECT_TRUE(viewer->isVisible());
}

// A dialog waiting for an answer does not freeze the help window: clicks
// reach the viewer while a template dialog with an owner is open.
TEST_F(HelpTest, ViewerUsableWhileAnOwnedDialogWaits) {
    QWidget owner;
    owner.show();
    TemplateDialog dialog(*FindDialogTemplate("KinSel"), &owner);
    QString shownAfterBack;
    QTimer::singleShot(0, [&] {
        ShowHelpTopic(QStringLiteral("first.htm"));
        emit Browser()->anchorClicked(QUrl(QStringLiteral("sub/second.htm")));
        auto* back = HelpViewerWindow()->findChildren<QToolButton*>().value(0);
        // Through the window system, where blocked windows are refused.
        const QPoint at = back->mapTo(HelpViewerWindow(), back->rect().center());
        QTest::mouseClick(HelpViewerWindow()->windowHandle(), Qt::LeftButton, {}, at);
        shownAfterBack = Browser()->toPlainText();
        dialog.done(QDialog::Accepted);
    });
    dialog.exec();
    EXPECT_TRUE(shownAfterBack.contains(QStringLiteral("Página primera")));
}

} // namespace
} // namespace vornak

#include "test_help.moc"
