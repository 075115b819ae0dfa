#include "toolmessage.h"

#include <vector>

#include "lab/formattext.h"

namespace vornak::tool {
namespace {

// Each %s is formatted as a character of the private-use area and replaced
// by its bytes afterwards, so that FormatText never sees (nor mends) them.
constexpr char16_t kFirstPlaceholder = 0xE000;
constexpr std::size_t kMostArgs = 3; // the most any text has

} // namespace

MessageArg::MessageArg(std::u16string_view utf16) : text(ToUtf8(utf16)) {}

std::string Message(ToolText id, std::initializer_list<MessageArg> args) {
    std::u16string placeholders[kMostArgs];
    std::vector<FormatArg> formatArgs;
    std::size_t n = 0;
    for (const MessageArg& arg : args) {
        if (n == kMostArgs) {
            break;
        }
        if (arg.isNumber) {
            formatArgs.emplace_back(arg.number);
        } else {
            placeholders[n] = std::u16string(1, char16_t(kFirstPlaceholder + n));
            formatArgs.emplace_back(placeholders[n]);
        }
        ++n;
    }
    std::u16string formatted;
    // FormatText takes an initializer list.
    switch (formatArgs.size()) {
    case 0:
        formatted = FormatText(Text(id));
        break;
    case 1:
        formatted = FormatText(Text(id), {formatArgs[0]});
        break;
    case 2:
        formatted = FormatText(Text(id), {formatArgs[0], formatArgs[1]});
        break;
    default:
        formatted = FormatText(Text(id), {formatArgs[0], formatArgs[1], formatArgs[2]});
        break;
    }
    std::string out;
    std::size_t run = 0; // where the text since the last placeholder starts
    for (std::size_t at = 0; at < formatted.size(); ++at) {
        const std::size_t index = static_cast<std::size_t>(formatted[at] - kFirstPlaceholder);
        if (formatted[at] >= kFirstPlaceholder && index < n && !args.begin()[index].isNumber) {
            out += ToUtf8(std::u16string_view(formatted).substr(run, at - run));
            out += args.begin()[index].text;
            run = at + 1;
        }
    }
    return out + ToUtf8(std::u16string_view(formatted).substr(run));
}

std::string FileReason(const std::string& name, std::u16string_view reason) {
    return Message(ToolText::FileReasonFormat, {name, reason});
}

} // namespace vornak::tool
