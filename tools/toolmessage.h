#pragma once
// The tool's texts (resources/tooltexts.h) in the chosen language, filled
// in and ready to print as UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>

#include "resources/tooltexts.h"

namespace vornak::tool {

// One value for a %d, %c or %s of a text. A %s takes UTF-8 bytes and
// prints them exactly as given: a file's name need not be UTF-8 (a
// Latin-1 name from a zip), and it must reach the teacher as it is on disk.
struct MessageArg {
    MessageArg(int number) : isNumber(true), number(number) {}
    MessageArg(std::string_view bytes) : text(bytes) {}
    MessageArg(const std::string& bytes) : text(bytes) {}
    MessageArg(const char* bytes) : text(bytes) {}
    MessageArg(std::u16string_view utf16);
    MessageArg(const char16_t* utf16) : MessageArg(std::u16string_view(utf16)) {}
    MessageArg(const std::u16string& utf16) : MessageArg(std::u16string_view(utf16)) {}

    bool isNumber = false;
    int number = 0;
    std::string text;
};

std::string Message(ToolText id, std::initializer_list<MessageArg> args = {});

// "NAME: REASON", the way every refusal of a file reads.
std::string FileReason(const std::string& name, std::u16string_view reason);

} // namespace vornak::tool
