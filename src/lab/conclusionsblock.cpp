/*
 * Turns Conclusions into a binary block and back. ConclusionsContent writes one key=value line for
 * each answer that is given and in range, escaping and cutting the texts; EncodeConclusionsBlock
 * wraps that content in magic, version, length and a CRC-32 of the bytes before it.
 * DecodeConclusionsBlock checks the size, magic, version, length and CRC. ParseConclusionsContent
 * then checks the UTF-8, loads the lines into a Reader and reads the texts, then the answers
 * through readAnswers; it hands out the Conclusions only when every step succeeds. Writer and
 * Reader are local to a single call.
 */
#include "lab/conclusionsblock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>

#include "lab/formattext.h"

namespace vornak {
namespace {

// The keys of version 1, as the file spells them.
constexpr const char* kName = "name";
// Several keys depend on others, and readAnswers refuses content that breaks a dependency.
// vmax-ph-at may appear only with a vmax-ph other than flat. Each pKa's -on key needs its pKa, and
// km-pm and vmax-pm need their value. km, vmax and kinetic-analysis need kinetic-ph.
// precision-value must appear exactly when precision does, and precision-v0 only with precision.
constexpr const char* kVmaxPH = "vmax-ph";
constexpr const char* kVmaxPHAt = "vmax-ph-at";
constexpr const char* kVmaxOverKmPH = "vmax-over-km-ph";
constexpr const char* kPKa[2] = {"pka1", "pka2"};
constexpr const char* kPKaOn[2] = {"pka1-on", "pka2-on"};
constexpr const char* kKineticPH = "kinetic-ph";
constexpr const char* kKm = "km";
constexpr const char* kKmPM = "km-pm";
constexpr const char* kVmax = "vmax";
constexpr const char* kVmaxPM = "vmax-pm";
constexpr const char* kKineticAnalysis = "kinetic-analysis";
constexpr const char* kInhibition = "inhibition";
constexpr const char* kKi = "ki";
constexpr const char* kKiPrime = "ki-prime";
constexpr const char* kPrecision = "precision";
constexpr const char* kPrecisionValue = "precision-value";
constexpr const char* kPrecisionV0 = "precision-v0";
constexpr const char* kText = "text";

constexpr std::size_t kNumberChars = 32; // the longest shortest double is 24

// Writes the lowest byte first: 1 is pushed as 01 00 00 00, and get32 reads the same order back.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool fits(double v, const ConclusionRange& range) {
    return std::isfinite(v) && range.contains(v);
}

// Uses the shortest round-trip form from std::to_chars, so from_chars in Reader::number gets back
// the same double; 7.5 is written as "7.5". If the buffer were too small the text would be empty,
// which the reader refuses.
std::string numberText(double v) {
    char buffer[kNumberChars];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

// A text cut to `units` UTF-16 units, never between the halves of a pair.
std::u16string_view cut(std::u16string_view text, std::size_t units) {
    if (text.size() <= units)
        return text;
    // Only a high surrogate in the last kept position can start a split pair. With units 100 and a
    // high surrogate at text[99], 99 units are kept and the whole pair is dropped.
    const bool splitsPair = units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF;
    return text.substr(0, splitsPair ? units - 1 : units);
}

// Keeps a value on one line: the UTF-8 text with backslash, LF and CR written as two-character
// escapes, so a line break becomes a backslash followed by n. Other bytes, '=' included, pass
// unchanged, because Reader splits each line only at its first '='.
std::string escaped(std::u16string_view text) {
    std::string out;
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses escaped. Only the three escapes it writes are accepted; any other character after a
// backslash, or a backslash at the very end, makes the value unsound.
bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Collects the lines in the order of the calls, and lines is the result. Nothing is checked here:
// ConclusionsContent tests the ranges before each call.
class Writer {
  public:
    // An empty text writes no line, and a missing key reads back as an empty text, so the two
    // match after a round trip.
    void text(const char* key, std::u16string_view value, std::size_t units) {
        if (!value.empty())
            line(key, escaped(cut(value, units)));
    }
    void number(const char* key, double value) { line(key, numberText(value)); }
    void word(const char* key, const char* value) { line(key, value); }
    std::string lines;

  private:
    void line(const char* key, const std::string& value) {
        lines += key;
        lines += '=';
        lines += value;
        lines += '\n';
    }
};

// The lines of a content, key to value, read once and then asked for by key.
class Reader {
  public:
    // Fails on a last line without its line break, on a line with no '=' or starting with '=' (an
    // empty line included), and on a key given twice. Keys it does not know are stored but never
    // asked for, so they are ignored. The stored values are views into content, which must outlive
    // the Reader.
    bool load(std::string_view content) {
        while (!content.empty()) {
            const std::size_t end = content.find('\n');
            if (end == std::string_view::npos)
                return false; // the last line lost its ending: cut short
            const std::string_view line = content.substr(0, end);
            content.remove_prefix(end + 1);
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos || equals == 0)
                return false;
            if (!values.emplace(std::string(line.substr(0, equals)), line.substr(equals + 1))
                     .second)
                return false; // a key twice
        }
        return true;
    }
    bool has(const char* key) const { return values.count(key) != 0; }
    // Each getter: false when the key is there but its value is not sound;
    // `out` is set only when the key is there and sound.
    bool number(const char* key, const ConclusionRange& range, std::optional<double>& out) const {
        const auto it = values.find(key);
        if (it == values.end())
            return true;
        const std::string_view v = it->second;
        double value = 0;
        // The whole value must parse as a finite double inside the range: for a pH, "7.5" passes,
        // while "7.5x" and "12" fail.
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc{} || end != v.data() + v.size() || !fits(value, range))
            return false;
        out = value;
        return true;
    }
    bool integer(const char* key, std::optional<int32_t>& out) const {
        const auto it = values.find(key);
        if (it == values.end())
            return true;
        const std::string_view v = it->second;
        int32_t value = 0;
        // Reads the analysis number, which must be a whole int32_t of at least 1; "0", "-3" and
        // "2.0" all fail.
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec != std::errc{} || end != v.data() + v.size() ||
            !kConclusionAnalysisRange.contains(value))
            return false;
        out = value;
        return true;
    }
    template <class E, class Parse>
    bool word(const char* key, Parse parse, std::optional<E>& out) const {
        const auto it = values.find(key);
        if (it == values.end())
            return true;
        // The value must be one of the parser's exact words. A refused word leaves out empty and
        // returns false.
        out = parse(it->second);
        return out.has_value();
    }
    // BadContent for a bad escape, TooLong past `units`.
    ConclusionsError text(const char* key, std::size_t units, std::u16string& out) const {
        const auto it = values.find(key);
        if (it == values.end())
            return ConclusionsError::None;
        // Unescapes first and then decodes, so the limit counts UTF-16 units of the decoded text,
        // the same measure Writer cut to.
        std::string bytes;
        if (!unescaped(it->second, bytes))
            return ConclusionsError::BadContent;
        std::u16string decoded = FromUtf8(bytes); // the whole content was checked
        if (decoded.size() > units)
            return ConclusionsError::TooLong;
        out = std::move(decoded);
        return ConclusionsError::None;
    }

