// vornak-tool report: the class on one self-contained HTML page.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "lab/datafile.h"
#include "lab/enzyme.h"
#include "tooltest.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Unused on Windows, where the tests that count are left out.
[[maybe_unused]] std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

using ReportTest = ToolTest;

#ifndef _WIN32
// Not on Windows (yet): its file name holds "<" and ">", which no Windows name may.
TEST_F(ReportTest, OnePagePlotsEveryKineticAnalysisAndShowsTheBadFile) {
    const std::string good = saveLab("<ana>.vrk", ClassLab());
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
    // Km inside its limits in all three; Vmax in the second only: the third
    // has no series of its size to take the volume from, so its Vmax is not
    // marked, and not counted as a miss.
    EXPECT_NE(html.find("<td>3 de 3</td><td>1 de 2 (1 no marcada)</td>"), std::string::npos);
    EXPECT_NE(html.find("no marcada (volúmenes distintos)"), std::string::npos);

    // A plot per analysis: the points of its pH and inhibitor, the fitted
    // curve, and the true curve only where there is one volume.
    EXPECT_EQ(count(html, "class=\"plot\""), 3u);
    EXPECT_EQ(count(html, "<circle cx"), 5u + 5u + 2u);
    // Before any name, the class: each estimate over the truth with its
    // interval, Km for all three analyses, Vmax for the two marked.
    EXPECT_LT(html.find("class=\"classplot\""), html.find("&lt;ana&gt;.vrk"));
    EXPECT_EQ(count(html, "class=\"classplot\""), 2u);
    EXPECT_EQ(count(html, "<circle class=\"inside\"") + count(html, "<circle class=\"outside\""),
              3u + 2u);
    EXPECT_NE(html.find("Km: 3 de 3 intervalos del 95 % contienen el valor verdadero (100 %)"),
              std::string::npos);
    EXPECT_NE(html.find("Vmax: 1 de 2 intervalos del 95 % contienen el valor verdadero (50 %); 1 "
                        "sin marcar"),
              std::string::npos);
    EXPECT_EQ(count(html, "<polyline class=\"fit\""), 3u);
    EXPECT_EQ(count(html, "<polyline class=\"truth\""), 2u);
    EXPECT_NE(html.find("volúmenes distintos"), std::string::npos);
    EXPECT_NE(html.find("pH óptimo de Vmax/Km"), std::string::npos);
    EXPECT_NE(html.find("competitiva"), std::string::npos);
}
#endif

// With the class's key the page names each file by its student's roster
// name, warns where the file's name says another student, and lists who
// handed in nothing.
TEST_F(ReportTest, TheKeyNamesTheStudentsAndThoseWhoHandedInNothing) {
    LabState luis = ClassLab(); // HY/30-042-010, handed in under Ana's name
    const std::string handed = saveLab("Garcia_Ana (1).vrk", luis);
    const std::string key = (dir / "clave.csv").string();
    {
        std::ofstream out(key, std::ios::binary);
        out << "student,id,email,file,reference\r\n"
               "\"García, Ana\",A1,,Garcia_Ana.vrk,PH/37-204-102\r\n"
               "\"Pérez, Luis\",A2,,Perez_Luis.vrk,HY/30-042-010\r\n"
               "\"Ruiz, Eva\",A3,,Ruiz_Eva.vrk,HY/31-042-010\r\n";
    }
    const std::string page = (dir / "clase.html").string();
    const ToolRun r = tool({"report", handed, "--key", key, "-o", page});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = slurp(page);
    EXPECT_NE(html.find(">Pérez, Luis <span class=\"error\">(la referencia es de Pérez, Luis; el "
                        "nombre del archivo, de García, Ana)</span></a>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("No han entregado nada: García, Ana; Ruiz, Eva.</p>"), std::string::npos);

    EXPECT_EQ(tool({"report", handed, "--key", (dir / "none.csv").string(), "-o", page}).status, 1);
    EXPECT_EQ(tool({"report", handed, "-o", page, "--key"}).status, 2);
}

TEST_F(ReportTest, AllGoodExitsZeroAndUsageErrorsTwo) {
    const std::string good = saveLab("a.vrk", ClassLab());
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

#ifndef _WIN32
// Not on Windows: links, a FIFO and mode bits make its cases.
// Where -o points decides what may be written: the program's own save rules,
// and never over a student's laboratory without --force. Run as nobody when
// the tests run as root, for whom no file is read-only.
TEST_F(ReportTest, ThePageIsWrittenByTheSaveRules) {
    const std::string good = saveLab("a.vrk", ClassLab());
    std::vector<std::string> runAs;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) {
            GTEST_SKIP() << "root, and no setpriv to drop it";
        }
        runAs = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const auto own = [&](const fs::path& p) {
        if (!runAs.empty()) {
            ASSERT_EQ(::lchown(p.c_str(), 65534, 65534), 0) << p;
        }
    };
    own(dir);
    own(good);
    const std::string oldPage = "<p>la página de ayer</p>\n";
    const auto page = [&](const std::string& name, fs::perms mode) {
        std::ofstream(dir / name) << oldPage;
        fs::permissions(dir / name, mode);
        own(dir / name);
    };
    using P = fs::perms;
    const P rw = P::owner_read | P::owner_write | P::group_read;
    page("kept.html", rw);
    page("readonly.html", P::owner_read | P::group_read | P::others_read);
    page("real.html", rw);
    fs::create_symlink("real.html", dir / "link.html");
    own(dir / "link.html");
    ASSERT_EQ(::mkfifo((dir / "fifo.html").c_str(), 0644), 0);
    own(dir / "fifo.html");
    fs::create_directory(dir / "folder.html");
    own(dir / "folder.html");
    saveLab("entregado.html", ClassLab()); // a laboratory under a page's name
    own(dir / "entregado.html");
    const std::string labBytes = slurp(good);

    struct Case {
        const char* name;
        std::string target;
        bool force;
        int status;
        std::string written; // the file that must hold the new page, "" for none
    };
    // clang-format off
    const Case cases[] = {
        {"a new page",                    "new.html",       false, 0, "new.html"},
        {"an old page, its mode kept",    "kept.html",      false, 0, "kept.html"},
        {"a read-only page",              "readonly.html",  false, 1, ""},
        {"a link: its target written",    "link.html",      false, 0, "real.html"},
        {"a FIFO",                        "fifo.html",      false, 1, ""},
        {"a folder",                      "folder.html",    false, 1, ""},
        {"a student's laboratory",        "a.vrk",          false, 1, ""},
        {"a laboratory named .html",      "entregado.html", false, 1, ""},
        {"a new name ending in .VRK",     "b.VRK",          false, 1, ""},
        {"a laboratory, with --force",    "entregado.html", true,  0, "entregado.html"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"report", good, "-o", (dir / c.target).string()};
        if (c.force) {
            args.push_back("--force");
        }
        const ToolRun r = tool(args, "", runAs);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.written.empty()) {
            EXPECT_NE(r.err, "");
        } else {
            EXPECT_TRUE(slurp(dir / c.written).starts_with("<!DOCTYPE html>"));
        }
    }
    EXPECT_EQ(fs::status(dir / "kept.html").permissions() & P::all, rw);
    EXPECT_EQ(slurp(dir / "readonly.html"), oldPage);
    EXPECT_TRUE(fs::is_symlink(dir / "link.html"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.html"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.html"));
    EXPECT_EQ(slurp(good), labBytes);
    EXPECT_FALSE(fs::exists(dir / "b.VRK"));
    // Nothing but what the cases name: no temporary file left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.vrk", "entregado.html", "err", "fifo.html",
                                               "folder.html", "in", "kept.html", "link.html",
                                               "new.html", "out", "readonly.html", "real.html"}));
}
#endif

