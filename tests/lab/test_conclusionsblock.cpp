// The student's conclusions in the laboratory file: the block's bytes, its
// round trip through a file, the older reader that stops before it, and the
// damaged blocks that load the laboratory without them.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "childprocess.h"
#include "conclusionsbytes.h"
#include "fakelabui.h"
#include "filebytes.h"
#include "lab/conclusionsblock.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::readFile;
using test::writeFile;

// Every answer given, with the texts' escapes and a letter past U+FFFF.
Conclusions fullConclusions() {
    Conclusions c;
    c.studentName = u"Ana Pérez";
    c.vmaxPH = VmaxPHAnswer{VmaxPHShape::PlateauAbove, 6.5};
    c.vmaxOverKmOptimumPH = 6.85;
    c.pKa1 = PKaAnswer{6.1, ActsOn::Vmax};
    // A pKa given with no target. The content has a pka2 line but no pka2-on line, unlike pKa1,
    // which also writes pka1-on=vmax.
    c.pKa2 = PKaAnswer{7.5, std::nullopt};
    // Written as kinetic-ph=7, km=0.6 with km-pm=0.1, vmax=2.5 with vmax-pm=0.25, and
    // kinetic-analysis=1. Each Estimate gives a value line and a "-pm" line.
    c.kinetic = KineticAnswer{7, Estimate{0.6, 0.1}, Estimate{2.5, 0.25}, 1};
    c.inhibition = InhibitionKind::Mixed;
    c.ki = 0.8;
    c.kiPrime = 0.7;
    // CoefficientOfVariation is written as the short word "cv", followed by precision-value and
    // precision-v0 in that order.
    c.precision = PrecisionAnswer{PrecisionMeasure::CoefficientOfVariation, 3.2, 1.5};
    c.text = u"Línea uno\nA\\B\r𝛼";
    return c;
}

// The content of fullConclusions(), written out by hand from the format in
// conclusionsblock.h.
const std::string kFullContent = "name=Ana Pérez\n"
                                 "vmax-ph=plateau-above\n"
                                 "vmax-ph-at=6.5\n"
                                 "vmax-over-km-ph=6.85\n"
                                 "pka1=6.1\n"
                                 "pka1-on=vmax\n"
                                 "pka2=7.5\n"
                                 "kinetic-ph=7\n"
                                 "km=0.6\n"
                                 "km-pm=0.1\n"
                                 "vmax=2.5\n"
                                 "vmax-pm=0.25\n"
                                 "kinetic-analysis=1\n"
                                 "inhibition=mixed\n"
                                 "ki=0.8\n"
                                 "ki-prime=0.7\n"
                                 "precision=cv\n"
                                 "precision-value=3.2\n"
                                 "precision-v0=1.5\n"
                                 "text=Línea uno\\nA\\\\B\\r𝛼\n";

// A block around `content`, built apart from the encoder; the CRC is the
// one under test, itself checked against the standard check value below.
Bytes blockOf(const std::string& content, uint32_t version = kConclusionsVersion) {
    // The block comes from the test helper rather than EncodeConclusionsBlock. The version can be
    // overridden, so blocks from a newer writer (2) or an unknown one (0) can be built from the
    // same content.
    return test::ConclusionsBlockBytes(content, version);
}

// A small laboratory: one assay, one analysis.
LabState smallLab() {
    LabState s;
    s.enzyme.typeId = 345;
    SetText(s.enzyme.referenceNo, u"PH/37-204-102");
    s.enzyme.km = 0.5f;
    s.progress.enzymeChosen = 1;
    s.experiments = {{1, 10.0f, 7.0f, 0.0f, 1.0f, 0.5123f, 1}};
    s.analyses = {{1, 0.48f, 0.05f, 1.2f, 0.1f, 7.0f, 0.0f, 5}};
    return s;
}

