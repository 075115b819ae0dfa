// Each built help file, Spanish and English, holds every topic the program
// opens, each a real page in its language.
#include "chmarchive.h"
#include "helpfiles.h"
#include "htmllinks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <tuple>

namespace vornak::test {
namespace {

// Every topic name the program passes to the help viewer: the help menu, the
// Intro dialog, "what to do now" and the Ayuda button of each dialog.
const char* const kProgramTopics[] = {
    "cont0001.htm", "bgrn0003.htm", "bgrn0001.htm", "About.html",   "what0001.htm", "what0002.htm",
    "what0003.htm", "what0004.htm", "what0005.htm", "what0006.htm", "dlg0001.htm",  "dlg0002.htm",
    "dlg0004.htm",  "dlg0005.htm",  "dlg0006.htm",  "dlg0007.htm",  "dlg0008.htm",  "dlg0009.htm",
    "dlg000a.htm",  "dlg000b.htm",  "dlg000c.htm",  "dlg000d.htm",  "dlg000e.htm",  "dlg000f.htm",
};

// Words outside the markup of the page's body.
int VisibleWordCount(const std::string& html) {
    const auto body = html.find("<body");
    int words = 0;
    bool inTag = false;
    bool inWord = false;
    for (size_t i = body == std::string::npos ? 0 : body; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<')
            inTag = true;
        const bool letter = !inTag && c != '>' && !std::isspace(static_cast<unsigned char>(c));
        if (letter && !inWord)
            ++words;
        inWord = letter;
        if (c == '>')
            inTag = false;
    }
    return words;
}

bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + extra >= s.size())
            return false; // cut short
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// A test run once for each help file.
class HelpFile : public ::testing::TestWithParam<HelpFileCase> {
  protected:
    const ChmArchive& chm() const { return OpenHelpFile(GetParam()); }
};

TEST_P(HelpFile, OpensWithChmlib) {
    ASSERT_TRUE(chm().isOpen()) << GetParam().path;
    EXPECT_GE(chm().pages().size(), std::size(kProgramTopics));
}

// The program opens the same topic names whatever its language, so each file
// must hold each of them.
class ProgramTopic : public ::testing::TestWithParam<std::tuple<HelpFileCase, const char*>> {};

TEST_P(ProgramTopic, IsAPageOfTheFile) {
    const auto& [file, topicName] = GetParam();
    const std::string topic = topicName;
    const ChmArchive& chm = OpenHelpFile(file);
    ASSERT_TRUE(chm.isOpen());
    // Exact case: a viewer on a case-sensitive system must find it as written.
    EXPECT_EQ(chm.names().count("/" + topic), 1u) << topic;
    EXPECT_TRUE(chm.resolves("/" + topic));
    const auto page = chm.read("/" + topic);
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("<title>"), std::string::npos);
    EXPECT_NE(page->find("<h1>"), std::string::npos);
    // A real page for a student, not a stub: a few paragraphs of visible text.
    EXPECT_GE(VisibleWordCount(*page), 100) << topic;
}

INSTANTIATE_TEST_SUITE_P(HelpFile, ProgramTopic,
                         ::testing::Combine(::testing::ValuesIn(kHelpFiles),
                                            ::testing::ValuesIn(kProgramTopics)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).language;
                             name += "_";
                             name += std::get<1>(info.param);
                             for (char& c : name) {
                                 if (c == '.')
                                     c = '_';
                             }
                             return name;
                         });

TEST_P(HelpFile, AboutNamesThisVersionAndTheLicence) {
    const auto about = chm().read("/About.html");
    ASSERT_TRUE(about.has_value());
    EXPECT_NE(about->find("Vornak " VORNAK_VERSION), std::string::npos);
    EXPECT_NE(about->find("GPL-3.0-or-later"), std::string::npos);
}

// The About page links the publisher's page of further programs when the
// build names a publisher's site, and nothing else spells a domain of ours.
TEST_P(HelpFile, AboutLinksThePublisherSiteOfThisBuild) {
    const auto about = chm().read("/About.html");
    ASSERT_TRUE(about.has_value());
    const std::string site = VORNAK_PUBLISHER_SITE;
    const std::string link = "href=\"https://" + site + "/apps/\"";
    EXPECT_EQ(about->find(link) != std::string::npos, !site.empty());
    EXPECT_EQ(about->find('@'), std::string::npos) << "a placeholder left unconfigured";
    for (const std::string& name : chm().pages()) {
        const auto page = chm().read("/" + name);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->find("example.org"), std::string::npos) << name;
    }
}

TEST_P(HelpFile, EveryPageIsUtf8AndSaysSo) {
    const ChmArchive& chm = this->chm();
    ASSERT_TRUE(chm.isOpen());
    for (const std::string& name : chm.pages()) {
        SCOPED_TRACE(name);
        const auto page = chm.read("/" + name);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(IsValidUtf8(*page));
        EXPECT_NE(page->find("charset=utf-8"), std::string::npos);
    }
}

// Every page is written in the file's language and says so, so that no page
// of the other language stands in for a missing one.
TEST_P(HelpFile, EveryPageIsInTheLanguageOfTheFile) {
    const ChmArchive& chm = this->chm();
    ASSERT_TRUE(chm.isOpen());
    const std::string lang = std::string("<html lang=\"") + GetParam().language + "\">";
    for (const std::string& name : chm.pages()) {
        const auto page = chm.read("/" + name);
        ASSERT_TRUE(page.has_value());
        EXPECT_NE(page->find(lang), std::string::npos) << name;
    }
}

TEST_P(HelpFile, ContentsPageLinksEveryOtherPage) {
    const ChmArchive& chm = this->chm();
    ASSERT_TRUE(chm.isOpen());
    const auto contents = chm.read("/cont0001.htm");
    ASSERT_TRUE(contents.has_value());
    std::set<std::string> linked;
    for (const HtmlLink& link : ExtractLinks(*contents))
        linked.insert(ResolveLink("/cont0001.htm", link.target));
    for (const std::string& name : chm.pages()) {
        if (name != "cont0001.htm") {
            EXPECT_EQ(linked.count("/" + name), 1u) << name << " is not linked from the contents";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Language, HelpFile, ::testing::ValuesIn(kHelpFiles), LanguageName);

// Both languages are one help: the same topics under the same names, so that
// a topic the program opens, or a link between pages, holds in either.
TEST(HelpFiles, BothLanguagesHoldTheSamePages) {
    static_assert(std::string_view(kHelpFiles[0].language) == "es");
    static_assert(std::string_view(kHelpFiles[1].language) == "en");
    const ChmArchive& spanish = OpenHelpFile(kHelpFiles[0]);
    const ChmArchive& english = OpenHelpFile(kHelpFiles[1]);
    ASSERT_TRUE(spanish.isOpen());
    ASSERT_TRUE(english.isOpen());
    EXPECT_EQ(english.pages(), spanish.pages());
}

TEST(VisibleWords, CountsTextNotMarkup) {
    EXPECT_EQ(VisibleWordCount("<head><title>x y</title></head><body><p>Una <b>enzima</b> "
                               "nueva</p><img src=\"a.png\"></body>"),
              3);
}

TEST(Utf8Check, TellsValidFromInvalid) {
    EXPECT_TRUE(IsValidUtf8("cin\xC3\xA9tica \xC2\xB5L"));
    EXPECT_FALSE(IsValidUtf8("cin\xE9tica")); // Latin-1 é
    EXPECT_FALSE(IsValidUtf8("\xC3"));        // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));    // overlong
}

} // namespace
} // namespace vornak::test
