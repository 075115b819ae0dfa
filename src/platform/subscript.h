#pragma once

namespace vornak {

// Whether texts with the subscript letter U+2092 are shown, or their
// plain fallbacks. Decided once at start-up from the interface font. The
// one copy of the choice: the laboratory, which knows no fonts, is handed
// it where it formats such a text (AssayResultLine).
bool SubscriptTextsEnabled();
void SetSubscriptTextsEnabled(bool enabled);
// True when the application font, with Qt's fallback, has a glyph for U+2092.
bool DetectSubscriptSupport();

} // namespace vornak