TEST(ConclusionsBlock, Crc32GivesTheStandardCheckValue) {
    const std::string check = "123456789";
    // Crc32 takes raw bytes, so the string's chars are reinterpreted. This is the one check that
    // the CRC inside every blockOf() block is the usual CRC-32.
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

TEST(ConclusionsBlock, EncodesTheDocumentedBytes) {
    EXPECT_EQ(ConclusionsContent(fullConclusions()), kFullContent);
    EXPECT_EQ(EncodeConclusionsBlock(fullConclusions()), blockOf(kFullContent));
    // Conclusions with no answer at all encode to nothing, not to an empty block. A laboratory
    // without answers therefore keeps its file exactly as before.
    EXPECT_TRUE(EncodeConclusionsBlock(Conclusions{}).empty());
}

TEST(ConclusionsBlock, DecodesWhatItEncodes) {
    const Bytes block = blockOf(kFullContent);
    Conclusions back;
    ASSERT_EQ(DecodeConclusionsBlock(block.data(), block.size(), back), ConclusionsError::None);
    EXPECT_EQ(back, fullConclusions());
}

TEST(ConclusionsBlock, FileWithoutConclusionsHasItsOldBytes) {
    LabState s = smallLab();
    const Bytes before = EncodeLabState(s);
    // 148 bytes of fixed block, plus one 36-byte assay record, plus one 40-byte analysis record.
    // No conclusions bytes are added.
    EXPECT_EQ(before.size(), 148u + 36u + 40u);
    s.conclusions.studentName = u"Ana";
    const Bytes after = EncodeLabState(s);
    ASSERT_GT(after.size(), before.size());
    // Giving one answer only appends: the old image is an exact prefix, and the block with the
    // single name line follows it.
    EXPECT_EQ(Bytes(after.begin(), after.begin() + static_cast<long>(before.size())), before);
    EXPECT_EQ(Bytes(after.begin() + static_cast<long>(before.size()), after.end()),
              blockOf("name=Ana\n"));
}

// The reader of every earlier program: it follows the counts and stops.
TEST(ConclusionsBlock, OlderReaderIgnoresTheBlock) {
    LabState with = smallLab();
    with.conclusions = fullConclusions();
    const Bytes image = EncodeLabState(with);
    LabState old;
    // DecodeLabState reads the fixed block and the counted records, then stops. The appended block
    // is trailing bytes to it, and the decode still succeeds.
    ASSERT_EQ(DecodeLabState(image.data(), image.size(), old), DecodeError::None);
    EXPECT_TRUE(old.conclusions.empty());
    // The decoder keeps neither the answers nor the unread block bytes. Re-encoding gives the
    // plain laboratory image with nothing appended.
    EXPECT_EQ(EncodeLabState(old), EncodeLabState(smallLab()));
}

TEST(ConclusionsBlock, RunResetKeepsOnlyTheStudentsName) {
    LabState s = smallLab();
    s.conclusions = fullConclusions();
    // A version-2 block stands in for one this reader could not read. ClearRun must drop it along
    // with the answers.
    s.unreadConclusions = blockOf(kFullContent, 2);
    ClearRun(s);
    Conclusions expected;
    expected.studentName = u"Ana Pérez";
    // Only studentName survives; every answer about the enzyme is reset to empty.
    EXPECT_EQ(s.conclusions, expected);
    EXPECT_TRUE(s.unreadConclusions.empty()); // it was about the enzyme that is gone
}

TEST(ConclusionsBlock, WriterLeavesOutWhatCouldNotBeReadBack) {
    Conclusions c;
    // 15 is past the accepted pKa range, so the writer drops pka1 and its pka1-on target together.
    // A target alone would be refused on reading (see "a target without a pKa" below).
    c.pKa1 = PKaAnswer{15, ActsOn::Km}; // past the pKa range: with its target
    c.ki = -1;                          // Ki must be above 0
    c.studentName = std::u16string(kStudentNameUnits + 5, u'x');
    // The name is cut to kStudentNameUnits units. The units are ASCII 'x', so that is also the
    // byte count. Both bad answers leave no line at all.
    EXPECT_EQ(ConclusionsContent(c), "name=" + std::string(kStudentNameUnits, 'x') + "\n");
}

class ConclusionsFileTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary folder, and TearDown removes it with everything written
    // inside.
    void SetUp() override { dir = test::MakeTemporaryFolder("vornak-conclusions"); }
    void TearDown() override { fs::remove_all(dir); }
    // The tests inspect state and ui after calls through the returned Laboratory, so they rely on
    // it acting on these fixture members.
    Laboratory lab() { return Laboratory{state, ui, entropy, noise}; }

    fs::path dir;
    LabState state;
    test::FakeLabUi ui;
    test::ScriptedEntropy entropy;
    NoiseGenerator noise;
};

