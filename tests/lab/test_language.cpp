// The English edition beside the Spanish one: the same names in both string
// tables with the same printf conversions, a translation for every text of
// every dialog, and the language chosen from the desktop's list.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "resources/dialogtemplate.h"
#include "resources/language.h"
#include "resources/reasontexts.h"
#include "resources/stringtable.h"
#include "resources/templatetexts.h"
#include "resources/tooltexts.h"
#include "scopedlanguage.h"

namespace vornak {
namespace {

class OneEntropy : public EntropySource {
  public:
    uint32_t next() override { return 1; }
};

// The printf conversions of a text in order, each from '%' to its
// conversion letter ("%.3g", "%2d", "%%"): flags, width, precision and
// length, then the letter. A '%' not followed by that is plain text.
std::vector<std::u16string> Conversions(std::u16string_view text) {
    constexpr std::u16string_view kFlags = u"-+ #0";
    constexpr std::u16string_view kDigits = u"0123456789";
    constexpr std::u16string_view kLengths = u"hlLqjzt";
    constexpr std::u16string_view kLetters = u"diouxXeEfFgGaAcspn%";
    const auto skip = [&](std::size_t at, std::u16string_view set) {
        while (at < text.size() && set.find(text[at]) != std::u16string_view::npos)
            ++at;
        return at;
    };
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        std::size_t end = skip(skip(i + 1, kFlags), kDigits);
        if (end < text.size() && text[end] == u'.')
            end = skip(end + 1, kDigits);
        end = skip(end, kLengths);
        if (end < text.size() && kLetters.find(text[end]) != std::u16string_view::npos) {
            out.emplace_back(text.substr(i, end - i + 1));
            i = end;
        }
    }
    return out;
}

TEST(Language, ConversionsFoundAsFormatTextReadsThem) {
    EXPECT_EQ(Conversions(u"Km = %.3g %c %.3g (a pH %g) 95% límites %%"),
              (std::vector<std::u16string>{u"%.3g", u"%c", u"%.3g", u"%g", u"%%"}));
    EXPECT_EQ(Conversions(u"%2d:%02d %ld 100%"),
              (std::vector<std::u16string>{u"%2d", u"%02d", u"%ld"}));
}

TEST(Language, BothTablesHaveTheSameConversionsInEachPair) {
    // Drawn as it stands, never formatted: "95% confidence" is no "% c".
    const StrId plainTexts[] = {StrId::ConfidenceLimitsNote};
    for (StrId id : kAllStrIds) {
        if (std::find(std::begin(plainTexts), std::end(plainTexts), id) != std::end(plainTexts))
            continue;
        const char16_t* spanish = LoadString(id, Language::Spanish);
        const char16_t* english = LoadString(id, Language::English);
        SCOPED_TRACE(int(id));
        ASSERT_NE(spanish, nullptr);
        ASSERT_NE(english, nullptr);
        EXPECT_NE(english[0], u'\0');
        EXPECT_EQ(Conversions(spanish), Conversions(english));
    }
}

TEST(Language, UnnumberedTextsKeepTheirConversions) {
    for (const BilingualText& text :
         {kKineticResultWithInhibitor, kPageFooterFormat, kPageNumberFormat, kPrinterSetupCaption,
          kPrinterSetupAccept, kVornakFileFilter}) {
        SCOPED_TRACE(ToUtf8(text.english));
        EXPECT_EQ(Conversions(text.spanish), Conversions(text.english));
    }
}

// The tool's texts and the reasons for a refused file are named, not
// numbered: each name has its text in both languages (checked as the
// tables compile) with the same conversions, and a reason reads as a
// phrase after a file's name: lower case first, no full stop, as the window
// capitalises it and adds its own.
TEST(Language, NamedTextsKeepTheirConversions) {
    for (ToolText id : kAllToolTexts) {
        const char16_t* english = ToolString(id, Language::English);
        SCOPED_TRACE(ToUtf8(english));
        EXPECT_EQ(Conversions(ToolString(id, Language::Spanish)), Conversions(english));
    }
    for (Reason id : kAllReasons) {
        for (const Language language : kAllLanguages) {
            const std::u16string_view text = ReasonString(id, language);
            SCOPED_TRACE(ToUtf8(text));
            EXPECT_TRUE(text.front() >= u'a' && text.front() <= u'z');
            EXPECT_NE(text.back(), u'.');
        }
        EXPECT_EQ(Conversions(ReasonString(id, Language::Spanish)),
                  Conversions(ReasonString(id, Language::English)));
    }
}

// Texts of the dialogs that read the same in both languages: units, symbols,
// the list headers and numbers standing in for what the dialog fills in.
const std::u16string_view kSameInBothLanguages[] = {
    u" Expt No   Vol (µL)       pH        S (mM)       I (mM)    Vₒ (µmol/min)",
    u"Expt No   Vol (µL)       pH        S (mM)       I (mM)    Vₒ (µmol/min)",
    u"    No         Pts              pH                     I (mM)                Km          "
    u"                Vmax ",
    u"",
    u"Vol",
    u"pH",
    u"I",
    u"S",
    u"0",
    u"pH:",
    u"pKa1:",
    u"pKa2:",
    u"Km",
    u"Vmax",
    u"Km:",
    u"Vmax:",
    u"Ki:",
    u"Ki′:",
    u"±",
    u"mM",
    u"µmol/min",
    u"CV (%)",
    u"(minimum 5)",
    u"(7 experiments selected)",
    u"3.44589 µmol/min",
    u" 1.23456789 µmol/min",
    u"Ref. no.: DZ/80-101-666",
};

bool SameInBothLanguages(std::u16string_view text) {
    for (std::u16string_view same : kSameInBothLanguages)
        if (text == same)
            return true;
    return false;
}

// A text added to a Spanish dialog without its English would show Spanish
// in the English edition: every text is translated or listed above.
TEST(Language, EveryDialogTextHasItsEnglish) {
    const auto spanishTemplates = AllDialogTemplates(Language::Spanish);
    const auto englishTemplates = AllDialogTemplates(Language::English);
    ASSERT_EQ(spanishTemplates.size(), englishTemplates.size());
    for (std::size_t t = 0; t < spanishTemplates.size(); ++t) {
        const DialogTemplate& es = spanishTemplates[t];
        const DialogTemplate& en = englishTemplates[t];
        SCOPED_TRACE(es.name);
        EXPECT_STREQ(es.name, en.name);
        EXPECT_NE(std::u16string_view(es.caption), std::u16string_view(en.caption));
        ASSERT_EQ(es.controls.size(), en.controls.size());
        for (std::size_t c = 0; c < es.controls.size(); ++c) {
            const ControlTemplate& a = es.controls[c];
            const ControlTemplate& b = en.controls[c];
            SCOPED_TRACE(c);
            // The layout is one: only the text differs.
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.style, b.style);
            if (a.kind == ControlKind::Icon || SameInBothLanguages(a.text))
                EXPECT_EQ(std::u16string_view(a.text), std::u16string_view(b.text));
            else
                EXPECT_NE(std::u16string_view(a.text), std::u16string_view(b.text))
                    << "no English for this text";
        }
    }
}

