#include "labfiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#include "lab/random.h"
#include "quietlabui.h"

namespace vornak::tool {
namespace {

// Loading and saving draw no random numbers; the laboratory only needs the
// references.
Laboratory quietLab(LabState& state, QuietLabUi& ui) {
    return Laboratory{state, ui, ProcessEntropy(), ProcessNoise()};
}

} // namespace

LabFile ReadLabFile(const std::string& path) {
    LabFile file;
    file.path = path;
    QuietLabUi ui;
    Laboratory lab = quietLab(file.state, ui);
    LoadResult result;
    if (LoadLabStateFrom(lab, path, FromUtf8(path), &result)) {
        file.conclusionsError = result.conclusions;
    } else {
        // The loader always explains a refusal; the fallback only keeps the
        // entry from looking like a success if that ever changes.
        file.error = ui.lastMessage.empty() ? "cannot read " + path : ui.lastMessage;
        file.state = LabState{};
    }
    return file;
}

std::vector<LabFile> ReadLabFiles(std::span<const std::string> paths) {
    std::vector<LabFile> files;
    files.reserve(paths.size());
    for (const std::string& path : paths) {
        files.push_back(ReadLabFile(path));
    }
    return files;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    constexpr off_t kLargestTable = off_t{16} << 20;
    // A look first: a FIFO would wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestTable) {
        error = info.st_size > kLargestTable ? "larger than any class table" : "not a regular file";
        ::close(fd);
        return false;
    }
    text.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return true;
}

std::string WriteLabFile(const std::string& path, const LabState& state) {
    LabState copy = state;
    QuietLabUi ui;
    Laboratory lab = quietLab(copy, ui);
    if (!SaveLabStateAs(lab, path, FromUtf8(path))) {
        return ui.lastMessage.empty() ? "cannot write " + path : ui.lastMessage;
    }
    return {};
}

} // namespace vornak::tool
