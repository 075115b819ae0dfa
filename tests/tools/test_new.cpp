// vornak-tool new: a laboratory file a student opens with Cargar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakelabui.h"
#include "lab/assay.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "lab/random.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

class NewTest : public ToolTest {
  protected:
    // Through the program's own loader, as Cargar reads it.
    bool load(const fs::path& file, LabState& state, test::FakeLabUi& ui) {
        Laboratory lab{state, ui, ProcessEntropy(), noise};
        return LoadLabState(lab, FromUtf8(file.string()));
    }
    NoiseGenerator noise;
};

TEST_F(NewTest, TheFileOpensReadyForTheFirstAssayOfDayOne) {
    const fs::path file = dir / "ana.vrk";
    const ToolRun r = tool({"new", "PH/37-204-102", "--thaw", "3", "-o", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");

    LabState s;
    test::FakeLabUi ui;
    ASSERT_TRUE(load(file, s, ui));
    EXPECT_TRUE(ui.messages.empty());
    const EnzymeProfile expected = *DecodeReference(u"PH/37-204-102");
    EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), "PH/37-204-102");
    EXPECT_EQ(s.enzyme.typeId, expected.typeId);
    EXPECT_EQ(s.enzyme.km, expected.km);
    EXPECT_EQ(s.enzyme.pKa1OnVmax, expected.pKa1OnVmax);
    EXPECT_EQ(s.enzyme.inhibitionType, expected.inhibitionType);
    EXPECT_EQ(s.progress.enzymeChosen, 1);
    EXPECT_EQ(s.progress.helpViewed, 0);
    EXPECT_EQ(s.progress.nextExperimentNo, 1);
    EXPECT_EQ(s.progress.kineticDone + s.progress.phProfileDone + s.progress.precisionDone, 0);
    EXPECT_EQ(s.progress.dayPhase, Morning);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.hour, 10);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(s.frozenAliquots, 3);
    EXPECT_EQ(s.thawedVolume, 1500);
    EXPECT_TRUE(s.experiments.empty());
    EXPECT_TRUE(s.analyses.empty());

    // 20 µL at pH 7, 1 mM substrate, no inhibitor: the first assay of the day
    // runs (never an accident) and costs half an hour.
    Laboratory lab{s, ui, ProcessEntropy(), noise};
    RunAssay(lab, ReadAssayInputs(u"20", u"7", u"1", u"0"));
    ASSERT_EQ(s.experiments.size(), 1u);
    EXPECT_EQ(s.experiments[0].number, 1);
    EXPECT_GT(s.experiments[0].velocity, 0);
    EXPECT_EQ(s.thawedVolume, 1480);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.hour, 10);
    EXPECT_EQ(s.minute, 30);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NewTest, DefaultsToTwoAliquots) {
    const fs::path file = dir / "b.vrk";
    ASSERT_EQ(tool({"new", "-o", file.string(), "DC/91-313-011"}).status, 0);
    LabState s;
    test::FakeLabUi ui;
    ASSERT_TRUE(load(file, s, ui));
    EXPECT_EQ(s.frozenAliquots, 4);
    EXPECT_EQ(s.thawedVolume, 1000);
}

TEST_F(NewTest, NeverOverwritesWithoutForce) {
    const fs::path file = dir / "taken.vrk";
    std::ofstream(file) << "a student's work";
    const ToolRun refused = tool({"new", "PR/00-000-000", "-o", file.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("ya existe"), std::string::npos) << refused.err;
    EXPECT_EQ(slurp(file), "a student's work");

    ASSERT_EQ(tool({"new", "PR/00-000-000", "--force", "-o", file.string()}).status, 0);
    LabState s;
    test::FakeLabUi ui;
    ASSERT_TRUE(load(file, s, ui));
    EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), "PR/00-000-000");
}

TEST_F(NewTest, ReferenceReadAsDecodeReadsIt) {
    // Pasted with blanks around it and typed in small letters.
    const fs::path file = dir / "pasted.vrk";
    ASSERT_EQ(tool({"new", "  pr/00-000-000 ", "-o", file.string()}).status, 0);
    LabState s;
    test::FakeLabUi ui;
    ASSERT_TRUE(load(file, s, ui));
    EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), "PR/00-000-000");
}

TEST_F(NewTest, BadArgumentsWriteNothing) {
    const std::string file = (dir / "x.vrk").string();
    // clang-format off
    const std::vector<std::vector<std::string>> calls = {
        {"new", "PR/00-000-005", "-o", file},           // inhibition type 5
        {"new", "XX/00-000-000", "-o", file},           // no such type
        {"new", "PR/00-000-000"},                        // no -o
        {"new", "-o", file},                             // no reference
        {"new", "PR/00-000-000", "--thaw", "0", "-o", file},
        {"new", "PR/00-000-000", "--thaw", "7", "-o", file},
        {"new", "PR/00-000-000", "--thaw", "2x", "-o", file},
        {"new", "PR/00-000-000", "--thaw"},
        {"new", "PR/00-000-000", "-o", file, "--colour"},
    };
    // clang-format on
    for (const auto& call : calls) {
        SCOPED_TRACE(call.size() > 1 ? call[1] + " " + call.back() : call[0]);
        const ToolRun r = tool(call);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err, "");
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(NewTest, AFolderThatCannotBeWrittenLeavesNothingBehind) {
    const fs::path file = dir / "missing-folder" / "x.vrk";
    const ToolRun r = tool({"new", "PR/00-000-000", "-o", file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err, "");
    EXPECT_FALSE(fs::exists(file));
}

#ifndef _WIN32
// Not on Windows: its names are UTF-16, so no name there is other bytes than UTF-8.
// Names are bytes to the file system: a Latin-1 name from a Windows zip
// is written, and marked, under exactly that name.
TEST_F(NewTest, ANameThatIsNotUtf8IsKeptByteForByte) {
    const std::string latin1 = "Mar\xed"
                               "a.vrk"; // "María" in Latin-1
    const fs::path file = dir / latin1;
    const ToolRun made = tool({"new", "PH/37-204-102", "-o", file.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "in" && name != "out" && name != "err") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{latin1});
    LabState s;
    const std::string image = slurp(file);
    const std::vector<uint8_t> bytes(image.begin(), image.end());
    ASSERT_EQ(DecodeLabState(bytes.data(), bytes.size(), s), DecodeError::None);
    EXPECT_EQ(ToUtf8(s.enzyme.referenceNo), "PH/37-204-102");

    const ToolRun marked = tool({"mark", file.string()});
    EXPECT_EQ(marked.status, 0) << marked.err;
    // The JSON shows the name readably: the byte that is not UTF-8 as U+FFFD.
    EXPECT_NE(marked.out.find("Mar\xef\xbf\xbd"
                              "a.vrk"),
              std::string::npos)
        << marked.out;

    // A missing Latin-1 name is named in its mark's message with U+FFFD.
    const ToolRun missing = tool({"mark", (dir / "Jos\xe9.vrk").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("Jos\xef\xbf\xbd.vrk\\n(¿Existe?)"), std::string::npos)
        << missing.out;
}
#endif

} // namespace
} // namespace vornak
