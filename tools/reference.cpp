#include "reference.h"

#include <algorithm>

#include "lab/enzyme.h"
#include "lab/formattext.h"

namespace vornak::tool {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Characters, not bytes, for the message about the length.
std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string codeList() {
    std::string list;
    for (const EnzymeType& type : kEnzymeTypes) {
        if (!list.empty())
            list += ", ";
        list += static_cast<char>(type.code[0]);
        list += static_cast<char>(type.code[1]);
    }
    return list;
}

// The fault in words, naming the character; ref is upper case.
std::string faultText(ReferenceFault fault, const std::string& ref) {
    switch (fault) {
    case ReferenceFault::None:
        return {};
    case ReferenceFault::Shape: {
        std::string text = "expected the form CC/ab-cdt-efg, as in PH/37-204-102";
        if (characters(ref) != 13)
            text += " (13 characters, not " + std::to_string(characters(ref)) + ")";
        return text;
    }
    case ReferenceFault::TypeCode:
        return "the type code " + ref.substr(0, 2) + " is none of " + codeList();
    case ReferenceFault::KmDigit:
        return "the Km digit (4th character) is not 0-9";
    case ReferenceFault::ActivityDigit:
        return "the specific-activity digit (5th character) is not 0-9";
    case ReferenceFault::PKa1Digit:
        return "the pKa1 digit (7th character) is not 0-4";
    case ReferenceFault::PKa2Digit:
        return "the pKa2 digit (8th character) is not 0-4";
    case ReferenceFault::TypeDigit: {
        const auto type =
            std::find_if(kEnzymeTypes.begin(), kEnzymeTypes.end(), [&](const EnzymeType& e) {
                return ref[0] == e.code[0] && ref[1] == e.code[1];
            });
        const char expected = static_cast<char>('0' + (type - kEnzymeTypes.begin()));
        return std::string("the type digit (9th character) is ") + ref[8] + ", but the code " +
               ref.substr(0, 2) + " has " + expected;
    }
    case ReferenceFault::PKa1Flag:
        return "the pKa1 flag (11th character) is not 0 or 1";
    case ReferenceFault::PKa2Flag:
        return "the pKa2 flag (12th character) is not 0 or 1";
    case ReferenceFault::InhibitionDigit:
        return "the inhibition digit (13th character) is not 0, 1 or 2";
    }
    return {};
}

} // namespace

std::optional<EnzymeProfile> ReadReference(std::string_view text, std::string& problem) {
    std::string ref(trimmed(text));
    for (char& c : ref) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    const std::string refusal = "not a reference number: \"" + std::string(text) + "\": ";
    if (ref.empty()) {
        problem = refusal + "it is empty";
        return std::nullopt;
    }
    // Thirteen bytes first: past that, every character is one byte and
    // the positions faultText names are the same in both encodings.
    const std::u16string units = FromUtf8(ref);
    const ReferenceFault fault = ref.size() != 13 ? ReferenceFault::Shape : CheckReference(units);
    if (fault != ReferenceFault::None) {
        problem = refusal + faultText(fault, ref);
        return std::nullopt;
    }
    return DecodeReference(units);
}

} // namespace vornak::tool
