/*
 * Text-level helpers for help pages that use regular expressions and string searches, with no HTML
 * parser. ExtractLinks collects quoted href/src values case-insensitively, IsExternal spots a
 * leading URI scheme, and LinkFragment and ResolveLink split a target and normalise its path
 * against the page's folder.
 */
#include "htmllinks.h"

#include <regex>

namespace vornak::test {

std::vector<HtmlLink> ExtractLinks(const std::string& html) {
    static const std::regex attribute(R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re",
                                      std::regex::icase);
    std::vector<HtmlLink> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Only one alternative can match: group 1 holds a double-quoted value, group 2 a
        // single-quoted one.
        links.push_back({m[1].matched ? m[1].str() : m[2].str()});
    }
    return links;
}

bool IsExternal(const std::string& target) {
    static const std::regex scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:)");
    return std::regex_search(target, scheme);
}

std::string LinkFragment(const std::string& target) {
    const auto hash = target.find('#');
    return hash == std::string::npos ? std::string() : target.substr(hash + 1);
}

std::string ResolveLink(const std::string& pagePath, const std::string& target) {
    // Query and fragment are cut first, so "#top" leaves an empty path and resolves to empty.
    std::string path = target.substr(0, target.find_first_of("#?"));
    if (path.empty())
        return {};
    std::vector<std::string> parts;
    if (path[0] != '/') {
        // Start from the page's folder.
        std::string folder = pagePath.substr(0, pagePath.rfind('/') + 1);
        path = folder + path;
    }
    // Starts after the leading "/". For example, "/images/../About.html" gives parts [images], the
    // ".." removes it, and then [About.html] is joined as "/About.html".
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." with no part left to remove climbs above the root.
            if (parts.empty())
                return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& part : parts)
        resolved += "/" + part;
    return resolved;
}

} // namespace vornak::test
