/*
 * Checks the built-in dialog template table through FindDialogTemplate, the only lookup these
 * tests use. Every dialog listed in kNames must be found by its exact name and have controls. Each
 * control must lie inside its dialog's width and height. Ids must be unique apart from kIdStatic,
 * and each dialog needs exactly one default button, which must be a push button. Further checks
 * cover list header texts that must match, the platform named in the Intro, and each dialog's
 * font, close box and background.
 */
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "resources/controlids.h"
#include "resources/dialogtemplate.h"

namespace vornak {
namespace {

// Every test loops over this list, so a dialog left out of it gets none of the layout, id or
// default-button checks.
constexpr const char* kNames[] = {"Intro",  "Welcome", "EnzSel",   "EnzInfo", "NewDay", "KinSel",
                                  "PHPSel", "PrecSel", "KinRes",   "KinExam", "PHPRes", "PrecRes",
                                  "ResLis", "AnList",  "PrintDlg", "Conclus", "ConcAn"};

TEST(DialogTemplates, EveryDialogFoundByName) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const DialogTemplate* t = FindDialogTemplate(name);
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->name, name);
        EXPECT_FALSE(t->controls.empty());
    }
    // Lookup is by exact string: a different case or an empty name yields nullptr rather than a
    // near match.
    EXPECT_EQ(FindDialogTemplate("Nope"), nullptr);
    EXPECT_EQ(FindDialogTemplate("kinsel"), nullptr); // names are exact
    EXPECT_EQ(FindDialogTemplate(""), nullptr);
}

// The Intro names the platform this build runs on, not another one.
TEST(DialogTemplates, IntroNamesThisPlatform) {
    const DialogTemplate* intro = FindDialogTemplate("Intro");
    ASSERT_NE(intro, nullptr);
    std::vector<std::u16string> texts;
    for (const ControlTemplate& c : intro->controls)
        texts.push_back(c.text);
#if defined(_WIN32)
    // Chosen at compile time, so a Linux build must not carry the Windows text, and the reverse.
    const std::u16string expected = u"Vornak para Windows (64-bit)";
#else
    const std::u16string expected = u"Vornak para Linux (64-bit)";
#endif
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end());
}

TEST(DialogTemplates, ControlsLieInsideTheirDialog) {
    for (const char* name : kNames) {
        const DialogTemplate* t = FindDialogTemplate(name);
        for (const ControlTemplate& c : t->controls) {
            SCOPED_TRACE(testing::Message()
                         << name << " control " << c.id << " at " << c.x << "," << c.y);
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            EXPECT_LE(c.x + c.width, t->width);
            EXPECT_LE(c.y + c.height, t->height);
        }
    }
}

TEST(DialogTemplates, IdsUniqueAndOneDefaultButton) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const DialogTemplate* t = FindDialogTemplate(name);
        std::set<int> ids;
        int defaults = 0;
        for (const ControlTemplate& c : t->controls) {
            // Static controls all share kIdStatic, so they are kept out of the uniqueness set; any
            // other repeated id fails the insert.
            if (c.id != kIdStatic) {
                EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id " << c.id;
            }
            // The style field holds bit flags, so the default flag is tested by masking rather
            // than by equality.
            if (c.style & StyleDefault) {
                EXPECT_EQ(c.kind, ControlKind::PushButton);
                ++defaults;
            }
        }
        EXPECT_EQ(defaults, 1);
    }
}

TEST(DialogTemplates, ListHeadersDifferOnlyInTheLeadingBlank) {
    // KinSel and PHPSel start their header with a blank; the others do not.
    auto header = [](const char* name) {
        for (const ControlTemplate& c : FindDialogTemplate(name)->controls) {
            if (c.id == ctl::AssayList::kHeader) {
                // A dialog without a kHeader control gives an empty QString, so the comparisons
                // below fail instead of crashing.
                return QString::fromUtf16(c.text);
            }
        }
        return QString();
    };
    const QString withBlank = header("KinSel");
    EXPECT_TRUE(withBlank.startsWith(u' '));
    EXPECT_EQ(header("PHPSel"), withBlank);
    for (const char* name : {"PrecSel", "PrecRes", "ResLis"}) {
        SCOPED_TRACE(name);
        // mid(1) drops only the leading blank: " Vo…" becomes "Vo…", which must match the other
        // three headers exactly.
        EXPECT_EQ(header(name), withBlank.mid(1));
    }
    EXPECT_TRUE(withBlank.contains(QChar(0x2092))); // the subscript o of V0
}

TEST(DialogTemplates, WindowKinds) {
    struct Row {
        const char* name;
        const char16_t* face;
        int points;
        bool closeBox;
        bool white;
    };
    const Row rows[] = {
        {"Intro", u"Ms Shell Dlg", 8, true, false},   {"Welcome", u"Ms Shell Dlg", 8, true, false},
        {"EnzSel", u"Ms Shell Dlg", 8, false, false}, {"NewDay", u"Ms Shell Dlg", 8, false, false},
        {"KinRes", u"Arial", 10, false, true},        {"KinExam", u"Arial", 10, false, true},
        {"PHPRes", u"Arial", 10, false, true},        {"PrecRes", u"Ms Shell Dlg", 8, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const DialogTemplate* t = FindDialogTemplate(r.name);
        // Both sides become u16string so the characters are compared, not the pointer values.
        EXPECT_EQ(std::u16string(t->fontFace), std::u16string(r.face));
        EXPECT_EQ(t->pointSize, r.points);
        EXPECT_EQ(t->closeBox, r.closeBox);
        EXPECT_EQ(t->whiteBackground, r.white);
    }
}

} // namespace
} // namespace vornak
