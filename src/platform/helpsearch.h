// Search over the pages of the help file: every page's title and text are
// read once, and a query finds the pages that contain all of its words,
// whatever their case and accents ("pagina" finds "Página").
#pragma once

#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace vornak {

class ChmFile;

struct HelpSearchHit {
    QString topic; // "bgrn0004.htm", as ShowHelpTopic takes it
    QString title;
    int score = 0; // occurrences of the words, a title's counting more
};

class HelpSearchIndex {
  public:
    // Reads every page (.htm, .html) of the file; nothing when it cannot.
    explicit HelpSearchIndex(const ChmFile& file);

    // The pages with every word of the query, best first; none for a query
    // without words.
    QList<HelpSearchHit> search(const QString& query) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct Page {
        QString topic;
        QString title;
        QString foldedTitle;
        QString foldedText;
    };
    std::vector<Page> pages_;
};

// Lower case without accents, for comparing what a student types with the
// pages' text.
QString FoldForSearch(const QString& text);

// The first place from `from` on where `word` stands in the document, compared
// as the search compares (case and accents ignored): "alicuota" finds
// "alícuota". A null cursor when it is not there.
QTextCursor FindFolded(const QTextDocument& document, const QString& word, int from = 0);

} // namespace vornak