#ifndef _WIN32
// Not on Windows: the browser and the PDF tools are the Linux machine's.
// The page as a teacher prints it, through a browser's print to PDF (Debian's
// Chromium, headless), read back as text: a long path does not push the
// verdicts off an A4 page, and thirty students take fewer than thirty pages.
TEST_F(ReportTest, PrintsOnA4WithTheVerdictsOnThePage) {
    const char* browser = "/usr/bin/chromium";
    if (!fs::exists(browser)) {
        GTEST_SKIP() << "no Chromium to print with";
    }
    const fs::path deep = dir / "curso-2026-2027" / "bioquimica-general-grupo-manana" /
                          "entregas-de-la-practica-de-cinetica-enzimatica";
    fs::create_directories(deep);
    constexpr int kStudents = 30;
    std::vector<std::string> args = {"report"};
    for (int i = 1; i <= kStudents; ++i) {
        const fs::path file =
            deep / ("alumno-con-un-nombre-de-archivo-largo-" + std::to_string(i) + ".vrk");
        args.push_back(saveLab(fs::relative(file, dir).string(), ClassLab()));
    }
    ASSERT_GT(args[1].size(), 110u);
    const std::string page = (dir / "clase.html").string();
    args.insert(args.end(), {"-o", page});
    ASSERT_EQ(tool(args).status, 0);

    const std::string pdf = (dir / "clase.pdf").string();
    const std::string print =
        std::string(browser) +
        " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
        " --disable-background-networking --disable-component-update --disable-sync"
        " --user-data-dir=" +
        quoted((dir / "browser").string()) + " --no-pdf-header-footer" +
        " --print-to-pdf=" + quoted(pdf) + " " + quoted("file://" + page) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(print.c_str()), 0);
    ASSERT_EQ(std::system(
                  ("pdftotext -layout " + quoted(pdf) + " " + quoted((dir / "clase.txt").string()))
                      .c_str()),
              0);
    const std::string text = slurp(dir / "clase.txt");
    ASSERT_EQ(std::system(
                  ("pdfinfo " + quoted(pdf) + " > " + quoted((dir / "info.txt").string())).c_str()),
              0);
    const std::string info = slurp(dir / "info.txt");
    EXPECT_NE(info.find("pts (A4)"), std::string::npos) << info;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages: +([0-9]+)")));
    EXPECT_LT(std::stoi(pages[1]), kStudents);
    // The summary's verdict columns, and every student's verdicts, on paper.
    EXPECT_NE(text.find("Km dentro de"), std::string::npos);
    EXPECT_NE(text.find("Vmax dentro de"), std::string::npos);
    EXPECT_EQ(count(text, "1 de 2 (1 no marcada)"), std::size_t{kStudents});
}
#endif

} // namespace
} // namespace vornak
