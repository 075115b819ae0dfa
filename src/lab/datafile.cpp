#include "lab/datafile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <type_traits>

#include "lab/filereplace.h"
#include "lab/formattext.h"
#include "lab/system.h"
#include "lab/systemreason.h"
#include "resources/stringtable.h"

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
    if constexpr (std::endian::native == std::endian::little) {
        // The file's order: one load (a 100 000-assay file decodes in a
        // fraction of the time the byte loop takes).
        U u;
        std::memcpy(&u, p, sizeof u);
        return std::bit_cast<T>(u);
    }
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

void showFileMessage(Laboratory& lab, std::u16string text, const char16_t* caption, MsgIcon icon) {
    Message m;
    m.text = std::move(text);
    m.caption = caption;
    m.buttons = MsgButtons::Ok;
    m.icon = icon;
    m.owner = Owner::MainWindow;
    lab.ui.showMessage(m);
}

void showFileMessage(Laboratory& lab, const char16_t* format, const std::u16string& path,
                     const char16_t* caption, MsgIcon icon) {
    showFileMessage(lab, FormatText(format, {path}), caption, icon);
}

void showError(Laboratory& lab, std::u16string text) {
    showFileMessage(lab, std::move(text), Str(StrId::ErrorCaption), MsgIcon::None);
}

void showError(Laboratory& lab, const char16_t* format, const std::u16string& path) {
    showError(lab, FormatText(format, {path}));
}

// The program's message, then the reason as a sentence on a line of its
// own in parentheses, as 712 says "(Es una tubería con nombre (FIFO), no
// un archivo.)" under its first line. The reasons start with a letter of
// ASCII in both languages.
std::u16string withReason(std::u16string message, std::u16string reason) {
    if (!reason.empty() && reason[0] >= u'a' && reason[0] <= u'z') {
        reason[0] = static_cast<char16_t>(reason[0] - u'a' + u'A');
    }
    return message + u"\n(" + reason + u".)";
}

// The file, read once into a buffer sized from what the counts describe and
// the file's size. The counts are checked against the file's size before
// anything is allocated or read beyond them: a file that cannot hold what
// its counts claim is refused at once (709 or 710), whatever its size. What
// follows the last analysis is read with the rest when it is at most
// kUnreadConclusionsLimit, to be read or kept as it is, and never read
// otherwise (TooLong in `conclusions`). A file that changes while it is
// read comes back short, for the decoders to name the missing part.
LoadResult readImage(InputFile& file, std::vector<uint8_t>& bytes) {
    const uint64_t fileSize = file.size();
    LoadResult result;
    constexpr std::size_t head = kFixedBlockBytes + kCountBytes;
    uint8_t count[kCountBytes];
    std::size_t got = 0;
    if (fileSize < head) {
        result.error = LoadError::Experiments;
        return result;
    }
    if ((result.systemError = file.readAt(kFixedBlockBytes, count, kCountBytes, got)) != 0) {
        result.error = LoadError::ReadFailed;
        return result;
    }
    const uint64_t analysisCountAt =
        head + uint64_t{get<uint32_t>(count)} * kExperimentBytes; // never overflows
    if (got < kCountBytes || get<uint32_t>(count) > kMostRecords ||
        fileSize < analysisCountAt + kCountBytes) {
        result.error = LoadError::Experiments;
        return result;
    }
    if ((result.systemError = file.readAt(analysisCountAt, count, kCountBytes, got)) != 0) {
        result.error = LoadError::ReadFailed;
        return result;
    }
    if (got < kCountBytes) {
        result.error = LoadError::Experiments;
        return result;
    }
    if (get<uint32_t>(count) > kMostRecords) {
        result.error = LoadError::Analyses;
        return result;
    }
    uint64_t want = analysisCountAt + kCountBytes + uint64_t{get<uint32_t>(count)} * kAnalysisBytes;
    if (fileSize < want) {
        result.error = LoadError::Analyses;
        return result;
    }
    if (fileSize - want > kUnreadConclusionsLimit) {
        result.conclusions = ConclusionsError::TooLong;
    } else {
        want = fileSize;
    }
    if (want > bytes.max_size()) {
        result.error = LoadError::ExperimentsNoMemory;
        return result;
    }
    try {
        bytes.resize(static_cast<std::size_t>(want));
    } catch (const std::bad_alloc&) {
        result.error = LoadError::ExperimentsNoMemory;
        return result;
    }
    if ((result.systemError = file.readAt(0, bytes.data(), bytes.size(), got)) != 0) {
        result.error = LoadError::ReadFailed;
        return result;
    }
    bytes.resize(got);
    return result;
}

