// vornak-tool, run as a separate process the way a teacher runs it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "lab/assay.h"
#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/random.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// %0.4f of the stored velocity, computed through the library for the n-th deviate.
std::string expectedVelocity(const EnzymeProfile& e, float vol, float pH, float s, float i,
                             int deviate) {
    NoiseGenerator noise;
    double g = 0;
    for (int n = 0; n < deviate; ++n) {
        g = noise.gaussian();
    }
    const float v = ClassifyVelocity(MeasuredVelocity(RateLaw(e, vol, pH, s, i), g));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v),
                                   std::chars_format::fixed, 4);
    return std::string(text, end.ptr);
}

TEST_F(ToolTest, DecodeReadsEveryFieldOfAReference) {
    const ToolRun r = tool({"decode", "PH/37-204-102"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json j = json::parse(r.out);
    // Phosphatase: Km entry 3, scale entry 7, pKa1 entry 2, pKa2 entry 0, type 4,
    // pKa1 on Vmax, pKa2 on Km, inhibitor on both.
    EXPECT_EQ(j["referenceNo"], "PH/37-204-102");
    EXPECT_EQ(j["typeId"], 345);
    EXPECT_EQ(j["typeName"], "fosfatasa");
    EXPECT_EQ(j["km"], 0.5);
    EXPECT_EQ(j["pKa1"], 6.0);
    EXPECT_EQ(j["pKa1OnVmax"], 1);
    EXPECT_EQ(j["pKa2OnVmax"], 0);
    EXPECT_EQ(j["inhibitionType"], 2);
    // The float values in the fewest digits that read back as them, not
    // their %.9g: 0.96f = 0.95999997854..., 0.043f = 0.04300000146...,
    // 7.7f = 7.69999980926...
    EXPECT_NE(r.out.find("\"activityFactor\": 0.96,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"specificActivityScale\": 0.043,"), std::string::npos);
    EXPECT_NE(r.out.find("\"pKa2\": 7.7,"), std::string::npos);
    EXPECT_NE(r.out.find("\"km\": 0.5,"), std::string::npos);
    EXPECT_NE(r.out.find("\"pKa1\": 6,"), std::string::npos);
    // Keys in the order of the profile.
    EXPECT_LT(r.out.find("\"referenceNo\""), r.out.find("\"typeId\""));
    EXPECT_LT(r.out.find("\"pKa2OnVmax\""), r.out.find("\"inhibitionType\""));
}

TEST_F(ToolTest, DecodeOtherCorners) {
    // DH/09-341-012: Km entry 0 (2.0), scale entry 9 (0.028f = 0.02800000086...),
    // pKa1 entry 3 (6.2f = 6.19999980926...), pKa2 entry 4 (9.0), dehydrogenase
    // (1.02f = 1.01999998092...).
    const ToolRun r = tool({"decode", "DH/09-341-012"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["typeId"], 342);
    EXPECT_EQ(j["typeName"], "deshidrogenasa");
    EXPECT_EQ(j["km"], 2.0);
    EXPECT_EQ(j["pKa2"], 9.0);
    EXPECT_EQ(j["pKa1OnVmax"], 0);
    EXPECT_EQ(j["pKa2OnVmax"], 1);
    EXPECT_EQ(j["inhibitionType"], 2);
    EXPECT_NE(r.out.find("\"specificActivityScale\": 0.028,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"pKa1\": 6.2,"), std::string::npos);
    EXPECT_NE(r.out.find("\"activityFactor\": 1.02,"), std::string::npos);
}

TEST_F(ToolTest, MalformedReferencesExit2) {
    const char* bad[] = {
        "PH/37-204-10",   // too short
        "PH/37-204-1022", // too long
        "XX/37-204-102",  // unknown code
        "PH/37-504-102",  // pKa1 entry 5: the table has 0..4
        "PH/37-254-102",  // pKa2 entry 5
        "PH/37-203-102",  // type digit 3 (decarboxylase) under the code PH
        "PH/37-204-202",  // pKa1 flag 2
        "PH/37-204-103",  // inhibition type 3
        "PH-37-204-102",  // wrong separator
        "PH/3A-204-102",  // not a digit
        "",
    };
    for (const char* ref : bad) {
        SCOPED_TRACE(ref);
        const ToolRun r = tool({"decode", ref});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

TEST_F(ToolTest, UsageAndHelp) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* inOut; // text expected on stdout, or nullptr for none
    };
    const Case cases[] = {
        {{}, 2, nullptr},
        {{"frobnicate"}, 2, nullptr},
        {{"help", "frobnicate"}, 2, nullptr},
        {{"decode"}, 2, nullptr},
        {{"decode", "PH/37-204-102", "extra"}, 2, nullptr},
        {{"inspect"}, 2, nullptr},
        {{"simulate"}, 2, nullptr},
        {{"simulate", "PH/37-204-102", "--phase", "lunch"}, 2, nullptr},
        {{"simulate", "PH/37-204-102", "--phase"}, 2, nullptr},
        {{"simulate", "PH/37-204-102", "--fast"}, 2, nullptr},
        {{"--help"}, 0, "simulate"},
        {{"help"}, 0, "inspect"},
        {{"help", "decode"}, 0, "usage: vornak-tool decode REF"},
        {{"decode", "--help"}, 0, "usage: vornak-tool decode REF"},
        {{"inspect", "--help"}, 0, "usage: vornak-tool inspect FILE"},
        {{"simulate", "--help"}, 0, "usage: vornak-tool simulate REF"},
        {{"help", "simulate"}, 0, "--phase"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& a : c.args) {
            name += a + " ";
        }
        SCOPED_TRACE(name);
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.inOut) {
            EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err, "");
        }
    }
}

// Every command's help reads as UTF-8 (checked by the JSON library, which
// refuses anything else), accents included: a byte escape that ran into the
// next letter once put a stray byte into the class set-up's help.
TEST_F(ToolTest, EveryCommandsHelpIsWellFormedUtf8) {
    struct Case {
        const char* command;
        const char* inOut;
    };
    const Case cases[] = {
        {"decode", "usage: vornak-tool decode"},     {"inspect", "usage: vornak-tool inspect"},
        {"simulate", "usage: vornak-tool simulate"}, {"fit", "usage: vornak-tool fit"},
        {"new", "usage: vornak-tool new"},           {"class", "\"García López, Ana\" gives"},
        {"mark", "usage: vornak-tool mark"},         {"report", "usage: vornak-tool report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ToolRun r = tool({c.command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NO_THROW((void)nlohmann::json(r.out).dump());
    }
}

LabState savedLab() {
    LabState s;
    s.enzyme = *DecodeReference(u"PR/52-310-011");
    s.progress = {1, 0, 3, 0, 1, 0, Afternoon};
    s.day = 1;
    s.hour = 14;
    s.minute = 30;
    s.frozenAliquots = 4;
    s.thawedVolume = 478;
    s.experiments = {{1, 12.5f, 7.0f, 0.0f, 1.0f, 0.5123f, 0},
                     {2, 10.0f, 7.5f, 0.75f, 2.0f, OutcomeCode::Accident, 1}};
    s.analyses = {{1, 0.25f, 0.0625f, 1.5f, 0.125f, 7.0f, 0.0f, 5}};
    return s;
}

TEST_F(ToolTest, InspectPrintsTheSavedLaboratory) {
    const fs::path file = dir / "clase.vrk";
    const std::vector<uint8_t> image = EncodeLabState(savedLab());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));

    const ToolRun r = tool({"inspect", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["enzyme"]["referenceNo"], "PR/52-310-011");
    EXPECT_EQ(j["enzyme"]["typeName"], "proteasa");
    EXPECT_EQ(j["enzyme"]["km"], 0.1); // Km entry 5: 0.1f = 0.10000000149..., written as 0.1
    EXPECT_EQ(j["progress"], json::parse(R"({"enzymeChosen":1,"helpViewed":0,"nextExperimentNo":3,
                  "precisionDone":0,"kineticDone":1,"phProfileDone":0,"dayPhase":2})"));
    EXPECT_EQ(j["day"], 1);
    EXPECT_EQ(j["hour"], 14);
    EXPECT_EQ(j["minute"], 30);
    EXPECT_EQ(j["frozenAliquots"], 4);
    EXPECT_EQ(j["thawedVolume"], 478);
    ASSERT_EQ(j["experiments"].size(), 2u);
    // 0.5123f = 0.51230001449..., printed as 0.5123.
    EXPECT_EQ(j["experiments"][0], json::parse(R"({"number":1,"volume":12.5,"pH":7.0,
        "inhibitor":0.0,"substrate":1.0,"velocity":0.5123,"selection":0})"));
    EXPECT_EQ(j["experiments"][1]["velocity"], -1.0);
    EXPECT_EQ(j["experiments"][1]["inhibitor"], 0.75);
    EXPECT_EQ(j["experiments"][1]["selection"], 1);
    ASSERT_EQ(j["analyses"].size(), 1u);
    EXPECT_EQ(j["analyses"][0], json::parse(R"({"number":1,"km":0.25,"kmHalfWidth":0.0625,
        "vmax":1.5,"vmaxHalfWidth":0.125,"pH":7.0,"inhibitor":0.0,"points":5})"));
    // Top-level keys in file order.
    EXPECT_LT(r.out.find("\"enzyme\""), r.out.find("\"progress\""));
    EXPECT_LT(r.out.find("\"thawedVolume\""), r.out.find("\"experiments\""));
    EXPECT_LT(r.out.find("\"experiments\""), r.out.find("\"analyses\""));
}

TEST_F(ToolTest, InspectRefusesWhatTheProgramRefuses) {
    const std::vector<uint8_t> image = EncodeLabState(savedLab()); // 148 + 72 + 40 = 260 bytes
    ASSERT_EQ(image.size(), 260u);
    const std::string cannotRead = "No se peude leer del archivo: %\n(¿Existe?)";
    const std::string experiments = "Error leyendo los datos experimentales del archivo: %";
    const std::string analyses = "Error leyendo los análisis cinéticos del archivo: %";
    const std::string folder = "No se puede leer del archivo: %\n(Es una carpeta, no un archivo.)";
    const std::string device =
        "No se puede leer del archivo: %\n(Es un dispositivo, no un archivo.)";
    // Windows has no FIFO in a folder, no /dev/zero and no mode bits to make
    // a file unreadable with: those cases are Linux's; its device is NUL.
#ifndef _WIN32
    const std::string fifoMessage =
        "No se puede leer del archivo: %\n(Es una tubería con nombre (FIFO), no un archivo.)";
    const fs::path fifo = dir / "tubo.vrk";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const fs::path unreadable = dir / "ajeno.vrk";
    std::ofstream(unreadable, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    fs::permissions(unreadable, fs::perms::none);
    // Permissions do not bind root: the unreadable file is read as nobody.
    std::vector<std::string> asNobody;
    bool noNobody = false;
    if (::geteuid() == 0) {
        fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
        asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        noNobody = std::system("command -v setpriv >/dev/null") != 0;
    }
#else
    const fs::path unreadable;
    const bool noNobody = false;
    const std::vector<std::string> asNobody;
#endif
    struct Case {
        const char* name;
        fs::path path;
        std::size_t length;  // of the saved image written to path, for the cut files
        std::string message; // % stands for the path
        const char* reason;  // after the message, or "" for none
    };
    const fs::path cut = dir / "cortado.vrk";
    // clang-format off
    const Case cases[] = {
        {"empty file",           cut,                       0,   experiments, ""},
        {"cut in the fixed block", cut,                     139, experiments, ""},
        {"cut inside an assay",  cut,                       200, experiments, ""},
        {"cut inside M",         cut,                       218, experiments, ""},
        {"cut inside an analysis", cut,                     240, analyses,    ""},
        {"missing file",         dir / "no-existe.vrk",     0,   cannotRead,  ""},
        {"a folder",             dir,                       0,   folder,      ""},
#ifndef _WIN32
        {"a FIFO without writer", fifo,                     0,   fifoMessage, ""},
        {"endless device",       "/dev/zero",               0,   device,      ""},
        {"unreadable file",      unreadable,                0,   cannotRead,  "\n(Sin permiso.)"},
#else
        {"the NUL device",       "NUL",                     0,   device,      ""},
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == cut) {
            std::ofstream(cut, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(c.length));
        }
        std::vector<std::string> runAs;
        if (c.path == unreadable) {
            if (noNobody) {
                std::cout << "[ SKIPPED  ] the unreadable file: root, and no setpriv to drop it\n";
                continue;
            }
            runAs = asNobody;
        }
        const ToolRun r = tool({"inspect", c.path.string()}, "", runAs);
        std::string message = c.message;
        message.replace(message.find('%'), 1, c.path.string());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vornak-tool inspect: " + message + c.reason + "\n");
    }
}

// A reference number of 15 units and no terminator, as a damaged file may
// hold: the loader keeps its first 14 units, as the program shows them.
TEST_F(ToolTest, InspectShowsAnUnterminatedReferenceCutToFourteenUnits) {
    std::vector<uint8_t> image = EncodeLabState(savedLab());
    const std::u16string fifteen = u"PR/52-310-0110X";
    for (std::size_t i = 0; i < fifteen.size(); ++i) {
        image[4 + 2 * i] = static_cast<uint8_t>(fifteen[i]);
        image[4 + 2 * i + 1] = 0;
    }
    const fs::path file = dir / "ref.vrk";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    const ToolRun r = tool({"inspect", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["enzyme"]["referenceNo"], "PR/52-310-0110");
}

// The first performed assay gets the first deviate. Worked by hand for
// PH/37-204-102 (km 0.5, pKa1 6.0 on Vmax, pKa2 7.7 on Km, factor 0.96) at
// 10 uL, pH 7, S 1, I 0: a1 = 0.1, a2 = 10^-0.7 = 0.19953; Km' = 0.5 * 1.19953 =
// 0.59976; V' = 0.25 * 10 * 0.96 / 1.1 = 2.181818; v = V' / 1.59976 = 1.363838.
// The first two deviates of the noise sequence, from a separate script that
// follows the generator's rules, are -1.1475273 and -0.3836965:
// 1.363838 * (1 - 0.0344258) = 1.3169 and 1.363838 * (1 - 0.0115109) = 1.3481.
TEST_F(ToolTest, SimulateFirstAssaysAreDeterministic) {
    const ToolRun r = tool({"simulate", "PH/37-204-102"}, "10 7 1 0\n10 7 1 0\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"1.3169", "1.3481"}));

    const EnzymeProfile e = *DecodeReference(u"PH/37-204-102");
    EXPECT_EQ(lines(r.out)[0], expectedVelocity(e, 10, 7, 1, 0, 1));
    EXPECT_EQ(lines(r.out)[1], expectedVelocity(e, 10, 7, 1, 0, 2));
}

TEST_F(ToolTest, SimulateRefusalsOutcomesAndDeviateOrder) {
    const std::string input = "3 7 1 0\n"        // below 5 uL
                              "nan 7 1 0\n"      // not a number: 0 uL
                              "10 3.9 1 0\n"     // pH below 4
                              "10 10.1 1 0\n"    // pH above 10
                              "10 7 -1 0\n"      // S below 0
                              "10 7 100.5 0\n"   // S above 100
                              "10 7 1 -0.5\n"    // I below 0
                              "\n"               // skipped
                              "12.5 6.8 2 0.3\n" // first performed: first deviate
                              "5 7 0 0\n"        // S = 0: no rate
                              "100000 7 100 0\n" // no stock here, far too fast
                              "\t20  8.2 5 1.5 \n";
    const ToolRun r = tool({"simulate", "PH/37-204-102"}, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const EnzymeProfile e = *DecodeReference(u"PH/37-204-102");
    const std::vector<std::string> expected = {
        "refused: Necesitas utilizar más enzima!!",
        "refused: Necesitas utilizar más enzima!!",
        "refused: El pH elegido está fuera del rango util de 4 a 10!",
        "refused: El pH elegido está fuera del rango util de 4 a 10!",
        "refused: Necesitas utilizar más sustrato!",
        "refused: Pensá! Estás gastando mucho sustrato.",
        "refused: Estás tratando de usar una cantidad inadecuada de inhibidor!",
        expectedVelocity(e, 12.5f, 6.8f, 2, 0.3f, 1),
        "TooSlow",
        "TooFast",
        expectedVelocity(e, 20, 8.2f, 5, 1.5f, 4),
    };
    EXPECT_EQ(lines(r.out), expected);
}

TEST_F(ToolTest, SimulateStopsAtAMalformedLine) {
    const ToolRun r = tool({"simulate", "PH/37-204-102"}, "10 7 1 0\n10 7 1\n10 7 1 0\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.out), std::vector<std::string>{"1.3169"});
    EXPECT_NE(r.err.find("línea 2"), std::string::npos) << r.err;
}

// What a teacher pastes from a spreadsheet or an editor.
TEST_F(ToolTest, TextAsTeachersPasteIt) {
    const std::string ref = "PH/37-204-102";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string points = "0.1 0.331\n0.2 0.575\n0.3 0.748\n0.5 0.992\n0.75 1.214\n";
    const std::string signedPoints = "+0.1 +0.331\n0.2 0.575\n+.3 0.748\n0.5 0.992\n0.75 1.214\n";
    const std::string twoAssays = "1.3169\n1.3481\n"; // as in SimulateFirstAssaysAreDeterministic
    const std::string fitted = tool({"fit"}, points).out;
    const std::string decoded = tool({"decode", ref}).out;
    ASSERT_NE(fitted.find("\"Ok\""), std::string::npos) << fitted;
    ASSERT_NE(decoded, "");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        const char* err; // part of standard error; "" when it must be empty
    };
    // clang-format off
    const Case cases[] = {
        {"simulate: byte-order mark",      {"simulate", ref},     bom + "10 7 1 0\n10 7 1 0\n",                  0, twoAssays, ""},
        {"simulate: header and comments",  {"simulate", ref},     "# volume pH S I\n\n10 7 1 0\n  # x\n10 7 1 0\n", 0, twoAssays, ""},
        {"simulate: rate beyond float",    {"simulate", ref},     "1e39 7 1 0\n10 7 1 0\n",                      0, "refused: the rate is not a finite number\n1.3169\n", ""},
        {"simulate: REF pasted",           {"simulate", " ph/37-204-102\t"}, "10 7 1 0\n10 7 1 0\n",             0, twoAssays, ""},
        {"simulate: REF group named",      {"simulate", "PH/37-203-102"}, "10 7 1 0\n",                          2, "", "la cifra del tipo (9.º carácter) es 3, pero al código PH le corresponde 4"},
        {"fit: byte-order mark",           {"fit"},               bom + points,                                  0, fitted, ""},
        {"fit: header and comments",       {"fit"},               "# S V\n" + points + "\n  # end\n",            0, fitted, ""},
        {"fit: leading plus",              {"fit"},               signedPoints,                                  0, fitted, ""},
        {"fit: plus before minus",         {"fit"},               "+-0.1 0.3\n" + points,                        2, "", "línea 1: se esperaban dos números: S V"},
        {"fit: S = 0",                     {"fit"},               points + "0 0.2\n",                            2, "", "línea 6: S debe ser mayor que 0"},
        {"fit: S < 0",                     {"fit"},               "# S V\n-0.05 0.2\n" + points,                 2, "", "línea 2: S debe ser mayor que 0"},
        {"decode: blanks around",          {"decode", " PH/37-204-102 "}, "",                                    0, decoded, ""},
        {"decode: lower case",             {"decode", "ph/37-204-102"},   "",                                    0, decoded, ""},
        {"decode: type digit",             {"decode", "PH/37-203-102"},   "",                                    2, "", "la cifra del tipo (9.º carácter) es 3, pero al código PH le corresponde 4"},
        {"decode: unknown code",           {"decode", "XX/37-204-102"},   "",                                    2, "", "el código de tipo XX no es ninguno de estos: PR, DH, HY, DC, PH"},
        {"decode: pKa1 digit",             {"decode", "PH/37-504-102"},   "",                                    2, "", "la cifra del pKa1 (7.º carácter) no es de 0 a 4"},
        {"decode: pKa2 flag",              {"decode", "PH/37-204-1O2"},   "",                                    2, "", "la marca del pKa2 (12.º carácter) no es 0 ni 1"},
        {"decode: inhibition digit",       {"decode", "PH/37-204-103"},   "",                                    2, "", "la cifra de la inhibición (13.er carácter) no es 0, 1 ni 2"},
        {"decode: too short",              {"decode", "PH/37-204-10"},    "",                                    2, "", "forma CC/ab-cdt-efg, como en PH/37-204-102 (13 caracteres, no 12)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = tool(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (*c.err)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
}

TEST_F(ToolTest, UnreadableStandardInputIsAnError) {
    stdinPath = dir; // a directory: open succeeds, read fails
    for (const auto& args :
         {std::vector<std::string>{"simulate", "PH/37-204-102"}, std::vector<std::string>{"fit"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun r = tool(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
#ifdef _WIN32
        // EINVAL: what Windows says of reading a folder.
        const std::string reason = "el sistema no admite la operación con este nombre";
#else
        const std::string reason = "es una carpeta";
#endif
        EXPECT_EQ(r.err, "vornak-tool " + args[0] +
                             ": no se puede leer la entrada estándar: " + reason + "\n");
    }
}

TEST_F(ToolTest, AccidentsOnlyWithAPhaseAndNeverFirst) {
    std::string input;
    for (int i = 0; i < 200; ++i) {
        input += "10 7 1 0\n";
    }
    const ToolRun quiet = tool({"simulate", "PH/37-204-102"}, input);
    const ToolRun night = tool({"simulate", "PH/37-204-102", "--phase", "night"}, input);
    ASSERT_EQ(quiet.status, 0);
    ASSERT_EQ(night.status, 0);
    const auto calm = lines(quiet.out);
    const auto late = lines(night.out);
    ASSERT_EQ(calm.size(), 200u);
    ASSERT_EQ(late.size(), 200u);
    EXPECT_NE(late[0], "Accident");
    int accidents = 0;
    for (std::size_t i = 0; i < calm.size(); ++i) {
        EXPECT_NE(calm[i], "Accident");
        if (late[i] == "Accident") {
            ++accidents;
        } else {
            // A spoilt assay still uses its deviate, so the others keep their values.
            EXPECT_EQ(late[i], calm[i]) << i;
        }
    }
    // Odds 1 in 9 over 199 assays: about 22 expected; none at all has a
    // probability of (8/9)^199, about 6e-11.
    EXPECT_GT(accidents, 0);
    EXPECT_LT(accidents, 80);
}

} // namespace
} // namespace vornak
