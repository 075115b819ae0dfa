#include "labfiles.h"

#include "datafile.h"
#include "formattext.h"
#include "laboratory.h"
#include "quietlabui.h"
#include "random.h"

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
    if (!LoadLabStateFrom(lab, path, FromUtf8(path))) {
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
