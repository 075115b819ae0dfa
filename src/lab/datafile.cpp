#include "datafile.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "formattext.h"
#include "strings.h"

namespace vornak {

namespace {

// Offsets inside the 92-byte profile block.
constexpr std::size_t kProfileBytes = 92;
constexpr std::size_t kReferenceAt = 4;
constexpr std::size_t kTypeNameAt = 34;
constexpr std::size_t kProgressAt = kProfileBytes;
constexpr std::size_t kClockAt = kProgressAt + 28;
constexpr std::size_t kCountBytes = 4;
static_assert(kClockAt + 5 * 4 == kFixedBlockBytes);

// Fixed-width little-endian access, whatever the host's byte order.
template <class T> void put(uint8_t* p, T value) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 4);
    using U = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        p[i] = static_cast<uint8_t>(u >> (8 * i));
    }
}

template <class T> T get(const uint8_t* p) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 4);
    using U = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        u = static_cast<U>(u | (static_cast<U>(p[i]) << (8 * i)));
    }
    return std::bit_cast<T>(u);
}

// A text field is written up to its terminator and zero after it. At most
// kTextUnits - 1 units are kept, so the last unit is always a terminator even
// when the field in memory had none.
void putText(uint8_t* p, const char16_t (&field)[kTextUnits]) {
    for (int i = 0; i < kTextUnits - 1 && field[i] != 0; ++i) {
        put<uint16_t>(p + 2 * i, static_cast<uint16_t>(field[i]));
    }
}

void getText(const uint8_t* p, char16_t (&field)[kTextUnits]) {
    bool ended = false;
    for (int i = 0; i < kTextUnits; ++i) {
        const char16_t unit = ended || i == kTextUnits - 1 ? 0 : get<uint16_t>(p + 2 * i);
        ended = ended || unit == 0;
        field[i] = unit;
    }
}

void putFixedBlock(uint8_t* p, const LabState& s) {
    const EnzymeProfile& e = s.enzyme;
    put(p + 0, e.typeId);
    putText(p + kReferenceAt, e.referenceNo);
    putText(p + kTypeNameAt, e.typeName);
    put(p + 64, e.activityFactor);
    put(p + 68, e.specificActivityScale);
    put(p + 72, e.km);
    put(p + 76, e.pKa1);
    put(p + 80, e.pKa2);
    put(p + 84, e.pKa1OnVmax);
    put(p + 86, e.pKa2OnVmax);
    put(p + 88, e.inhibitionType);
    // 90..91: padding, left zero.

    const ProgressRecord& g = s.progress;
    uint8_t* q = p + kProgressAt;
    put(q + 0, g.enzymeChosen);
    put(q + 4, g.helpViewed);
    put(q + 8, g.nextExperimentNo);
    put(q + 12, g.precisionDone);
    put(q + 16, g.kineticDone);
    put(q + 20, g.phProfileDone);
    put(q + 24, g.dayPhase);

    uint8_t* c = p + kClockAt;
    put(c + 0, s.day);
    put(c + 4, s.hour);
    put(c + 8, s.minute);
    put(c + 12, s.frozenAliquots);
    put(c + 16, s.thawedVolume);
}

void getFixedBlock(const uint8_t* p, LabState& s) {
    EnzymeProfile& e = s.enzyme;
    e.typeId = get<int32_t>(p + 0);
    getText(p + kReferenceAt, e.referenceNo);
    getText(p + kTypeNameAt, e.typeName);
    e.activityFactor = get<float>(p + 64);
    e.specificActivityScale = get<float>(p + 68);
    e.km = get<float>(p + 72);
    e.pKa1 = get<float>(p + 76);
    e.pKa2 = get<float>(p + 80);
    e.pKa1OnVmax = get<int16_t>(p + 84);
    e.pKa2OnVmax = get<int16_t>(p + 86);
    e.inhibitionType = get<int16_t>(p + 88);

    ProgressRecord& g = s.progress;
    const uint8_t* q = p + kProgressAt;
    g.enzymeChosen = get<int32_t>(q + 0);
    g.helpViewed = get<int32_t>(q + 4);
    g.nextExperimentNo = get<int32_t>(q + 8);
    g.precisionDone = get<int32_t>(q + 12);
    g.kineticDone = get<int32_t>(q + 16);
    g.phProfileDone = get<int32_t>(q + 20);
    g.dayPhase = get<int32_t>(q + 24);

    const uint8_t* c = p + kClockAt;
    s.day = get<int32_t>(c + 0);
    s.hour = get<int32_t>(c + 4);
    s.minute = get<int32_t>(c + 8);
    s.frozenAliquots = get<int32_t>(c + 12);
    s.thawedVolume = get<int32_t>(c + 16);
}

