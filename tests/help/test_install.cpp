// `cmake --install` of the build tree gives the layout a desktop expects: the
// program and its help files together in lib/vornak, the link in bin, the tool,
// the desktop entry, the AppStream file, the icons and the manual page.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult RunShell(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HaveProgram(const std::string& name) {
    return RunShell("command -v " + name + " >/dev/null").status == 0;
}

// The value of one field in dpkg-deb -f output ("Name: value" lines).
std::string ControlField(const std::string& output, const std::string& name) {
    const std::string key = name + ": ";
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        if (output.compare(start, key.size(), key) == 0)
            return output.substr(start + key.size(), end - start - key.size());
        start = end + 1;
    }
    return {};
}

// The package names of a Depends field, versions and alternatives aside.
std::vector<std::string> DependencyNames(const std::string& depends) {
    std::vector<std::string> names;
    std::string current;
    bool inVersion = false;
    const auto flush = [&] {
        if (!current.empty())
            names.push_back(current);
        current.clear();
    };
    for (const char c : depends) {
        if (c == '(')
            inVersion = true;
        else if (c == ')')
            inVersion = false;
        else if (c == ',' || c == '|')
            flush();
        else if (!inVersion && !std::isspace(static_cast<unsigned char>(c)))
            current += c;
    }
    flush();
    return names;
}

// Debian's hardening, as readelf sees it: a position-independent executable,
// relocations read-only after start-up (RELRO) and bound at once (BIND_NOW),
// and the stack protector. Returns whether the binary calls the checked
// variants of the C library's functions that _FORTIFY_SOURCE substitutes
// (only where the compiler found a call it could check).
bool ExpectHardened(const fs::path& binary) {
    SCOPED_TRACE(binary.string());
    const std::string name = "'" + binary.string() + "'";
    const CommandResult header = RunShell("readelf -hW " + name);
    EXPECT_NE(header.output.find("DYN ("), std::string::npos) << header.output;
    const CommandResult segments = RunShell("readelf -lW " + name);
    EXPECT_NE(segments.output.find("GNU_RELRO"), std::string::npos);
    const CommandResult dynamic = RunShell("readelf -dW " + name);
    EXPECT_TRUE(dynamic.output.find("BIND_NOW") != std::string::npos ||
                dynamic.output.find("Flags: NOW") != std::string::npos)
        << dynamic.output;
    const CommandResult symbols = RunShell("readelf --dyn-syms -W " + name);
    EXPECT_NE(symbols.output.find("__stack_chk_fail"), std::string::npos);
    return symbols.output.find("_chk@") != std::string::npos;
}

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "vornak-install-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

struct InstallCase {
    const char* name;
    bool viaDestdir; // DESTDIR=<scratch> with prefix /usr, as a package build does
};

class InstalledLayout : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstalledLayout, HasEveryFileInItsPlace) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    const bool viaDestdir = GetParam().viaDestdir;
    const fs::path root = viaDestdir ? scratch.path / "usr" : scratch.path / "prefix";
    const std::string command = viaDestdir ? "DESTDIR='" + scratch.path.string() +
                                                 "' '" VORNAK_CMAKE_COMMAND
                                                 "' --install '" VORNAK_BINARY_DIR "' --prefix /usr"
                                           : "'" VORNAK_CMAKE_COMMAND
                                             "' --install '" VORNAK_BINARY_DIR "' --prefix '" +
                                                 root.string() + "'";
    const CommandResult install = RunShell(command);
    ASSERT_EQ(install.status, 0) << install.output;

    const char* const files[] = {
        "bin/vornak-tool",
        "lib/vornak/Vornak_es.chm",
        "lib/vornak/Vornak_en.chm",
        "share/applications/io.github.vornak.Vornak.desktop",
        "share/metainfo/io.github.vornak.Vornak.metainfo.xml",
        "share/mime/packages/io.github.vornak.Vornak.xml",
        "share/icons/hicolor/16x16/apps/vornak.png",
        "share/icons/hicolor/32x32/apps/vornak.png",
        "share/icons/hicolor/48x48/apps/vornak.png",
        "share/icons/hicolor/256x256/apps/vornak.png",
        "share/icons/hicolor/scalable/apps/vornak.svg",
        "share/icons/hicolor/48x48/mimetypes/application-x-vornak-lab.png",
        "share/icons/hicolor/scalable/mimetypes/application-x-vornak-lab.svg",
        "share/man/man1/vornak-tool.1.gz",
        "share/doc/vornak/copyright",
        "share/doc/vornak/changelog.gz",
        "share/doc/vornak-teacher/copyright",
        "share/doc/vornak-teacher/changelog.gz",
    };
    for (const char* file : files)
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;

    // The help files installed are the ones the build made.
    for (const char* help : {"Vornak_es.chm", "Vornak_en.chm"}) {
        EXPECT_EQ(fs::file_size(root / "lib/vornak" / help),
                  fs::file_size(fs::path(VORNAK_BINARY_DIR) / "src/shell" / help))
            << help;
    }

    const CommandResult tool = RunShell("'" + (root / "bin/vornak-tool").string() + "' --help");
    EXPECT_EQ(tool.status, 0);
    EXPECT_NE(tool.output.find("decode"), std::string::npos);

