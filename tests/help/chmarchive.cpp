/*
 * Wraps one chmlib handle. The constructor opens the file and, when that works, enumerates every
 * stored object into the name set; the destructor closes the handle. pages() filters that cached
 * set, while resolves() and read() ask chmlib's resolver on each call. A failed open leaves file
 * null, so the name set stays empty and every query reports nothing.
 */
#include "chmarchive.h"

#include <chm_lib.h>

namespace vornak::test {

namespace {

// Enumeration callback: context is the constructor's name set, and returning
// CHM_ENUMERATOR_CONTINUE makes chmlib visit all objects.
int collectName(chmFile*, chmUnitInfo* info, void* context) {
    static_cast<std::set<std::string>*>(context)->insert(info->path);
    return CHM_ENUMERATOR_CONTINUE;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

ChmArchive::ChmArchive(const std::string& path) : file(chm_open(path.c_str())) {
    if (file)
        chm_enumerate(file, CHM_ENUMERATE_ALL, collectName, &objects);
}

ChmArchive::~ChmArchive() {
    if (file)
        chm_close(file);
}

std::set<std::string> ChmArchive::pages() const {
    std::set<std::string> result;
    for (const std::string& name : objects) {
        // Objects of the archive's own bookkeeping start with "/#", "/$" or "::".
        if (name.size() < 2 || name[0] != '/' || name[1] == '#' || name[1] == '$')
            continue;
        // "/cont0001.htm" is kept as "cont0001.htm"; pictures and other objects are dropped.
        if (endsWith(name, ".htm") || endsWith(name, ".html"))
            result.insert(name.substr(1));
    }
    return result;
}

bool ChmArchive::resolves(const std::string& objectPath) const {
    chmUnitInfo info{};
    return file && chm_resolve_object(file, objectPath.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<std::string> ChmArchive::read(const std::string& objectPath) const {
    chmUnitInfo info{};
    if (!file || chm_resolve_object(file, objectPath.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The buffer is sized to the resolved length, and a read that returns fewer bytes yields
    // nothing instead of partial content.
    std::string bytes(static_cast<size_t>(info.length), '\0');
    const LONGINT64 got = chm_retrieve_object(
        file, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0, info.length);
    if (got != static_cast<LONGINT64>(info.length))
        return std::nullopt;
    return bytes;
}

} // namespace vornak::test
