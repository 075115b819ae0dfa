// The help viewer's own texts: its buttons, its search field and the line
// shown when a search finds nothing. Kept apart from stringtable.h, which the
// whole program includes, since only the viewer uses them.
#pragma once

namespace vornak {

constexpr const char16_t* kHelpBack = u"Atrás";
constexpr const char16_t* kHelpForward = u"Adelante";
constexpr const char16_t* kHelpContents = u"Contenido";
constexpr const char16_t* kHelpSearchLabel = u"&Buscar:";
constexpr const char16_t* kHelpSearchHint = u"palabras que buscar en la ayuda";
constexpr const char16_t* kHelpNoPageFound = u"Ninguna página de la ayuda contiene esas palabras.";

} // namespace vornak