#ifdef VORNAK_HAS_PROGRAM
    const fs::path program = root / "lib/vornak/vornak";
    const fs::path link = root / "bin/vornak";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    ASSERT_TRUE(fs::is_symlink(link));
    // Relative, so it still holds inside a package or a moved tree.
    EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/vornak/vornak"));
    EXPECT_EQ(fs::canonical(link), fs::canonical(program));
    EXPECT_TRUE(fs::is_regular_file(root / "share/man/man1/vornak.1.gz"));

    // Started through the link, the program finds the help file beside its real
    // self: at start-up it copies it into the private runtime folder.
    const fs::path runtime = scratch.path / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // Each language copies its own help file, whatever the desktop says.
    for (const char* lang : {"es", "en"}) {
        const std::string help = std::string("Vornak_") + lang + ".chm";
        SCOPED_TRACE(help);
        const CommandResult run = RunShell(
            "cd / && env QT_QPA_PLATFORM=offscreen VORNAK_EXIT_AFTER_INTRO=1 XDG_RUNTIME_DIR='" +
            runtime.string() + "' timeout 60 '" + link.string() + "' --lang " + lang);
        EXPECT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(fs::is_regular_file(runtime / help));
        EXPECT_EQ(fs::file_size(runtime / help), fs::file_size(root / "lib/vornak" / help));
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Install, InstalledLayout,
                         ::testing::Values(InstallCase{"Prefix", false},
                                           InstallCase{"Destdir", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackagingFiles, DesktopEntryIsValid) {
    if (!HaveProgram("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const CommandResult r = RunShell("desktop-file-validate '" VORNAK_SOURCE_DIR
                                     "/packaging/io.github.vornak.Vornak.desktop'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    // One main category, or menus list the program twice.
    EXPECT_EQ(r.output.find("more than one main category"), std::string::npos) << r.output;
}

// The type the desktop gives .vrk files, as update-mime-database builds it
// from the package's file: named in English and Spanish, and the launcher
// offers Vornak for it.
TEST(PackagingFiles, VrkFilesHaveTheirOwnType) {
    if (!HaveProgram("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed (shared-mime-info)";
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    const fs::path mime = scratch.path / "mime";
    fs::create_directories(mime / "packages");
    fs::copy_file(VORNAK_SOURCE_DIR "/packaging/io.github.vornak.Vornak.xml",
                  mime / "packages/io.github.vornak.Vornak.xml");
    const CommandResult update = RunShell("update-mime-database '" + mime.string() + "' 2>&1");
    ASSERT_EQ(update.status, 0) << update.output;
    EXPECT_EQ(update.output.find("Error"), std::string::npos) << update.output;
    const std::string globs = ReadText(mime / "globs2");
    EXPECT_NE(globs.find("application/x-vornak-lab:*.vrk"), std::string::npos) << globs;
    const std::string type = ReadText(mime / "application/x-vornak-lab.xml");
    EXPECT_NE(type.find("Vornak laboratory"), std::string::npos) << type;
    EXPECT_NE(type.find("Laboratorio de Vornak"), std::string::npos) << type;
    // Its own icon, which the package installs, before the generic one.
    EXPECT_NE(type.find("<icon name=\"application-x-vornak-lab\"/>"), std::string::npos) << type;
    const std::string desktop =
        ReadText(VORNAK_SOURCE_DIR "/packaging/io.github.vornak.Vornak.desktop");
    EXPECT_NE(desktop.find("MimeType=application/x-vornak-lab;"), std::string::npos);
    EXPECT_NE(desktop.find("Exec=vornak %f"), std::string::npos);
}

TEST(PackagingFiles, MetainfoIsValid) {
    if (!HaveProgram("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    const CommandResult r = RunShell("appstreamcli validate --no-net '" VORNAK_BINARY_DIR
                                     "/packaging/io.github.vornak.Vornak.metainfo.xml'");
    EXPECT_EQ(r.status, 0) << r.output;
}

// The two Debian packages of this build.
struct Packages {
    bool made = false;
    std::string output;
    fs::path program; // vornak_*.deb
    fs::path teacher; // vornak-teacher_*.deb
};

// The packages CPack left in `folder`.
Packages FindPackages(const fs::path& folder) {
    Packages p;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("vornak_") && name.ends_with(".deb"))
            p.program = entry.path();
        if (name.starts_with("vornak-teacher_") && name.ends_with(".deb"))
            p.teacher = entry.path();
    }
    p.made = !p.program.empty() && !p.teacher.empty();
    return p;
}

Packages MakePackages(const fs::path& folder) {
    const CommandResult pack =
        RunShell("'" VORNAK_CPACK_COMMAND "' -G DEB --config '" VORNAK_BINARY_DIR
                 "/CPackConfig.cmake' -B '" +
                 folder.string() + "'");
    Packages p = FindPackages(folder);
    p.output = pack.output;
    p.made = p.made && pack.status == 0;
    return p;
}

// The packages both DebianPackage tests look at, made once: by CTest's
// set-up (tests/help/makepackages.cmake) into VORNAK_TEST_DEB_DIR, else
// here, the first time a test asks, into a folder that goes at exit.
// The tests only read them.
const Packages& BuiltPackages() {
    static const Packages packages = [] {
        const char* made = std::getenv("VORNAK_TEST_DEB_DIR");
        if (made && *made) {
            Packages p = FindPackages(made);
            p.output = std::string("no packages in ") + made + " (made by DebianPackage.MakeBoth)";
            return p;
        }
        static const ScratchDir folder;
        return MakePackages(folder.path);
    }();
    return packages;
}

// The Debian package made from this build: its declared dependencies name what
// Qt loads at run time besides the linked libraries, and unpacked into a
// scratch root the program starts and finds its help file.
TEST(DebianPackage, DeclaresItsRuntimeAndStartsFromAScratchRoot) {
    if (!HaveProgram("dpkg-deb") || !HaveProgram("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-dev is not installed";
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    // Two packages: the program, and the teacher's tool that shows the truth.
    const Packages& packages = BuiltPackages();
    ASSERT_TRUE(packages.made) << packages.output;
    const fs::path deb = packages.program, teacherDeb = packages.teacher;

    const CommandResult fields =
        RunShell("dpkg-deb -f '" + deb.string() + "' Package Section Depends");
    ASSERT_EQ(fields.status, 0) << fields.output;
    EXPECT_NE(fields.output.find("Package: vornak"), std::string::npos);
    EXPECT_NE(fields.output.find("Section: science"), std::string::npos);
    for (const char* dependency :
         {"qt6-qpa-plugins", "qt6-translations-l10n", "fonts-liberation", "libc6", "libstdc++6"})
        EXPECT_NE(fields.output.find(dependency), std::string::npos) << dependency;
    // Each package is named once, whether we list it or dpkg-shlibdeps found it.
    const std::vector<std::string> depends =
        DependencyNames(ControlField(fields.output, "Depends"));
    EXPECT_EQ(std::set<std::string>(depends.begin(), depends.end()).size(), depends.size())
        << ControlField(fields.output, "Depends");

    // The publisher's site gives the homepage; the maintainer setting, with
    // its address, the Maintainer field whatever the site.
    const CommandResult publisher =
        RunShell("dpkg-deb -f '" + deb.string() + "' Homepage Maintainer");
    const std::string site = VORNAK_PUBLISHER_SITE;
    if (site.empty())
        EXPECT_EQ(ControlField(publisher.output, "Homepage"), "");
    else
        EXPECT_EQ(ControlField(publisher.output, "Homepage"), "https://" + site + "/");
    EXPECT_EQ(ControlField(publisher.output, "Maintainer"), VORNAK_MAINTAINER) << publisher.output;

    const fs::path root = scratch.path / "root";
    const CommandResult unpack =
        RunShell("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/lib/vornak/Vornak_es.chm"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr/lib/vornak/Vornak_en.chm"));
    EXPECT_FALSE(fs::exists(root / "usr/bin/vornak-tool"));
    EXPECT_FALSE(fs::exists(root / "usr/share/man/man1/vornak-tool.1.gz"));

    // The teacher's package: the tool alone, linked with no Qt.
    const CommandResult teacherFields =
        RunShell("dpkg-deb -f '" + teacherDeb.string() + "' Package Section Depends Maintainer");
    EXPECT_EQ(ControlField(teacherFields.output, "Package"), "vornak-teacher");
    EXPECT_EQ(ControlField(teacherFields.output, "Section"), "science");
    EXPECT_EQ(ControlField(teacherFields.output, "Depends").find("qt6"), std::string::npos)
        << teacherFields.output;
    EXPECT_EQ(ControlField(teacherFields.output, "Maintainer"),
              ControlField(publisher.output, "Maintainer"));
    const fs::path teacherRoot = scratch.path / "teacher";
    ASSERT_EQ(
        RunShell("dpkg-deb -x '" + teacherDeb.string() + "' '" + teacherRoot.string() + "'").status,
        0);
    EXPECT_EQ(RunShell("'" + (teacherRoot / "usr/bin/vornak-tool").string() + "' --help").status,
              0);
    for (const char* file :
         {"usr/share/man/man1/vornak-tool.1.gz", "usr/share/doc/vornak-teacher/copyright",
          "usr/share/doc/vornak-teacher/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(teacherRoot / file)) << file;
    EXPECT_FALSE(fs::exists(teacherRoot / "usr/lib/vornak"));

    // The changelog is Debian's format, for this version.
    const fs::path changelog = root / "usr/share/doc/vornak/changelog.gz";
    ASSERT_TRUE(fs::is_regular_file(changelog));
    const CommandResult version = RunShell(
        "gzip -dc '" + changelog.string() + "' > '" + (scratch.path / "changelog").string() +
        "' && dpkg-parsechangelog -l '" + (scratch.path / "changelog").string() + "' -S Version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, VORNAK_VERSION "\n");

    // Machine-readable copyright: every file pattern but "*" is a path of
    // the source tree, not of the installed system.
    std::ifstream copyright(root / "usr/share/doc/vornak/copyright");
    int patterns = 0;
    bool contact = false;
    for (std::string line; std::getline(copyright, line);) {
        if (line.rfind("Upstream-Contact: ", 0) == 0) {
            EXPECT_EQ(line.substr(18), VORNAK_MAINTAINER);
            contact = true;
        }
        if (line.rfind("Files: ", 0) != 0 || line == "Files: *")
            continue;
        ++patterns;
        EXPECT_TRUE(fs::is_regular_file(fs::path(VORNAK_SOURCE_DIR) / line.substr(7))) << line;
    }
    EXPECT_GE(patterns, 1);
    EXPECT_TRUE(contact) << "no Upstream-Contact in the copyright file";

#ifdef VORNAK_HARDENED
    std::vector<fs::path> binaries = {teacherRoot / "usr/bin/vornak-tool"};
#ifdef VORNAK_HAS_PROGRAM
    binaries.push_back(root / "usr/lib/vornak/vornak");
#endif
    bool fortified = false;
    for (const fs::path& binary : binaries)
        fortified = ExpectHardened(binary) || fortified;
    EXPECT_TRUE(fortified) << "no checked (_FORTIFY_SOURCE) function in any binary";
#endif
#ifdef VORNAK_HAS_PROGRAM
    for (const char* dependency :
         {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6printsupport6", "libchm1"})
        EXPECT_NE(fields.output.find(dependency), std::string::npos) << dependency;
    const fs::path runtime = scratch.path / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* lang : {"es", "en"}) {
        const CommandResult run = RunShell(
            "cd / && env QT_QPA_PLATFORM=offscreen VORNAK_EXIT_AFTER_INTRO=1 XDG_RUNTIME_DIR='" +
            runtime.string() + "' timeout 60 '" + (root / "usr/bin/vornak").string() + "' --lang " +
            lang);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(fs::is_regular_file(runtime / (std::string("Vornak_") + lang + ".chm")));
    }
#endif
}

// Each package installs and removes cleanly alone and beside the other: no
// file of one is a file of the other. Installed into a scratch dpkg root
// (its own database; the dependencies on the system's libraries are not
// there, so they are not checked).
TEST(DebianPackage, InstallAndRemoveAloneAndTogether) {
    if (!HaveProgram("dpkg") || !HaveProgram("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-dev is not installed";
    if (::geteuid() != 0)
        GTEST_SKIP() << "dpkg --root needs root";
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    const Packages& packages = BuiltPackages();
    ASSERT_TRUE(packages.made) << packages.output;
    const fs::path program = packages.program, teacher = packages.teacher;
    struct Case {
        const char* name;
        std::vector<fs::path> packages;
        std::vector<const char*> installed;
    };
    const Case cases[] = {
        {"the program alone", {program}, {"vornak"}},
        {"the teacher's tool alone", {teacher}, {"vornak-teacher"}},
        {"both", {program, teacher}, {"vornak", "vornak-teacher"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = scratch.path / "root";
        fs::remove_all(root);
        for (const char* dir :
             {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
            fs::create_directories(root / dir);
        std::ofstream(root / "var/lib/dpkg/status").close();
        const std::string dpkg = "dpkg --root='" + root.string() + "' --log=/dev/null ";
        for (const fs::path& deb : c.packages) {
            const CommandResult install =
                RunShell(dpkg + "--force-depends -i '" + deb.string() + "'");
            ASSERT_EQ(install.status, 0) << install.output;
        }
        EXPECT_EQ(fs::exists(root / "usr/bin/vornak"), c.packages.front() == program);
        EXPECT_EQ(fs::exists(root / "usr/bin/vornak-tool"), c.packages.back() == teacher);
        for (const char* name : c.installed) {
            const CommandResult remove = RunShell(dpkg + "-r " + name);
            EXPECT_EQ(remove.status, 0) << remove.output;
        }
        // Nothing of either left behind.
        EXPECT_FALSE(fs::exists(root / "usr")) << "files left under usr";
    }
}

// A maintainer without a usable address stops the configuration before
// anything is built: a package must not go out with one (Debian policy).
TEST(PackagingSettings, AMaintainerWithoutAnAddressIsRefused) {
    for (const char* maintainer : {"Equipo Vornak", "", "<equipo@example.org>",
                                   "Equipo Vornak <equipo>", "Equipo <a@example.org> y más"}) {
        SCOPED_TRACE(maintainer);
        ScratchDir scratch;
        const CommandResult r =
            RunShell("'" VORNAK_CMAKE_COMMAND "' -S '" VORNAK_SOURCE_DIR "' -B '" +
                     scratch.path.string() + "' '-DVORNAK_MAINTAINER=" + maintainer + "' 2>&1");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find("VORNAK_MAINTAINER must be a name and a mail address"),
                  std::string::npos)
            << r.output;
    }
}

std::string ReadSource(const std::string& relative) {
    std::ifstream in(VORNAK_SOURCE_DIR "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackagingFiles, CarryTheProjectVersion) {
    EXPECT_NE(ReadSource("packaging/io.github.vornak.Vornak.metainfo.xml.in")
                  .find("<release version=\"" VORNAK_VERSION "\""),
              std::string::npos);
    for (const char* page : {"packaging/vornak-tool.1", "packaging/vornak.1"})
        EXPECT_NE(ReadSource(page).find("\"Vornak " VORNAK_VERSION "\""), std::string::npos)
            << page;
}

// The AppStream file names the publisher's site as its homepage, and nothing
// spells the old placeholder domain.
TEST(PackagingFiles, MetainfoHomepageIsThePublisherSite) {
    std::ifstream in(VORNAK_BINARY_DIR "/packaging/io.github.vornak.Vornak.metainfo.xml");
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(xml.empty());
    const std::string site = VORNAK_PUBLISHER_SITE;
    const std::string homepage = "<url type=\"homepage\">https://" + site + "/</url>";
    EXPECT_EQ(xml.find(homepage) != std::string::npos, !site.empty());
    EXPECT_EQ(xml.find("example.org"), std::string::npos);
}

TEST(PackagingFiles, ManualPageFormatsWithoutWarnings) {
    if (!HaveProgram("groff"))
        GTEST_SKIP() << "groff is not installed";
    for (const char* page : {"vornak-tool.1", "vornak.1"}) {
        const CommandResult r = RunShell(
            "groff -man -Tutf8 -ww -z '" VORNAK_SOURCE_DIR "/packaging/" + std::string(page) + "'");
        EXPECT_EQ(r.status, 0) << page << r.output;
        EXPECT_TRUE(r.output.empty()) << page << ": " << r.output;
    }
}

} // namespace
