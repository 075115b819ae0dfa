// A laboratory is the same file whichever language it was played in: the
// same scripted run, every enzyme type, gives the same bytes in Spanish and
// in English, and each language loads the other's file.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "analysis/kineticanalysis.h"
#include "analysislab.h"
#include "lab/assay.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/run.h"
#include "resources/language.h"

namespace vornak::test {
namespace {

class LanguageRestorer {
  public:
    ~LanguageRestorer() { SetCurrentLanguage(previous_); }

  private:
    Language previous_ = CurrentLanguage();
};

// Chooses the enzyme, runs a substrate series and fits it, as a student
// would; returns the file's bytes.
std::vector<uint8_t> PlayedRun(Language language, int typeId) {
    SetCurrentLanguage(language);
    AnalysisLab a;
    a.ui.enzymeChoices.push_back(typeId);
    EXPECT_TRUE(SelectEnzyme(a.lab));
    a.state.thawedVolume = 1000;
    for (float s : {0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 10.0f})
        RunAssay(a.lab, AssayInputs{10, 7, s, 0});
    a.selectAll();
    RunKineticAnalysis(a.lab, a.results);
    EXPECT_EQ(a.state.analyses.size(), 1u);
    return EncodeLabState(a.state);
}

TEST(LanguageFile, SameRunSameBytesInBothLanguages) {
    const LanguageRestorer restorer;
    for (int typeId = kFirstEnzymeType; typeId < kFirstEnzymeType + int(kEnzymeTypes.size());
         ++typeId) {
        SCOPED_TRACE(typeId);
        const std::vector<uint8_t> spanish = PlayedRun(Language::Spanish, typeId);
        const std::vector<uint8_t> english = PlayedRun(Language::English, typeId);
        EXPECT_EQ(spanish, english);

        // Each edition reads the other's file and names the type its own way.
        for (Language reader : kAllLanguages) {
            SetCurrentLanguage(reader);
            LabState loaded;
            ASSERT_EQ(DecodeLabState(english.data(), english.size(), loaded), DecodeError::None);
            const std::u16string name = EnzymeTypeName(loaded.enzyme);
            EXPECT_EQ(name, LoadString(kEnzymeTypes[typeId - kFirstEnzymeType].nameString, reader));
        }
    }
}

} // namespace
} // namespace vornak::test
