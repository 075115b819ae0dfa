// The saved data file: its bytes, its refusals and the safety of saving.
#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "childprocess.h"
#include "fakelabui.h"
#include "filebytes.h"
#include "lab/clock.h"
#include "lab/datafile.h"
#include "lab/formattext.h"
#include "lab/laboratory.h"
#ifndef _WIN32
#include "ordinaryuser.h"
#endif

namespace vornak {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::filesIn;
using test::readFile;
using test::writeFile;

// Builds a file image field by field, little-endian, independently of the
// encoder under test.
struct ImageBuilder {
    Bytes b;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i16(int16_t v) {
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF));
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void zeros(std::size_t n) { b.insert(b.end(), n, 0); }
    // 15 UTF-16LE units: the text, then zeros.
    void text(std::u16string_view s) {
        for (char16_t c : s) {
            b.push_back(static_cast<uint8_t>(c & 0xFF));
            b.push_back(static_cast<uint8_t>(c >> 8));
        }
        zeros(2 * (kTextUnits - s.size()));
    }
};

// A laboratory in the middle of its second day, working late, with three
// assays (one spoilt, one too fast) and one kinetic analysis.
LabState sampleState() {
    LabState s;
    s.enzyme.typeId = 345;
    SetText(s.enzyme.referenceNo, u"PH/37-204-102");
    SetText(s.enzyme.typeName, u"fosfatasa");
    s.enzyme.activityFactor = 0.96f;
    s.enzyme.specificActivityScale = 0.043f;
    s.enzyme.km = 0.5f;
    s.enzyme.pKa1 = 6.0f;
    s.enzyme.pKa2 = 7.7f;
    s.enzyme.pKa1OnVmax = 1;
    s.enzyme.pKa2OnVmax = 0;
    s.enzyme.inhibitionType = 2;
    s.progress = {1, 1, 4, 0, 1, 0, Overtime};
    s.day = 2;
    s.hour = 18;
    s.minute = 30;
    s.frozenAliquots = 3;
    s.thawedVolume = 455;
    s.experiments = {
        {1, 10.0f, 7.0f, 0.0f, 1.0f, 0.5123f, 1},
        {2, 12.5f, 6.5f, 0.75f, 2.0f, OutcomeCode::Accident, 0},
        {3, 480.0f, 8.0f, 0.0f, 100.0f, OutcomeCode::TooFast, 1},
    };
    s.analyses = {{1, 0.48f, 0.05f, 1.2f, 0.1f, 7.0f, 0.0f, 5}};
    return s;
}

// The image of sampleState(), field by field in file order.
Bytes sampleImage() {
    ImageBuilder w;
    w.i32(345);
    w.text(u"PH/37-204-102");
    w.text(u"fosfatasa");
    w.f32(0.96f);
    w.f32(0.043f);
    w.f32(0.5f);
    w.f32(6.0f);
    w.f32(7.7f);
    w.i16(1);
    w.i16(0);
    w.i16(2);
    w.zeros(2);
    for (int32_t v : {1, 1, 4, 0, 1, 0, 3}) { // progress, dayPhase Overtime = 3
        w.i32(v);
    }
    for (int32_t v : {2, 18, 30, 3, 455}) { // day, hour, minute, frozen, thawed
        w.i32(v);
    }
    w.u32(3);
    auto experiment = [&](int32_t no, float vol, float pH, float inh, float sub, float v,
                          int16_t sel) {
        w.i32(no);
        w.f32(vol);
        w.f32(pH);
        w.f32(inh);
        w.f32(sub);
        w.f32(v);
        w.i16(sel);
        w.zeros(2 + 4 + 4); // padding, newer, older
    };
    experiment(1, 10.0f, 7.0f, 0.0f, 1.0f, 0.5123f, 1);
    experiment(2, 12.5f, 6.5f, 0.75f, 2.0f, -1.0f, 0);
    experiment(3, 480.0f, 8.0f, 0.0f, 100.0f, -20.0f, 1);
    w.u32(1);
    w.i32(1);
    for (float v : {0.48f, 0.05f, 1.2f, 0.1f, 7.0f, 0.0f}) {
        w.f32(v);
    }
    w.i32(5);
    w.zeros(4 + 4); // next, spare
    return w.b;
}

uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

std::string text16(const char16_t* s) {
    return ToUtf8(s);
}

class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::MakeTemporaryFolder("vornak-datafile"); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    Laboratory lab() { return Laboratory{state, ui, entropy, noise}; }
    std::u16string path16(const fs::path& p) { return FromUtf8(p.string()); }
    void expectOneMessage(const std::string& text) {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.texts()[0], text);
        EXPECT_EQ(text16(ui.messages[0].caption.c_str()), "Vornak: ERROR");
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(ui.messages[0].owner, Owner::MainWindow);
    }

    fs::path dir;
    LabState state;
    test::FakeLabUi ui;
    test::ScriptedEntropy entropy; // 1 every time: no accident
    NoiseGenerator noise;
};

TEST(DataFileImage, EncodesEveryFieldAtItsOffset) {
    const Bytes expected = sampleImage();
    ASSERT_EQ(expected.size(), 296u); // 148 + 3 * 36 + 1 * 40
    EXPECT_EQ(EncodeLabState(sampleState()), expected);

    // A few offsets read straight from the table of the file layout.
    const Bytes b = EncodeLabState(sampleState());
    EXPECT_EQ(u32At(b, 0), 345u);
    EXPECT_EQ(b[4], 'P');
    EXPECT_EQ(b[34], 'f');
    EXPECT_EQ(u32At(b, 72), 0x3F000000u);    // km 0.5
    EXPECT_EQ(u32At(b, 92), 1u);             // enzymeChosen
    EXPECT_EQ(u32At(b, 116), 3u);            // dayPhase Overtime
    EXPECT_EQ(u32At(b, 120), 2u);            // day
    EXPECT_EQ(u32At(b, 136), 455u);          // thawedVolume
    EXPECT_EQ(u32At(b, 140), 3u);            // N
    EXPECT_EQ(u32At(b, 144 + 36), 2u);       // number of the second assay
    EXPECT_EQ(u32At(b, 144 + 108), 1u);      // M
    EXPECT_EQ(u32At(b, 148 + 108 + 28), 5u); // points of the analysis
}

TEST(DataFileImage, EmptyRunIs148Bytes) {
    LabState s;
    const Bytes b = EncodeLabState(s);
    EXPECT_EQ(b.size(), 148u);
    EXPECT_EQ(u32At(b, 140), 0u);
    EXPECT_EQ(u32At(b, 144), 0u);
}

TEST(DataFileImage, DecodesTheHandBuiltImage) {
    const Bytes image = sampleImage();
    LabState s;
    ASSERT_EQ(DecodeLabState(image.data(), image.size(), s), DecodeError::None);
    EXPECT_EQ(s.enzyme.typeId, 345);
    EXPECT_EQ(std::u16string(s.enzyme.referenceNo), u"PH/37-204-102");
    EXPECT_EQ(std::u16string(s.enzyme.typeName), u"fosfatasa");
    EXPECT_EQ(s.enzyme.pKa2, 7.7f);
    EXPECT_EQ(s.enzyme.inhibitionType, 2);
    EXPECT_EQ(s.progress.nextExperimentNo, 4);
    EXPECT_EQ(s.progress.dayPhase, Overtime);
    EXPECT_EQ(s.minute, 30);
    ASSERT_EQ(s.experiments.size(), 3u);
    EXPECT_EQ(s.experiments[1].number, 2);
    EXPECT_EQ(s.experiments[1].inhibitor, 0.75f);
    EXPECT_EQ(s.experiments[1].substrate, 2.0f);
    EXPECT_EQ(s.experiments[1].velocity, OutcomeCode::Accident);
    EXPECT_EQ(s.experiments[2].selection, 1);
    ASSERT_EQ(s.analyses.size(), 1u);
    EXPECT_EQ(s.analyses[0].vmax, 1.2f);
    EXPECT_EQ(s.analyses[0].points, 5);
}

TEST(DataFileImage, LinksAndPaddingAreIgnoredOnReading) {
    Bytes image = sampleImage();
    for (std::size_t at :
         {std::size_t{90}, std::size_t{144 + 26}, std::size_t{144 + 28}, std::size_t{144 + 32},
          std::size_t{148 + 108 + 32}, std::size_t{148 + 108 + 36}}) {
        image[at] = 0xAB;
        image[at + 1] = 0xCD;
    }
    LabState s;
    ASSERT_EQ(DecodeLabState(image.data(), image.size(), s), DecodeError::None);
    EXPECT_EQ(EncodeLabState(s), sampleImage()); // written back as zeros
}

