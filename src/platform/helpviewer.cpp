#include "platform/helpviewer.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "platform/chmbrowser.h"
#include "platform/chmfile.h"
#include "platform/help.h"
#include "platform/helpsearch.h"
#include "platform/icons.h"
#include "resources/helpviewerstrings.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {
constexpr QSize kDefaultSize(720, 600);
constexpr int kGap = 8;             // pixels between the owner and the viewer
constexpr int kMinimumWidth = 480;  // narrower than this a page reads badly
constexpr int kMinimumHeight = 300; // and lower than this it shows too little of it
constexpr int kPageColumns = 60;    // the least a page shows, in characters
constexpr int kPageLines = 25;      // and in lines
constexpr int kResultRows = 6;      // rows of search results shown at once
constexpr int kSearchColumns = 20;  // characters the search field shows
constexpr int kTopicRole = Qt::UserRole;

QString text(const BilingualText& s) {
    return QString::fromUtf16(Text(s));
}

QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const BilingualText& label,
                        const QKeySequence& keys) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text(label));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    if (!keys.isEmpty()) {
        button->setToolTip(text(label) + QStringLiteral(" (") +
                           keys.toString(QKeySequence::NativeText) + u')');
    }
    return button;
}
} // namespace

HelpViewer::HelpViewer()
    : QWidget(nullptr, Qt::Window), browser_(new ChmBrowser(this)),
      back_(
          toolButton(this, QStyle::SP_ArrowBack, kHelpBack, QKeySequence(Qt::ALT | Qt::Key_Left))),
      forward_(toolButton(this, QStyle::SP_ArrowForward, kHelpForward,
                          QKeySequence(Qt::ALT | Qt::Key_Right))),
      contents_(toolButton(this, QStyle::SP_DirHomeIcon, kHelpContents, QKeySequence())),
      searchField_(new QLineEdit(this)), results_(new QListWidget(this)) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(AppIcon());

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &HelpViewer::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    // Window-wide keys, whichever control has the focus.
    const auto onKeys = [this](const QKeySequence& keys, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    onKeys(QKeySequence(Qt::Key_Escape), [this] { close(); });
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    onKeys(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { browser_->backward(); });
    onKeys(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { browser_->forward(); });
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });

    auto* searchLabel = new QLabel(text(kHelpSearchLabel), this);
    searchLabel->setBuddy(searchField_);
    searchField_->setPlaceholderText(text(kHelpSearchHint));
    searchField_->setClearButtonEnabled(true);
    // Room for a few words whatever the font (a desktop scheme's larger
    // one left about five characters).
    searchField_->setMinimumWidth(kSearchColumns * searchField_->fontMetrics().averageCharWidth());
    searchField_->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText));
    connect(searchField_, &QLineEdit::returnPressed, this, &HelpViewer::search);
    // Down from the field moves into the results, as in any search box.
    auto* down = new QShortcut(QKeySequence(Qt::Key_Down), searchField_);
    down->setContext(Qt::WidgetShortcut);
    connect(down, &QShortcut::activated, this, [this] {
        if (results_->isVisible() && results_->count() > 0)
            results_->setFocus(Qt::TabFocusReason);
    });
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& query) {
        if (query.trimmed().isEmpty())
            results_->hide();
    });
    results_->hide();
    connect(results_, &QListWidget::itemActivated, this, &HelpViewer::openHit);
    connect(results_, &QListWidget::itemClicked, this, &HelpViewer::openHit);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents_);
    bar->addStretch();
    bar->addWidget(searchLabel);
    bar->addWidget(searchField_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(results_);
    layout->addWidget(browser_, 1);
    setTabOrder(searchField_, results_);
    resize(kDefaultSize);
    updateTitle();
}

HelpViewer::~HelpViewer() = default;