TEST_F(ConclusionsFileTest, RoundTripThroughAFile) {
    const fs::path file = dir / "ana.vrk";
    state = smallLab();
    state.conclusions = fullConclusions();
    Laboratory l = lab();
    ASSERT_TRUE(SaveLabState(l, FromUtf8(file.string())));
    // Clearing the state first means the conclusions checked below can only have come from the
    // file.
    state = LabState{};
    LoadResult result;
    ASSERT_TRUE(LoadLabState(l, FromUtf8(file.string()), &result));
    EXPECT_TRUE(ui.messages.empty());
    // LoadResult reports how the conclusions block fared, separately from whether the laboratory
    // itself loaded.
    EXPECT_EQ(result.conclusions, ConclusionsError::None);
    EXPECT_EQ(state.conclusions, fullConclusions());
    EXPECT_EQ(state.experiments.size(), 1u);
}

// Each block this reader cannot read loads the laboratory whole, without
// conclusions, and says why; the load itself shows nothing (the program's
// Cargar warns after its own word of success). The block's bytes stay with
// the state, and the next save writes them back exactly as they were.
TEST_F(ConclusionsFileTest, UnreadBlockLoadsWithoutConclusionsAndIsSavedAsItWas) {
    const Bytes image = EncodeLabState(smallLab());
    const Bytes good = blockOf(kFullContent);
    // Appends a tail to the plain laboratory image, giving the whole file to write for one case.
    const auto with = [&](const Bytes& tail) {
        Bytes b = image;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    // Toggles the lowest bit of one byte of the good block, then appends that block to the
    // laboratory.
    const auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x01;
        return with(b);
    };
    // Overwrites block bytes 8 to 11, little-endian, with a different content length. Everything
    // else in the block, including its CRC, is kept.
    const auto lengthSaid = [&](uint32_t length) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[8 + i] = static_cast<uint8_t>(length >> (8 * i));
        return with(b);
    };
    // The content starts right after the head. So contentAt + 3 falls inside "name=…", while byte
    // 0 and the last byte hit the head and the CRC.
    const std::size_t contentAt = kConclusionsHeadBytes;
    // Each case pairs a description, the complete file bytes and the error expected in
    // result.conclusions. The version cases show that a newer version is reported as NewerVersion
    // even when its content is past this reader's limit.
    struct Case {
        const char* what;
        Bytes file;
        ConclusionsError expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a content byte changed",  flipped(contentAt + 3),                         ConclusionsError::BadCrc},
        {"the CRC changed",         flipped(good.size() - 1),                       ConclusionsError::BadCrc},
        {"the magic changed",       flipped(0),                                     ConclusionsError::WrongLength},
        {"cut by one byte",         with(Bytes(good.begin(), good.end() - 1)),      ConclusionsError::WrongLength},
        {"a byte too many",         with([&] { Bytes b = good; b.push_back(0); return b; }()),
                                                                                    ConclusionsError::WrongLength},
        {"length one more",         lengthSaid(static_cast<uint32_t>(kFullContent.size() + 1)),
                                                                                    ConclusionsError::WrongLength},
        {"length past the limit",   lengthSaid(kConclusionsContentLimit + 1),       ConclusionsError::TooLong},
        {"three stray bytes",       with({1, 2, 3}),                                ConclusionsError::WrongLength},
        {"version 2",               with(blockOf(kFullContent, 2)),                 ConclusionsError::NewerVersion},
        {"version 2, past our limit", with(blockOf(std::string(kConclusionsContentLimit + 1, 'x'), 2)),
                                                                                    ConclusionsError::NewerVersion},
        {"version 0",               with(blockOf(kFullContent, 0)),                 ConclusionsError::UnknownVersion},
        {"a lone byte 0xFF",        with(blockOf("name=A\xFF\n")),                  ConclusionsError::BadUtf8},
        {"an overlong slash",       with(blockOf("name=\xC0\xAF\n")),               ConclusionsError::BadUtf8},
        {"a line without =",        with(blockOf("name\n")),                        ConclusionsError::BadContent},
        {"the last line unended",   with(blockOf("pka1=6")),                        ConclusionsError::BadContent},
        {"a key twice",             with(blockOf("ki=1\nki=2\n")),                  ConclusionsError::BadContent},
        {"a number with a comma",   with(blockOf("ki=0,8\n")),                      ConclusionsError::BadContent},
        {"pH outside 4..10",        with(blockOf("vmax-over-km-ph=11\n")),          ConclusionsError::BadContent},
        {"an unknown kind",         with(blockOf("inhibition=allosteric\n")),       ConclusionsError::BadContent},
        {"a target without a pKa",  with(blockOf("pka2-on=km\n")),                  ConclusionsError::BadContent},
        {"an optimum without a pH", with(blockOf("vmax-ph=optimum\n")),             ConclusionsError::BadContent},
        {"a bad escape",            with(blockOf("text=a\\tb\n")),                  ConclusionsError::BadContent},
        {"a name too long",         with(blockOf("name=" + std::string(kStudentNameUnits + 1, 'x') + "\n")),
                                                                                    ConclusionsError::TooLong},
        {"more than a block after", with(Bytes(kConclusionsBlockLimit + 1, 0)),     ConclusionsError::TooLong},
    };
    // clang-format on
    const fs::path file = dir / "dañado.vrk";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name is overwritten for each case, so no case can see another's file.
        writeFile(file, c.file);
        state = LabState{};
        ui.messages.clear();
        Laboratory l = lab();
        LoadResult result;
        // The load still succeeds: a bad block costs only the conclusions, never the laboratory.
        ASSERT_TRUE(LoadLabState(l, FromUtf8(file.string()), &result));
        EXPECT_EQ(result.error, LoadError::None);
        EXPECT_EQ(result.conclusions, c.expected);
        // No message comes from LoadLabState itself; the warning belongs to the caller.
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(state.conclusions.empty());
        // Re-encoding reproduces the file byte for byte. The state therefore carries the unread
        // tail as it was, including three stray bytes or an over-limit run of zeros.
        EXPECT_EQ(EncodeLabState(state), c.file);
    }
}

