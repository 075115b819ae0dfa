// Read access to the objects (pages, images) inside a compiled HTML help
// file, through chmlib. Closed when destroyed.
//
// On Windows chmlib opens the file for itself alone, so a second ChmFile on
// a file that is open already fails: the help viewer opens the file once
// and lends it to its search, and nothing else keeps one open beside it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct chmFile;

namespace vornak {

class ChmFile {
  public:
    explicit ChmFile(const QString& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const QString& path() const { return path_; }
    // Whether that path names the file this one was opened on (links and
    // relative paths resolved).
    bool isFile(const QString& path) const;

    // The object at that path inside the file ("/bgrn0001.htm"), or nothing
    // when it is missing, unreadable or implausibly large.
    std::optional<QByteArray> read(const QString& objectPath) const;
    bool contains(const QString& objectPath) const;
    // The paths of the file's own objects ("/bgrn0001.htm", "/images/a.png"),
    // without the compiler's internal ones ("/#SYSTEM", "::DataSpace/...").
    QStringList objectPaths() const;

    // For tests: how many ChmFile objects hold the file at that path open
    // now, and the most that ever held it open at once in this process.
    struct OpenCount {
        int now = 0;
        int most = 0;
    };
    static OpenCount openCount(const QString& path);

  private:
    QString path_;
    // The file under whatever name it was opened by, resolved once: a file
    // renamed or removed while open is still counted off as it was counted.
    QString key_;
    chmFile* handle_ = nullptr;
};

} // namespace vornak