// Every pair of the translation table is used: a Spanish text that was
// reworded would leave its English behind unnoticed.
TEST(Language, EveryTranslationBelongsToADialog) {
    for (const TemplateText& pair : EnglishTemplateTexts()) {
        // The Intro's platform line of the other builds.
        bool used = std::u16string_view(pair.spanish).starts_with(u"Vornak para ");
        for (const DialogTemplate& t : AllDialogTemplates(Language::Spanish)) {
            used = used || std::u16string_view(t.caption) == pair.spanish;
            for (const ControlTemplate& c : t.controls)
                used = used || std::u16string_view(c.text) == pair.spanish;
        }
        EXPECT_TRUE(used) << ToUtf8(pair.english);
    }
}

struct EnvironmentRow {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::vector<std::string> system; // the system's display languages
    Language expected;
};

// clang-format off
const EnvironmentRow kEnvironments[] = {
    // LANGUAGE      LC_ALL         LC_MESSAGES    LANG            system's languages          speaks
    {nullptr,        nullptr,       nullptr,       nullptr,        {},                         Language::English},
    {nullptr,        nullptr,       nullptr,       "es_AR.UTF-8",  {},                         Language::Spanish},
    {nullptr,        nullptr,       nullptr,       "C.UTF-8",      {},                         Language::English},
    {nullptr,        nullptr,       nullptr,       "fr_FR.UTF-8",  {},                         Language::English},
    {nullptr,        nullptr,       "es_ES.UTF-8", "en_GB.UTF-8",  {},                         Language::Spanish},
    {nullptr,        "en_US.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8",  {},                         Language::English},
    // LC_ALL overrides the others even when it is neither of ours.
    {nullptr,        "fr_FR.UTF-8", nullptr,       "es_ES.UTF-8",  {},                         Language::English},
    {nullptr,        "",            nullptr,       "es_MX.UTF-8",  {},                         Language::Spanish},
    // LANGUAGE is a list of preferences read before the locale.
    {"es",           nullptr,       nullptr,       "en_US.UTF-8",  {},                         Language::Spanish},
    {"fr:de:es:en",  nullptr,       nullptr,       "en_US.UTF-8",  {},                         Language::Spanish},
    {"fr:en_GB:es",  nullptr,       nullptr,       "es_ES.UTF-8",  {},                         Language::English},
    {"fr:de",        nullptr,       nullptr,       "es_ES.UTF-8",  {},                         Language::Spanish},
    {"",             nullptr,       nullptr,       "es_ES.UTF-8",  {},                         Language::Spanish},
    {"eu:es@euro",   nullptr,       nullptr,       nullptr,        {},                         Language::Spanish},
    {"est:eng",      nullptr,       nullptr,       nullptr,        {},                         Language::English},
    // Windows sets no locale variable: its display languages decide.
    {nullptr,        nullptr,       nullptr,       nullptr,        {"es-AR", "en-US"},         Language::Spanish},
    {nullptr,        nullptr,       nullptr,       nullptr,        {"ca-ES", "es-ES"},         Language::Spanish},
    {nullptr,        nullptr,       nullptr,       nullptr,        {"fr-FR", "en-GB", "es-ES"}, Language::English},
    {nullptr,        nullptr,       nullptr,       nullptr,        {"de-DE"},                  Language::English},
    {"fr",           nullptr,       nullptr,       nullptr,        {"es-MX"},                  Language::Spanish},
    // A locale that is set still has the last word, as in a Unix shell on Windows.
    {nullptr,        nullptr,       nullptr,       "en_US.UTF-8",  {"es-ES"},                  Language::English},
    {nullptr,        "C",           nullptr,       nullptr,        {"es-ES"},                  Language::English},
};
// clang-format on

