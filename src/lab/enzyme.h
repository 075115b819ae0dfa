// The hidden enzyme: drawn from small fixed tables; its reference number
// encodes every draw.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "labstate.h"
#include "random.h"

namespace vornak {

struct EnzymeType {
    int32_t typeId;
    int nameString; // string-table number of the Spanish name
    char16_t code[3];
    float activityFactor;
};

extern const std::array<EnzymeType, 5> kEnzymeTypes;
extern const std::array<float, 10> kKmTable;
extern const std::array<float, 10> kScaleTable;
extern const std::array<float, 5> kPKa1Table;
extern const std::array<float, 5> kPKa2Table;

// Fills every field of state.enzyme but typeId, which must be 341..345.
void GenerateEnzyme(EnzymeProfile& enzyme, EntropySource& entropy);

// The profile a well-formed reference number stands for ("PH/37-204-102"),
// or nothing when the text is not one (wrong shape, code, or digit).
std::optional<EnzymeProfile> DecodeReference(std::u16string_view reference);

} // namespace vornak