// Through the save the window uses: a newer writer's block and a damaged one
// are in the file again after Guardar, byte for byte, laboratory and all.
TEST_F(ConclusionsFileTest, SaveKeepsAnUnreadBlockByteForByte) {
    Bytes badCrc = blockOf(kFullContent);
    // The last byte belongs to the CRC, so the content stays well formed but the check fails.
    badCrc.back() ^= 0x01;
    struct Case {
        const char* what;
        Bytes block;
    };
    // One case the reader refuses as newer, one it refuses as damaged. Both must be written back
    // unchanged.
    for (const Case& c : {Case{"version 2", blockOf("future=1\n", 2)}, Case{"a bad CRC", badCrc}}) {
        SCOPED_TRACE(c.what);
        Bytes original = EncodeLabState(smallLab());
        original.insert(original.end(), c.block.begin(), c.block.end());
        const fs::path file = dir / "ana.vrk";
        writeFile(file, original);
        state = LabState{};
        Laboratory l = lab();
        ASSERT_TRUE(LoadLabState(l, FromUtf8(file.string())));
        ASSERT_TRUE(SaveLabState(l, FromUtf8(file.string())));
        // The saved file equals the original. Nothing new replaced the kept block, because the
        // state holds no answers of its own.
        EXPECT_EQ(readFile(file), original);
        EXPECT_TRUE(ui.messages.empty());
    }
}

