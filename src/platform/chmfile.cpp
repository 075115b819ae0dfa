#include "platform/chmfile.h"

#include <QFile>
#include <chm_lib.h>

namespace vornak {

namespace {
// No page or picture of a help file comes near this; a larger length
// means a damaged file, and is not worth allocating for.
constexpr LONGUINT64 kMaxObjectBytes = 64u * 1024u * 1024u;
int collectPath(chmFile*, chmUnitInfo* info, void* context) {
    static_cast<QStringList*>(context)->append(QString::fromUtf8(info->path));
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmFile::ChmFile(const QString& path) : path_(path) {
    const QByteArray name = QFile::encodeName(path);
    handle_ = chm_open(name.constData());
}

ChmFile::~ChmFile() {
    if (handle_) {
        chm_close(handle_);
    }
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
