// The page area of the help viewer: a QTextBrowser that takes its pages and
// pictures out of the compiled help file. Pages are addressed as
// "chm:/topic.htm"; relative links resolve inside the file, web links go
// to the desktop's browser.
#pragma once

#include <QTextBrowser>
#include <memory>

#include "platform/chmfile.h"

namespace vornak {

class ChmBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit ChmBrowser(QWidget* parent = nullptr);
    ~ChmBrowser() override;

    // Shows the topic of that help file. False, with the page unchanged,
    // when the file cannot be read or has no such topic.
    bool showTopic(const QString& helpFile, const QString& topic);

    QVariant loadResource(int type, const QUrl& name) override;

    static QUrl topicUrl(const QString& topic);

    // The help file the pages come from, open once for the whole viewer and
    // lent to its search; nullptr before the first topic. The browser owns
    // it: a borrower must not keep it past the next showTopic.
    const ChmFile* file() const { return chm_.get(); }

  private:
    void followLink(const QUrl& link);
    // The path inside the help file that a link of one of its pages names.
    std::optional<QString> objectPathOf(const QUrl& url) const;

    std::unique_ptr<ChmFile> chm_;
};

} // namespace vornak