LoadError fromDecodeError(DecodeError error) {
    switch (error) {
    case DecodeError::None:
        return LoadError::None;
    case DecodeError::Experiments:
        return LoadError::Experiments;
    case DecodeError::Analyses:
        return LoadError::Analyses;
    case DecodeError::ExperimentsNoMemory:
        return LoadError::ExperimentsNoMemory;
    case DecodeError::AnalysesNoMemory:
        return LoadError::AnalysesNoMemory;
    }
    return LoadError::Experiments;
}

} // namespace

uint64_t LabImageBytes(uint64_t experiments, uint64_t analyses) {
    return kFixedBlockBytes + kCountBytes + experiments * kExperimentBytes + kCountBytes +
           analyses * kAnalysisBytes;
}

std::vector<uint8_t> EncodeLabState(const LabState& state) {
    const std::size_t n = state.experiments.size();
    const std::size_t m = state.analyses.size();
    // A block this version could not read goes back as it came, until the
    // student writes conclusions of their own (MayReplaceUnreadConclusions).
    const std::vector<uint8_t> conclusions = state.conclusions.empty()
                                                 ? state.unreadConclusions
                                                 : EncodeConclusionsBlock(state.conclusions);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(LabImageBytes(n, m)));
    bytes.reserve(bytes.size() + conclusions.size());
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
    bytes.insert(bytes.end(), conclusions.begin(), conclusions.end());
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
    if (n > kMostRecords || n > (size - at) / kExperimentBytes) {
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
    if (m > kMostRecords || m > (size - at) / kAnalysisBytes) {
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

LoadResult ReadDataFile(const std::string& fileName, LabState& out) {
    LoadResult result;
    InputFile file;
    FileKind kind = FileKind::Regular;
    if ((result.systemError = file.open(fileName, kind)) != 0) {
        result.error = LoadError::CannotOpen;
        return result;
    }
    if (kind != FileKind::Regular) {
        result.error = LoadError::NotRegularFile;
        result.kind = kind;
        return result;
    }
    std::vector<uint8_t> bytes;
    result = readImage(file, bytes);
    if (result.error != LoadError::None) {
        return result;
    }
    LabState loaded;
    result.error = fromDecodeError(DecodeLabState(bytes.data(), bytes.size(), loaded));
    if (result.error != LoadError::None) {
        return result;
    }
    // Within the buffer: the decoder has just found the records there.
    const auto end =
        static_cast<std::size_t>(LabImageBytes(loaded.experiments.size(), loaded.analyses.size()));
    if (result.conclusions == ConclusionsError::None) {
        result.conclusions =
            DecodeConclusionsBlock(bytes.data() + end, bytes.size() - end, loaded.conclusions);
    }
    if (result.conclusions != ConclusionsError::None) {
        loaded.unreadConclusions.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end),
                                        bytes.end());
    }
    out = std::move(loaded);
    return result;
}

const char16_t* LoadErrorFormat(const LoadResult& result) {
    switch (result.error) {
    case LoadError::NotRegularFile:
        // 708 asks whether the file exists: these exist, and are not files.
        switch (result.kind) {
        case FileKind::Directory:
            return Str(StrId::ReadFolderFormat);
        case FileKind::Fifo:
            return Str(StrId::ReadFifoFormat);
        case FileKind::CharDevice:
        case FileKind::BlockDevice:
            return Str(StrId::ReadDeviceFormat);
        case FileKind::Socket:
            return Str(StrId::ReadSocketFormat);
        case FileKind::Regular:
        case FileKind::Other:
            return Str(StrId::ReadNotRegularFileFormat);
        }
        return Str(StrId::ReadNotRegularFileFormat);
    case LoadError::None:
    case LoadError::CannotOpen:
        return Str(StrId::CannotReadFileFormat);
    case LoadError::ReadFailed:
    case LoadError::Experiments:
        return Str(StrId::ExperimentsReadErrorFormat);
    case LoadError::Analyses:
        return Str(StrId::AnalysesReadErrorFormat);
    case LoadError::ExperimentsNoMemory:
        return kNoMemoryToLoadExperiments;
    case LoadError::AnalysesNoMemory:
        return kNoMemoryToLoadAnalyses;
    }
    return Str(StrId::CannotReadFileFormat);
}

std::u16string LoadErrorText(const LoadResult& result, const std::u16string& shown) {
    std::u16string text = FormatText(LoadErrorFormat(result), {shown});
    // A missing file is what 708 asks about already; anything but a
    // regular file is named by its own message.
    if (result.systemError == 0 || result.systemError == ENOENT ||
        result.error == LoadError::NotRegularFile) {
        return text;
    }
    return withReason(std::move(text), SystemErrorReason(result.systemError));
}

