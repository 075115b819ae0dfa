// The program's language for one test, given back when the test ends.
#pragma once

#include "resources/language.h"
#include "scopedsetting.h"

namespace vornak::test {

using ScopedLanguage = ScopedSetting<Language, CurrentLanguage, SetCurrentLanguage>;

} // namespace vornak::test
