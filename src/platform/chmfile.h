// Read access to the objects (pages, images) inside a compiled HTML help
// file, through chmlib. Closed when destroyed.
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

    // The object at that path inside the file ("/bgrn0001.htm"), or nothing
    // when it is missing, unreadable or implausibly large.
    std::optional<QByteArray> read(const QString& objectPath) const;
    bool contains(const QString& objectPath) const;
    // The paths of the file's own objects ("/bgrn0001.htm", "/images/a.png"),
    // without the compiler's internal ones ("/#SYSTEM", "::DataSpace/...").
    QStringList objectPaths() const;

  private:
    QString path_;
    chmFile* handle_ = nullptr;
};

} // namespace vornak
