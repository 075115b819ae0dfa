/*
 * Reads text line by line from a C stream and splits it into words. InputLines::next returns each
 * line without its newline, strips a UTF-8 byte-order mark from the first, and stops for good at
 * the end or on a read error, keeping that error's reason. IsBlankOrComment and Words then pick
 * the lines to read and split them.
 */
#include "textinput.h"

#include <cerrno>
#include <sstream>

#include "lab/formattext.h"
#include "lab/systemreason.h"

namespace vornak::tool {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
} // namespace

bool InputLines::next(std::string& line) {
    line.clear();
    if (done_)
        return false;
    // any tells an empty line, which did read its '\n', from the end of input.
    bool any = false;
    int c;
    // A last line with no '\n' is still returned, and a '\r' before the '\n' stays in the line.
    while ((c = std::getc(in_)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (c == EOF && std::ferror(in_)) {
        // Standard input may be a directory or a closed descriptor.
        error_ = ToUtf8(SystemErrorReason(errno));
        done_ = true;
        return false;
    }
    if (!any) {
        done_ = true;
        return false;
    }
    if (++lineNumber_ == 1 && line.starts_with(kByteOrderMark))
        line.erase(0, kByteOrderMark.size());
    return true;
}

bool IsBlankOrComment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r\v\f");
    return first == std::string::npos || line[first] == '#';
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace vornak::tool
