// printf-style formatting of UTF-16 text. Numbers always use "." as the
// decimal point, whatever the process locale.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vornak {

// One argument of FormatText: an integer (%d, %c), a real (%g %f %e) or a
// UTF-16 string (%s). %c takes a code unit given as an integer.
struct FormatArg {
    enum Kind { Int, Real, Text } kind;
    long long i = 0;
    double d = 0;
    std::u16string_view s;
    FormatArg(int v) : kind(Int), i(v) {}
    FormatArg(long v) : kind(Int), i(v) {}
    FormatArg(long long v) : kind(Int), i(v) {}
    FormatArg(unsigned v) : kind(Int), i(v) {}
    FormatArg(char16_t v) : kind(Int), i(v) {}
    FormatArg(double v) : kind(Real), d(v) {}
    FormatArg(float v) : kind(Real), d(v) {}
    FormatArg(const char16_t* v) : kind(Text), s(v ? v : u"") {}
    FormatArg(std::u16string_view v) : kind(Text), s(v) {}
    FormatArg(const std::u16string& v) : kind(Text), s(v) {}
};

// Formats into dest, which holds destUnits code units including the
// terminating zero; the text is cut to fit. Returns the units written
// (without the terminator).
std::size_t FormatText(char16_t* dest, std::size_t destUnits, const char16_t* format,
                       std::initializer_list<FormatArg> args);

// Convenience form with the 4096-unit bound the message texts use.
std::u16string FormatText(const char16_t* format, std::initializer_list<FormatArg> args = {});

// The leading decimal number of a text (blanks, sign, digits, ".",
// exponent), 0 when there is none. "nan", "inf" and hexadecimal are not
// decimal numbers and read as 0. Locale-independent.
double ReadLeadingNumber(std::u16string_view text);

// UTF-8 <-> UTF-16 helpers for the tool and the tests.
std::string ToUtf8(std::u16string_view text);
// As ToUtf8, but false when the text holds an unpaired surrogate, which
// has no UTF-8 form.
bool ToUtf8Strict(std::u16string_view text, std::string& out);
std::u16string FromUtf8(std::string_view text);
// As FromUtf8, but false when the bytes are not well-formed UTF-8 (a stray
// or missing continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF), which FromUtf8 would show as U+FFFD.
bool FromUtf8Strict(std::string_view text, std::u16string& out);

} // namespace vornak
