/*
 * Checks FormatText, a char16_t printf-style formatter, against what the C library prints for %g,
 * %f, %e, integers, characters and texts, and checks that it stays inside its destination and
 * ignores the process locale. FormatText has two forms: one writes into a caller's buffer of a
 * given capacity and returns the units written, and the other returns a string capped at 4095
 * units. ReadLeadingNumber reads the decimal number at the start of a text. ToUtf8 and FromUtf8
 * convert between UTF-16 and UTF-8, with U+FFFD in place of bad input.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <random>
#include <string>

#include "lab/formattext.h"

namespace vornak {
namespace {

// Uses the string-returning form and converts to UTF-8, so results compare with narrow literals.
std::string fmt(const char16_t* format, std::initializer_list<FormatArg> args) {
    return ToUtf8(FormatText(format, args));
}

// Expected texts are what the C library's printf prints in the "C" locale
// (checked by hand against the C rules for %g: precision P, exponent X,
// fixed when P > X >= -4, trailing zeros removed).
TEST(FormatText, NumbersAsTheCLibraryPrintsThem) {
    struct Row {
        const char16_t* format;
        double value;
        const char* expected;
    } rows[] = {
        {u"%0.3g", 0.56, "0.56"},
        {u"%g", 4.0, "4"},
        {u"%.2g", 4.0, "4"},
        {u"%.2g", 10.0, "10"},
        {u"%.3g", 1e-5, "1e-05"},
        {u"%g", 0.0001, "0.0001"},
        {u"%g", 123456.0, "123456"},
        {u"%g", 1234567.0, "1.23457e+06"},
        {u"%g", 0.0, "0"},
        {u"%g", -0.0, "-0"},
        {u"%.3g", 999.5, "1e+03"},
        {u"%.3g", 0.00012345, "0.000123"},
        {u"%G", 1e-10, "1E-10"},
        {u"%#g", 4.0, "4.00000"},
        {u"%#.3g", 0.5, "0.500"},
        {u"%0.4f", 0.56284, "0.5628"},
        {u"%0.4f", 0.19995, "0.1999"}, // 0.19995 is stored just below the half
        {u"%.1f", 7.0, "7.0"},
        {u"%.1f", 2.5 / 0.0244, "102.5"},
        {u"%7.2f", 1.5, "   1.50"},
        {u"%-7.2f|", 1.5, "1.50   |"},
        {u"%+.1f", 2.0, "+2.0"},
        {u"% .1f", 2.0, " 2.0"},
        {u"%08.3f", -3.14159, "-003.142"},
        {u"%.0f", 2.5, "2"},
        {u"%#.0f", 2.0, "2."},
        {u"%e", 12345.678, "1.234568e+04"},
        {u"%.2E", 0.000123, "1.23E-04"},
        {u"%-.3g|", 0.0123456, "0.0123|"},
        {u"%6.1f", 7.25, "   7.2"},
        {u"%g", 1.0 / 0.0, "inf"},
        {u"%5g|", -1.0 / 0.0, " -inf|"},
        {u"%05g|", 1.0 / 0.0, "  inf|"},
    };
    // 7.25 and 2.5 are exact in binary, so "%.1f" and "%.0f" of them are true ties, and the
    // expected 7.2 and 2 take the even digit as the C library does.
    for (const Row& r : rows) {
        // Rows share one EXPECT, so the trace names the format that failed.
        SCOPED_TRACE(ToUtf8(r.format));
        EXPECT_EQ(fmt(r.format, {r.value}), r.expected);
    }
}

TEST(FormatText, IntegersCharactersAndTexts) {
    struct Row {
        const char16_t* format;
        // Each row carries its own argument list, from none up to several of mixed types.
        std::initializer_list<FormatArg> args;
        const char* expected;
    };
    // In these rows "%u" of -1 expects the 32-bit unsigned value, and "%.0d" of 0 prints no
    // digits, both as in printf.
    const Row rows[] = {
        {u"%d", {42}, "42"},
        {u"%i", {-42}, "-42"},
        {u"%3d|", {5}, "  5|"},
        {u" %3d\t", {12}, "  12\t"},
        {u"%-4d|", {5}, "5   |"},
        {u"%05d", {-42}, "-0042"},
        {u"%+d % d", {3, 3}, "+3  3"},
        {u"%.3d", {7}, "007"},
        {u"%.0d|", {0}, "|"},
        {u"%2d:%02d", {9, 5}, " 9:05"},
        {u"%u", {-1}, "4294967295"},
        {u"%x %X %#x", {255, 255, 255}, "ff FF 0xff"},
        {u"%c", {177}, "±"},
        {u"%3c|%-3c|", {u'a', u'b'}, "  a|b  |"},
        {u"%s!", {u"hola"}, "hola!"},
        {u"%.2s/%d", {u"PHX", 3}, "PH/3"},
        {u"%6s|%-6s|", {u"ab", u"cd"}, "    ab|cd    |"},
        {u"100%%", {}, "100%"},
        {u"%d%%", {50}, "50%"},
        {u"%*d|", {4, 7}, "   7|"},
        {u"%ld %lld", {7L, 8LL}, "7 8"},
        {u"a %d b %s c", {}, "a 0 b  c"}, // missing arguments read as 0 and ""
        {u"%q%d", {1}, "%q1"},            // an unknown conversion stays as text
        {u"end %", {}, "end %"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToUtf8(r.format));
        EXPECT_EQ(fmt(r.format, r.args), r.expected);
    }
}

TEST(FormatText, ReferenceNumberAndResultLines) {
    // Builds a reference number from a two-letter code and eight digits, with "%.2s" keeping at
    // most two units of the code.
    EXPECT_EQ(fmt(u"%.2s/%d%d-%d%d%d-%d%d%d", {u"PH", 3, 7, 2, 0, 4, 1, 0, 2}), "PH/37-204-102");
    // A float argument formats like a double, and %g drops the empty fraction of 501.
    EXPECT_EQ(fmt(u"No tienes la enzima suficiente para usar %gµL!", {501.0f}),
              "No tienes la enzima suficiente para usar 501µL!");
    EXPECT_EQ(fmt(u"%.2g a %.2g", {4.0, 10.0}), "4 a 10");
    // The 0 flag without a width pads nothing, and three significant digits of 0.5628 give 0.563.
    EXPECT_EQ(fmt(u"Vₒ = %0.3g µmol/min", {0.5628f}), "Vₒ = 0.563 µmol/min");
    EXPECT_EQ(fmt(u"%gKm", {50.0}), "50Km");
}

TEST(FormatText, BoundedByTheDestination) {
    char16_t buf[6];
    std::fill(std::begin(buf), std::end(buf), u'#');
    // Capacity 6 holds five units and the terminator, so the text stops after "abcde", and the
    // returned 5 excludes the terminator.
    EXPECT_EQ(FormatText(buf, 6, u"%s and more", {u"abcdef"}), 5u);
    EXPECT_EQ(std::u16string_view(buf), u"abcde");

    char16_t one[1] = {u'#'};
    // With capacity 1 only the terminator fits, so nothing is counted.
    EXPECT_EQ(FormatText(one, 1, u"xyz", {}), 0u);
    EXPECT_EQ(one[0], u'\0');

    char16_t untouched[1] = {u'#'};
    // Capacity 0 writes nothing, not even a terminator.
    EXPECT_EQ(FormatText(untouched, 0, u"xyz", {}), 0u);
    EXPECT_EQ(untouched[0], u'#');

    // The message form stops at 4095 units plus the terminator.
    std::u16string longText(5000, u'x');
    EXPECT_EQ(FormatText(u"%s", {longText}).size(), 4095u);
    // Huge widths and precisions are cut, not allocated.
    EXPECT_EQ(FormatText(u"%99999d", {1}).size(), 4095u);
}

// Many values and formats against the C library in the "C" locale.
TEST(FormatText, AgreesWithTheCLibraryOnManyValues) {
    const char* formats[] = {"%g",    "%.2g", "%0.3g", "%.3g", "%.4g",  "%.1f",   "%0.4f",
                             "%7.2f", "%.3f", "%e",    "%.2e", "%-.3g", "%10.3g", "%#g"};
    // A fixed seed makes the 3000 values the same on every run.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    // Under the C locale, snprintf prints a decimal point, which is what FormatText always prints.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (int n = 0; n < 3000; ++n) {
        // Exponents from -8 to 8 give magnitudes on both sides of the points where %g switches
        // between fixed and exponent form.
        double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (n % 7 == 0)
            v = std::round(v * 100) / 100; // values with few digits, where ties show
        for (const char* f : formats) {
            char expected[128];
            std::snprintf(expected, sizeof expected, f, v);
            std::u16string format16 = FromUtf8(f);
            ASSERT_EQ(fmt(format16.c_str(), {v}), expected) << f << " of " << v;
        }
    }
}

// Arbitrary format texts never write past the buffer and always end it.
TEST(FormatText, ArbitraryFormatsStayInTheirBuffer) {
    const char16_t pieces[] = u"%%%-+ 0#.*123456789dgGfFeEsxXucliq\t";
    std::mt19937 rng(7);
    // The array ends with its terminator, so the pick stops at size minus 2 to leave it out.
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 2);
    std::uniform_int_distribution<int> length(0, 12);
    for (int n = 0; n < 20000; ++n) {
        std::u16string format;
        for (int k = length(rng); k > 0; --k)
            format += pieces[pick(rng)];
        // Two guard units lie past the capacity of 16, and they must stay '#'.
        char16_t buf[18];
        std::fill(std::begin(buf), std::end(buf), u'#');
        // The arguments are an int, a double, a text and a huge double, whose %f form alone is far
        // longer than the buffer.
        std::size_t used = FormatText(buf, 16, format.c_str(), {3, 2.5, u"texto", -7, 1e300});
        ASSERT_LE(used, 15u) << ToUtf8(format);
        ASSERT_EQ(buf[used], u'\0') << ToUtf8(format);
        ASSERT_EQ(buf[16], u'#');
        ASSERT_EQ(buf[17], u'#');
    }
}

// A user's locale with a decimal comma must not reach the laboratory.
TEST(FormatText, IgnoresTheProcessLocale) {
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // A comma decimal point goes into the global C++ locale, and the first installed comma locale
    // goes to the C library; neither may change FormatText's output.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* cLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "es_AR.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8"})
        if ((cLocale = std::setlocale(LC_ALL, name)))
            break;
    EXPECT_EQ(fmt(u"%g %.1f %0.4f %e", {1.5, 7.25, 0.5, 1234.5}), "1.5 7.2 0.5000 1.234500e+03");
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"7.5"), 7.5);
    // The comma ends the number, so "7,5" reads as 7.
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"7,5"), 7.0);
    if (cLocale) {
        // Confirms the C library's locale really changed, so the checks above tested something.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        EXPECT_STREQ(probe, "1,5") << "the comma locale is active for the C library";
    }
    // Both locales are restored before a possible GTEST_SKIP, which leaves the test at once.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    if (!cLocale)
        GTEST_SKIP() << "no comma locale installed; checked under a C++ comma locale only";
}

TEST(ReadLeadingNumber, LenientDecimalReading) {
    struct Row {
        const char16_t* text;
        double expected;
    } rows[] = {
        {u"12", 12},     {u"  12.5", 12.5}, {u"\t-3", -3},  {u"+4.25abc", 4.25},
        {u".5", 0.5},    {u"5.", 5},        {u"1e3", 1000}, {u"1.5E-2", 0.015},
        {u"2e", 2},      {u"2e+", 2},       {u"2ex", 2},    {u"7,5", 7},
        {u"1.2.3", 1.2}, {u"0x1p3", 0},     {u"nan", 0},    {u"inf", 0},
        {u"-inf", 0},    {u"", 0},          {u"abc", 0},    {u".", 0},
        {u"-", 0},       {u"+.e5", 0},      {u" - 5", 0},   {u"007", 7},
        {u"1e-400", 0},  {u"0e999999", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToUtf8(r.text));
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(r.text), r.expected);
    }
    // Overflow gives an infinity with the sign of the text.
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(u"1e400")));
    EXPECT_GT(ReadLeadingNumber(u"1e400"), 0);
    EXPECT_LT(ReadLeadingNumber(u"-1e400"), 0);
}

TEST(Utf, RoundTripAndInvalidInput) {
    // The emoji needs a surrogate pair, so the round trip covers four-byte UTF-8.
    std::u16string text = u"Pensá! µL ± Vₒ 😀";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"ñ"), "\xC3\xB1");
    // An invalid byte becomes one U+FFFD, and decoding resumes at the next byte.
    EXPECT_EQ(FromUtf8("\xFF"
                       "a"),
              u"\uFFFDa");
    // A lead byte cut off by the end of the input also becomes U+FFFD.
    EXPECT_EQ(FromUtf8("\xC3"), u"\uFFFD");
    // A lone surrogate is written as U+FFFD, three bytes in UTF-8.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
} // namespace vornak