bool HelpViewer::showTopic(const QString& helpFile, const QString& topic, QWidget* owner) {
    if (!browser_->showTopic(helpFile, topic)) {
        return false;
    }
    helpFile_ = helpFile;
    if (!isVisible() && owner) {
        placedBy_ = owner->window();
        placeBesideWindow(*placedBy_);
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    // Where the frame is known at once (Windows, or a window shown before),
    // place the whole frame now; a window manager that frames the window
    // later (openbox, most X11 ones) is waited for in event().
    if (placedBy_ && frameGeometry().size() != size()) {
        placeBesideWindow(*placedBy_);
        placedBy_ = nullptr;
    }
    raise();
    activateWindow();
    browser_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool HelpViewer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The border arrives with a move (the window is reparented into its
    // frame) or a resize; before it, the viewer was placed with the owner's
    // border as the best guess.
    if (placedBy_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        const QPointer<QWidget> owner = std::exchange(placedBy_, nullptr);
        if (owner)
            placeBesideWindow(*owner);
    }
    if (event->type() == QEvent::Hide)
        placedBy_ = nullptr;
    return handled;
}

QSize HelpViewer::leastFrameSize() const {
    const QFontMetrics page(browser_->font());
    const QSize text(kPageColumns * page.averageCharWidth(), kPageLines * page.lineSpacing());
    // What the window puts around the page: its margins, the bar above it,
    // the page's frame and scroll bar. Summed from the parts: before the
    // first show the page has not been given its size.
    const QMargins margins = layout()->contentsMargins();
    const int pageFrame = 2 * browser_->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser_);
    const QSize bar = layout()->itemAt(0)->sizeHint();
    const QSize around(margins.left() + margins.right() + pageFrame + scrollBar,
                       margins.top() + margins.bottom() + bar.height() + layout()->spacing() +
                           pageFrame);
    const QSize border = frameGeometry().size() - size();
    return (text + around + border).expandedTo(QSize(kMinimumWidth, kMinimumHeight));
}

void HelpViewer::placeBesideWindow(const QWidget& ownerWindow) {
    const QScreen* screen = ownerWindow.screen();
    if (!screen) {
        return;
    }
    // The owner's buttons are what the page it opens for talks about.
    QList<QRect> buttons;
    for (const QPushButton* button : ownerWindow.findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            buttons.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
        }
    }
    // Before the window manager has framed the viewer its border is not
    // known: the owner's, framed by the same window manager, is the best
    // guess, so that the frame does not end past the screen's edge.
    QSize border = frameGeometry().size() - size();
    if (border.isEmpty())
        border = ownerWindow.frameGeometry().size() - ownerWindow.size();
    const QSize frame = size().expandedTo(kDefaultSize) + border;
    const QRect place = placeBeside(ownerWindow.frameGeometry(), frame, screen->availableGeometry(),
                                    buttons, leastFrameSize());
    move(place.topLeft());
    resize(place.size() - border);
}

QRect HelpViewer::placeBeside(const QRect& owner, const QSize& size, const QRect& screen,
                              const QList<QRect>& keepClear, QSize least) {
    if (least.isEmpty())
        least = QSize(kMinimumWidth, kMinimumHeight);
    int width = qMin(size.expandedTo(least).width(), screen.width());
    int height = qMin(size.expandedTo(least).height(), screen.height());
    const int roomRight = screen.right() - owner.right() - kGap;
    const int roomLeft = owner.left() - screen.left() - kGap;
    const int roomBelow = screen.bottom() - owner.bottom() - kGap;
    const int roomAbove = owner.top() - screen.top() - kGap;
    const int narrowest = qMin(width, least.width());
    const int lowest = qMin(height, least.height());
    const int besideY = qBound(screen.top(), owner.top(), screen.bottom() + 1 - height);
    if (roomRight >= width) {
        return QRect(owner.right() + 1 + kGap, besideY, width, height);
    }
    if (roomLeft >= width) {
        return QRect(owner.left() - kGap - width, besideY, width, height);
    }
    if (qMax(roomRight, roomLeft) >= narrowest) {
        // Narrower, so as not to cover the owner.
        width = qMax(roomRight, roomLeft);
        const int x = roomRight >= roomLeft ? owner.right() + 1 + kGap : screen.left();
        return QRect(x, besideY, width, height);
    }
    if (qMax(roomBelow, roomAbove) >= lowest) {
        // Lower, below or above it.
        height = qMin(height, qMax(roomBelow, roomAbove));
        const int x = qBound(screen.left(), owner.left(), screen.right() + 1 - width);
        const int y =
            roomBelow >= roomAbove ? owner.bottom() + 1 + kGap : owner.top() - kGap - height;
        return QRect(x, y, width, height);
    }
    // No room anywhere: over the owner at the screen's edge on its wider
    // side, as little over it as the least width allows, else at the other
    // edge, where it covers none of the owner's buttons. Failing both, in
    // the tallest stretch of either column above or below the buttons it
    // would cover: the buttons matter more than a page's full height.
    width = qMax(narrowest, qMax(roomRight, roomLeft));
    const int wider = roomRight >= roomLeft ? screen.right() + 1 - width : screen.left();
    const int other = roomRight >= roomLeft ? screen.left() : screen.right() + 1 - width;
    const auto covered = [&keepClear](const QRect& r) {
        QRect hit;
        for (const QRect& button : keepClear)
            if (r.intersects(button))
                hit |= button;
        return hit;
    };
    for (const int x : {wider, other}) {
        const QRect place(x, besideY, width, height);
        if (!covered(place).isValid())
            return place;
    }
    QRect best(wider, besideY, width, height);
    int bestHeight = 0;
    for (const int x : {wider, other}) {
        const QRect hit = covered(QRect(x, screen.top(), width, screen.height()));
        const int clearAbove = qMin(height, hit.top() - kGap - screen.top());
        const int clearBelow = qMin(height, screen.bottom() - hit.bottom() - kGap);
        if (clearAbove > bestHeight) {
            bestHeight = clearAbove;
            best = QRect(x, screen.top(), width, clearAbove);
        }
        if (clearBelow > bestHeight) {
            bestHeight = clearBelow;
            best = QRect(x, screen.bottom() + 1 - clearBelow, width, clearBelow);
        }
    }
    return bestHeight >= kMinimumHeight / 2 ? best : QRect(wider, besideY, width, height);
}

