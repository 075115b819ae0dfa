// vornak-tool mark and report: saved laboratories held against their hidden
// enzymes. The expected true constants are worked out by hand from the rate
// law (comments), not through the library.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "lab/formattext.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Hydratase (activity 1.00), Km 0.5 mM, pKa1 4.3 acting on Km, pKa2 9.0 acting
// on Vmax; Ki = 1.5 Km = 0.75 mM. The last digit is the inhibition type.
constexpr const char16_t* kCompetitive = u"HY/30-042-010";
constexpr const char16_t* kMixed = u"HY/30-042-012";

struct Assay {
    float volume, pH, inhibitor, substrate, velocity;
};

LabState lab(const char16_t* reference, const std::vector<Assay>& assays,
             const std::vector<AnalysisRecord>& analyses) {
    LabState s;
    s.enzyme = *DecodeReference(reference);
    s.progress.enzymeChosen = 1;
    s.progress.dayPhase = Morning;
    s.day = 2;
    for (const Assay& a : assays) {
        AppendExperiment(s, a.volume, a.pH, a.substrate, a.inhibitor, a.velocity);
        s.progress.nextExperimentNo += 1;
    }
    for (const AnalysisRecord& r : analyses) {
        s.progress.kineticDone += 1;
        AppendAnalysis(s, r.km, r.kmHalfWidth, r.vmax, r.vmaxHalfWidth, r.pH, r.inhibitor,
                       r.points);
    }
    return s;
}

AnalysisRecord analysis(float pH, float inhibitor, float km, float kmHalf, float vmax,
                        float vmaxHalf, int points) {
    return {0, km, kmHalf, vmax, vmaxHalf, pH, inhibitor, points};
}

// clang-format off
// The competitive enzyme's class file: a kinetic series at pH 7 without and
// with inhibitor (20 µL each), a too-slow assay at pH 7 with another volume
// (left out of the volume: V₀ ≤ 0), an accident, two volumes at pH 5.
LabState competitiveLab() {
    return lab(kCompetitive,
               {{20, 7, 0,    0.2f, 1.4f}, {20, 7, 0,    0.5f, 2.5f}, {20, 7, 0, 1, 3.3f},
                {20, 7, 0,    2,    4.0f}, {20, 7, 0,    5,    4.5f}, {50, 7, 0, 0, 0},
                {10, 7, 0,    1,    -1},
                {20, 7, 0.75f, 0.5f, 1.6f}, {20, 7, 0.75f, 1, 2.5f}, {20, 7, 0.75f, 2, 3.3f},
                {20, 7, 0.75f, 5,    4.1f},
                {20, 5, 0,    1,    2.6f}, {30, 5, 0,    2,    4.6f}},
               {analysis(7, 0,     0.52f, 0.03f, 4.8f, 0.1f, 5),
                analysis(7, 0.75f, 0.95f, 0.1f,  5.0f, 0.2f, 4),
                analysis(5, 0,     0.6f,  0.2f,  5.0f, 1.0f, 2),
                analysis(6, 0,     0.5f,  0.1f,  3.0f, 0.5f, 5)});
}

LabState mixedLab() {
    return lab(kMixed,
               {{20, 7, 0.75f, 0.5f, 0.8f}, {20, 7, 0.75f, 1, 1.2f}, {20, 7, 0.75f, 2, 1.6f},
                {20, 7, 0.75f, 4, 2.0f},    {20, 7, 0.75f, 8, 2.2f}},
               {analysis(7, 0.75f, 1.1f, 0.2f, 2.45f, 0.1f, 5)});
}
// clang-format on

using MarkTest = ToolTest;

// The true constants are 32-bit values; an error relative to one is good to
// about a millionth whatever its size.
void expectError(const json& value, double expected, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(value.is_number()) << value;
    EXPECT_NEAR(value.get<double>(), expected, 1e-6);
}

void expectRelative(const json& value, double expected, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(value.is_number()) << value;
    EXPECT_NEAR(value.get<double>(), expected, 2e-6 * std::fabs(expected));
}