TEST(DataFileImage, LongestTypeNameFillsFifteenUnits) {
    LabState s;
    SetText(s.enzyme.typeName, u"deshidrogenasa");
    const Bytes b = EncodeLabState(s);
    const std::u16string name = u"deshidrogenasa";
    ASSERT_EQ(name.size(), 14u);
    for (std::size_t i = 0; i < name.size(); ++i) {
        EXPECT_EQ(b[34 + 2 * i], name[i]);
        EXPECT_EQ(b[34 + 2 * i + 1], 0);
    }
    EXPECT_EQ(b[62], 0); // the terminator is the 15th unit
    EXPECT_EQ(b[63], 0);
    LabState back;
    ASSERT_EQ(DecodeLabState(b.data(), b.size(), back), DecodeError::None);
    EXPECT_EQ(std::u16string(back.enzyme.typeName), name);
}

TEST(DataFileImage, UnterminatedTextsAreCutAtFourteenUnits) {
    Bytes image = sampleImage();
    for (int i = 0; i < kTextUnits; ++i) { // 15 letters, no terminator
        image[4 + 2 * i] = static_cast<uint8_t>('A' + i);
        image[4 + 2 * i + 1] = 0;
    }
    // typeName: "ab", terminator, then junk that must not survive.
    const uint8_t name[] = {'a', 0, 'b', 0, 0, 0, 'x', 0, 'y', 0};
    std::copy(std::begin(name), std::end(name), image.begin() + 34);
    LabState s;
    ASSERT_EQ(DecodeLabState(image.data(), image.size(), s), DecodeError::None);
    EXPECT_EQ(std::u16string(s.enzyme.referenceNo), u"ABCDEFGHIJKLMN");
    EXPECT_EQ(s.enzyme.referenceNo[kTextUnits - 1], 0);
    EXPECT_EQ(std::u16string(s.enzyme.typeName), u"ab");
    for (int i = 2; i < kTextUnits; ++i) {
        EXPECT_EQ(s.enzyme.typeName[i], 0) << i;
    }
}

TEST(DataFileImage, HostileCountsAreRefusedAtOnce) {
    struct Case {
        const char* name;
        std::size_t countAt;
        uint32_t count;
        DecodeError expected;
    };
    // sampleImage(): N at 140, M at 144 + 3 * 36 = 252.
    const Case cases[] = {
        {"N = 0xFFFFFFFF", 140, 0xFFFFFFFFu, DecodeError::Experiments},
        // 152 bytes follow N: room for 4 records, not 5.
        {"N larger than the bytes left", 140, 5, DecodeError::Experiments},
        {"N so large that 36 N wraps in 32 bits", 140, 0x71C71C72u, DecodeError::Experiments},
        {"M = 0xFFFFFFFF", 252, 0xFFFFFFFFu, DecodeError::Analyses},
        {"M one more than the file holds", 252, 2, DecodeError::Analyses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = sampleImage();
        for (int i = 0; i < 4; ++i) {
            image[c.countAt + i] = static_cast<uint8_t>(c.count >> (8 * i));
        }
        LabState s = sampleState();
        s.day = 77;
        EXPECT_EQ(DecodeLabState(image.data(), image.size(), s), c.expected);
        EXPECT_EQ(s.day, 77); // untouched
    }
}

TEST(DataFileImage, TrailingBytesAreIgnored) {
    Bytes image = sampleImage();
    image.push_back(0x55);
    LabState s;
    ASSERT_EQ(DecodeLabState(image.data(), image.size(), s), DecodeError::None);
    EXPECT_EQ(EncodeLabState(s), sampleImage());
}

TEST_F(DataFileTest, RoundTripThroughAFile) {
    const fs::path file = dir / "día 2.vrk"; // a non-ASCII name reaches the disk as UTF-8
    state = sampleState();
    Laboratory l = lab();
    ASSERT_TRUE(SaveLabState(l, path16(file)));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readFile(file), sampleImage());
    EXPECT_EQ(filesIn(dir), 1u); // no temporary file left behind

    state = LabState{};
    ASSERT_TRUE(LoadLabState(l, path16(file)));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.refreshes, 1);
    EXPECT_EQ(EncodeLabState(state), sampleImage());
    EXPECT_EQ(state.progress.dayPhase, Overtime); // a loaded Overtime stays Overtime
    EXPECT_EQ(state.progress.nextExperimentNo, 4);
    EXPECT_EQ(state.experiments.back().number, 3);
}