  private:
    std::map<std::string, std::string_view, std::less<>> values;
};

// Reads every answer key into c, section by section, and checks that keys which belong together
// are present together. It returns false at the first unsound value or broken dependency and
// leaves c partly filled; ParseConclusionsContent then discards it.
bool readAnswers(const Reader& r, Conclusions& c) {
    std::optional<VmaxPHShape> shape;
    std::optional<double> at;
    if (!r.word(kVmaxPH, ParseVmaxPHShape, shape) || !r.number(kVmaxPHAt, kConclusionPHRange, at))
        return false;
    if (shape) {
        // An optimum or a plateau is at a pH; no dependence is at none.
        if ((*shape == VmaxPHShape::Flat) == at.has_value())
            return false;
        // Filling Flat's unused pH with 0 matches VmaxPHAnswer's default, so a Flat answer
        // compares equal after a round trip.
        c.vmaxPH = VmaxPHAnswer{*shape, at.value_or(0)};
    } else if (at) {
        return false;
    }
    if (!r.number(kVmaxOverKmPH, kConclusionPHRange, c.vmaxOverKmOptimumPH))
        return false;

    // Both pKa answers share this loop through the pointers and the kPKa/kPKaOn arrays. An acts-on
    // word without its pKa is refused; a pKa without one is kept with actsOn empty.
    std::optional<PKaAnswer>* pKas[2] = {&c.pKa1, &c.pKa2};
    for (int k = 0; k < 2; ++k) {
        std::optional<double> pKa;
        std::optional<ActsOn> on;
        if (!r.number(kPKa[k], kConclusionPKaRange, pKa) || !r.word(kPKaOn[k], ParseActsOn, on))
            return false;
        if (on && !pKa)
            return false;
        if (pKa)
            *pKas[k] = PKaAnswer{*pKa, on};
    }

    std::optional<double> kineticPH, km, kmPM, vmax, vmaxPM;
    std::optional<int32_t> analysis;
    if (!r.number(kKineticPH, kConclusionPHRange, kineticPH) ||
        !r.number(kKm, kConclusionKmRange, km) ||
        !r.number(kKmPM, kConclusionPlusMinusRange, kmPM) ||
        !r.number(kVmax, kConclusionVmaxRange, vmax) ||
        !r.number(kVmaxPM, kConclusionPlusMinusRange, vmaxPM) ||
        !r.integer(kKineticAnalysis, analysis))
        return false;
    // A ± limit needs its value, and every kinetic value needs the named pH. km=2 without
    // kinetic-ph is refused, while kinetic-ph alone gives a KineticAnswer with nothing else in it.
    if ((kmPM && !km) || (vmaxPM && !vmax) || (!kineticPH && (km || vmax || analysis)))
        return false;
    if (kineticPH) {
        KineticAnswer k;
        k.pH = *kineticPH;
        // A missing ± limit reads back as 0, the limit Estimate gives a value stated without one.
        if (km)
            k.km = Estimate{*km, kmPM.value_or(0)};
        if (vmax)
            k.vmax = Estimate{*vmax, vmaxPM.value_or(0)};
        k.analysisNumber = analysis;
        c.kinetic = k;
    }

    // The inhibition kind, Ki and Ki′ are independent keys; none of them requires another.
    if (!r.word(kInhibition, ParseInhibitionKind, c.inhibition) ||
        !r.number(kKi, kConclusionKiRange, c.ki) ||
        !r.number(kKiPrime, kConclusionKiRange, c.kiPrime))
        return false;

    std::optional<PrecisionMeasure> measure;
    std::optional<double> value, v0;
    if (!r.word(kPrecision, ParsePrecisionMeasure, measure))
        return false;
    // The value's range follows the measure: above 0 and up to 100 for a CV, up to 10 for an SD.
    // Without a measure the SD range is used, but a value without a measure is refused below in
    // any case.
    const ConclusionRange& valueRange = measure == PrecisionMeasure::CoefficientOfVariation
                                            ? kConclusionCVRange
                                            : kConclusionSDRange;
    if (!r.number(kPrecisionValue, valueRange, value) ||
        !r.number(kPrecisionV0, kConclusionV0Range, v0))
        return false;
    if (measure.has_value() != value.has_value() || (v0 && !measure))
        return false;
    if (measure)
        c.precision = PrecisionAnswer{*measure, *value, v0};
    return true;
}

} // namespace

