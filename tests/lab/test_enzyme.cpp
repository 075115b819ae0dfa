#include <gtest/gtest.h>

#include <array>

#include "fakelabui.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "scopedlanguage.h"

namespace vornak {
namespace {

using test::ScriptedEntropy;

// A random value whose fraction r / 4294967295 is about u.
uint32_t at(double u) {
    return static_cast<uint32_t>(u * 4294967295.0);
}

TEST(GenerateEnzyme, DrawsInOrderIntoTheReferenceNumber) {
    // A phosphatase: Km entry 3, scale entry 7, pKa1 entry 2, pKa2 entry 0,
    // pKa1 on Vmax, pKa2 on Km, inhibitor on both.
    ScriptedEntropy e;
    e.values = {at(0.35), at(0.75), at(0.5), at(0.1), at(0.75), at(0.25), at(0.9)};
    EnzymeProfile p;
    p.typeId = 345;
    GenerateEnzyme(p, e);
    EXPECT_EQ(e.calls, 7);
    EXPECT_EQ(ToUtf8(p.referenceNo), "PH/37-204-102");
    EXPECT_EQ(ToUtf8(p.typeName), "fosfatasa");
    EXPECT_EQ(p.typeId, 345);
    EXPECT_EQ(p.activityFactor, 0.96f);
    EXPECT_EQ(p.km, 0.5f);
    EXPECT_EQ(p.specificActivityScale, 0.043f);
    EXPECT_EQ(p.pKa1, 6.0f);
    EXPECT_EQ(p.pKa2, 7.7f);
    EXPECT_EQ(p.pKa1OnVmax, 1);
    EXPECT_EQ(p.pKa2OnVmax, 0);
    EXPECT_EQ(p.inhibitionType, 2);
}

TEST(GenerateEnzyme, ExtremeDrawsStayInTheTables) {
    struct Row {
        int32_t typeId;
        uint32_t r;
        const char* reference;
    } rows[] = {
        {341, 0u, "PR/00-000-000"},
        // u = 1 exactly: the last entry of every table.
        {342, 4294967295u, "DH/99-441-112"},
        {343, 4294967294u, "HY/99-442-112"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reference);
        ScriptedEntropy e;
        e.whenEmpty = row.r;
        EnzymeProfile p;
        p.typeId = row.typeId;
        GenerateEnzyme(p, e);
        EXPECT_EQ(ToUtf8(p.referenceNo), row.reference);
    }
}

TEST(GenerateEnzyme, InhibitionTypeBoundaries) {
    // inhibitionType = trunc(2u + 0.5): 0 below u = 0.25, 2 from u = 0.75.
    struct Row {
        uint32_t r;
        int expected;
    } rows[] = {
        {1073741823u, 0}, // u just below 0.25
        {1073741824u, 1}, // u just above 0.25
        {3221225471u, 1}, // u just below 0.75
        {3221225472u, 2}, // u just above 0.75
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        ScriptedEntropy e;
        e.values = {0, 0, 0, 0, 0, 0, row.r};
        EnzymeProfile p;
        p.typeId = 344;
        GenerateEnzyme(p, e);
        EXPECT_EQ(p.inhibitionType, row.expected);
    }
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

TEST(GenerateEnzyme, ManyDrawsHaveTheRightFormAndOdds) {
    SystemEntropy entropy;
    constexpr int n = 100000;
    std::array<int, 10> km{}, scale{};
    std::array<int, 5> pKa1{}, pKa2{};
    std::array<int, 3> inhibition{};
    int flag1 = 0, flag2 = 0;
    for (int k = 0; k < n; ++k) {
        EnzymeProfile p;
        p.typeId = 341 + k % 5;
        GenerateEnzyme(p, entropy);
        std::u16string_view ref(p.referenceNo);
        ASSERT_EQ(ref.size(), 13u);
        ASSERT_TRUE(ref[0] >= u'A' && ref[0] <= u'Z' && ref[1] >= u'A' && ref[1] <= u'Z');
        ASSERT_TRUE(ref[2] == u'/' && ref[5] == u'-' && ref[9] == u'-');
        for (int i : {3, 4, 6, 7, 8, 10, 11, 12})
            ASSERT_TRUE(isDigit(ref[i]));
        ASSERT_EQ(ref[8] - u'0', k % 5);
        ASSERT_LE(ref[10] - u'0', 1);
        ASSERT_LE(ref[11] - u'0', 1);
        ASSERT_LE(ref[12] - u'0', 2);
        ASSERT_LE(ref[6] - u'0', 4);
        ASSERT_LE(ref[7] - u'0', 4);
        // The digits are the indices of the values stored.
        ASSERT_EQ(p.km, kKmTable[ref[3] - u'0']);
        ASSERT_EQ(p.specificActivityScale, kScaleTable[ref[4] - u'0']);
        ASSERT_EQ(p.pKa1, kPKa1Table[ref[6] - u'0']);
        ASSERT_EQ(p.pKa2, kPKa2Table[ref[7] - u'0']);
        ASSERT_EQ(p.inhibitionType, ref[12] - u'0');
        ++km[ref[3] - u'0'];
        ++scale[ref[4] - u'0'];
        ++pKa1[ref[6] - u'0'];
        ++pKa2[ref[7] - u'0'];
        ++inhibition[p.inhibitionType];
        flag1 += p.pKa1OnVmax;
        flag2 += p.pKa2OnVmax;
    }
    // Expected shares: 1/10, 1/5, 1/4-1/2-1/4, 1/2. Each bound is 10 % of
    // the expectation, more than ten standard deviations: it never flakes.
    for (int c : km)
        EXPECT_NEAR(c, n / 10, n / 100);
    for (int c : scale)
        EXPECT_NEAR(c, n / 10, n / 100);
    for (int c : pKa1)
        EXPECT_NEAR(c, n / 5, n / 50);
    for (int c : pKa2)
        EXPECT_NEAR(c, n / 5, n / 50);
    EXPECT_NEAR(inhibition[0], n / 4, n / 40);
    EXPECT_NEAR(inhibition[1], n / 2, n / 20);
    EXPECT_NEAR(inhibition[2], n / 4, n / 40);
    EXPECT_NEAR(flag1, n / 2, n / 20);
    EXPECT_NEAR(flag2, n / 2, n / 20);
}

TEST(GenerateEnzyme, TwoGenerationsDiffer) {
    SystemEntropy entropy;
    // 7 draws decide an enzyme; ten equal references in a row would mean
    // the source repeats itself.
    EnzymeProfile first;
    first.typeId = 341;
    GenerateEnzyme(first, entropy);
    bool differs = false;
    for (int k = 0; k < 10 && !differs; ++k) {
        EnzymeProfile p;
        p.typeId = 341;
        GenerateEnzyme(p, entropy);
        differs = std::u16string_view(p.referenceNo) != std::u16string_view(first.referenceNo);
    }
    EXPECT_TRUE(differs);
}

TEST(DecodeReference, RoundTripsEveryGeneratedEnzyme) {
    SystemEntropy entropy;
    for (int k = 0; k < 2000; ++k) {
        EnzymeProfile p;
        p.typeId = 341 + k % 5;
        GenerateEnzyme(p, entropy);
        auto d = DecodeReference(p.referenceNo);
        ASSERT_TRUE(d.has_value()) << ToUtf8(p.referenceNo);
        SCOPED_TRACE(ToUtf8(p.referenceNo));
        EXPECT_EQ(d->typeId, p.typeId);
        EXPECT_EQ(std::u16string_view(d->referenceNo), std::u16string_view(p.referenceNo));
        EXPECT_EQ(std::u16string_view(d->typeName), std::u16string_view(p.typeName));
        EXPECT_EQ(d->activityFactor, p.activityFactor);
        EXPECT_EQ(d->specificActivityScale, p.specificActivityScale);
        EXPECT_EQ(d->km, p.km);
        EXPECT_EQ(d->pKa1, p.pKa1);
        EXPECT_EQ(d->pKa2, p.pKa2);
        EXPECT_EQ(d->pKa1OnVmax, p.pKa1OnVmax);
        EXPECT_EQ(d->pKa2OnVmax, p.pKa2OnVmax);
        EXPECT_EQ(d->inhibitionType, p.inhibitionType);
    }
}

TEST(DecodeReference, ReadsTheExample) {
    auto p = DecodeReference(u"PH/37-204-102");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->typeId, 345);
    EXPECT_EQ(p->km, 0.5f);
    EXPECT_EQ(p->specificActivityScale, 0.043f);
    EXPECT_EQ(p->pKa1, 6.0f);
    EXPECT_EQ(p->pKa2, 7.7f);
    EXPECT_EQ(p->pKa1OnVmax, 1);
    EXPECT_EQ(p->pKa2OnVmax, 0);
    EXPECT_EQ(p->inhibitionType, 2);
    EXPECT_EQ(ToUtf8(p->typeName), "fosfatasa");
}

// The stored name is the file's, as GenerateEnzyme writes it: a class the
// teacher prepares in English holds the same files.
TEST(DecodeReference, StoresTheSpanishTypeNameInEitherLanguage) {
    for (Language language : kAllLanguages) {
        const test::ScopedLanguage speaking(language);
        const auto p = DecodeReference(u"HY/30-042-010");
        ASSERT_TRUE(p);
        EXPECT_EQ(ToUtf8(p->typeName), "hidratasa");
    }
}

TEST(DecodeReference, RefusesWhatIsNotAReference) {
    for (const char16_t* bad : {
             u"",
             u"PH/37-204-10",       // short
             u"PH/37-204-1022",     // long
             u"XX/37-204-102",      // unknown code
             u"ph/37-204-102",      // code in lower case
             u"PH-37-204-102",      // separator
             u"PH/37/204-102",      //
             u"PH/3a-204-102",      // not a digit
             u"PH/37-254-102",      // pKa1 entry beyond the table
             u"PH/37-294-102",      //
             u"PH/37-205-102",      // pKa2 entry beyond the table
             u"PH/37-203-102",      // type digit of a decarboxylase with the code PH
             u"PR/37-204-102",      // protease code with the phosphatase digit
             u"PH/37-204-202",      // flag 2
             u"PH/37-204-112 ",     // trailing blank
             u"PH/37-204-103",      // inhibition type 3
             u"PH/3\uFF17-204-102", // a digit, but not an ASCII one
         }) {
        SCOPED_TRACE(ToUtf8(bad));
        EXPECT_FALSE(DecodeReference(bad).has_value());
    }
}

} // namespace
} // namespace vornak
