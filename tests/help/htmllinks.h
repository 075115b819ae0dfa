// The links of a help page (href and src attributes) and how a relative link
// resolves to an object inside the compiled help file.
#pragma once

#include <string>
#include <vector>

namespace vornak::test {

struct HtmlLink {
    std::string target; // the attribute value as written, e.g. "images/dia.png"
};

// Every href and src attribute value of the page, in document order.
std::vector<HtmlLink> ExtractLinks(const std::string& html);

// A link that leaves the help file: one with a scheme ("https:", "mailto:").
bool IsExternal(const std::string& target);

// The object path ("/images/dia.png") that a relative link written in the page
// at pagePath ("/bgrn0002.htm") points to, without its "#fragment". Empty when
// the link climbs above the root of the file or is only a fragment.
std::string ResolveLink(const std::string& pagePath, const std::string& target);

// The "#fragment" part of a link without the "#", or empty.
std::string LinkFragment(const std::string& target);

} // namespace vornak::test
