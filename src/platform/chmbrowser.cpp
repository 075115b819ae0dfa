/*
 * Shows pages of a compiled help file that the browser owns as a ChmFile. showTopic opens that
 * file or reuses it, builds a chm: URL with topicUrl and makes it the source. QTextBrowser then
 * asks loadResource for the page and its pictures; each URL is turned into an object path by
 * objectPathOf and read from the file. Since openLinks is off, clicks arrive at followLink: web
 * links go to the desktop, and links inside the file are shown. Both showTopic and followLink
 * check contains before setSource, so a missing object leaves the page unchanged.
 */
#include "platform/chmbrowser.h"

#include <QDesktopServices>

namespace vornak {

namespace {
const QString kScheme = QStringLiteral("chm");
} // namespace

ChmBrowser::ChmBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Without this QTextBrowser would follow links itself, and followLink could not send web links
    // to the desktop.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ChmBrowser::followLink);
}

ChmBrowser::~ChmBrowser() = default;

QUrl ChmBrowser::topicUrl(const QString& topic) {
    // For example, "page.htm#part" gives the path "/page.htm" with fragment "part", and "/a.htm"
    // stays as it is.
    const qsizetype hash = topic.indexOf(u'#');
    const QString path = hash < 0 ? topic : topic.left(hash);
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    if (hash >= 0) {
        url.setFragment(topic.mid(hash + 1));
    }
    return url;
}

bool ChmBrowser::showTopic(const QString& helpFile, const QString& topic) {
    // The old file is replaced only once the new one has opened, so a failure keeps the earlier
    // file. The history is cleared because its URLs named objects of the previous file.
    if (!chm_ || !chm_->isFile(helpFile)) {
        auto opened = std::make_unique<ChmFile>(helpFile);
        if (!opened->isOpen()) {
            return false;
        }
        chm_ = std::move(opened);
        clearHistory();
    }
    const QUrl url = topicUrl(topic); // may carry an anchor: "page.htm#part"
    if (!chm_->contains(url.path())) {
        return false;
    }
    setSource(url, QTextDocument::HtmlResource);
    return true;
}

std::optional<QString> ChmBrowser::objectPathOf(const QUrl& url) const {
    // A relative link resolves against the current page: "b.htm" on "chm:/dir/a.htm" gives
    // "/dir/b.htm".
    const QUrl absolute = url.isRelative() ? source().resolved(url) : url;
    const QString scheme = absolute.scheme().toLower();
    if (scheme == kScheme) {
        return absolute.path();
    }
    // Links written for the Windows viewer: "ms-its:Vornak_es.chm::/page.htm".
    if (scheme == u"ms-its" || scheme == u"mk") {
        const QString whole = absolute.toString(QUrl::RemoveFragment);
        // "ms-its:x.chm::/page.htm" gives "/page.htm". The file name before "::" is ignored, so
        // the object is looked up in the file that is already open.
        const qsizetype split = whole.indexOf(QStringLiteral("::"));
        if (split >= 0) {
            QString path = whole.mid(split + 2);
            return path.startsWith(u'/') ? path : u'/' + path;
        }
    }
    return std::nullopt;
}

// An empty QVariant is returned whenever there is no file, no path or no object.
QVariant ChmBrowser::loadResource(int, const QUrl& name) {
    if (!chm_) {
        return {};
    }
    const std::optional<QString> path = objectPathOf(name);
    if (!path) {
        return {};
    }
    const std::optional<QByteArray> data = chm_->read(*path);
    if (!data) {
        return {};
    }
    // Pages go back as bytes so that QTextBrowser honours their charset.
    return *data;
}

void ChmBrowser::followLink(const QUrl& link) {
    const QUrl absolute = link.isRelative() ? source().resolved(link) : link;
    const QString scheme = absolute.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        QDesktopServices::openUrl(absolute);
        return;
    }
    const std::optional<QString> path = objectPathOf(absolute);
    if (!path || !chm_ || !chm_->contains(*path)) {
        return; // a broken link leaves the page as it is
    }
    QUrl target = topicUrl(*path);
    // topicUrl rebuilds the link as a chm: URL, so an ms-its link shows like any other page and
    // keeps the anchor it was clicked with.
    target.setFragment(absolute.fragment());
    setSource(target, QTextDocument::HtmlResource);
}

} // namespace vornak