TEST_F(MarkTest, TrueConstantsForEachAnalysis) {
    const std::string competitive = saveLab("ana.vrk", competitiveLab());
    const std::string mixed = saveLab("luis.vrk", mixedLab());
    const ToolRun r = tool({"mark", competitive, mixed});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json j = json::parse(r.out);
    ASSERT_EQ(j.size(), 2u);

    // At pH 7: 10^(4.3-7) = 0.0019952623 on Km, 10^(7-9) = 0.01 on Vmax.
    //   Km' = 0.5 · 1.0019952623 = 0.500997631; with I = Ki it doubles (competitive
    //   and mixed): 1.00199526.
    //   Vmax' = 0.25 µmol/min/µL · 20 µL / 1.01 = 4.95049505; mixed, I = Ki: 2.47524752.
    // At pH 5: Km' = 0.5 · (1 + 10^-0.7) = 0.599763116; two volumes, one assay
    //   each, and the analysis's 5.0 ± 1.0 holds only 20 µL's Vmax' =
    //   0.25 · 20 / (1 + 10^-4) = 4.99950005 (30 µL: 7.49925007).
    // At pH 6 no assay at all: no volume either.
    struct Row {
        std::size_t file, index;
        std::optional<double> volume;
        double trueKm;
        std::optional<double> trueVmax;
        bool kmWithin;
        std::optional<bool> vmaxWithin;
    };
    // clang-format off
    const Row rows[] = {
        {0, 0, 20.0,         0.500997631, 4.95049505,   true,  false},
        {0, 1, 20.0,         1.00199526,  4.95049505,   true,  true},
        {0, 2, 20.0,         0.599763116, 4.99950005,   true,  true},
        {0, 3, std::nullopt, 0.5 * (1 + std::pow(10, -1.7)), std::nullopt, true, std::nullopt},
        {1, 0, 20.0,         1.00199526,  2.47524752,   true,  true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE("file " + std::to_string(row.file) + " analysis " + std::to_string(row.index));
        const json& a = j[row.file]["analyses"][row.index];
        const json& km = a["km"];
        if (row.volume) {
            EXPECT_EQ(a["volume"], *row.volume);
        } else {
            EXPECT_TRUE(a["volume"].is_null());
        }
        expectRelative(a["trueKm"], row.trueKm, "trueKm");
        EXPECT_EQ(a["kmWithinLimits"], row.kmWithin);
        expectError(a["kmError"], (km.get<double>() - row.trueKm) / row.trueKm, "kmError");
        if (row.trueVmax) {
            expectRelative(a["trueVmax"], *row.trueVmax, "trueVmax");
            EXPECT_EQ(a["vmaxWithinLimits"], *row.vmaxWithin);
            expectError(a["vmaxError"], (a["vmax"].get<double>() - *row.trueVmax) / *row.trueVmax,
                        "vmaxError");
        } else {
            EXPECT_TRUE(a["trueVmax"].is_null());
            EXPECT_TRUE(a["vmaxWithinLimits"].is_null());
            EXPECT_TRUE(a["vmaxError"].is_null());
        }
    }

    const json& first = j[0];
    EXPECT_EQ(first["file"], competitive);
    EXPECT_EQ(first["reference"], "HY/30-042-010");
    EXPECT_EQ(first["enzyme"]["typeName"], "hidratasa");
    EXPECT_EQ(first["analyses"][1]["number"], 2);
    EXPECT_EQ(first["analyses"][1]["points"], 4);
    EXPECT_EQ(first["work"], json::parse(R"({"days": 2, "assays": 13, "failedAssays": 2,
        "enzymeUsed": 290, "kineticDone": 4, "phProfileDone": 0, "precisionDone": 0})"));
    // Keys in the documented order, the stored floats in their fewest digits.
    EXPECT_NE(r.out.find(R"("number": 1,
        "pH": 7,
        "inhibitor": 0,
        "points": 5,
        "volume": 20,
        "km": 0.52,
        "kmHalfWidth": 0.03,
        "trueKm": )"),
              std::string::npos)
        << r.out;
}

TEST_F(MarkTest, TruthOfTheHiddenEnzyme) {
    struct Row {
        const char16_t* reference;
        const char* inhibition;
        const char* vmaxShape;
        std::optional<double> optimumVmax, halfPlateau, optimumRatio;
        double pKa1;
        const char* pKa1On;
        double pKa2;
        const char* pKa2On;
    };
    // Vmax' ∝ 1 / (1 + p1·10^(pKa1−pH) + p2·10^(pH−pKa2)) and Km' ∝ the other terms.
    // With one ionisation on Vmax, Vmax' is half its plateau where 10^(±(pH − pKa))
    // = 1: at that pKa.
    // clang-format off
    const Row rows[] = {
        // pKa2 9.0 alone on Vmax: Vmax falls from a plateau, half at 9.0;
        // Vmax/Km ∝ 1/((1+a1)(1+a2)), highest midway, (4.3 + 9.0)/2.
        {u"HY/30-042-010", "competitive",     "plateau-below", std::nullopt, 9.0,          6.65, 4.3, "Km",   9.0, "Vmax"},
        // Neither on Vmax: the same Vmax at every pH.
        {u"HY/30-042-001", "non-competitive", "flat",          std::nullopt, std::nullopt, 6.65, 4.3, "Km",   9.0, "Km"},
        // Both on Vmax: highest midway; Km constant, so Vmax/Km too.
        {u"HY/30-042-112", "mixed",           "optimum",       6.65,         std::nullopt, 6.65, 4.3, "Vmax", 9.0, "Vmax"},
        // pKa1 6.0 on Vmax: Vmax rises to a plateau, half at 6.0; Vmax/Km
        // midway to pKa2 7.7: 6.85.
        {u"PH/37-204-102", "mixed",           "plateau-above", std::nullopt, 6.0,          6.85, 6.0, "Vmax", 7.7, "Km"},
    };
    // clang-format on
    std::vector<std::string> args = {"mark"};
    for (const Row& row : rows) {
        args.push_back(saveLab(ToUtf8(row.reference).substr(0, 2) + std::to_string(args.size()),
                               lab(row.reference, {}, {})));
    }
    const ToolRun r = tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    const auto optional = [](const std::optional<double>& v) {
        return v ? json(*v) : json(nullptr);
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(ToUtf8(rows[i].reference));
        const json& truth = j[i]["truth"];
        EXPECT_EQ(truth["inhibition"], rows[i].inhibition);
        EXPECT_EQ(truth["vmaxPHShape"], rows[i].vmaxShape);
        EXPECT_EQ(truth["pHOptimumVmax"], optional(rows[i].optimumVmax));
        if (rows[i].halfPlateau) {
            EXPECT_NEAR(truth["vmaxHalfPlateauPH"].get<double>(), *rows[i].halfPlateau, 1e-6);
        } else {
            EXPECT_TRUE(truth["vmaxHalfPlateauPH"].is_null());
        }
        EXPECT_EQ(truth["pHOptimumVmaxOverKm"], *rows[i].optimumRatio);
        EXPECT_NEAR(truth["pKa1"].get<double>(), rows[i].pKa1, 1e-6);
        EXPECT_EQ(truth["pKa1ActsOn"], rows[i].pKa1On);
        EXPECT_NEAR(truth["pKa2"].get<double>(), rows[i].pKa2, 1e-6);
        EXPECT_EQ(truth["pKa2ActsOn"], rows[i].pKa2On);
        EXPECT_EQ(j[i]["analyses"], json::array());
    }
}

// Which series an analysis used, from the assays alone, and when the counts
// leave it open, from the analysis's own limits (2.5 ± 0.1). HY/30-042-010
// at pH 7 without inhibitor: Vmax' = 0.25 µmol/min/µL · V / 1.01, so
// 2.47524752 at 10 µL, 4.95049505 at 20 µL and 7.42574257 at 30 µL.
TEST_F(MarkTest, TheVolumeOfTheSeriesUsed) {
    const auto series = [](float volume, int n, float velocity = 1.0f) {
        std::vector<Assay> assays;
        for (int i = 0; i < n; ++i)
            assays.push_back({volume, 7, 0, 0.25f * static_cast<float>(i + 1), velocity});
        return assays;
    };
    const auto join = [](std::vector<std::vector<Assay>> parts) {
        std::vector<Assay> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Row {
        const char* name;
        std::vector<Assay> assays;
        int points;
        std::optional<double> volume, trueVmax;
    };
    const std::vector<Assay> strayPoint = {{20, 7, 0, 1, 3.0f}};
    const std::vector<Assay> other = {{20, 6, 0, 1, 3.0f}, {20, 7, 0.5f, 1, 3.0f}};
    // clang-format off
    const Row rows[] = {
        {"one volume",                         series(10, 5),                                     5, 10.0, 2.47524752},
        {"a stray pH-profile point beside it", join({series(10, 5), strayPoint}),                 5, 10.0, 2.47524752},
        {"other pH and I do not count",        join({series(10, 5), other}),                      5, 10.0, 2.47524752},
        {"two of them N/D since the analysis", join({series(10, 3), series(10, 2, -10), strayPoint}), 5, 10.0, 2.47524752},
        {"failed assays do not count",         join({series(10, 5), series(20, 5, -1), series(30, 5, 0)}), 5, 10.0, 2.47524752},
        {"the series of the size used",        join({series(10, 5), series(20, 7)}),              7, 20.0, 4.95049505},
        {"two series of the size used",        join({series(10, 5), series(20, 5)}),              5, 10.0, 2.47524752},
        {"no series of the size used",         join({series(10, 8), series(20, 1)}),              5, 10.0, 2.47524752},
        {"the limits hold neither volume",     join({series(20, 5), series(30, 5)}),              5, std::nullopt, std::nullopt},
        {"no assay at all",                    {},                                                5, std::nullopt, std::nullopt},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            saveLab("serie.vrk", lab(kCompetitive, row.assays,
                                     {analysis(7, 0, 0.5f, 0.1f, 2.5f, 0.1f, row.points)}));
        const ToolRun r = tool({"mark", file});
        ASSERT_EQ(r.status, 0) << r.err;
        const json a = json::parse(r.out)[0]["analyses"][0];
        if (row.volume) {
            EXPECT_EQ(a["volume"], *row.volume);
            expectRelative(a["trueVmax"], *row.trueVmax, "trueVmax");
            EXPECT_FALSE(a["vmaxWithinLimits"].is_null());
        } else {
            EXPECT_TRUE(a["volume"].is_null());
            EXPECT_TRUE(a["trueVmax"].is_null());
            EXPECT_TRUE(a["vmaxWithinLimits"].is_null());
        }
    }
}

TEST_F(MarkTest, AnUnreadableFileTakesItsPlaceWithTheProgramsMessage) {
    const std::string good = saveLab("good.vrk", mixedLab());
    const std::string cut = saveLab("cut.vrk", mixedLab());
    fs::resize_file(cut, 200); // inside the experiment records
    const std::string missing = (dir / "missing.vrk").string();
    const ToolRun r = tool({"mark", good, cut, missing, good});
    EXPECT_EQ(r.status, 1);
    const json j = json::parse(r.out);
    ASSERT_EQ(j.size(), 4u);
    EXPECT_EQ(j[0]["reference"], "HY/30-042-012");
    EXPECT_EQ(j[1],
              (json{{"file", cut},
                    {"error", "Error leyendo los datos experimentales del archivo: " + cut}}));
    EXPECT_EQ(j[2], (json{{"file", missing},
                          {"error", "No se peude leer del archivo: " + missing + "\n(¿Existe?)"}}));
    EXPECT_EQ(j[3], j[0]);
}

#ifndef _WIN32
// Not on Windows (yet): its file name holds '"', which no Windows name may.
TEST_F(MarkTest, CsvRowPerAnalysisQuotedForASpreadsheet) {
    const std::string odd = saveLab("a,\"b\".vrk", competitiveLab());
    const std::string plain = saveLab("plain.vrk", mixedLab());
    const ToolRun r = tool({"mark", "--csv", odd, plain});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = r.out.find("\r\n", start)) != std::string::npos; start = end + 2) {
        rows.push_back(r.out.substr(start, end - start));
    }
    EXPECT_EQ(start, r.out.size()) << "every line ends with CR LF";
    ASSERT_EQ(rows.size(), 1u + 4 + 1);
    EXPECT_EQ(rows[0],
              "file,reference,number,pH,inhibitor,points,volume,km,kmHalfWidth,trueKm,"
              "kmWithinLimits,kmError,vmax,vmaxHalfWidth,trueVmax,vmaxWithinLimits,"
              "vmaxError,conclusions,c.student,c.vmaxPH,c.vmaxPH.at,c.vmaxPH.truth,"
              "c.vmaxPH.truthAt,c.vmaxPH.verdict,c.vmaxOverKmPH,c.vmaxOverKmPH.truth,"
              "c.vmaxOverKmPH.verdict,c.pKa1,c.pKa1.actsOn,c.pKa1.truth,c.pKa1.truthActsOn,"
              "c.pKa1.verdict,c.pKa2,c.pKa2.actsOn,c.pKa2.truth,c.pKa2.truthActsOn,"
              "c.pKa2.verdict,c.kineticPH,c.kineticAnalysis,c.km,c.km.plusMinus,c.km.truth,"
              "c.km.verdict,c.vmax,c.vmax.plusMinus,c.vmax.truth,c.vmax.verdict,c.inhibition,"
              "c.inhibition.truth,c.inhibition.verdict,c.ki,c.ki.truth,c.ki.verdict,"
              "c.ki.slopeRouteAt,c.kiPrime,c.kiPrime.truth,c.kiPrime.verdict,c.precision,"
              "c.precision.value,c.precision.atV0,c.precision.truth,c.precision.repeats,"
              "c.precision.low,c.precision.high,c.precision.verdict,c.right,c.wrong,"
              "c.notMade,c.imprecise");
    // These files hold no conclusions: "false" and 51 empty cells after it.
    const std::string noConclusions = ",false" + std::string(51, ',');
    const std::string quotedName = "\"" + std::regex_replace(odd, std::regex("\""), "\"\"") + "\"";
    EXPECT_EQ(rows[1].substr(0, quotedName.size() + 1), quotedName + ",");
    EXPECT_TRUE(std::regex_match(rows[1].substr(quotedName.size()),
                                 std::regex(",HY/30-042-010,1,7,0,5,20,0.52,0.03,"
                                            "0.50099[0-9]+,true,0.0379[0-9]+,4.8,"
                                            "0.1,4.950[0-9]+,false,-0.030[0-9]+" +
                                            noConclusions)))
        << rows[1];
    // Two volumes at pH 5, and the limits (5 ± 1) hold 20 µL's. Stored
    // values as a person writes them: 0.6 and 0.2, not 0.600000024 and
    // 0.200000003; the float truth 4.9995 likewise.
    EXPECT_TRUE(std::regex_search(rows[3], std::regex(",20,0.6,0.2,0.599[0-9]+,true,"
                                                      "[-0-9.e]+,5,1,4.9995,true,[-0-9.e]+" +
                                                      noConclusions + "$")))
        << rows[3];
    EXPECT_EQ(rows[5].substr(0, plain.size() + 16), plain + ",HY/30-042-012,1");
    // pH 7.3 and I 0.9 come out as typed.
    LabState typed = lab(kMixed, {{20, 7.3f, 0.9f, 1, 1.2f}},
                         {analysis(7.3f, 0.9f, 1.1f, 0.2f, 2.45f, 0.1f, 1)});
    const ToolRun t = tool({"mark", "--csv", saveLab("typed.vrk", typed)});
    EXPECT_NE(t.out.find(",1,7.3,0.9,1,20,1.1,0.2,"), std::string::npos) << t.out;
}
#endif

TEST_F(MarkTest, UsageErrors) {
    EXPECT_EQ(tool({"mark"}).status, 2);
    EXPECT_EQ(tool({"mark", "--json", "x.vrk"}).status, 2);
    EXPECT_EQ(tool({"mark", "--csv", "--gradebook", "x.vrk"}).status, 2);
    EXPECT_EQ(tool({"mark", "--decimal-comma", "x.vrk"}).status, 2); // a CSV option alone
    EXPECT_EQ(tool({"mark", "--gradebook", "--key"}).status, 2);
    const ToolRun noKey =
        tool({"mark", "--gradebook", "--key", (dir / "no.csv").string(), "x.vrk"});
    EXPECT_EQ(noKey.status, 1);
    EXPECT_NE(noKey.err.find("no.csv"), std::string::npos) << noKey.err;
    const ToolRun help = tool({"mark", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: vornak-tool mark FILE... [--csv | --gradebook]"),
              std::string::npos);
}

} // namespace
} // namespace vornak
