/*
 * Builds an in-memory index of a help file's HTML pages and ranks the pages against a query; also
 * finds a word inside a displayed document. Both the index and the queries go through
 * FoldForSearch, so folded page text and folded query words can be compared directly as plain
 * substrings. Each page is decoded, stripped to plain text and folded once, in the constructor;
 * search only counts occurrences.
 */
#include "platform/helpsearch.h"

#include <vector>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <algorithm>

#include "platform/chmfile.h"

namespace vornak {

namespace {

// A word in a page's title counts as this many in its text.
constexpr int kTitleWeight = 10;

// The encoding comes from the page's byte-order mark or meta charset when encodingForHtml finds
// one, otherwise UTF-8.
QString decodePage(const QByteArray& bytes) {
    QStringDecoder decoder(
        QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// The match is non-greedy and dot-matches-all, so a title that spans lines is taken up to its
// first closing tag; entities in it are resolved by parsing it as HTML.
QString titleOf(const QString& html) {
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    return m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified()
                        : QString();
}

// Counts non-overlapping occurrences, because each new search starts past the previous match: "aa"
// is found once in "aaa".
int occurrences(const QString& haystack, const QString& word) {
    int count = 0;
    for (qsizetype at = haystack.indexOf(word); at >= 0;
         at = haystack.indexOf(word, at + word.size()))
        ++count;
    return count;
}

} // namespace

QString FoldForSearch(const QString& text) {
    // Form D splits "á" into "a" plus a combining acute accent, which the loop then drops as a
    // non-spacing mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toCaseFolded();
}

QTextCursor FindFolded(const QTextDocument& document, const QString& word, int from) {
    const QString needle = FoldForSearch(word);
    if (needle.isEmpty())
        return {};
    // The document's characters folded one by one, each folded character
    // remembering where it came from, so a match maps back to the text.
    const QString raw = document.toRawText();
    QString folded;
    std::vector<int> origin;
    folded.reserve(raw.size());
    origin.reserve(raw.size());
    // Folding one character may give none, one or several characters (case folding turns "ß" into
    // "ss"), so origin records one document index for every folded character.
    for (int i = 0; i < raw.size(); ++i) {
        const QString one = FoldForSearch(QString(raw.at(i)));
        for (const QChar c : one) {
            folded.append(c);
            origin.push_back(i);
        }
    }
    // Skips the folded characters that came from before `from`, so the search begins at the first
    // one at or after it.
    int start = 0;
    while (start < static_cast<int>(origin.size()) && origin[std::size_t(start)] < from)
        ++start;
    const int at = folded.indexOf(needle, start);
    if (at < 0)
        return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(origin[std::size_t(at)]);
    // The selection ends one past the document index of the match's last folded character, so it
    // always covers whole original characters.
    cursor.setPosition(origin[std::size_t(at + needle.size() - 1)] + 1, QTextCursor::KeepAnchor);
    return cursor;
}

HelpSearchIndex::HelpSearchIndex(const ChmFile& file) {
    for (const QString& path : file.objectPaths()) {
        if (!path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) &&
            !path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
            continue;
        const std::optional<QByteArray> bytes = file.read(path);
        if (!bytes)
            continue;
        const QString html = decodePage(*bytes);
        Page page;
        page.topic = path.mid(1); // without the leading "/"
        page.title = titleOf(html);
        if (page.title.isEmpty())
            page.title = page.topic;
        page.foldedTitle = FoldForSearch(page.title);
        page.foldedText = FoldForSearch(QTextDocumentFragment::fromHtml(html).toPlainText());
        pages_.push_back(std::move(page));
    }
}

QList<HelpSearchHit> HelpSearchIndex::search(const QString& query) const {
    const QStringList words =
        FoldForSearch(query).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<HelpSearchHit> hits;
    if (words.isEmpty())
        return hits;
    for (const Page& page : pages_) {
        int score = 0;
        bool all = true;
        for (const QString& word : words) {
            const int inTitle = occurrences(page.foldedTitle, word);
            const int inText = occurrences(page.foldedText, word);
            // A word that is absent from both title and text drops the page, so every hit contains
            // all the words.
            if (inTitle + inText == 0) {
                all = false;
                break;
            }
            score += kTitleWeight * inTitle + inText;
        }
        if (all)
            hits.append({page.topic, page.title, score});
    }
    // Higher scores come first, and equal scores are ordered by title. For example, a word found
    // twice in the title and three times in the text scores 10*2+3 = 23.
    std::stable_sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
        return a.score != b.score ? a.score > b.score : a.title < b.title;
    });
    return hits;
}

} // namespace vornak
