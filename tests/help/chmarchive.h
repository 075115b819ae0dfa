// Read-only access to a compiled help file through chmlib, for the tests that
// check what the build put into the help files.
#pragma once

#include <optional>
#include <set>
#include <string>

struct chmFile;

namespace vornak::test {

class ChmArchive {
  public:
    explicit ChmArchive(const std::string& path);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return file != nullptr; }

    // Every stored object ("/cont0001.htm", "/images/dia.png"), names exactly as
    // stored. chmlib's own look-up ignores case, so exact-case checks use this.
    const std::set<std::string>& names() const { return objects; }

    // The names of the help pages (.htm/.html) without the leading "/".
    std::set<std::string> pages() const;

    // Whether chmlib's resolver finds the object ("/About.html").
    bool resolves(const std::string& objectPath) const;

    // The bytes of an object, or nothing when it cannot be resolved or read.
    std::optional<std::string> read(const std::string& objectPath) const;

  private:
    chmFile* file = nullptr;
    std::set<std::string> objects;
};

} // namespace vornak::test
