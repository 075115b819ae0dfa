#include "platform/chmfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <chm_lib.h>
#include <mutex>
#include <string>

namespace vornak {

namespace {
// No page or picture of a help file comes near this; a larger length
// means a damaged file, and is not worth allocating for.
constexpr LONGUINT64 kMaxObjectBytes = 64u * 1024u * 1024u;
int collectPath(chmFile*, chmUnitInfo* info, void* context) {
    static_cast<QStringList*>(context)->append(QString::fromUtf8(info->path));
    return CHM_ENUMERATOR_CONTINUE;
}

// One file under whatever path names it.
QString fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The open files, by fileKey; an entry stays when its file closes, so that
// the most open at once can still be read.
struct OpenFiles {
    std::mutex mutex;
    QHash<QString, ChmFile::OpenCount> counts;
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

void countOpen(const QString& key, int change) {
    OpenFiles& files = openFiles();
    const std::lock_guard lock(files.mutex);
    ChmFile::OpenCount& count = files.counts[key];
    count.now += change;
    count.most = qMax(count.most, count.now);
}

} // namespace

ChmFile::ChmFile(const QString& path) : path_(path), key_(fileKey(path)) {
#if defined(_WIN32)
    // The Windows chmlib is built with PPC_BSTR (script/package-windows): its
    // chm_open takes the name in UTF-16 and opens it with CreateFileW, so a
    // path in any script opens, and it lets other readers share the file.
    // It only reads the name up to its terminating zero, as a plain wide
    // string, so no real BSTR (with its length prefix) is needed.
    std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    handle_ = chm_open(name.data());
#else
    // chm_open takes a narrow path: the bytes the system's file names are
    // made of here.
    const QByteArray name = QFile::encodeName(path);
    handle_ = chm_open(name.constData());
#endif
    if (handle_) {
        countOpen(key_, +1);
    }
}

ChmFile::~ChmFile() {
    if (handle_) {
        chm_close(handle_);
        countOpen(key_, -1);
    }
}

bool ChmFile::isFile(const QString& path) const {
    return fileKey(path) == key_;
}

ChmFile::OpenCount ChmFile::openCount(const QString& path) {
    OpenFiles& files = openFiles();
    const std::lock_guard lock(files.mutex);
    return files.counts.value(fileKey(path));
}

bool ChmFile::contains(const QString& objectPath) const {
    if (!handle_) {
        return false;
    }
    const QByteArray name = objectPath.toUtf8();
    chmUnitInfo info{};
    return chm_resolve_object(handle_, name.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

QStringList ChmFile::objectPaths() const {
    QStringList paths;
    if (handle_) {
        chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPath, &paths);
    }
    return paths;
}

std::optional<QByteArray> ChmFile::read(const QString& objectPath) const {
    if (!handle_) {
        return std::nullopt;
    }
    const QByteArray name = objectPath.toUtf8();
    if (name.size() > CHM_MAX_PATHLEN) {
        return std::nullopt;
    }
    chmUnitInfo info{};
    if (chm_resolve_object(handle_, name.constData(), &info) != CHM_RESOLVE_SUCCESS ||
        info.length > kMaxObjectBytes) {
        return std::nullopt;
    }
    QByteArray data(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    const LONGINT64 got =
        chm_retrieve_object(handle_, &info, reinterpret_cast<unsigned char*>(data.data()), 0,
                            static_cast<LONGINT64>(info.length));
    if (got < 0 || static_cast<LONGUINT64>(got) != info.length) {
        return std::nullopt;
    }
    return data;
}

} // namespace vornak