TEST_F(DataFileTest, EmptyRunRoundTrip) {
    const fs::path file = dir / "vacio.vrk";
    Laboratory l = lab();
    state.progress.dayPhase = Morning;
    ASSERT_TRUE(SaveLabState(l, path16(file)));
    EXPECT_EQ(fs::file_size(file), 148u);
    state = sampleState();
    ASSERT_TRUE(LoadLabState(l, path16(file)));
    EXPECT_TRUE(state.experiments.empty());
    EXPECT_TRUE(state.analyses.empty());
    EXPECT_EQ(state.progress.dayPhase, Morning);
}

#ifndef _WIN32
// Not on Windows: a file there has no mode bits to keep.
TEST_F(DataFileTest, SavingOverAFileReplacesItAndKeepsItsPermissions) {
    const fs::path file = dir / "lab.vrk";
    writeFile(file, Bytes(1000, 0xEE));
    ::chmod(file.c_str(), 0640);
    state = sampleState();
    Laboratory l = lab();
    ASSERT_TRUE(SaveLabState(l, path16(file)));
    EXPECT_EQ(readFile(file), sampleImage());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(filesIn(dir), 1u);
}
#endif

// Every proper prefix of a valid file is refused with the message of the part
// where it ends, and leaves the laboratory as it was.
TEST_F(DataFileTest, FileCutAtEveryLengthIsRefused) {
    const Bytes full = sampleImage();
    const fs::path file = dir / "cortado.vrk";
    const std::string where = file.string();
    // 148 + 36 * 3: the first byte of the analysis records.
    const std::size_t analysesStart = 148 + 3 * 36;
    LabState before;
    before.day = 5;
    before.progress.dayPhase = Evening;
    SetText(before.enzyme.typeName, u"hidratasa");
    const Bytes beforeImage = EncodeLabState(before);
    for (std::size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        writeFile(file, Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        state = before;
        ui.messages.clear();
        Laboratory l = lab();
        EXPECT_FALSE(LoadLabState(l, path16(file)));
        if (length < analysesStart) {
            expectOneMessage("Error leyendo los datos experimentales del archivo: " + where);
        } else {
            expectOneMessage("Error leyendo los análisis cinéticos del archivo: " + where);
        }
        EXPECT_EQ(EncodeLabState(state), beforeImage);
    }
    EXPECT_EQ(ui.refreshes, 0);
}

TEST_F(DataFileTest, HostileCountInAFileShows709) {
    Bytes image(148, 0);
    image[140] = image[141] = image[142] = image[143] = 0xFF;
    const fs::path file = dir / "hostil.vrk";
    writeFile(file, image);
    state = sampleState();
    Laboratory l = lab();
    EXPECT_FALSE(LoadLabState(l, path16(file)));
    expectOneMessage("Error leyendo los datos experimentales del archivo: " + file.string());
    EXPECT_EQ(EncodeLabState(state), sampleImage());
}

TEST_F(DataFileTest, MissingFileShows708) {
    const fs::path file = dir / "no-existe.vrk";
    state = sampleState();
    Laboratory l = lab();
    EXPECT_FALSE(LoadLabState(l, path16(file)));
    expectOneMessage("No se peude leer del archivo: " + file.string() + "\n(¿Existe?)");
    EXPECT_EQ(EncodeLabState(state), sampleImage());
    EXPECT_EQ(ui.refreshes, 0);
}

#ifndef _WIN32
// Not on Windows: it has no FIFOs or sockets with a name in a folder.
// Loading anything but a regular file must neither block (a FIFO without a
// writer), nor read without end (/dev/zero), nor read a folder.
TEST_F(DataFileTest, WhatIsNotARegularFileIsRefusedForWhatItIs) {
    const fs::path fifo = dir / "tubo.vrk";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_symlink(fifo, dir / "enlace.vrk");
    const fs::path socketPath = dir / "enchufe.vrk";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::copy_n(socketPath.c_str(), socketPath.string().size(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case {
        fs::path path;
        FileKind kind;
        std::string what; // the second line of the message
    };
    const std::string fifoLine = "(Es una tubería con nombre (FIFO), no un archivo.)";
    const std::string deviceLine = "(Es un dispositivo, no un archivo.)";
    const Case cases[] = {
        {fifo, FileKind::Fifo, fifoLine},
        {dir / "enlace.vrk", FileKind::Fifo, fifoLine},
        {socketPath, FileKind::Socket, "(Es un socket, no un archivo.)"},
        {"/dev/zero", FileKind::CharDevice, deviceLine},
        {"/dev/null", FileKind::CharDevice, deviceLine},
        {dir, FileKind::Directory, "(Es una carpeta, no un archivo.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        state = sampleState();
        ui.messages.clear();
        Laboratory l = lab();
        EXPECT_FALSE(LoadLabState(l, path16(c.path)));
        expectOneMessage("No se puede leer del archivo: " + c.path.string() + "\n" + c.what);
        EXPECT_EQ(EncodeLabState(state), sampleImage());

        LabState out;
        const LoadResult result = ReadDataFile(c.path.string(), out);
        EXPECT_EQ(result.error, LoadError::NotRegularFile);
        EXPECT_EQ(result.kind, c.kind);
    }
    EXPECT_EQ(ui.refreshes, 0);
    ::close(sock);
}
#endif

#ifndef _WIN32
// Not on Windows: a file is made unreadable there by an access list, not by mode bits.
TEST_F(DataFileTest, UnreadableFileShows708WithTheReason) {
    const fs::path file = dir / "ajeno.vrk";
    writeFile(file, sampleImage());
    fs::permissions(file, fs::perms::owner_write); // 0200: not readable
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    test::ownedByTestUser(file);
    EXPECT_CHILD_OK(test::asOrdinaryUser([&]() -> std::string {
        Laboratory l = lab();
        const std::string expected =
            "No se peude leer del archivo: " + file.string() + "\n(¿Existe?)\n(Sin permiso.)";
        if (LoadLabState(l, path16(file)) || ui.texts() != std::vector<std::string>{expected}) {
            return "not refused with 708";
        }
        LabState out;
        const LoadResult result = ReadDataFile(file.string(), out);
        return result.error == LoadError::CannotOpen && result.systemError == EACCES
                   ? ""
                   : "ReadDataFile did not say EACCES";
    }));
}
#endif

// A file far larger than its counts describe (a sparse terabyte here) loads:
// only the described bytes are read; a tail longer than any conclusions
// block could be never is.
TEST_F(DataFileTest, OnlyTheDescribedBytesAreReadBeforeAnOversizedTail) {
    const fs::path file = dir / "enorme.vrk";
    writeFile(file, sampleImage());
    std::error_code ec;
    fs::resize_file(file, uintmax_t{1} << 40, ec);
    if (ec) {
        fs::resize_file(file, uintmax_t{1} << 34, ec); // 16 GB where files cannot be larger
    }
    if (ec) {
        GTEST_SKIP() << "this file system has no sparse files of 16 GB: " << ec.message();
    }
    Laboratory l = lab();
    ASSERT_TRUE(LoadLabState(l, path16(file)));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(EncodeLabState(state), sampleImage());
}

// A large file that is not a laboratory: its counts describe more than the
// file holds, or more records than any laboratory has, and it is refused
// before anything is allocated, whatever its size (a sparse 2 GiB here),
// with the part the counts fail in. A few bytes too few is enough.
TEST_F(DataFileTest, CountsTheFileCannotHoldAreRefusedAtOnce) {
    constexpr std::size_t kCountBytes = 4;
    const Bytes image = sampleImage();
    const std::size_t analysisCountAt =
        image.size() - kCountBytes - sampleState().analyses.size() * kAnalysisBytes;
    // Assays enough to pass the end of the file with the analysis count.
    const auto tooManyAssays =
        static_cast<uint32_t>((image.size() - kFixedBlockBytes) / kExperimentBytes + 1);
    struct Case {
        const char* name;
        std::size_t countAt;
        uint32_t count;
        uintmax_t size; // 0: the image's own
        const char* message;
    };
    const std::string experiments = "Error leyendo los datos experimentales del archivo: ";
    const std::string analyses = "Error leyendo los análisis cinéticos del archivo: ";
    constexpr uintmax_t kTwoGiB = uintmax_t{1} << 31;
    // clang-format off
    const Case cases[] = {
        {"N = 2^32 - 1 in 2 GiB",        kFixedBlockBytes, 0xFFFFFFFFu, kTwoGiB, "709"},
        {"M = 2^32 - 1 in 2 GiB",        analysisCountAt,  0xFFFFFFFFu, kTwoGiB, "710"},
        // Counts the size holds, but no laboratory: (2^31 − 148) / 36 zero
        // assays, and (2^31 − 148 − 36 n) / 40 analyses.
        {"59,652,319 assays in 2 GiB",   kFixedBlockBytes, 59652319u,   kTwoGiB, "709"},
        {"analyses filling 2 GiB",      analysisCountAt,
                                         static_cast<uint32_t>((kTwoGiB - analysisCountAt - kCountBytes) / kAnalysisBytes), kTwoGiB, "710"},
        {"more assays than the file",    kFixedBlockBytes, tooManyAssays, 0,       "709"},
        {"one more analysis",            analysisCountAt,
                                         static_cast<uint32_t>(sampleState().analyses.size() + 1), 0, "710"},
    };
    // clang-format on
    const fs::path file = dir / "grande.vrk";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = image;
        for (int k = 0; k < 4; ++k) {
            bytes[c.countAt + k] = static_cast<uint8_t>(c.count >> (8 * k));
        }
        writeFile(file, bytes);
        if (c.size != 0) {
            std::error_code ec;
            fs::resize_file(file, c.size, ec);
            if (ec) {
                GTEST_SKIP() << "no sparse file of 2 GiB here: " << ec.message();
            }
        }
        state = sampleState();
        ui.messages.clear();
        Laboratory l = lab();
        EXPECT_FALSE(LoadLabState(l, path16(file)));
        expectOneMessage((std::string(c.message) == "709" ? experiments : analyses) +
                         file.string());
        EXPECT_EQ(EncodeLabState(state), sampleImage());
    }
}

// The most records a laboratory may hold still load: a keen student's run
// is thousands of assays, the limit a thousand times more.
TEST(DecodeLabState, TheMostRecordsStillLoad) {
    LabState s;
    s.experiments.resize(kMostRecords);
    const std::vector<uint8_t> bytes = EncodeLabState(s);
    LabState back;
    ASSERT_EQ(DecodeLabState(bytes.data(), bytes.size(), back), DecodeError::None);
    EXPECT_EQ(back.experiments.size(), std::size_t{kMostRecords});
    std::vector<uint8_t> oneMore = bytes;
    oneMore.insert(oneMore.begin() + kFixedBlockBytes + 4, kExperimentBytes, uint8_t{0});
    oneMore[kFixedBlockBytes] += 1; // 2,000,001: the low byte of 2,000,000 is 0x80
    EXPECT_EQ(DecodeLabState(oneMore.data(), oneMore.size(), back), DecodeError::Experiments);
}

// The clock steps a minute at a time; a loaded minute out of 0..59 would run
// it past the int32 limit. Whole hours go into the hour, which is held
// within a day's 0:00 .. 24:00 (midnight is hour 24, never wrapped).
TEST_F(DataFileTest, LoadedClockIsNormalised) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t hour, minute;
        int32_t expectedHour, expectedMinute;
    };
    // 2147483647 = 35791394 * 60 + 7; -2147483648 = -35791395 * 60 + 52.
    // clang-format off
    const Case cases[] = {
        {14,   30,   14, 30},
        {14,   59,   14, 59},
        {14,   60,   15, 0},
        {14,   -1,   13, 59},
        {0,    0,    0,  0},
        {24,   0,    24, 0},
        {23,   75,   24, 0},
        {24,   1,    24, 0},
        {25,   0,    24, 0},
        {14,   kMax, 24, 0},
        {14,   kMin, 0,  52},
        {kMax, 120,  24, 0},
        {kMax, 7,    24, 0},
        {kMin, 7,    0,  7},
        {-3,   -61,  0,  59},
    };
    // clang-format on
    const fs::path file = dir / "reloj.vrk";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        LabState saved = sampleState();
        saved.hour = c.hour;
        saved.minute = c.minute;
        writeFile(file, EncodeLabState(saved));
        LabState decoded; // the decoder itself keeps the stored value
        const Bytes image = EncodeLabState(saved);
        ASSERT_EQ(DecodeLabState(image.data(), image.size(), decoded), DecodeError::None);
        EXPECT_EQ(decoded.minute, c.minute);

        Laboratory l = lab();
        ASSERT_TRUE(LoadLabState(l, path16(file)));
        EXPECT_EQ(state.hour, c.expectedHour);
        EXPECT_EQ(state.minute, c.expectedMinute);
        ASSERT_EQ(AdvanceClock(l, Owner::MainWindow, 30), ClockOutcome::WorkGoesOn);
        EXPECT_GE(state.minute, 0);
        EXPECT_LT(state.minute, 60);
    }
}

