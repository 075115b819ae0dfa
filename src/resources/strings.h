// The numbered string table and the fixed English warnings. Texts exactly
// as the program shows them.
#pragma once

namespace vornak {

// The text of a numbered string, or nullptr when there is none.
const char16_t* LoadString(int id);

// Shorthand for texts known to exist; an unknown id gives u"".
inline const char16_t* Str(int id) {
    const char16_t* s = LoadString(id);
    return s ? s : u"";
}

// Captions used by name rather than number.
constexpr const char16_t* kCaptionWarning = u"Vornak: WARNING";
constexpr const char16_t* kCaptionInternalError = u"Vornak: INTERNAL ERROR";

} // namespace vornak