// New conclusions over a block that could not be read: the student is asked
// (No by default), and only a Yes lets the new block replace the old one.
TEST_F(ConclusionsFileTest, NewConclusionsOverAnUnreadBlockAskFirst) {
    const Bytes newer = blockOf("future=1\n", 2);
    struct Case {
        const char* what;
        std::deque<MsgAnswer> answers;
        bool mayReplace;
    };
    const std::vector<Case> cases = {
        {"No", {MsgAnswer::No}, false},
        {"the default", {}, false},
        {"Yes", {MsgAnswer::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state = smallLab();
        state.unreadConclusions = newer;
        // A new answer gives the save something to write over the unread block, so the question
        // must be asked.
        state.conclusions.ki = 0.8;
        ui.messages.clear();
        // The fake UI answers from this queue. The empty queue in "the default" case expects
        // false, matching the No default checked below.
        ui.answers = c.answers;
        Laboratory l = lab();
        EXPECT_EQ(MayReplaceUnreadConclusions(l), c.mayReplace);
        // Exactly one question is asked per call, whatever the answer.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.texts()[0], "Las conclusiones guardadas en el archivo no se pueden leer con "
                                 "esta versión; si guardas las nuevas, se perderán. ¿Continuar?");
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(ui.messages[0].defaultAnswer, MsgAnswer::No);
    }
    // Nothing to lose, nothing asked: no new conclusions, or no unread block.
    ui.messages.clear();
    state = smallLab();
    state.unreadConclusions = newer;
    // Only an unread block and no new answers: nothing would be replaced, so true comes back
    // without a question.
    Laboratory l = lab();
    EXPECT_TRUE(MayReplaceUnreadConclusions(l));
    // The reverse case, new answers and no unread block, likewise allows saving without asking.
    state.unreadConclusions.clear();
    state.conclusions.ki = 0.8;
    EXPECT_TRUE(MayReplaceUnreadConclusions(l));
    EXPECT_TRUE(ui.messages.empty());
}

// Once the new conclusions are saved over it, the old block is gone from
// the file, and so from the state: clearing the answers later writes none.
TEST_F(ConclusionsFileTest, SavedNewConclusionsReplaceTheUnreadBlock) {
    const fs::path file = dir / "ana.vrk";
    state = smallLab();
    state.unreadConclusions = blockOf("future=1\n", 2);
    state.conclusions.ki = 0.8;
    Laboratory l = lab();
    // Saving writes the new block in place of the kept one; this test does not go through the
    // question.
    ASSERT_TRUE(SaveLabState(l, FromUtf8(file.string())));
    Bytes expected = EncodeLabState(smallLab());
    const Bytes block = blockOf("ki=0.8\n");
    expected.insert(expected.end(), block.begin(), block.end());
    // The file holds the laboratory and only the new "ki=0.8" block; the version-2 bytes are gone.
    EXPECT_EQ(readFile(file), expected);
    // The kept bytes are dropped from the state too. Otherwise a later save with cleared answers
    // would write the old block again.
    EXPECT_TRUE(state.unreadConclusions.empty());
}

TEST_F(ConclusionsFileTest, UnknownKeysAreSkipped) {
    Bytes file = EncodeLabState(smallLab());
    const Bytes block = blockOf("future-answer=42\nki=0.8\n");
    file.insert(file.end(), block.begin(), block.end());
    writeFile(dir / "nueva.vrk", file);
    LabState out;
    // ReadDataFile works on a narrow path and a bare LabState, with no Laboratory or UI, and
    // reports through its LoadResult.
    const LoadResult result = ReadDataFile((dir / "nueva.vrk").string(), out);
    ASSERT_EQ(result.error, LoadError::None);
    EXPECT_EQ(result.conclusions, ConclusionsError::None);
    Conclusions expected;
    expected.ki = 0.8;
    // The unknown key is passed over rather than refused, and the known line after it is still
    // read.
    EXPECT_EQ(out.conclusions, expected);
}

// A newer writer's block is named as such: it is not damaged.
TEST_F(ConclusionsFileTest, WarningNamesTheFileAndWhyItsConclusionsWereNotRead) {
    struct Case {
        ConclusionsError why;
        const char* text;
    };
    // BadCrc and UnknownVersion share the "damaged" text. Only NewerVersion gets its own text,
    // which also says a save keeps the block as it is.
    const Case cases[] = {
        {ConclusionsError::BadCrc,
         "Las conclusiones guardadas en el archivo /tmp/ana.vrk están dañadas y no se pueden "
         "leer.\nEl laboratorio se ha cargado sin ellas."},
        {ConclusionsError::UnknownVersion,
         "Las conclusiones guardadas en el archivo /tmp/ana.vrk están dañadas y no se pueden "
         "leer.\nEl laboratorio se ha cargado sin ellas."},
        {ConclusionsError::NewerVersion,
         "Las conclusiones guardadas en el archivo /tmp/ana.vrk fueron escritas por una versión "
         "más reciente de Vornak y no se pueden leer con esta.\nEl laboratorio se ha cargado sin "
         "ellas; al guardarlo, se conservan tal como están."},
    };
    for (const Case& c : cases) {
        // ConclusionsErrorName labels each iteration in a failure report.
        SCOPED_TRACE(ConclusionsErrorName(c.why));
        ui.messages.clear();
        Laboratory l = lab();
        // The path is passed in UTF-16 and appears in the message exactly as given.
        ShowConclusionsDropped(l, u"/tmp/ana.vrk", c.why);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.texts()[0], c.text);
        // Every case shows a warning, with its caption and icon, rather than an error.
        EXPECT_EQ(ui.messages[0].caption, u"Vornak: WARNING");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
    }
}

} // namespace
} // namespace vornak
