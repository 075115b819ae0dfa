#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/chmbrowser.h"
#include "platform/chmfile.h"
#include "platform/dialogbuilder.h"
#include "platform/help.h"
#include "platform/helpsearch.h"
#include "platform/helpviewer.h"
#include "scopedhelpfile.h"

namespace vornak {
namespace {

// The fixture is compiled by chmcmd from tests/fixtures/help: first.htm
// links to sub/second.htm (which shows dot.png, a 4 x 4 picture) and to a
// page that does not exist; cont0001.htm, the contents, links both.
const QString kFixture = QStringLiteral(VORNAK_HELP_FIXTURE);

// Catches the links the viewer hands to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

// Each test starts with no viewer and the fixture as the help file.
class HelpTest : public testing::Test {
  protected:
    const test::ScopedHelpFile helpFile_{kFixture};

    static ChmBrowser* Browser() {
        HelpViewer* viewer = HelpViewerWindow();
        return viewer ? viewer->browser() : nullptr;
    }
};

// A request against a missing file, or a file that is no help file, is
// counted and shows nothing: it makes no viewer, and leaves an open one
// as it was.
TEST_F(HelpTest, MissingFileShowsNothing) {
    const QStringList unreadable = {QStringLiteral("/nonexistent/Vornak_es.chm"),
                                    QStringLiteral(VORNAK_SOURCE_DIR "/CMakeLists.txt")};
    for (const QString& file : unreadable) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(HelpViewerWindow(), nullptr);
        const int count = HelpRequestCount();
        SetHelpFilePath(file);
        ShowHelpTopic(QStringLiteral("first.htm"));
        EXPECT_EQ(HelpRequestCount(), count + 1);
        EXPECT_EQ(LastHelpTopic(), QStringLiteral("first.htm"));
        EXPECT_EQ(HelpViewerWindow(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        SetHelpFilePath(kFixture);
        ShowHelpTopic(QStringLiteral("sub/second.htm"));
        HelpViewer* viewer = HelpViewerWindow();
        ASSERT_NE(viewer, nullptr);
        const QString shown = Browser()->toPlainText();
        SetHelpFilePath(file);
        ShowHelpTopic(QStringLiteral("first.htm"));
        EXPECT_EQ(HelpViewerWindow(), viewer);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(Browser()->toPlainText(), shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        CloseHelpViewer();
    }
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
        QToolButton* back = HelpViewerWindow()->backButton();
        // Through the window system, where blocked windows are refused.
        const QPoint at = back->mapTo(HelpViewerWindow(), back->rect().center());
        QTest::mouseClick(HelpViewerWindow()->windowHandle(), Qt::LeftButton, {}, at);
        shownAfterBack = Browser()->toPlainText();
        dialog.done(QDialog::Accepted);
    });
    dialog.exec();
    EXPECT_TRUE(shownAfterBack.contains(QStringLiteral("Página primera")));
}

// Keys reach the viewer's shortcuts only while it is the active window.
void MakeActive(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST_F(HelpTest, EscapeAndCtrlWCloseTheViewer) {
    struct Keys {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool fromSearchField;
    };
    // clang-format off
    const Keys rows[] = {
        {"Escape",          Qt::Key_Escape, Qt::NoModifier,      false},
        {"Ctrl+W",          Qt::Key_W,      Qt::ControlModifier, false},
        {"Escape in search",Qt::Key_Escape, Qt::NoModifier,      true},
        {"Ctrl+W in search",Qt::Key_W,      Qt::ControlModifier, true},
    };
    // clang-format on
    for (const Keys& r : rows) {
        SCOPED_TRACE(r.name);
        ShowHelpTopic(QStringLiteral("first.htm"));
        HelpViewer* viewer = HelpViewerWindow();
        ASSERT_NE(viewer, nullptr);
        MakeActive(viewer);
        QWidget* target = r.fromSearchField ? static_cast<QWidget*>(viewer->searchField())
                                            : static_cast<QWidget*>(viewer->browser());
        target->setFocus();
        QTest::keyClick(target, r.key, r.modifiers);
        EXPECT_FALSE(viewer->isVisible());
    }
}

TEST_F(HelpTest, BackForwardAndContentsByButtonAndKey) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    ChmBrowser* browser = Browser();
    MakeActive(viewer);
    const auto shown = [&] { return browser->source().path(); };

    emit browser->anchorClicked(QUrl(QStringLiteral("sub/second.htm")));
    EXPECT_EQ(shown(), QStringLiteral("/sub/second.htm"));
    EXPECT_TRUE(viewer->backButton()->isEnabled());
    EXPECT_FALSE(viewer->forwardButton()->isEnabled());

    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown(), QStringLiteral("/first.htm"));
    EXPECT_TRUE(viewer->forwardButton()->isEnabled());
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shown(), QStringLiteral("/sub/second.htm"));
    viewer->backButton()->click();
    EXPECT_EQ(shown(), QStringLiteral("/first.htm"));
    viewer->forwardButton()->click();
    EXPECT_EQ(shown(), QStringLiteral("/sub/second.htm"));

