#pragma once
// Reference numbers as teachers type or paste them.

#include <optional>
#include <string>
#include <string_view>

#include "lab/labstate.h"

namespace vornak::tool {

// The enzyme that a reference number stands for. Blanks around it are
// dropped and its letters may be in either case ("  ph/37-204-102" is
// PH/37-204-102). On a refusal, `problem` says which part is wrong, in a
// form ready to print after the command's name.
std::optional<EnzymeProfile> ReadReference(std::string_view text, std::string& problem);

} // namespace vornak::tool
