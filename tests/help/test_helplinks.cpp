// No internal link of either help file is broken: every href and src of
// every page, resolved relative to its page, names an object of the same
// built file.
#include "chmarchive.h"
#include "helpfiles.h"
#include "htmllinks.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace vornak::test {
namespace {

// One instance per entry of kHelpFiles, each reading its archive through the shared OpenHelpFile
// cache.
class HelpLinks : public ::testing::TestWithParam<HelpFileCase> {};

TEST_P(HelpLinks, EveryInternalLinkResolvesInsideTheFile) {
    const ChmArchive& chm = OpenHelpFile(GetParam());
    ASSERT_TRUE(chm.isOpen());
    int internalLinks = 0;
    for (const std::string& name : chm.pages()) {
        const std::string pagePath = "/" + name;
        const auto page = chm.read(pagePath);
        ASSERT_TRUE(page.has_value()) << name;
        for (const HtmlLink& link : ExtractLinks(*page)) {
            // Scheme links are neither checked nor counted.
            if (IsExternal(link.target))
                continue;
            SCOPED_TRACE(name + " -> " + link.target);
            ++internalLinks;
            const std::string object = ResolveLink(pagePath, link.target);
            // Empty means a fragment-only link or one that climbs above the root, so a same-page
            // "#anchor" link fails here.
            ASSERT_FALSE(object.empty());
            // The resolver ignores case; the exact-case name-set check after it catches links that
            // would only work on a case-insensitive system.
            EXPECT_TRUE(chm.resolves(object));
            EXPECT_EQ(chm.names().count(object), 1u) << "not stored with this exact case";
            const std::string fragment = LinkFragment(link.target);
            if (!fragment.empty()) {
                const auto target = chm.read(object);
                ASSERT_TRUE(target.has_value());
                // Anchors are found by plain text search for a double-quoted name or id attribute
                // equal to the fragment.
                EXPECT_TRUE(target->find("name=\"" + fragment + "\"") != std::string::npos ||
                            target->find("id=\"" + fragment + "\"") != std::string::npos)
                    << "no anchor " << fragment;
            }
        }
    }
    // Each page links at least back to the contents; a parser that found nothing
    // would make the loop above pass vacuously.
    EXPECT_GE(internalLinks, static_cast<int>(chm.pages().size()));
}

TEST_P(HelpLinks, TableOfContentsNamesEveryPageItLists) {
    const ChmArchive& chm = OpenHelpFile(GetParam());
    ASSERT_TRUE(chm.isOpen());
    const std::string contentsFile = GetParam().contentsFile;
    const auto toc = chm.read(contentsFile);
    ASSERT_TRUE(toc.has_value());
    // Matches each "Local" parameter of the contents file. Values are resolved against the
    // contents file's path, so "bgrn0001.htm" read from "/Vornak_es.hhc" becomes "/bgrn0001.htm".
    static const std::regex local(R"re(name="Local"\s+value="([^"]+)")re");
    std::set<std::string> listed;
    for (auto it = std::sregex_iterator(toc->begin(), toc->end(), local);
         it != std::sregex_iterator(); ++it) {
        const std::string object = ResolveLink(contentsFile, (*it)[1].str());
        EXPECT_EQ(chm.names().count(object), 1u) << object;
        // The leading "/" is dropped so the set can be compared with pages(), which stores names
        // without it.
        listed.insert(object.substr(1));
    }
    // A page missing from the tree, or an entry that is not a page, makes the sets differ.
    EXPECT_EQ(listed, chm.pages()); // the contents tree shows every page once
}

TEST_P(HelpLinks, PicturesArePng) {
    // The viewer shows PNG without an image plugin; SVG would need one.
    const ChmArchive& chm = OpenHelpFile(GetParam());
    ASSERT_TRUE(chm.isOpen());
    int pictures = 0;
    for (const std::string& name : chm.names()) {
        // rfind with position 0 is a prefix test, and names ending in "/" are folder entries with
        // no bytes of their own.
        if (name.rfind("/images/", 0) != 0 || name.back() == '/')
            continue;
        SCOPED_TRACE(name);
        ++pictures;
        const auto bytes = chm.read(name);
        ASSERT_TRUE(bytes.has_value());
        // Compares the eight-byte PNG signature; an object shorter than eight bytes gives a
        // shorter prefix and fails.
        EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    // Guards against a vacuous pass when no picture is stored at all.
    EXPECT_GT(pictures, 0);
}

INSTANTIATE_TEST_SUITE_P(Language, HelpLinks, ::testing::ValuesIn(kHelpFiles), LanguageName);

struct ResolveCase {
    const char* page;
    const char* target;
    const char* expected;
};

class ResolveLinkTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveLinkTest, ResolvesAgainstThePageFolder) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(ResolveLink(c.page, c.target), c.expected);
}

// The last two cases expect an empty result: one climbs above the root and the other is only a
// fragment.
INSTANTIATE_TEST_SUITE_P(
    HtmlLinks, ResolveLinkTest,
    ::testing::Values(ResolveCase{"/bgrn0002.htm", "bgrn0004.htm", "/bgrn0004.htm"},
                      ResolveCase{"/bgrn0002.htm", "images/curva-mm.png", "/images/curva-mm.png"},
                      ResolveCase{"/bgrn0002.htm", "dlg0004.htm#limite", "/dlg0004.htm"},
                      ResolveCase{"/images/page.htm", "../About.html", "/About.html"},
                      ResolveCase{"/images/page.htm", "./x.png", "/images/x.png"},
                      ResolveCase{"/a.htm", "/b/c.htm", "/b/c.htm"},
                      ResolveCase{"/a.htm", "../a.htm", ""}, // above the root
                      ResolveCase{"/a.htm", "#top", ""}));

TEST(HtmlLinks, ExtractsHrefAndSrcWithEitherQuote) {
    // Covers upper-case HREF, single quotes and spaces around "="; the prose word "hrefs" is not
    // followed by "=", so it adds no link.
    const auto links = ExtractLinks(R"(<p><A HREF="a.htm">a</A> <img src='images/b.png' alt="c">
        <a href = "c.htm#x">c</a> hrefs are only attributes</p>)");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].target, "a.htm");
    EXPECT_EQ(links[1].target, "images/b.png");
    EXPECT_EQ(links[2].target, "c.htm#x");
    EXPECT_EQ(LinkFragment(links[2].target), "x");
}

TEST(HtmlLinks, SchemesAreExternal) {
    EXPECT_TRUE(IsExternal("https://www.gnu.org/licenses/"));
    // A "mailto:" target has no "//" but still counts as external, because only the scheme is
    // tested.
    EXPECT_TRUE(IsExternal("mailto:equipo@example.org"));
    EXPECT_FALSE(IsExternal("bgrn0002.htm"));
    EXPECT_FALSE(IsExternal("images/dia.png"));
}

} // namespace
} // namespace vornak::test