    // Contents is the table of contents page, and a step of the history.
    viewer->contentsButton()->click();
    EXPECT_EQ(shown(), QStringLiteral("/cont0001.htm"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Índice de prueba")));
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown(), QStringLiteral("/sub/second.htm"));
}

TEST(HelpPlacement, BesideTheOwnerAndInsideTheScreen) {
    const QRect big(0, 0, 1280, 1024), small(0, 0, 1024, 768);
    const QSize size(720, 600);
    struct Row {
        const char* name;
        QRect screen;
        QRect owner;
        QList<QRect> buttons; // to keep clear of, each one
        QRect expected;
    };
    // The gap between the two windows is 8 pixels. The last rows are KinRes
    // (537 x 434) centred on 1024 x 768: no room on any side. The viewer
    // goes to the edge on the wider side, else the other edge, where it
    // covers no button; else into the tallest stretch above or below the
    // buttons either column would cover. Each button counts, not a box
    // around them all.
    const QRect inColumn(560, 300, 60, 28), outside(260, 567, 60, 28);
    // clang-format off
    const Row rows[] = {
        {"room on the right",      big,   QRect(100, 100, 400, 300), {}, QRect(508, 100, 720, 600)},
        {"room only on the left",  big,   QRect(800, 200, 400, 300), {}, QRect(72, 200, 720, 600)},
        {"low owner: moved up",    big,   QRect(100, 700, 400, 300), {}, QRect(508, 424, 720, 600)},
        {"narrower on the right",  big,   QRect(100, 100, 500, 300), {}, QRect(608, 100, 672, 600)},
        {"narrower on the left",   big,   QRect(700, 100, 500, 300), {}, QRect(0, 100, 692, 600)},
        {"owner off the top",      big,   QRect(100, -50, 400, 300), {}, QRect(508, 0, 720, 600)},
        {"below, lower",           big,   QRect(300, 0, 700, 500),   {}, QRect(300, 508, 720, 516)},
        {"above, lower",           big,   QRect(300, 524, 700, 500), {}, QRect(300, 0, 720, 516)},
        {"over it, above buttons", small, QRect(243, 167, 537, 434),
                                          {QRect(300, 567, 400, 28)},   QRect(544, 0, 480, 559)},
        {"buttons high: below",    small, QRect(243, 167, 537, 434),
                                          {QRect(300, 250, 400, 28)},   QRect(544, 286, 480, 482)},
        {"each button, not a box", small, QRect(243, 167, 537, 434),
                                          {inColumn, outside},          QRect(0, 0, 480, 559)},
        {"the other edge is clear",small, QRect(243, 167, 537, 434),
                                          {QRect(700, 500, 60, 28)},    QRect(0, 167, 480, 600)},
        {"only buttons elsewhere", small, QRect(243, 167, 537, 434),
                                          {outside},                    QRect(544, 167, 480, 600)},
        {"no buttons to avoid",    small, QRect(243, 167, 537, 434), {}, QRect(544, 167, 480, 600)},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QRect place = HelpViewer::placeBeside(r.owner, size, r.screen, r.buttons);
        EXPECT_EQ(place, r.expected);
        EXPECT_TRUE(r.screen.contains(place));
    }
    // A page of 60 characters by 25 lines can want more than the default
    // least: the viewer is then not narrowed below it beside the owner (672
    // px would be left on the right), but goes over it at the screen's edge.
    EXPECT_EQ(HelpViewer::placeBeside(QRect(100, 100, 500, 300), size, big, {}, QSize(700, 620)),
              QRect(580, 100, 700, 620));
    // A screen smaller than the viewer: the viewer shrinks to it, and over
    // its owner only as wide as a page still reads.
    EXPECT_EQ(HelpViewer::placeBeside(QRect(0, 0, 300, 200), size, QRect(0, 0, 640, 480)),
              QRect(160, 0, 480, 480));
}

// Opened from a dialog, the viewer appears beside it rather than on top of it
// (the offscreen screen is 800 pixels wide: the viewer is narrowed to fit).
TEST_F(HelpTest, OpensBesideTheDialogItHelpsWith) {
    QWidget owner;
    owner.setGeometry(20, 20, 300, 250);
    owner.show();
    QDialog dialog(&owner);
    dialog.setGeometry(20, 20, 200, 150);
    QRect viewerFrame, dialogFrame;
    QTimer::singleShot(0, [&] {
        ShowHelpTopic(QStringLiteral("first.htm"));
        viewerFrame = HelpViewerWindow()->frameGeometry();
        dialogFrame = dialog.frameGeometry();
        dialog.done(QDialog::Accepted);
    });
    dialog.exec();
    ASSERT_TRUE(viewerFrame.isValid());
    const QRect screen = dialog.screen()->availableGeometry();
    ASSERT_GE(screen.right() - dialogFrame.right(), 480 + 8) << "screen too small for this test";
    EXPECT_TRUE(screen.contains(viewerFrame));
    EXPECT_FALSE(viewerFrame.intersects(dialogFrame));
    EXPECT_GT(viewerFrame.left(), dialogFrame.right());
    EXPECT_EQ(viewerFrame.top(), dialogFrame.top());
}

TEST(HelpSearch, FoldsCaseAndAccents) {
    EXPECT_EQ(FoldForSearch(QStringLiteral("Página CINÉTICA Ñandú")),
              QStringLiteral("pagina cinetica nandu"));
}

// The word a search found is shown where the page writes it, accents and
// capitals as the page has them.
TEST(HelpSearch, FindsTheWordInThePageAsTheSearchCompares) {
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>Descongela una <b>Alícuota</b>.</p><p>Otra alícuota.</p>"));
    struct Case {
        const char* typed;
        int from;
        const char* found; // "" for none
    };
    // clang-format off
    const Case cases[] = {
        {"alicuota", 0,  "Alícuota"},
        {"ALÍCUOTA", 0,  "Alícuota"},
        {"alicuota", 25, "alícuota"},   // the next one on
        {"descongela", 0, "Descongela"},
        {"nada",     0,  ""},
        {"",         0,  ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QTextCursor cursor = FindFolded(document, QString::fromUtf8(c.typed), c.from);
        EXPECT_EQ(cursor.isNull() ? QString() : cursor.selectedText(), QString::fromUtf8(c.found));
    }
}

TEST(HelpSearch, FindsThePagesWithEveryWord) {
    const ChmFile file(kFixture);
    ASSERT_TRUE(file.isOpen());
    const HelpSearchIndex index(file);
    EXPECT_EQ(index.pageCount(), 3);
    const auto topics = [&](const char* query) {
        QStringList found;
        for (const HelpSearchHit& hit : index.search(QString::fromUtf8(query)))
            found << hit.topic;
        return found;
    };
    struct Row {
        const char* query;
        QStringList expected; // best first
    };
    // "primera" is in the title of first.htm (which counts most) and in a
    // link of the contents; "pagina" in the headings of both pages.
    // clang-format off
    const Row rows[] = {
        {"PRIMERA",            {"first.htm", "cont0001.htm"}},
        {"pagina",             {"first.htm", "sub/second.htm"}},
        {"página  texto",      {"first.htm"}},
        {"imagen",             {"sub/second.htm"}},
        {"primera inexistente",{}},
        {"   ",                {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.query);
        EXPECT_EQ(topics(r.query), r.expected);
    }
    // Titles come from the pages.
    EXPECT_EQ(index.search(QStringLiteral("imagen")).value(0).title, QStringLiteral("Segunda"));
}

TEST_F(HelpTest, SearchFieldListsAndOpensPages) {
    ShowHelpTopic(QStringLiteral("first.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    MakeActive(viewer);
    QListWidget* results = viewer->searchResults();

    QTest::keyClick(viewer->browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(viewer->searchField()->hasFocus());
    QTest::keyClicks(viewer->searchField(), QStringLiteral("imagen"));
    QTest::keyClick(viewer->searchField(), Qt::Key_Return);
    ASSERT_TRUE(results->isVisible());
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), QStringLiteral("Segunda"));
    // Down from the field goes into the results, as in any search box.
    QTest::keyClick(viewer->searchField(), Qt::Key_Down);
    EXPECT_TRUE(results->hasFocus());

    emit results->itemActivated(results->item(0));
    EXPECT_EQ(Browser()->source().path(), QStringLiteral("/sub/second.htm"));
    EXPECT_EQ(Browser()->textCursor().selectedText(), QStringLiteral("imagen"));

    // Nothing found: one line that says so and opens nothing, and the word
    // the last search found is no longer marked, as if it answered this one.
    viewer->searchField()->setText(QStringLiteral("inexistente"));
    QTest::keyClick(viewer->searchField(), Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->flags(), Qt::NoItemFlags);
    emit results->itemActivated(results->item(0));
    EXPECT_EQ(Browser()->source().path(), QStringLiteral("/sub/second.htm"));
    EXPECT_TRUE(Browser()->textCursor().selectedText().isEmpty());
    viewer->backButton()->click();
    EXPECT_EQ(Browser()->source().path(), QStringLiteral("/first.htm"));
    // Room for about twenty characters of a query.
    const QLineEdit* field = viewer->searchField();
    EXPECT_GE(field->width(), 20 * field->fontMetrics().averageCharWidth());

    // Clearing the field hides the list.
    viewer->searchField()->clear();
    EXPECT_FALSE(results->isVisible());
}

// The help fixture copied under a path of its own, so that what other
// tests opened, and the viewer's search index of the fixture, do not count.
class HelpFileCopy {
  public:
    HelpFileCopy() : path_(dir_.filePath(QStringLiteral("Vornak_es.chm"))) {
        copied_ = dir_.isValid() && QFile::copy(kFixture, path_);
    }
    bool copied() const { return copied_; }
    const QString& path() const { return path_; }
    // The same file by another name.
    QString otherName() const { return dir_.path() + QStringLiteral("/./Vornak_es.chm"); }

  private:
    QTemporaryDir dir_;
    QString path_;
    bool copied_ = false;
};

TEST(ChmFileOpenCount, CountsEveryOpeningOfTheFileUnderAnyName) {
    const HelpFileCopy copy;
    ASSERT_TRUE(copy.copied());
    {
        const ChmFile first(copy.path());
        const ChmFile second(copy.otherName());
        ASSERT_TRUE(first.isOpen() && second.isOpen());
        EXPECT_TRUE(first.isFile(copy.otherName()));
        EXPECT_EQ(ChmFile::openCount(copy.path()).now, 2);
    }
    EXPECT_EQ(ChmFile::openCount(copy.path()).now, 0);
    EXPECT_EQ(ChmFile::openCount(copy.path()).most, 2);
    const ChmFile missing(copy.path() + QStringLiteral(".missing"));
    EXPECT_EQ(ChmFile::openCount(missing.path()).most, 0);
}

// On Windows chmlib opens a help file for itself alone: the pages, the
// search over them and every later topic read the viewer's one opening.
TEST_F(HelpTest, ViewerAndSearchShareOneOpeningOfTheFile) {
    const HelpFileCopy copy;
    ASSERT_TRUE(copy.copied());
    SetHelpFilePath(copy.path());
    ShowHelpTopic(QStringLiteral("first.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(ChmFile::openCount(copy.path()).now, 1);

    QListWidget* results = viewer->searchResults();
    viewer->searchField()->setText(QStringLiteral("imagen"));
    QTest::keyClick(viewer->searchField(), Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    emit results->itemActivated(results->item(0));
    EXPECT_EQ(Browser()->source().path(), QStringLiteral("/sub/second.htm"));
    viewer->contentsButton()->click();
    ShowHelpTopic(QStringLiteral("first.htm"));
    SetHelpFilePath(copy.otherName());
    ShowHelpTopic(QStringLiteral("sub/second.htm"));
    EXPECT_EQ(Browser()->source().path(), QStringLiteral("/sub/second.htm"));
    EXPECT_EQ(ChmFile::openCount(copy.path()).most, 1);

    // Another help file: the copy is closed.
    SetHelpFilePath(kFixture);
    ShowHelpTopic(QStringLiteral("first.htm"));
    EXPECT_EQ(ChmFile::openCount(copy.path()).now, 0);
}

} // namespace
} // namespace vornak

#include "test_help.moc"