// Bytes 26..35 (padding and the two links) stay zero.
void putExperiment(uint8_t* p, const ExperimentRecord& r) {
    put(p + 0, r.number);
    put(p + 4, r.volume);
    put(p + 8, r.pH);
    put(p + 12, r.inhibitor);
    put(p + 16, r.substrate);
    put(p + 20, r.velocity);
    put(p + 24, r.selection);
}

void getExperiment(const uint8_t* p, ExperimentRecord& r) {
    r.number = get<int32_t>(p + 0);
    r.volume = get<float>(p + 4);
    r.pH = get<float>(p + 8);
    r.inhibitor = get<float>(p + 12);
    r.substrate = get<float>(p + 16);
    r.velocity = get<float>(p + 20);
    r.selection = get<int16_t>(p + 24);
}

// Bytes 32..39 (the two links) stay zero.
void putAnalysis(uint8_t* p, const AnalysisRecord& r) {
    put(p + 0, r.number);
    put(p + 4, r.km);
    put(p + 8, r.kmHalfWidth);
    put(p + 12, r.vmax);
    put(p + 16, r.vmaxHalfWidth);
    put(p + 20, r.pH);
    put(p + 24, r.inhibitor);
    put(p + 28, r.points);
}

void getAnalysis(const uint8_t* p, AnalysisRecord& r) {
    r.number = get<int32_t>(p + 0);
    r.km = get<float>(p + 4);
    r.kmHalfWidth = get<float>(p + 8);
    r.vmax = get<float>(p + 12);
    r.vmaxHalfWidth = get<float>(p + 16);
    r.pH = get<float>(p + 20);
    r.inhibitor = get<float>(p + 24);
    r.points = get<int32_t>(p + 28);
}

// The file system takes byte names; ours are UTF-8. An unpaired surrogate has
// no UTF-8 form, so such a name cannot be opened at all.
bool toFileName(std::u16string_view text, std::string& out) {
    if (text.find(u'\0') != std::u16string_view::npos)
        return false;
    return ToUtf8Strict(text, out) && !out.empty();
}

void showFileMessage(Laboratory& lab, const char16_t* format, const std::u16string& path,
                     const char16_t* caption, MsgIcon icon) {
    Message m;
    m.text = FormatText(format, {path});
    m.caption = caption;
    m.buttons = MsgButtons::Ok;
    m.icon = icon;
    m.owner = Owner::MainWindow;
    lab.ui.showMessage(m);
}

void showError(Laboratory& lab, int stringId, const std::u16string& path) {
    showFileMessage(lab, Str(stringId), path, Str(113), MsgIcon::None);
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "<folder>/.<name>.<pid>.<stamp>.tmp" beside the target, so the final rename
// stays inside one file system. The name part is cut so the whole stays
// within the usual 255-byte limit of one path component.
std::string temporaryName(const std::string& target, unsigned attempt) {
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() > 180) {
        name.resize(180);
    }
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder + "." + name + "." + std::to_string(::getpid()) + "." +
           std::to_string(static_cast<unsigned long long>(stamp)) + "." + std::to_string(attempt) +
           ".tmp";
}

