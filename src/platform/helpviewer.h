// The help viewer: one top-level window of its own, kept for the whole run
// and reused for every topic. It belongs to no dialog, so it stays open when
// the dialog that asked for it closes, and does not keep the program alive.
// It opens beside the window it helps with, has Back, Forward and Contents
// (Alt+Left, Alt+Right), a search over the file's pages (Ctrl+F), and closes
// with Escape or Ctrl+W.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace vornak {

class ChmBrowser;
class HelpSearchIndex;

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    HelpViewer();
    ~HelpViewer() override;

    // Shows the topic and brings the window forward; false (and nothing
    // shown) when the file or the topic cannot be read. A window that was
    // not on screen opens beside the owner, when there is one.
    bool showTopic(const QString& helpFile, const QString& topic, QWidget* owner = nullptr);
    ChmBrowser* browser() const { return browser_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    QToolButton* contentsButton() const { return contents_; }
    QLineEdit* searchField() const { return searchField_; }
    QListWidget* searchResults() const { return results_; }

    // Where a window of that frame size goes beside the owner's frame on a
    // screen with that available area: right of it, else left of it (both
    // narrowed down to `least`'s width), else below or above it (lowered
    // down to `least`'s height), and only then over it, at the screen's
    // edge on its wider side, clear of each of `keepClear` (the owner's
    // buttons): above or below them where that leaves `least`'s height.
    // Always inside the screen.
    static QRect placeBeside(const QRect& owner, const QSize& size, const QRect& screen,
                             const QList<QRect>& keepClear = {}, QSize least = QSize());

    // The smallest frame that still shows a page: about 60 characters by
    // 25 lines of the page's font, with the bar and the border around them.
    QSize leastFrameSize() const;

  protected:
    bool event(QEvent* event) override;

  private:
    void placeBesideWindow(const QWidget& ownerWindow);
    void updateTitle();
    void showContents();
    void search();
    void openHit(QListWidgetItem* item);

    // The window placed by before the window manager said how wide its
    // border is; placed once more when it does. First of the members:
    // event() reads it while the children below are being made.
    QPointer<QWidget> placedBy_;
    ChmBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* contents_;
    QLineEdit* searchField_;
    QListWidget* results_;
    QString helpFile_;
    std::unique_ptr<HelpSearchIndex> index_;
    QString indexedFile_;
};

} // namespace vornak