void HelpViewer::showContents() {
    if (!helpFile_.isEmpty())
        browser_->showTopic(helpFile_, QString::fromUtf16(kHelpContentsTopic));
}

void HelpViewer::search() {
    // The browser's open file, not a second opening of it: on Windows chmlib
    // holds a help file for itself alone.
    const ChmFile* file = browser_->file();
    if (!file)
        return;
    if (!index_ || indexedFile_ != file->path()) {
        index_ = std::make_unique<HelpSearchIndex>(*file);
        indexedFile_ = file->path();
    }
    results_->clear();
    const QString query = searchField_->text();
    if (query.trimmed().isEmpty()) {
        results_->hide();
        return;
    }
    const QList<HelpSearchHit> hits = index_->search(query);
    for (const HelpSearchHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, results_);
        item->setData(kTopicRole, hit.topic);
    }
    if (hits.isEmpty()) {
        auto* item = new QListWidgetItem(text(kHelpNoPageFound), results_);
        item->setFlags(Qt::NoItemFlags);
        // The word an earlier search found stays marked otherwise, as if
        // it answered this one.
        QTextCursor plain = browser_->textCursor();
        plain.clearSelection();
        browser_->setTextCursor(plain);
    } else {
        results_->setCurrentRow(0);
    }
    // As tall as its lines, up to a few: the page stays the larger part.
    const int rows = qMin<int>(results_->count(), kResultRows);
    results_->setFixedHeight(rows * results_->sizeHintForRow(0) + 2 * results_->frameWidth());
    results_->show();
}

void HelpViewer::openHit(QListWidgetItem* item) {
    const QString topic = item ? item->data(kTopicRole).toString() : QString();
    if (topic.isEmpty())
        return;
    // A click may come with an activation: one visit, one history entry.
    if (browser_->source().path() != ChmBrowser::topicUrl(topic).path() &&
        !browser_->showTopic(helpFile_, topic))
        return;
    // Show the first place the first word appears, compared as the search
    // compares: "alicuota" highlights "alícuota".
    const QStringList words =
        searchField_->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    browser_->moveCursor(QTextCursor::Start);
    if (!words.isEmpty()) {
        const QTextCursor found = FindFolded(*browser_->document(), words.first());
        if (!found.isNull())
            browser_->setTextCursor(found);
    }
}

void HelpViewer::updateTitle() {
    const QString program = QString::fromUtf16(Str(StrId::ProgramName));
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? program : title + QStringLiteral(" - ") + program);
}

} // namespace vornak
