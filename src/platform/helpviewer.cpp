#include "helpviewer.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "chmbrowser.h"
#include "icons.h"
#include "strings.h"

namespace vornak {

namespace {
constexpr QSize kDefaultSize(720, 600);
} // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new ChmBrowser(this)) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(AppIcon());

    auto* back = new QToolButton(this);
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back->setEnabled(false);
    auto* forward = new QToolButton(this);
    forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);
    resize(kDefaultSize);
    updateTitle();
}

bool HelpViewer::showTopic(const QString& helpFile, const QString& topic) {
    if (!browser_->showTopic(helpFile, topic)) {
        return false;
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
    return true;
}

void HelpViewer::updateTitle() {
    const QString program = QString::fromUtf16(Str(103));
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? program : title + QStringLiteral(" - ") + program);
}

} // namespace vornak
