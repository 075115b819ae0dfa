/*
 * Reads a reference number as a teacher types it. The text is trimmed of blanks and its ASCII
 * letters are upper-cased. It is then checked for length in bytes and, through CheckReference,
 * part by part. A sound reference is decoded by DecodeReference. A refusal becomes one printable
 * sentence that quotes the text as given and names the fault, worded by faultText from the
 * upper-cased reference, with the valid type codes drawn from kEnzymeTypes.
 */
#include "reference.h"

#include <algorithm>

#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "toolmessage.h"

namespace vornak::tool {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::size_t kReferenceLength = 13; // "PH/37-204-102"

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A text made only of blanks gives an empty view, which ReadReference refuses as empty.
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
    // Each type's two-character code, joined with ", " in the order of kEnzymeTypes.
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
        std::string text = Message(ToolText::ReferenceShape);
        // The length note is added only when the character count is not thirteen, so a reference
        // of thirteen characters but more bytes (one with "é") is refused for its shape with no
        // length note.
        if (characters(ref) != kReferenceLength)
            text += Message(ToolText::ReferenceLengthFormat, {static_cast<int>(characters(ref))});
        return text;
    }
    case ReferenceFault::TypeCode:
        return Message(ToolText::ReferenceTypeCodeFormat, {ref.substr(0, 2), codeList()});
    case ReferenceFault::KmDigit:
        return Message(ToolText::ReferenceKmDigit);
    case ReferenceFault::ActivityDigit:
        return Message(ToolText::ReferenceActivityDigit);
    case ReferenceFault::PKa1Digit:
        return Message(ToolText::ReferencePKa1Digit);
    case ReferenceFault::PKa2Digit:
        return Message(ToolText::ReferencePKa2Digit);
    case ReferenceFault::TypeDigit: {
        const auto type =
            std::find_if(kEnzymeTypes.begin(), kEnzymeTypes.end(), [&](const EnzymeType& e) {
                return ref[0] == e.code[0] && ref[1] == e.code[1];
            });
        // The expected digit is the character of the code's index in kEnzymeTypes, so the type at
        // index 2 expects '2'; the typed ninth character is passed as its character code.
        const int expected = '0' + static_cast<int>(type - kEnzymeTypes.begin());
        return Message(ToolText::ReferenceTypeDigitFormat,
                       {static_cast<int>(ref[8]), ref.substr(0, 2), expected});
    }
    case ReferenceFault::PKa1Flag:
        return Message(ToolText::ReferencePKa1Flag);
    case ReferenceFault::PKa2Flag:
        return Message(ToolText::ReferencePKa2Flag);
    case ReferenceFault::InhibitionDigit:
        return Message(ToolText::ReferenceInhibitionDigit);
    }
    return {};
}

} // namespace

std::optional<EnzymeProfile> ReadReference(std::string_view text, std::string& problem) {
    std::string ref(trimmed(text));
    // Only ASCII a–z change; other bytes, including every byte of a multi-byte UTF-8 character,
    // are kept as they are.
    for (char& c : ref) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    const auto refusal = [&](const std::string& fault) {
        // The refusal quotes the text as it was given, blanks and case kept, not the cleaned
        // reference.
        return Message(ToolText::NotAReferenceFormat, {text, fault});
    };
    if (ref.empty()) {
        problem = refusal(Message(ToolText::ReferenceEmpty));
        return std::nullopt;
    }
    // Thirteen bytes first: past that, every character is one byte and
    // the positions faultText names are the same in both encodings.
    const std::u16string units = FromUtf8(ref);
    // The byte length is tested before CheckReference, so every text CheckReference sees is
    // exactly thirteen bytes long.
    const ReferenceFault fault =
        ref.size() != kReferenceLength ? ReferenceFault::Shape : CheckReference(units);
    if (fault != ReferenceFault::None) {
        problem = refusal(faultText(fault, ref));
        return std::nullopt;
    }
    return DecodeReference(units);
}

} // namespace vornak::tool