TEST_F(DataFileTest, UnterminatedReferenceLoadsWithItsFourteenUnits) {
    Bytes image = sampleImage();
    for (int i = 0; i < kTextUnits; ++i) { // "PR/52-310-0110X": 15 units, no terminator
        image[4 + 2 * i] = static_cast<uint8_t>(u"PR/52-310-0110X"[i]);
        image[4 + 2 * i + 1] = 0;
    }
    const fs::path file = dir / "ref.vrk";
    writeFile(file, image);
    Laboratory l = lab();
    ASSERT_TRUE(LoadLabState(l, path16(file)));
    EXPECT_EQ(std::u16string(state.enzyme.referenceNo), u"PR/52-310-0110");
}

TEST_F(DataFileTest, SaveIntoAMissingFolderShows707WithTheFullPath) {
    const fs::path file = dir / "no" / "hay" / "carpeta.vrk";
    Laboratory l = lab();
    EXPECT_FALSE(SaveLabState(l, path16(file)));
    expectOneMessage("No se puede escribir al archivo: " + file.string() +
                     "\n(No existe el archivo o la carpeta.)");
    EXPECT_FALSE(fs::exists(file));
}

// A folder as the target is refused before anything is written beside it.
TEST_F(DataFileTest, FolderAsTheTargetIsRefused) {
    const fs::path target = dir / "ocupado.vrk";
    fs::create_directory(target);
    writeFile(target / "dentro", Bytes(10, 1));
    state = sampleState();
    Laboratory l = lab();
    EXPECT_FALSE(SaveLabState(l, path16(target)));
    expectOneMessage("No se puede escribir al archivo: " + target.string() + "\n(Es una carpeta.)");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(filesIn(dir), 1u);
    EXPECT_EQ(readFile(target / "dentro"), Bytes(10, 1));
}