TEST(Language, ChosenFromTheDesktopsList) {
    for (const EnvironmentRow& row : kEnvironments) {
        const std::map<std::string, const char*> env = {{"LANGUAGE", row.language},
                                                        {"LC_ALL", row.lcAll},
                                                        {"LC_MESSAGES", row.lcMessages},
                                                        {"LANG", row.lang}};
        SCOPED_TRACE(std::string(row.language ? row.language : "-") + " " +
                     (row.lcAll ? row.lcAll : "-") + " " + (row.lang ? row.lang : "-") + " " +
                     (row.system.empty() ? "-" : row.system.front()));
        EXPECT_EQ(
            LanguageFromEnvironment([&](const char* name) { return env.at(name); }, row.system),
            row.expected);
    }
}

TEST(Language, EnzymeTypeNamesFollowTheLanguageButTheStoredNameStaysSpanish) {
    EnzymeProfile enzyme;
    enzyme.typeId = kFirstEnzymeType + 1; // dehydrogenase
    OneEntropy entropy;
    for (Language language : kAllLanguages) {
        const test::ScopedLanguage speaking(language);
        GenerateEnzyme(enzyme, entropy);
        EXPECT_EQ(FieldText(enzyme.typeName), std::u16string_view(u"deshidrogenasa"));
        EXPECT_EQ(EnzymeTypeName(enzyme), language == Language::English
                                              ? std::u16string(u"dehydrogenase")
                                              : std::u16string(u"deshidrogenasa"));
    }
    // A file's type id that is none of ours shows the name it stored.
    enzyme.typeId = 999;
    EXPECT_EQ(EnzymeTypeName(enzyme), std::u16string(u"deshidrogenasa"));
}

} // namespace
} // namespace vornak