// Best effort: makes the rename itself durable. The new file is already in
// place, so a failure here is not reported.
void syncFolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos
                                   ? std::string(".")
                                   : (slash == 0 ? "/" : target.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeFileAtomically(const std::string& target, const std::vector<uint8_t>& bytes) {
    int fd = -1;
    std::string temp;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporaryName(target, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    // A file saved over keeps its permissions, as it would when truncated in place.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

enum class ReadResult { Ok, CannotOpen, ReadFailed, NoMemory };

ReadResult readWholeFile(const std::string& name, std::vector<uint8_t>& out) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ReadResult::CannotOpen;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    ReadResult result = ReadResult::Ok;
    try {
        // The size is only a hint (the file may change while read): read to the end.
        std::size_t used = 0;
        out.resize(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
        for (;;) {
            if (used == out.size()) {
                out.resize(out.size() * 2);
            }
            const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                result = ReadResult::ReadFailed;
                break;
            }
            if (n == 0) {
                break;
            }
            used += static_cast<std::size_t>(n);
        }
        out.resize(used);
    } catch (const std::bad_alloc&) {
        result = ReadResult::NoMemory;
    }
    ::close(fd);
    return result;
}

} // namespace

std::vector<uint8_t> EncodeLabState(const LabState& state) {
    const std::size_t n = state.experiments.size();
    const std::size_t m = state.analyses.size();
    std::vector<uint8_t> bytes(kFixedBlockBytes + kCountBytes + n * kExperimentBytes + kCountBytes +
                               m * kAnalysisBytes);
    uint8_t* p = bytes.data();
    putFixedBlock(p, state);
    p += kFixedBlockBytes;
    put(p, static_cast<uint32_t>(n));
    p += kCountBytes;
    for (const ExperimentRecord& r : state.experiments) {
        putExperiment(p, r);
        p += kExperimentBytes;
    }
    put(p, static_cast<uint32_t>(m));
    p += kCountBytes;
    for (const AnalysisRecord& r : state.analyses) {
        putAnalysis(p, r);
        p += kAnalysisBytes;
    }
    return bytes;
}

DecodeError DecodeLabState(const uint8_t* data, std::size_t size, LabState& out) {
    // Everything up to and including the analysis count belongs to the
    // experiment part of the message (709); only a short analysis part is 710.
    if (size < kFixedBlockBytes + kCountBytes) {
        return DecodeError::Experiments;
    }
    LabState s;
    getFixedBlock(data, s);
    std::size_t at = kFixedBlockBytes;

    // Counts are checked against the bytes left before anything is allocated,
    // so a corrupt count can neither exhaust memory nor read past the end.
    const uint32_t n = get<uint32_t>(data + at);
    at += kCountBytes;
    if (n > (size - at) / kExperimentBytes) {
        return DecodeError::Experiments;
    }
    try {
        s.experiments.resize(n);
    } catch (const std::bad_alloc&) {
        return DecodeError::ExperimentsNoMemory;
    }
    for (ExperimentRecord& r : s.experiments) {
        getExperiment(data + at, r);
        at += kExperimentBytes;
    }

    if (size - at < kCountBytes) {
        return DecodeError::Experiments;
    }
    const uint32_t m = get<uint32_t>(data + at);
    at += kCountBytes;
    if (m > (size - at) / kAnalysisBytes) {
        return DecodeError::Analyses;
    }
    try {
        s.analyses.resize(m);
    } catch (const std::bad_alloc&) {
        return DecodeError::AnalysesNoMemory;
    }
    for (AnalysisRecord& r : s.analyses) {
        getAnalysis(data + at, r);
        at += kAnalysisBytes;
    }
    // Bytes after the last analysis are ignored, as they always were.
    out = std::move(s);
    return DecodeError::None;
}

int SaveLabState(Laboratory& lab, const std::u16string& path) {
    std::string name;
    bool ok = toFileName(path, name);
    if (ok) {
        try {
            ok = writeFileAtomically(name, EncodeLabState(lab.state));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (!ok) {
        showError(lab, 707, path);
        return 0;
    }
    return 1;
}

int LoadLabState(Laboratory& lab, const std::u16string& path) {
    std::string name;
    if (!toFileName(path, name)) {
        showError(lab, 708, path);
        return 0;
    }
    std::vector<uint8_t> bytes;
    switch (readWholeFile(name, bytes)) {
    case ReadResult::Ok:
        break;
    case ReadResult::CannotOpen:
        showError(lab, 708, path);
        return 0;
    case ReadResult::ReadFailed:
        showError(lab, 709, path);
        return 0;
    case ReadResult::NoMemory:
        showFileMessage(lab, kNoMemoryToLoadExperiments, path, kCaptionWarning, MsgIcon::Warning);
        return 0;
    }

    LabState loaded;
    switch (DecodeLabState(bytes.data(), bytes.size(), loaded)) {
    case DecodeError::None:
        break;
    case DecodeError::Experiments:
        showError(lab, 709, path);
        return 0;
    case DecodeError::Analyses:
        showError(lab, 710, path);
        return 0;
    case DecodeError::ExperimentsNoMemory:
        showFileMessage(lab, kNoMemoryToLoadExperiments, path, kCaptionWarning, MsgIcon::Warning);
        return 0;
    case DecodeError::AnalysesNoMemory:
        showFileMessage(lab, kNoMemoryToLoadAnalyses, path, kCaptionWarning, MsgIcon::Warning);
        return 0;
    }
    lab.state = std::move(loaded);
    lab.ui.refreshMainWindow();
    return 1;
}

} // namespace vornak
