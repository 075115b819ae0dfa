// vornak-tool report: the class on one self-contained HTML page.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "datafile.h"
#include "enzyme.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Two kinetic analyses at pH 7 (one with inhibitor) of a hydratase whose
// pKa2 acts on Vmax; a third at pH 5 where two volumes were used.
LabState classLab() {
    LabState s;
    s.enzyme = *DecodeReference(u"HY/30-042-010");
    s.day = 3;
    for (float substrate : {0.25f, 0.5f, 1.0f, 2.0f, 5.0f}) {
        AppendExperiment(s, 20, 7, substrate, 0, 4.95f * substrate / (0.5f + substrate));
        AppendExperiment(s, 20, 7, substrate, 0.75f, 4.95f * substrate / (1.0f + substrate));
    }
    AppendExperiment(s, 20, 5, 1, 0, 2.6f);
    AppendExperiment(s, 30, 5, 2, 0, 4.6f);
    AppendAnalysis(s, 0.52f, 0.03f, 4.8f, 0.1f, 7, 0, 5);
    AppendAnalysis(s, 0.95f, 0.1f, 5.0f, 0.2f, 7, 0.75f, 5);
    AppendAnalysis(s, 0.6f, 0.2f, 5.0f, 1.0f, 5, 0, 2);
    return s;
}

using ReportTest = ToolTest;

TEST_F(ReportTest, OnePagePlotsEveryKineticAnalysisAndShowsTheBadFile) {
    const std::string good = saveLab("<ana>.vrk", classLab());
    const std::string bad = (dir / "missing.vrk").string();
    const std::string page = (dir / "clase.html").string();
    const ToolRun r = tool({"report", good, bad, "-o", page});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No se peude leer del archivo: " + bad), std::string::npos) << r.err;
    const std::string html = slurp(page);

    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<html lang=\"es\">"), std::string::npos);
    // Self-contained: no script, nothing to fetch.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_FALSE(std::regex_search(html, std::regex("(src|href)=\"[a-z]+:")));
    EXPECT_FALSE(std::regex_search(html, std::regex("url\\(|@import")));

    // The summary: one row per file, the bad one with the program's message.
    EXPECT_NE(html.find("&lt;ana&gt;.vrk"), std::string::npos);
    EXPECT_EQ(html.find("<ana>"), std::string::npos);
    EXPECT_NE(html.find("No se peude leer del archivo: " + bad), std::string::npos);
    EXPECT_NE(html.find("HY/30-042-010"), std::string::npos);
    // Km inside its limits in all three; Vmax in the second only (the third has
    // no single volume to compare with).
    EXPECT_NE(html.find("<td>3 de 3</td><td>1 de 3</td>"), std::string::npos);

    // A plot per analysis: the points of its pH and inhibitor, the fitted
    // curve, and the true curve only where there is one volume.
    EXPECT_EQ(count(html, "<svg"), 3u);
    EXPECT_EQ(count(html, "<circle"), 5u + 5u + 2u);
    EXPECT_EQ(count(html, "<polyline class=\"fit\""), 3u);
    EXPECT_EQ(count(html, "<polyline class=\"truth\""), 2u);
    EXPECT_NE(html.find("volúmenes distintos"), std::string::npos);
    EXPECT_NE(html.find("pH óptimo de Vmax/Km"), std::string::npos);
    EXPECT_NE(html.find("competitiva"), std::string::npos);
}

TEST_F(ReportTest, AllGoodExitsZeroAndUsageErrorsTwo) {
    const std::string good = saveLab("a.vrk", classLab());
    const std::string page = (dir / "p.html").string();
    const ToolRun r = tool({"report", good, "-o", page});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(page));

    EXPECT_EQ(tool({"report", good}).status, 2);
    EXPECT_EQ(tool({"report", "-o", page}).status, 2);
    EXPECT_EQ(tool({"report", good, "-o"}).status, 2);
    EXPECT_EQ(tool({"report", good, "-o", (dir / "no" / "p.html").string()}).status, 1);
}

} // namespace
} // namespace vornak
