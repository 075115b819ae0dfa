// Whether texts carry the subscript letter, for one test or one row of one:
// the program keeps one process-wide copy of the choice (made at start-up
// from the fonts), and a test that fails half-way must not leave the plain
// texts to the tests after it.
#pragma once

#include "platform/subscript.h"
#include "scopedsetting.h"

namespace vornak::test {

using ScopedSubscriptTexts = ScopedSetting<bool, SubscriptTextsEnabled, SetSubscriptTextsEnabled>;

} // namespace vornak::test
