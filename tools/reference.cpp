#include "reference.h"

#include "enzyme.h"
#include "formattext.h"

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

// The digits of CC/ab-cdt-efg in the order of the text, with the highest
// value each may take. The type digit, at 8, must match the code instead.
struct Digit {
    std::size_t at;
    char last;
    const char* refusal;
};
constexpr std::size_t kTypeDigitAt = 8;
constexpr Digit kDigits[] = {
    {3, '9', "the Km digit (4th character) is not 0-9"},
    {4, '9', "the specific-activity digit (5th character) is not 0-9"},
    {6, '4', "the pKa1 digit (7th character) is not 0-4"},
    {7, '4', "the pKa2 digit (8th character) is not 0-4"},
    {kTypeDigitAt, '4', nullptr},
    {10, '1', "the pKa1 flag (11th character) is not 0 or 1"},
    {11, '1', "the pKa2 flag (12th character) is not 0 or 1"},
    {12, '2', "the inhibition digit (13th character) is not 0, 1 or 2"},
};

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

// What is wrong with `ref` (upper case, 13 characters), group by group in
// the order of the text; empty when nothing is.
std::string groupProblem(const std::string& ref) {
    int type = -1;
    for (std::size_t i = 0; i < kEnzymeTypes.size(); ++i) {
        if (ref[0] == kEnzymeTypes[i].code[0] && ref[1] == kEnzymeTypes[i].code[1])
            type = static_cast<int>(i);
    }
    if (type < 0)
        return "the type code " + ref.substr(0, 2) + " is none of " + codeList();
    for (const Digit& d : kDigits) {
        const char c = ref[d.at];
        if (d.at == kTypeDigitAt) {
            const char expected = static_cast<char>('0' + type);
            if (c != expected)
                return std::string("the type digit (9th character) is ") + c + ", but the code " +
                       ref.substr(0, 2) + " has " + expected;
        } else if (c < '0' || c > d.last) {
            return d.refusal;
        }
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
    if (ref.size() != 13 || ref[2] != '/' || ref[5] != '-' || ref[9] != '-') {
        problem = refusal + "expected the form CC/ab-cdt-efg, as in PH/37-204-102";
        if (characters(ref) != 13)
            problem += " (13 characters, not " + std::to_string(characters(ref)) + ")";
        return std::nullopt;
    }
    if (std::string wrong = groupProblem(ref); !wrong.empty()) {
        problem = refusal + wrong;
        return std::nullopt;
    }
    auto profile = DecodeReference(FromUtf8(ref));
    if (!profile)
        problem = refusal + "not one the program knows";
    return profile;
}

} // namespace vornak::tool