bool LoadErrorIsWarning(LoadError error) {
    return error == LoadError::ExperimentsNoMemory || error == LoadError::AnalysesNoMemory;
}

void NormaliseClock(LabState& state) {
    constexpr int64_t kMinutesPerHour = 60;
    constexpr int64_t kMidnightHour = 24;
    int64_t minute = state.minute;
    int64_t hour = state.hour + minute / kMinutesPerHour;
    minute %= kMinutesPerHour;
    if (minute < 0) {
        minute += kMinutesPerHour;
        hour -= 1;
    }
    // A working day's clock runs from 0:00 to midnight, which is hour 24
    // (never wrapped); a damaged hour is held there rather than shown as
    // "2147483647:07".
    if (hour < 0) {
        hour = 0;
    } else if (hour > kMidnightHour || (hour == kMidnightHour && minute > 0)) {
        hour = kMidnightHour;
        minute = 0;
    }
    state.minute = static_cast<int32_t>(minute);
    state.hour = static_cast<int32_t>(hour);
}

bool SaveLabStateAs(Laboratory& lab, const std::string& fileName, const std::u16string& shown,
                    IfExists ifExists) {
    if (fileName.empty() || fileName.find('\0') != std::string::npos) {
        showError(lab, Str(StrId::CannotWriteFileFormat), shown);
        return false;
    }
    int error = 0;
    try {
        error = ReplaceFile(fileName, EncodeLabState(lab.state), ifExists);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error != 0) {
        showError(lab, withReason(FormatText(Str(StrId::CannotWriteFileFormat), {shown}),
                                  WriteFailureReason(fileName, error)));
        return false;
    }
    // The file now holds the student's new block in place of the unread one.
    if (!lab.state.conclusions.empty()) {
        std::vector<uint8_t>().swap(lab.state.unreadConclusions);
    }
    return true;
}

bool SaveLabState(Laboratory& lab, const std::u16string& path) {
    std::string name;
    if (!toFileName(path, name)) {
        showError(lab, Str(StrId::CannotWriteFileFormat), path);
        return false;
    }
    return SaveLabStateAs(lab, name, path);
}

bool LoadLabStateFrom(Laboratory& lab, const std::string& fileName, const std::u16string& shown,
                      LoadResult* details) {
    LabState loaded;
    LoadResult result;
    if (!fileName.empty() && fileName.find('\0') == std::string::npos) {
        result = ReadDataFile(fileName, loaded);
    } else {
        result.error = LoadError::CannotOpen;
    }
    if (details) {
        *details = result;
    }
    if (result.error != LoadError::None) {
        if (LoadErrorIsWarning(result.error)) {
            showFileMessage(lab, LoadErrorFormat(result), shown, kCaptionWarning, MsgIcon::Warning);
        } else {
            showError(lab, LoadErrorText(result, shown));
        }
        return false;
    }
    NormaliseClock(loaded);
    lab.state = std::move(loaded);
    lab.ui.refreshMainWindow();
    return true;
}

bool LoadLabState(Laboratory& lab, const std::u16string& path, LoadResult* details) {
    std::string name;
    if (!toFileName(path, name)) {
        LoadResult cannotOpen;
        cannotOpen.error = LoadError::CannotOpen;
        if (details) {
            *details = cannotOpen;
        }
        showError(lab, LoadErrorFormat(cannotOpen), path);
        return false;
    }
    return LoadLabStateFrom(lab, name, path, details);
}

void ShowConclusionsDropped(Laboratory& lab, const std::u16string& shown, ConclusionsError why) {
    const StrId format = why == ConclusionsError::NewerVersion
                             ? StrId::ConclusionsNewerVersionFormat
                             : StrId::ConclusionsDroppedFormat;
    showFileMessage(lab, Str(format), shown, kCaptionWarning, MsgIcon::Warning);
}

bool MayReplaceUnreadConclusions(Laboratory& lab) {
    return lab.state.unreadConclusions.empty() || lab.state.conclusions.empty() ||
           ConfirmBeforeSaving(lab, Str(StrId::ReplaceUnreadConclusionsQuestion));
}

bool ConfirmBeforeSaving(Laboratory& lab, std::u16string text) {
    Message m;
    m.text = std::move(text);
    m.caption = Str(StrId::ProgramName);
    m.buttons = MsgButtons::YesNo;
    m.icon = MsgIcon::Warning;
    m.defaultAnswer = MsgAnswer::No;
    m.owner = Owner::MainWindow;
    return lab.ui.showMessage(m) == MsgAnswer::Yes;
}

} // namespace vornak
