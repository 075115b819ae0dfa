// printf-style formatting of UTF-16 text and lenient reading of numbers.
// Every number goes through std::to_chars / std::from_chars, which never
// look at the process locale, so a user locale with a decimal comma
// cannot change what the laboratory writes or reads.
#include "lab/formattext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace vornak {
namespace {

// Size of the buffer behind the string-returning FormatText: one unit is kept for the terminator,
// so that form gives at most 4095 units and drops the rest.
constexpr std::size_t kMessageUnits = 4096;

// One parsed conversion, such as "%-08.3lf". The parser in FormatText fills it; emitNumber,
// emitText, formatReal and formatInteger only read it.
struct Spec {
    bool left = false;  // '-'
    bool plus = false;  // '+'
    bool space = false; // ' '
    bool zero = false;  // '0'
    bool alt = false;   // '#'
    int width = 0;
    int precision = -1; // -1: none given
    // Only two or more 'l's keep 64 bits in formatInteger. Fewer cut the value to 32 bits, so
    // "%ld" and "%d" print alike.
    int longs = 0;      // count of 'l' modifiers
    char16_t conv = 0;
};

// Collects output, silently dropping what does not fit.
class Sink {
  public:
    // The capacity passed in excludes the terminator. FormatText gives destUnits - 1, so
    // dest[used()] always has room for the closing zero.
    Sink(char16_t* dest, std::size_t capacity) : dest_(dest), capacity_(capacity) {}
    void put(char16_t c) {
        if (used_ < capacity_)
            dest_[used_++] = c;
    }
    void put(std::u16string_view s) {
        for (char16_t c : s)
            put(c);
    }
    void putAscii(std::string_view s) {
        for (char c : s)
            put(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    void fill(char16_t c, int count) {
        for (int i = 0; i < count; ++i)
            put(c);
    }
    // Counts only the units stored, never more than the capacity. The caller therefore learns what
    // was written, not what the whole output would have needed.
    std::size_t used() const { return used_; }

  private:
    char16_t* dest_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

// Writes sign/prefix, zero padding and digits within the field width.
void emitNumber(Sink& out, const Spec& spec, std::string_view prefix, std::string_view body,
                bool zeroPadAllowed) {
    // The padding is measured on prefix plus body. For width 6, prefix "-" and body "42", pad is
    // 3: '-' gives "-42   ", '0' gives "-00042" and the default gives "   -42". '-' wins over '0',
    // and zeroPadAllowed can turn '0' off.
    int len = static_cast<int>(prefix.size() + body.size());
    int pad = spec.width > len ? spec.width - len : 0;
    if (spec.left) {
        out.putAscii(prefix);
        out.putAscii(body);
        out.fill(u' ', pad);
    } else if (spec.zero && zeroPadAllowed) {
        out.putAscii(prefix);
        out.fill(u'0', pad);
        out.putAscii(body);
    } else {
        out.fill(u' ', pad);
        out.putAscii(prefix);
        out.putAscii(body);
    }
}

void emitText(Sink& out, const Spec& spec, std::u16string_view text) {
    // Precision cuts the text and width pads it, both counted in UTF-16 units rather than
    // characters.
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
        text = text.substr(0, spec.precision);
    int pad = spec.width > static_cast<int>(text.size()) ? spec.width - int(text.size()) : 0;
    if (!spec.left)
        out.fill(u' ', pad);
    out.put(text);
    if (spec.left)
        out.fill(u' ', pad);
}

// The precision is held at 300 so the 700-byte buffer suffices. If to_chars still reports an
// error, the body is empty and only the sign or prefix is printed.
std::string toChars(double v, std::chars_format fmt, int precision) {
    char buf[700]; // fixed notation of DBL_MAX with the longest precision still fits
    if (precision > 300)
        precision = 300;
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    if (r.ec != std::errc())
        return {};
    return std::string(buf, r.ptr);
}

// Decimal exponent of v as %e would print it at this precision.
int scientificExponent(double v, int precision) {
    // Reads the exponent after the 'e', stepping over a '+' because from_chars takes no leading
    // plus. The exponent is that of the rounded value: 9.99 at precision 1 prints "1.0e+01" and
    // gives 1, so %g chooses its style the way C does.
    std::string s = toChars(v, std::chars_format::scientific, precision);
    auto e = s.find('e');
    int exp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exp);
    return exp;
}

// Trims only the mantissa, and only when it holds a point, so "100" keeps its zeros. For example,
// "1.500e+10" becomes "1.5e+10" and "2.000" becomes "2".
void stripTrailingZeros(std::string& s) {
    auto e = s.find('e');
    std::string exponent = e == std::string::npos ? std::string() : s.substr(e);
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }
    s = mantissa + exponent;
}

// For '#': the point is inserted before any exponent, so "3e+00" becomes "3.e+00" and "3" becomes
// "3.".
void ensurePoint(std::string& s) {
    if (s.find('.') != std::string::npos)
        return;
    auto e = s.find('e');
    s.insert(e == std::string::npos ? s.size() : e, 1, '.');
}

void formatReal(Sink& out, const Spec& spec, double v) {
    // signbit rather than v < 0, so -0.0 prints as "-0". Digits are made from the magnitude and
    // the sign travels as the prefix, which lets zero padding fall between sign and digits.
    bool negative = std::signbit(v);
    double magnitude = std::fabs(v);
    std::string prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    bool upper = spec.conv == u'G' || spec.conv == u'E' || spec.conv == u'F';
    std::string body;
    if (std::isnan(v) || std::isinf(v)) {
        body = std::isnan(v) ? "nan" : "inf";
        if (upper)
            for (char& c : body)
                c = static_cast<char>(c - 'a' + 'A');
        emitNumber(out, spec, prefix, body, false);
        return;
    }
    // No precision given means 6, as in C.
    int precision = spec.precision < 0 ? 6 : spec.precision;
    switch (spec.conv) {
    case u'f':
    case u'F':
        body = toChars(magnitude, std::chars_format::fixed, precision);
        if (spec.alt)
            ensurePoint(body);
        break;
    case u'e':
    case u'E':
        body = toChars(magnitude, std::chars_format::scientific, precision);
        if (spec.alt)
            ensurePoint(body);
        break;
    // Example: 0.0001234 with p = 6 has x = -4, so it is fixed with 6 - 1 + 4 = 9 decimals,
    // "0.000123400", then stripped to "0.0001234". 1234567 has x = 6, which is not below p, so it
    // prints as scientific "1.23457e+06".
    default: { // g, G: the C rule on the exponent X that %e would show
        int p = precision == 0 ? 1 : precision;
        int x = scientificExponent(magnitude, p - 1);
        if (p > x && x >= -4)
            body = toChars(magnitude, std::chars_format::fixed, p - 1 - x);
        else
            body = toChars(magnitude, std::chars_format::scientific, p - 1);
        if (spec.alt)
            ensurePoint(body);
        else
            stripTrailingZeros(body);
        break;
    }
    }
    // Only the 'e' needs raising here. Bodies hold decimal digits, and nan and inf were handled
    // above.
    if (upper)
        for (char& c : body)
            if (c == 'e')
                c = 'E';
    emitNumber(out, spec, prefix, body, true);
}

void formatInteger(Sink& out, const Spec& spec, long long value) {
    // With fewer than two 'l's, a signed value is cut to 32 bits: 4294967295 under %d prints -1.
    // An unsigned one is cut likewise: -1 under %u prints 4294967295, and under %llu prints
    // 18446744073709551615.
    bool isSigned = spec.conv == u'd' || spec.conv == u'i';
    int base = (spec.conv == u'x' || spec.conv == u'X') ? 16 : 10;
    std::string prefix;
    unsigned long long magnitude;
    if (isSigned) {
        if (spec.longs < 2) // plain int and long are 32 bits in the data this formats
            value = static_cast<int32_t>(value);
        bool negative = value < 0;
        // Negating in unsigned arithmetic gives the magnitude of the smallest long long without
        // signed overflow.
        magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                             : static_cast<unsigned long long>(value);
        prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    } else {
        magnitude = static_cast<unsigned long long>(value);
        if (spec.longs < 2)
            magnitude = static_cast<uint32_t>(magnitude);
        // As in C, "%#x" of 0 prints plain "0", with no prefix.
        if (base == 16 && spec.alt && magnitude != 0)
            prefix = spec.conv == u'X' ? "0X" : "0x";
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
    std::string digits(buf, r.ptr);
    if (spec.conv == u'X')
        for (char& c : digits)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
    // "%.0d" of 0 prints no digits, and "%.3d" of 7 prints "007". Once a precision is given, the
    // '0' flag is ignored.
    if (spec.precision >= 0) {
        if (spec.precision == 0 && magnitude == 0)
            digits.clear();
        else if (static_cast<int>(digits.size()) < spec.precision)
            digits.insert(0, spec.precision - digits.size(), '0');
    }
    emitNumber(out, spec, prefix, digits, spec.precision < 0);
}

// Each conversion, and each '*', takes the next argument in order. Past the end it yields nullptr,
// which asInteger and asReal read as 0 and %s reads as empty text.
class ArgReader {
  public:
    ArgReader(const FormatArg* begin, const FormatArg* end) : it_(begin), end_(end) {}
    const FormatArg* next() { return it_ == end_ ? nullptr : it_++; }

  private:
    const FormatArg* it_;
    const FormatArg* end_;
};

// A real is truncated toward zero. NaN, infinity and anything beyond about ±9.2e18 give 0, keeping
// the cast within long long. Text gives 0.
long long asInteger(const FormatArg* a) {
    if (!a)
        return 0;
    if (a->kind == FormatArg::Int)
        return a->i;
    if (a->kind == FormatArg::Real) {
        if (!std::isfinite(a->d))
            return 0;
        if (a->d >= 9.2e18 || a->d <= -9.2e18)
            return 0;
        return static_cast<long long>(a->d);
    }
    return 0;
}

// An integer is widened, text gives 0.
double asReal(const FormatArg* a) {
    if (!a)
        return 0;
    if (a->kind == FormatArg::Real)
        return a->d;
    if (a->kind == FormatArg::Int)
        return static_cast<double>(a->i);
    return 0;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads a field width or precision, saturating far above any real use.
int readCount(const char16_t*& p) {
    // Digits go on being consumed after the count stops growing. The value therefore stays below
    // 1,000,000 while the whole digit run is passed over.
    int n = 0;
    while (isDigit(*p)) {
        if (n < 100000)
            n = n * 10 + (*p - u'0');
        ++p;
    }
    return n;
}

} // namespace

// Returns the units written, without the terminator. Whenever destUnits > 0, dest ends in a zero
// even if the output was cut. A null format is read as empty.
std::size_t FormatText(char16_t* dest, std::size_t destUnits, const char16_t* format,
                       std::initializer_list<FormatArg> args) {
    if (!dest || destUnits == 0)
        return 0;
    Sink out(dest, destUnits - 1);
    ArgReader reader(args.begin(), args.end());
    const char16_t* p = format ? format : u"";
    while (*p) {
        if (*p != u'%') {
            out.put(*p++);
            continue;
        }
        // The start of the conversion is kept so that an unknown one can be copied out as written.
        const char16_t* start = p++;
        Spec spec;
        // Flags may come in any order and may repeat.
        for (;; ++p) {
            if (*p == u'-')
                spec.left = true;
            else if (*p == u'+')
                spec.plus = true;
            else if (*p == u' ')
                spec.space = true;
            else if (*p == u'0')
                spec.zero = true;
            else if (*p == u'#')
                spec.alt = true;
            else
                break;
        }
        // As in C, a negative '*' width means left-justified with its magnitude. The width is held
        // at 100000.
        if (*p == u'*') {
            ++p;
            long long w = asInteger(reader.next());
            if (w < 0) {
                spec.left = true;
                w = -w;
            }
            spec.width = w > 100000 ? 100000 : static_cast<int>(w);
        } else {
            spec.width = readCount(p);
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                ++p;
                long long pr = asInteger(reader.next());
                // A negative '*' precision counts as none given, as in C.
                spec.precision = pr < 0 ? -1 : pr > 100000 ? 100000 : static_cast<int>(pr);
            } else {
                spec.precision = readCount(p);
            }
        }
        // 'h' and 'L' are passed over and change nothing.
        while (*p == u'l' || *p == u'h' || *p == u'L') {
            if (*p == u'l')
                ++spec.longs;
            ++p;
        }
        spec.conv = *p;
        switch (spec.conv) {
        case u'%':
            out.put(u'%');
            break;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
            formatInteger(out, spec, asInteger(reader.next()));
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
            formatReal(out, spec, asReal(reader.next()));
            break;
        case u'c': {
            char16_t c = static_cast<char16_t>(asInteger(reader.next()));
            Spec plain = spec;
            plain.precision = -1;
            emitText(out, plain, std::u16string_view(&c, 1));
            break;
        }
        case u's': {
            const FormatArg* a = reader.next();
            emitText(out, spec, a && a->kind == FormatArg::Text ? a->s : std::u16string_view());
            break;
        }
        default:
            // Not a conversion this formatter knows: keep the text as written.
            for (const char16_t* q = start; q != p; ++q)
                out.put(*q);
            // When the format ends inside a conversion ("abc%-5"), the loop resumes on the
            // terminator and stops. It skips the ++p below, which would step past the end.
            if (!*p)
                continue;
            out.put(*p);
            break;
        }
        ++p;
    }
    dest[out.used()] = 0;
    return out.used();
}

std::u16string FormatText(const char16_t* format, std::initializer_list<FormatArg> args) {
    std::u16string buffer(kMessageUnits, u'\0');
    std::size_t n = FormatText(buffer.data(), buffer.size(), format, args);
    buffer.resize(n);
    return buffer;
}

// Reads the longest leading number, as the C conversion does: whitespace (space, \t to \r), an
// optional sign, digits, an optional fraction, and an exponent only when digits follow its 'e'. No
// digits gives 0. "  +3.5e2kg" reads 350, "1e" reads 1, ".5" reads 0.5 and "." reads 0.
double ReadLeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    auto at = [&](std::size_t k) -> char16_t { return k < text.size() ? text[k] : u'\0'; };
    while (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r'))
        ++i;
    // The characters are copied to ASCII for from_chars, which takes neither char16_t nor a
    // leading '+'.
    std::string ascii; // the number's characters, without a leading '+'
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-')
            ascii += '-';
        ++i;
    }
    int digits = 0;
    // Together with the exponent, these estimate the decimal magnitude when from_chars reports out
    // of range. "1e400" gives 1 + 400 > 0, so infinity; "0.001e-400" gives -400 - 2 = -402, so
    // zero.
    int leadingIntDigits = 0; // significant digits before the point
    int leadingZerosAfterPoint = 0;
    bool seenNonZero = false;
    while (isDigit(at(i))) {
        if (at(i) != u'0')
            seenNonZero = true;
        if (seenNonZero)
            ++leadingIntDigits;
        ascii += static_cast<char>(at(i++));
        ++digits;
    }
    if (at(i) == u'.') {
        ascii += '.';
        ++i;
        while (isDigit(at(i))) {
            if (at(i) != u'0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++leadingZerosAfterPoint;
            ascii += static_cast<char>(at(i++));
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    long long exponent = 0;
    if (at(i) == u'e' || at(i) == u'E') {
        std::size_t k = i + 1;
        bool negExp = false;
        if (at(k) == u'+' || at(k) == u'-') {
            negExp = at(k) == u'-';
            ++k;
        }
        if (isDigit(at(k))) {
            ascii += 'e';
            if (negExp)
                ascii += '-';
            while (isDigit(at(k))) {
                // The exponent saturates but its digits are still copied. from_chars then sees the
                // true text and reports out of range, which the estimate resolves.
                if (exponent < 100000)
                    exponent = exponent * 10 + (at(k) - u'0');
                ascii += static_cast<char>(at(k++));
            }
            if (negExp)
                exponent = -exponent;
        }
    }
    double value = 0;
    auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                             std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // As the C conversion does: too large is infinite, too small is zero.
        bool negative = ascii[0] == '-';
        // When every digit is zero, the result is a signed zero whatever the exponent.
        if (!seenNonZero)
            return negative ? -0.0 : 0.0;
        long long magnitude =
            exponent + (leadingIntDigits > 0 ? leadingIntDigits : -leadingZerosAfterPoint);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (r.ec != std::errc())
        return 0;
    return value;
}

namespace {

// Standard 1-to-4-byte UTF-8. EncodeUtf8 hands it only scalar values up to 0x10FFFF, surrogates
// having been paired or replaced before.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Converts code point by code point; an unpaired surrogate becomes U+FFFD,
// or fails the conversion when strict.
bool EncodeUtf8(std::u16string_view text, std::string& out, bool strict) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one becomes one code point: D83D DE00 gives
            // 0x1F600, then four bytes.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (strict)
                return false;
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return true;
}

} // namespace

// Never fails: unpaired surrogates come out as U+FFFD.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    EncodeUtf8(text, out, false);
    return out;
}

// False on the first unpaired surrogate. The output then holds only the part converted before it.
bool ToUtf8Strict(std::u16string_view text, std::string& out) {
    return EncodeUtf8(text, out, true);
}

// Rejects overlong forms: C0 and C1 leads fail at once, and 3- and 4-byte overlongs, encoded
// surrogates and values above 0x10FFFF become U+FFFD. A lone continuation byte, an F5-or-higher
// lead or a cut-short sequence becomes U+FFFD and consumes one byte, so the bytes after it are
// read again as leads. A complete but invalid 3- or 4-byte form consumes all its bytes.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    auto cont = [&](std::size_t k) {
        return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    };
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        uint32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b < 0xE0 && cont(i + 1)) {
            c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
            c = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            len = 3;
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                c = 0xFFFD;
        } else if (b >= 0xF0 && b < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            c = ((b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
                (text[i + 3] & 0x3F);
            len = 4;
            if (c < 0x10000 || c > 0x10FFFF)
                c = 0xFFFD;
        }
        // Values at or above 0x10000 are split into a surrogate pair: 0x1F600 gives D83D DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

bool FromUtf8Strict(std::string_view text, std::u16string& out) {
    // FromUtf8 turns each ill-formed sequence into U+FFFD, whose own three
    // bytes differ from it: the bytes come back unchanged exactly when none
    // was ill-formed.
    std::u16string decoded = FromUtf8(text);
    // A genuine U+FFFD in the input (EF BF BD) survives the round trip, so it is accepted. On
    // failure, out is left as it was.
    if (ToUtf8(decoded) != text)
        return false;
    out = std::move(decoded);
    return true;
}

} // namespace vornak
