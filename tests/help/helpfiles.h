// The help files of the build, one per language, for the tests that check
// each of them the same way.
#pragma once

#include "chmarchive.h"

#include <gtest/gtest.h>

#include <string>

namespace vornak::test {

struct HelpFileCase {
    const char* language;     // as in the pages' lang attribute; names the test instances
    const char* path;         // the compiled file in the build tree
    const char* contentsFile; // its table of contents, as stored in it
};

// clang-format off
inline constexpr HelpFileCase kHelpFiles[] = {
    {"es", VORNAK_HELP_FILE,    "/Vornak_es.hhc"},
    {"en", VORNAK_HELP_FILE_EN, "/Vornak_en.hhc"},
};
// clang-format on

// The archive of one of kHelpFiles, opened once for the whole test program.
const ChmArchive& OpenHelpFile(const HelpFileCase& file);

// Names a test instance of a help file by its language ("es", "en").
std::string LanguageName(const ::testing::TestParamInfo<HelpFileCase>& info);

} // namespace vornak::test