// Gives the word the tool reports for each error. None, and any value outside the enumerators,
// gives null.
const char* ConclusionsErrorName(ConclusionsError error) {
    switch (error) {
    case ConclusionsError::None:
        return nullptr;
    case ConclusionsError::WrongLength:
        return "wrong-length";
    case ConclusionsError::TooLong:
        return "too-long";
    case ConclusionsError::UnknownVersion:
        return "unknown-version";
    case ConclusionsError::NewerVersion:
        return "newer-version";
    case ConclusionsError::BadCrc:
        return "bad-crc";
    case ConclusionsError::BadUtf8:
        return "bad-utf8";
    case ConclusionsError::BadContent:
        return "bad-content";
    }
    return nullptr;
}

// Computes a table-driven reflected CRC with the constant below, starting from all ones and
// inverting the result. The table is built once, on the first call, as a function-local static.
uint32_t Crc32(const uint8_t* data, std::size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        constexpr uint32_t kPolynomial = 0xEDB88320u;
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < t.size(); ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes only the numbers that pass the range checks the reader applies. A value out of range
// drops its key together with the keys that depend on it: a kinetic pH of 12 drops km, vmax and
// the analysis number.
std::string ConclusionsContent(const Conclusions& c) {
    Writer w;
    w.text(kName, c.studentName, kStudentNameUnits);
    // Flat needs no pH, so only a non-Flat answer is checked against the pH range before both of
    // its keys are written.
    if (c.vmaxPH &&
        (c.vmaxPH->shape == VmaxPHShape::Flat || fits(c.vmaxPH->pH, kConclusionPHRange))) {
        w.word(kVmaxPH, VmaxPHShapeName(c.vmaxPH->shape));
        if (c.vmaxPH->shape != VmaxPHShape::Flat)
            w.number(kVmaxPHAt, c.vmaxPH->pH);
    }
    if (c.vmaxOverKmOptimumPH && fits(*c.vmaxOverKmOptimumPH, kConclusionPHRange))
        w.number(kVmaxOverKmPH, *c.vmaxOverKmOptimumPH);
    const std::optional<PKaAnswer>* pKas[2] = {&c.pKa1, &c.pKa2};
    for (int k = 0; k < 2; ++k) {
        const std::optional<PKaAnswer>& p = *pKas[k];
        if (!p || !fits(p->pKa, kConclusionPKaRange))
            continue;
        w.number(kPKa[k], p->pKa);
        if (p->actsOn)
            w.word(kPKaOn[k], ActsOnName(*p->actsOn));
    }
    if (c.kinetic && fits(c.kinetic->pH, kConclusionPHRange)) {
        const KineticAnswer& k = *c.kinetic;
        w.number(kKineticPH, k.pH);
        const std::pair<const std::optional<Estimate>*, const ConclusionRange*> estimates[2] = {
            {&k.km, &kConclusionKmRange}, {&k.vmax, &kConclusionVmaxRange}};
        const char* keys[2][2] = {{kKm, kKmPM}, {kVmax, kVmaxPM}};
        for (int e = 0; e < 2; ++e) {
            const std::optional<Estimate>& estimate = *estimates[e].first;
            if (!estimate || !fits(estimate->value, *estimates[e].second))
                continue;
            w.number(keys[e][0], estimate->value);
            // Only the limit is tested here, since the value was already written; a dropped limit
            // reads back as 0.
            if (fits(estimate->plusMinus, kConclusionPlusMinusRange))
                w.number(keys[e][1], estimate->plusMinus);
        }
        if (k.analysisNumber && kConclusionAnalysisRange.contains(*k.analysisNumber))
            w.number(kKineticAnalysis, *k.analysisNumber);
    }
    if (c.inhibition)
        w.word(kInhibition, InhibitionKindName(*c.inhibition));
    if (c.ki && fits(*c.ki, kConclusionKiRange))
        w.number(kKi, *c.ki);
    if (c.kiPrime && fits(*c.kiPrime, kConclusionKiRange))
        w.number(kKiPrime, *c.kiPrime);
    // The range depends on the measure, as in readAnswers. A value out of range drops precision,
    // its value and its V₀ together, keeping the pairing the reader demands.
    if (c.precision) {
        const PrecisionAnswer& p = *c.precision;
        const ConclusionRange& range = p.measure == PrecisionMeasure::CoefficientOfVariation
                                           ? kConclusionCVRange
                                           : kConclusionSDRange;
        if (fits(p.value, range)) {
            w.word(kPrecision, PrecisionMeasureName(p.measure));
            w.number(kPrecisionValue, p.value);
            if (p.atV0 && fits(*p.atV0, kConclusionV0Range))
                w.number(kPrecisionV0, *p.atV0);
        }
    }
    // The free text goes last. Its place among the lines does not matter, because Reader looks
    // keys up by name.
    w.text(kText, c.text, kConclusionTextUnits);
    return w.lines;
}

// out changes only when the whole content is sound. UTF-8 is checked over the raw content first;
// unescaping only turns ASCII escapes into ASCII bytes, so each text decoded later is still valid
// UTF-8.
ConclusionsError ParseConclusionsContent(std::string_view content, Conclusions& out) {
    std::u16string ignored;
    if (!FromUtf8Strict(content, ignored))
        return ConclusionsError::BadUtf8;
    Reader r;
    if (!r.load(content))
        return ConclusionsError::BadContent;
    Conclusions c;
    // Both texts are read before the check, and the name's error is reported before the text's.
    // Any text error wins over answer errors: a name that is too long gives TooLong even if the
    // answers are also unsound.
    for (const ConclusionsError e : {r.text(kName, kStudentNameUnits, c.studentName),
                                     r.text(kText, kConclusionTextUnits, c.text)})
        if (e != ConclusionsError::None)
            return e;
    if (!readAnswers(r, c))
        return ConclusionsError::BadContent;
    out = std::move(c);
    return ConclusionsError::None;
}

// Empty conclusions give an empty block, which DecodeConclusionsBlock reads as None and leaves out
// untouched. Otherwise the block is magic, version, content length, the content, and then a CRC
// over every byte before it; each number takes four little-endian bytes.
std::vector<uint8_t> EncodeConclusionsBlock(const Conclusions& conclusions) {
    if (conclusions.empty())
        return {};
    const std::string content = ConclusionsContent(conclusions);
    std::vector<uint8_t> block(std::begin(kConclusionsMagic), std::end(kConclusionsMagic));
    put32(block, kConclusionsVersion);
    put32(block, static_cast<uint32_t>(content.size()));
    block.insert(block.end(), content.begin(), content.end());
    put32(block, Crc32(block.data(), block.size()));
    return block;
}

// The checks run in a fixed order and the first failure is returned: empty block, newer version,
// overall size, minimum size and magic, exact version, content limit, exact size, CRC, and finally
// the content itself.
ConclusionsError DecodeConclusionsBlock(const uint8_t* data, std::size_t size, Conclusions& out) {
    if (size == 0)
        return ConclusionsError::None;
    const bool hasMagic = size >= sizeof kConclusionsMagic &&
                          std::memcmp(data, kConclusionsMagic, sizeof kConclusionsMagic) == 0;
    // Named before any length check: a later version may be longer.
    if (hasMagic && size >= kConclusionsVersionEnd && get32(data + 4) > kConclusionsVersion)
        return ConclusionsError::NewerVersion;
    if (size > kConclusionsBlockLimit)
        return ConclusionsError::TooLong;
    if (size < kConclusionsHeadBytes + kConclusionsCrcBytes || !hasMagic)
        return ConclusionsError::WrongLength;
    // Any version that is not newer and not the current one, such as 0, is reported as unknown.
    if (get32(data + 4) != kConclusionsVersion)
        return ConclusionsError::UnknownVersion;
    const uint32_t length = get32(data + 8);
    if (length > kConclusionsContentLimit)
        return ConclusionsError::TooLong;
    // The declared length must account for every byte. A length of 10 needs a block of exactly
    // head + 10 + CRC bytes, so extra or missing bytes give WrongLength.
    if (kConclusionsHeadBytes + length + kConclusionsCrcBytes != size)
        return ConclusionsError::WrongLength;
    const std::size_t crcAt = kConclusionsHeadBytes + length;
    // The CRC covers the head and the content, the same bytes EncodeConclusionsBlock summed.
    if (Crc32(data, crcAt) != get32(data + crcAt))
        return ConclusionsError::BadCrc;
    return ParseConclusionsContent(
        std::string_view(reinterpret_cast<const char*>(data + kConclusionsHeadBytes), length), out);
}

} // namespace vornak
