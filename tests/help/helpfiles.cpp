/*
 * Keeps one archive per path in a function-local static map, so each help file is opened once and
 * every returned reference stays valid until the program exits.
 */
#include "helpfiles.h"

#include <map>
#include <memory>
#include <string>

namespace vornak::test {

const ChmArchive& OpenHelpFile(const HelpFileCase& file) {
    static std::map<std::string, std::unique_ptr<ChmArchive>> opened;
    std::unique_ptr<ChmArchive>& archive = opened[file.path];
    if (!archive)
        archive = std::make_unique<ChmArchive>(file.path);
    return *archive;
}

std::string LanguageName(const ::testing::TestParamInfo<HelpFileCase>& info) {
    return info.param.language;
}

} // namespace vornak::test