#ifndef _WIN32
// Not on Windows: it has no file-size limit to make a write fail half-way.
// A write that fails half-way (file-size limit, as on a full disk) must leave
// the previous file exactly as it was and no temporary file behind.
TEST_F(DataFileTest, FailedWriteLeavesTheOldFileUntouched) {
    const fs::path file = dir / "lab.vrk";
    const Bytes old(150, 0x42);
    writeFile(file, old);

    state = sampleState(); // 296 bytes: more than the limit below
    Laboratory l = lab();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = SaveLabState(l, path16(file));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    expectOneMessage("No se puede escribir al archivo: " + file.string() +
                     "\n(El archivo es más grande de lo que admite el sistema.)");
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(filesIn(dir), 1u);
}
#endif

TEST_F(DataFileTest, UnpairedSurrogateInAPathIsRefused) {
    std::u16string bad = path16(dir / "x");
    bad += char16_t(0xD800);
    Laboratory l = lab();
    EXPECT_FALSE(SaveLabState(l, bad));
    EXPECT_FALSE(LoadLabState(l, bad));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.substr(0, 33), u"No se puede escribir al archivo: ");
    EXPECT_EQ(ui.messages[1].text.substr(0, 30), u"No se peude leer del archivo: ");
    EXPECT_EQ(filesIn(dir), 0u);
}

} // namespace
} // namespace vornak
