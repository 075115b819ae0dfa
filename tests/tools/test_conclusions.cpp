// The student's conclusions through vornak-tool: inspect shows them, new
// writes none, mark and report hold them against the hidden enzyme.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "conclusionsbytes.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "tooltest.h"

namespace vornak {
namespace {

using nlohmann::json;

// Phosphatase, Km 0.5 mM, pKa1 6.0 on Vmax, pKa2 7.7 on Km, mixed: Ki =
// 1.5 · 0.5 = 0.75 mM.
LabState withConclusions() {
    LabState s;
    // The hidden enzyme comes from its reference code, the same one that `new` is given in
    // NewWritesNoConclusions, so every test here judges answers against one enzyme.
    s.enzyme = *DecodeReference(u"PH/37-204-102");
    s.progress.enzymeChosen = 1;
    s.conclusions.studentName = u"Ana Pérez";
    // Answers that are partly right: pKa1 6.1 on Vmax is 0.1 from the true 6.0, competitive is not
    // the true mixed, and Ki 0.8 is 0.05 / 0.75 ≈ 6.7 % from 0.75; pKa2 stays unanswered.
    s.conclusions.pKa1 = PKaAnswer{6.1, ActsOn::Vmax};
    s.conclusions.inhibition = InhibitionKind::Competitive;
    s.conclusions.ki = 0.8;
    return s;
}

TEST_F(ToolTest, InspectShowsTheConclusions) {
    const std::string file = saveLab("ana.vrk", withConclusions());
    const ToolRun r = tool({"inspect", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["conclusions"]["student"], "Ana Pérez");
    // A pKa answer is shown as an object of the value and what it acts on, written in lower case.
    EXPECT_EQ(j["conclusions"]["pKa1"], (json{{"pKa", 6.1}, {"actsOn", "vmax"}}));
    EXPECT_EQ(j["conclusions"]["inhibition"], "competitive");
    EXPECT_EQ(j["conclusions"]["ki"], 0.8);
    // pKa2 was never set, so it is null, and a block that reads well leaves conclusionsDamaged
    // null too.
    EXPECT_TRUE(j["conclusions"]["pKa2"].is_null());
    EXPECT_TRUE(j["conclusionsDamaged"].is_null());
}

TEST_F(ToolTest, InspectNamesADamagedBlockAndShowsTheLaboratory) {
    std::vector<uint8_t> image = EncodeLabState(withConclusions());
    // Flipping a bit of the final byte breaks the conclusions block's check but leaves the
    // laboratory image in front of it readable.
    image.back() ^= 0x01; // the CRC's last byte
    const std::string file = (dir / "ana.vrk").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    const ToolRun r = tool({"inspect", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_TRUE(j["conclusions"].is_null());
    EXPECT_EQ(j["conclusionsDamaged"], "bad-crc");
    // The damaged block costs only the conclusions: the command still succeeds and the rest of the
    // laboratory is shown.
    EXPECT_EQ(j["progress"]["enzymeChosen"], 1);
}

// How the conclusions were read, in inspect and in mark: "ok", a later
// version's block named as such, damage by its reason; conclusionsDamaged
// stays as it always was for what reads it.
TEST_F(ToolTest, ConclusionsStatusNamesANewerVersionApartFromDamage) {
    const std::vector<uint8_t> good = EncodeLabState(withConclusions());
    std::vector<uint8_t> badCrc = good;
    badCrc.back() ^= 0x01; // the CRC's last byte
    // The conclusions are emptied before encoding, so the only conclusions in this file are the
    // hand-made block carrying version 2, appended after the image.
    LabState bare = withConclusions();
    bare.conclusions = Conclusions{};
    std::vector<uint8_t> newer = EncodeLabState(bare);
    const std::vector<uint8_t> block = test::ConclusionsBlockBytes("future=1\n", 2);
    newer.insert(newer.end(), block.begin(), block.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        json status;
        json damaged;
        const char* onThePage; // what the report says of them
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"read",      good,   "ok",            nullptr,           "Conclusiones de Ana"},
        {"a bad CRC", badCrc, "bad-crc",       "bad-crc",         "están dañadas (bad-crc)"},
        {"version 2", newer,  "newer-version", "unknown-version", "fueron escritas por una versión más reciente de Vornak"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (dir / "ana.vrk").string();
        // The file is truncated because every case writes to the same path, and bytes left over
        // from a longer earlier case would change what is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<long>(c.bytes.size()));
        for (const char* command : {"inspect", "mark"}) {
            SCOPED_TRACE(command);
            const ToolRun r = tool({command, file});
            ASSERT_EQ(r.status, 0) << r.err;
            json j = json::parse(r.out);
            // `mark` prints an array with one entry per file and `inspect` prints a single object,
            // so both are compared through the first entry.
            if (j.is_array())
                j = j[0];
            EXPECT_EQ(j["conclusionsStatus"], c.status);
            // The older field keeps its values: null when the block was read, "unknown-version"
            // for the newer block, and the reason for damage.
            EXPECT_EQ(j["conclusionsDamaged"], c.damaged);
        }
        const std::string page = (dir / "page.html").string();
        // The report page follows the desktop language, so Spanish is set to match the Spanish
        // phrases the cases expect.
        desktop = {"LANG=es_ES.UTF-8"};
        ASSERT_EQ(tool({"report", file, "-o", page}).status, 0);
        EXPECT_NE(slurp(page).find(c.onThePage), std::string::npos);
    }
}

TEST_F(ToolTest, NewWritesNoConclusions) {
    const std::string file = (dir / "nueva.vrk").string();
    ASSERT_EQ(tool({"new", "PH/37-204-102", "-o", file}).status, 0);
    // 148 bytes is the encoded laboratory alone, so any conclusions block would make the file
    // longer.
    EXPECT_EQ(std::filesystem::file_size(file), 148u); // the image alone, no block
    const json j = json::parse(tool({"inspect", file}).out);
    EXPECT_TRUE(j["conclusions"].is_null());
}

TEST_F(ToolTest, MarkHoldsTheConclusionsAgainstTheEnzyme) {
    const std::string with = saveLab("ana.vrk", withConclusions());
    LabState bare = withConclusions();
    bare.conclusions = Conclusions{};
    const std::string without = saveLab("luis.vrk", bare);
    // Results come back in argument order: Ana's file first, then Luis's.
    const ToolRun r = tool({"mark", with, without});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    const json& c = j[0]["conclusions"];
    EXPECT_EQ(c["pKa1"]["truth"], 6);
    EXPECT_EQ(c["pKa1"]["tolerance"], 0.3);
    EXPECT_EQ(c["pKa1"]["verdict"], "right"); // 0.1 off, on Vmax
    EXPECT_EQ(c["inhibition"]["truth"], "mixed");
    EXPECT_EQ(c["inhibition"]["verdict"], "wrong");
    EXPECT_EQ(c["ki"]["truth"], 0.75);
    EXPECT_EQ(c["ki"]["verdict"], "right"); // 6.7 % off
    // Only the three answered questions are counted; the unanswered pKa2 is neither right nor
    // wrong, so the counts are 2 and 1.
    EXPECT_EQ(c["right"], 2);
    EXPECT_EQ(c["wrong"], 1);
    // A laboratory without conclusions gets null rather than an empty object.
    EXPECT_TRUE(j[1]["conclusions"].is_null());

    const ToolRun book = tool({"mark", with, without, "--gradebook"});
    ASSERT_EQ(book.status, 0) << book.err;
    const std::vector<std::string> rows = lines(book.out);
    // One header line and one line per file.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find(",conclusions,c.student,"), std::string::npos);
    EXPECT_NE(rows[1].find(",true,Ana Pérez,"), std::string::npos);
    // Ana's row has true in the conclusions column followed by her name; Luis's row has false and
    // an empty name.
    EXPECT_NE(rows[2].find(",false,,"), std::string::npos);
}

TEST_F(ToolTest, ReportShowsTheConclusionsAndTheClassCounts) {
    const std::string with = saveLab("ana.vrk", withConclusions());
    const std::string page = (dir / "clase.html").string();
    const ToolRun r = tool({"report", with, "-o", page});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = slurp(page);
    EXPECT_NE(html.find("Conclusiones de Ana Pérez: 2 bien, 1 mal"), std::string::npos);
    // One laboratory of one holds conclusions, so the class count is 1 of 1.
    EXPECT_NE(html.find("Conclusiones escritas: 1 de 1 laboratorios"), std::string::npos);
    EXPECT_NE(html.find("<th class=\"text\">pKa1</th><td>1</td><td>1</td><td>0</td><td>0</td>"),
              std::string::npos);
}

} // namespace
} // namespace vornak
