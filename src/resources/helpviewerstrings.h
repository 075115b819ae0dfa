// The help viewer's own texts: its buttons, its search field and the line
// shown when a search finds nothing. Kept apart from stringtable.h, which the
// whole program includes, since only the viewer uses them.
#pragma once

#include "resources/language.h"

namespace vornak {

constexpr BilingualText kHelpBack{u"Atrás", u"Back"};
constexpr BilingualText kHelpForward{u"Adelante", u"Forward"};
constexpr BilingualText kHelpContents{u"Contenido", u"Contents"};
constexpr BilingualText kHelpSearchLabel{u"&Buscar:", u"&Search:"};
constexpr BilingualText kHelpSearchHint{u"palabras que buscar en la ayuda",
                                        u"words to look for in the help"};
constexpr BilingualText kHelpNoPageFound{u"Ninguna página de la ayuda contiene esas palabras.",
                                         u"No page of the help contains those words."};

} // namespace vornak
