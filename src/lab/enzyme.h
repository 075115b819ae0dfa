// The hidden enzyme: drawn from small fixed tables; its reference number
// encodes every draw.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lab/labstate.h"
#include "lab/random.h"
#include "resources/stringtable.h"

namespace vornak {

struct EnzymeType {
    int32_t typeId;
    StrId nameString; // the name, in either language
    char16_t code[3];
    float activityFactor;
};

extern const std::array<EnzymeType, 5> kEnzymeTypes;
extern const std::array<float, 10> kKmTable;
extern const std::array<float, 10> kScaleTable;
extern const std::array<float, 5> kPKa1Table;
extern const std::array<float, 5> kPKa2Table;

// Fills every field of state.enzyme but typeId, which must be 341..345.
// typeName is the Spanish name whatever the language, as the file format
// stores it, so that a laboratory is the same file in either language.
void GenerateEnzyme(EnzymeProfile& enzyme, EntropySource& entropy);

// The enzyme's type as the student reads it: in Spanish the stored name; in
// English the name of its type id, or the stored name when the id is none
// of ours.
std::u16string EnzymeTypeName(const EnzymeProfile& enzyme);

// What makes a text not a reference number CC/ab-cdt-efg: the first fault,
// in the order of the text, after the shape as a whole.
enum class ReferenceFault {
    None,
    Shape,          // not 13 characters with '/' and '-' in their places
    TypeCode,       // CC is none of the enzyme types' codes
    KmDigit,        // a: 0-9
    ActivityDigit,  // b: 0-9
    PKa1Digit,      // c: 0-4
    PKa2Digit,      // d: 0-4
    TypeDigit,      // t: the type's index, matching CC
    PKa1Flag,       // e: 0 or 1
    PKa2Flag,       // f: 0 or 1
    InhibitionDigit // g: 0, 1 or 2
};
ReferenceFault CheckReference(std::u16string_view reference);

// The profile a well-formed reference number stands for ("PH/37-204-102"),
// or nothing when the text is not one (CheckReference says why).
std::optional<EnzymeProfile> DecodeReference(std::u16string_view reference);

} // namespace vornak
