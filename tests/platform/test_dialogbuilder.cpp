/*
 * Checks that dialogs built from named templates take their size, font, caption, controls,
 * keyboard handling and button routing from the template, and that the template list box selects
 * lines and expands tabs. Each test builds a RecordingDialog by template name; it logs every
 * command id a control sends and then hands it on to TemplateDialog, so a test can check both the
 * routing and its outcome (accepted, rejected or still open). Tests that check focus or the Enter
 * key show the dialog and wait for it to become the active window first. The list tests click the
 * middle of a line and read the selection back as line indices.
 */
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "platform/dialogbuilder.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"

namespace vornak {
namespace {

// Records the commands the buttons send; everything else as the builder does.
class RecordingDialog : public TemplateDialog {
  public:
    // Looks up the template by name and passes the parent on, so a test can give the dialog an
    // owner and check its modality.
    explicit RecordingDialog(const char* name, QWidget* parent = nullptr)
        : TemplateDialog(*FindDialogTemplate(name), parent) {}
    // Command ids in the order the controls sent them, one entry per press or click.
    std::vector<int> commands;
    using TemplateDialog::setRejectAllowed;

  protected:
    // Records before forwarding, so the id is logged even when the base handling closes the
    // dialog, as Cancel does.
    void onCommand(int id) override {
        commands.push_back(id);
        TemplateDialog::onCommand(id);
    }
};

// "Ms Shell Dlg" 8 pt is DejaVu Sans at 11 px on a 96 dpi screen: its 52
// Latin letters are 353 px wide, 353 / 26 = 13, (13 + 1) / 2 = 7 px per
// base unit across; its height is 13 px. Dialog units are x * 7 / 4 and
// y * 13 / 8, rounded to the nearest pixel.
TEST(TemplateDialog, DialogUnitsFromTheDialogFont) {
    RecordingDialog intro("Intro");
    EXPECT_EQ(intro.dluToPixelsX(4), 7);
    EXPECT_EQ(intro.dluToPixelsY(8), 13);
    // 200 * 7 / 4 = 350 across; 180 * 13 / 8 = 292.5 rounds to 293 down.
    EXPECT_EQ(intro.size(), QSize(350, 293)); // 200 x 180 units: 350 x 292.5
    QWidget* help = intro.control(kIdHelp);   // 105, 162, 37, 14 units
    ASSERT_NE(help, nullptr);
    // 105 * 7 / 4 = 183.75 gives 184, 162 * 13 / 8 = 263.25 gives 263, 37 * 7 / 4 = 64.75 gives
    // 65, and 14 * 13 / 8 = 22.75 gives 23.
    EXPECT_EQ(help->geometry(), QRect(184, 263, 65, 23));
}

TEST(TemplateDialog, ArialDialogsUseLiberationSans) {
    // Arial 10 pt: Liberation Sans at 13 px, letters 394 px wide:
    // 394 / 26 = 15, (15 + 1) / 2 = 8 across; 15 px high.
    RecordingDialog kinRes("KinRes");
    // QFontInfo reports the family actually resolved, not the one requested.
    EXPECT_EQ(QFontInfo(kinRes.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(kinRes.dluToPixelsX(4), 8);
    EXPECT_EQ(kinRes.dluToPixelsY(8), 15);
    // 307 * 8 / 4 = 614; 217 * 15 / 8 = 406.875 rounds to 407.
    EXPECT_EQ(kinRes.size(), QSize(614, 407)); // 307 x 217 units
}

TEST(TemplateDialog, CaptionAndCloseBox) {
    RecordingDialog intro("Intro");
    EXPECT_EQ(intro.windowTitle(), QStringLiteral("Bienvenido a Vornak"));
    // Intro's template asks for a close box; EnzSel's does not.
    EXPECT_TRUE(intro.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(intro.windowIcon().isNull());

    RecordingDialog enzSel("EnzSel");
    EXPECT_EQ(enzSel.windowTitle(), QStringLiteral("Selección de la enzima"));
    EXPECT_FALSE(enzSel.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // CustomizeWindowHint is what lets the missing close button take effect while the title bar
    // stays.
    EXPECT_TRUE(enzSel.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(enzSel.windowFlags().testFlag(Qt::WindowTitleHint));
}

TEST(TemplateDialog, ControlsOfEachKind) {
    RecordingDialog enzInfo("EnzInfo");
    auto* type = enzInfo.controlAs<QLabel>(ctl::EnzInfo::kTypeLine);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->text(), QStringLiteral("Tu enzima es una thingummyase."));
    EXPECT_TRUE(type->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(type->wordWrap());
    // Plain text, so markup-like characters in a template string are shown as typed.
    EXPECT_EQ(type->textFormat(), Qt::PlainText);
    auto* concentration = enzInfo.controlAs<QLabel>(ctl::EnzInfo::kConcentrationLine);
    ASSERT_NE(concentration, nullptr);
    EXPECT_FALSE(concentration->wordWrap());
    EXPECT_TRUE(concentration->alignment().testFlag(Qt::AlignLeft));
    auto* ok = enzInfo.controlAs<QPushButton>(kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), QStringLiteral("Aceptar"));

    RecordingDialog enzSel("EnzSel");
    EXPECT_NE(enzSel.controlAs<QGroupBox>(ctl::EnzSel::kTypeGroup), nullptr);
    EXPECT_NE(enzSel.controlAs<QRadioButton>(ctl::EnzSel::kPhosphatase), nullptr);
    // Only the button the template marks as default gets Enter; Cancel here is not it.
    EXPECT_FALSE(enzSel.controlAs<QPushButton>(kIdCancel)->isDefault());

    RecordingDialog phpSel("PHPSel");
    auto* volume = phpSel.controlAs<QLineEdit>(ctl::PHPSel::kVolumeFilter);
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->alignment().testFlag(Qt::AlignRight));
    EXPECT_TRUE(volume->hasFrame());
    auto* list = phpSel.controlAs<TemplateListBox>(ctl::PHPSel::kList);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->multiSelect());
    EXPECT_EQ(list->tabStopPixels(), 56); // 32 units * 7 / 4

    RecordingDialog resLis("ResLis");
    EXPECT_FALSE(resLis.controlAs<TemplateListBox>(ctl::ResLis::kList)->multiSelect());

    RecordingDialog precSel("PrecSel");
    // Marked both centred and right-aligned: right wins.
    EXPECT_TRUE(
        precSel.controlAs<QLabel>(ctl::PrecSel::kCount)->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(precSel.control(ctl::PrecSel::kList)->focusPolicy(), Qt::ClickFocus); // no tab stop
}

TEST(TemplateDialog, WhiteBackgroundDialogs) {
    RecordingDialog phpRes("PHPRes");
    // PHPRes and its plot area fill their backgrounds with white.
    EXPECT_EQ(phpRes.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(phpRes.autoFillBackground());
    auto* plot = phpRes.controlAs<QLabel>(ctl::PHPRes::kPlotArea);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->autoFillBackground());
    EXPECT_EQ(plot->palette().color(QPalette::Window), QColor(Qt::white));

    RecordingDialog newDay("NewDay");
    // Other dialogs keep the style's background and do not fill it themselves.
    EXPECT_FALSE(newDay.autoFillBackground());
}

TEST(TemplateDialog, DigitsOnlyEdit) {
    RecordingDialog newDay("NewDay");
    newDay.show();
    auto* count = newDay.controlAs<QLineEdit>(ctl::NewDay::kCountField);
    ASSERT_NE(count, nullptr);
    // Each character is typed as its own key press; the letters, minus and dot are refused,
    // leaving "123".
    QTest::keyClicks(count, QStringLiteral("1a-2.3"));
    EXPECT_EQ(count->text(), QStringLiteral("123"));
}

TEST(TemplateDialog, NonScrollingEditKeepsToItsBox) {
    RecordingDialog kinSel("KinSel");
    kinSel.show();
    auto* pH = kinSel.controlAs<QLineEdit>(ctl::KinSel::kPhFilter);
    ASSERT_NE(pH, nullptr);
    QTest::keyClicks(pH, QStringLiteral("7.5"));
    EXPECT_EQ(pH->text(), QStringLiteral("7.5"));
    // The 22 further digits would make 25 characters; typing stops once the box is full, so only a
    // range is checked, not an exact count.
    QTest::keyClicks(pH, QStringLiteral("0000000000000000000000"));
    // 24 units = 42 px: a handful of digits fit, not 25.
    EXPECT_GT(pH->text().size(), 3);
    EXPECT_LT(pH->text().size(), 12);
    // Text the dialog sets itself is never cut.
    pH->setText(QStringLiteral("123456789012345"));
    EXPECT_EQ(pH->text(), QStringLiteral("123456789012345"));
}

TEST(TemplateDialog, EnterPressesDefaultButtonWithFocus) {
    // Intro's first control is its default button Ayuda: Enter presses it.
    RecordingDialog intro("Intro");
    intro.show();
    // Focus and the Enter key need an active window, so the test waits until the window system
    // reports it.
    QApplication::setActiveWindow(&intro);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&intro));
    EXPECT_EQ(QApplication::focusWidget(), intro.control(kIdHelp));
    QTest::keyClick(&intro, Qt::Key_Return);
    EXPECT_EQ(intro.commands, std::vector<int>{kIdHelp});
    EXPECT_TRUE(intro.isVisible()); // 999 does nothing by itself
}

TEST(TemplateDialog, EnterInAnEditPressesTheDefaultButton) {
    RecordingDialog newDay("NewDay");
    newDay.show();
    QApplication::setActiveWindow(&newDay);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&newDay));
    auto* count = newDay.controlAs<QLineEdit>(ctl::NewDay::kCountField);
    EXPECT_EQ(QApplication::focusWidget(), count);
    QTest::keyClicks(count, QStringLiteral("2"));
    // Enter in the edit presses the default OK button, which accepts the dialog.
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(newDay.commands, std::vector<int>{kIdOk});
    EXPECT_EQ(newDay.result(), QDialog::Accepted);
}

TEST(TemplateDialog, TabOrderFollowsTemplate) {
    RecordingDialog newDay("NewDay");
    newDay.show();
    QApplication::setActiveWindow(&newDay);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&newDay));
    EXPECT_EQ(QApplication::focusWidget(), newDay.control(ctl::NewDay::kCountField));
    // Tab goes from the count field to OK, then Help, then wraps back to the count field, in
    // template order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), newDay.control(kIdOk));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), newDay.control(kIdHelp));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), newDay.control(ctl::NewDay::kCountField));
}

TEST(TemplateDialog, ButtonsRoutedById) {
    RecordingDialog enzSel("EnzSel");
    enzSel.show();
    // Help is routed and logged but leaves the dialog open; Cancel then rejects and hides it.
    QTest::mouseClick(enzSel.control(kIdHelp), Qt::LeftButton);
    EXPECT_TRUE(enzSel.isVisible());
    QTest::mouseClick(enzSel.control(kIdCancel), Qt::LeftButton);
    EXPECT_EQ(enzSel.commands, (std::vector<int>{kIdHelp, kIdCancel}));
    EXPECT_FALSE(enzSel.isVisible());
    EXPECT_EQ(enzSel.result(), QDialog::Rejected);

    // A fresh dialog, since the first one is already closed.
    RecordingDialog again("EnzSel");
    again.show();
    QTest::mouseClick(again.control(kIdOk), Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST(TemplateDialog, RadioButtonsExclusiveAndRouted) {
    RecordingDialog enzSel("EnzSel");
    enzSel.show();
    auto* dehydrogenase = enzSel.controlAs<QRadioButton>(ctl::EnzSel::kDehydrogenase);
    auto* hydratase = enzSel.controlAs<QRadioButton>(ctl::EnzSel::kHydratase);
    // Each radio button sends its own id, and checking one unchecks the other in the group.
    QTest::mouseClick(dehydrogenase, Qt::LeftButton);
    QTest::mouseClick(hydratase, Qt::LeftButton);
    EXPECT_FALSE(dehydrogenase->isChecked());
    EXPECT_TRUE(hydratase->isChecked());
    EXPECT_EQ(enzSel.commands,
              (std::vector<int>{ctl::EnzSel::kDehydrogenase, ctl::EnzSel::kHydratase}));
}

TEST(TemplateDialog, EscapeRejectsUnlessForbidden) {
    RecordingDialog enzSel("EnzSel");
    enzSel.show();
    // By default Escape rejects and hides the dialog.
    QTest::keyClick(&enzSel, Qt::Key_Escape);
    EXPECT_FALSE(enzSel.isVisible());

    RecordingDialog newDay("NewDay");
    // With reject forbidden, both Escape and close() leave the dialog visible.
    newDay.setRejectAllowed(false);
    newDay.show();
    QTest::keyClick(&newDay, Qt::Key_Escape);
    EXPECT_TRUE(newDay.isVisible());
    newDay.close(); // the close box goes the same way
    EXPECT_TRUE(newDay.isVisible());
}

TEST(TemplateDialog, ModalToItsOwnerOnly) {
    // So that the help viewer, a window of its own, is not blocked.
    QWidget owner;
    RecordingDialog owned("KinSel", &owner);
    // WindowModal blocks only the owner's window chain, unlike ApplicationModal, which would block
    // every window.
    EXPECT_EQ(owned.windowModality(), Qt::WindowModal);
}

// Clicks on the middle of a list line.
void ClickLine(TemplateListBox* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    // lineRect gives the line in viewport coordinates, so the click is sent to the viewport at
    // that rectangle's centre.
    const QRect rect = list->lineRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Checks every line in order, so the result is ascending and empty when nothing is selected.
std::vector<int> SelectedRows(const TemplateListBox* list) {
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->isSelected(i)) {
            rows.push_back(i);
        }
    }
    return rows;
}

TEST(TemplateListBox, PlainClicksToggleShiftExtends) {
    RecordingDialog kinSel("KinSel");
    auto* list = kinSel.controlAs<TemplateListBox>(ctl::KinSel::kList);
    // setLines takes the number of lines and a callback that makes each line's text; here three
    // tab-separated columns.
    list->setLines(6, [](int line) { return QStringLiteral("  %1\t  10\t  7.0").arg(line + 1); });
    kinSel.show();
    // In a multi-select list a plain click toggles one line without clearing the others.
    ClickLine(list, 1);
    ClickLine(list, 3);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1, 3}));
    ClickLine(list, 1); // off again, 3 stays
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{3}));
    // Shift selects the range from the line clicked last (1) to here.
    ClickLine(list, 5, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1, 2, 3, 4, 5}));
    ClickLine(list, 3, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1, 2, 4, 5}));
}

TEST(TemplateListBox, SingleSelectionListsSelectOneLine) {
    RecordingDialog resLis("ResLis");
    auto* list = resLis.controlAs<TemplateListBox>(ctl::ResLis::kList);
    // Three lines in the single-selection ResLis list.
    list->setLines(3, [](int line) { return QStringLiteral("line %1").arg(line); });
    resLis.show();
    ClickLine(list, 0);
    ClickLine(list, 2);
    EXPECT_EQ(SelectedRows(list), std::vector<int>{2});
}

TEST(TemplateListBox, TabsExpandToFixedPositions) {
    // "a\tb" and "aaaa\tb" put b at the same tab position: the ink of b
    // starts at the same column in both renderings.
    RecordingDialog resLis("ResLis");
    auto* list = resLis.controlAs<TemplateListBox>(ctl::ResLis::kList);
    const QStringList lines = {QStringLiteral("1\tX"), QStringLiteral("1111\tX"),
                               QStringLiteral("1111")};
    list->setLines(int(lines.size()), [&lines](int line) { return lines[line]; });
    resLis.show();
    // Grabs what the viewport has painted, so the check is on the real rendering.
    const QImage image = list->viewport()->grab().toImage();
    // For one line, scans every pixel of its rectangle and returns the rightmost column with dark
    // ink (grey below 100), or -1 when there is none.
    auto lastInkColumn = [&](int row) {
        const QRect rect = list->lineRect(row);
        int last = -1;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (qGray(image.pixel(x, y)) < 100) {
                    last = x;
                }
            }
        }
        return last;
    };
    // The tab stop width in pixels comes from the template's dialog units.
    const int tab = list->tabStopPixels();
    // If tabs were expanded by width of text, the wider "1111" would push its X further right.
    EXPECT_EQ(lastInkColumn(0), lastInkColumn(1));
    EXPECT_GT(lastInkColumn(0), tab); // X after the first tab position
    EXPECT_LT(lastInkColumn(2), tab); // "1111" alone ends before it
}

} // namespace
} // namespace vornak
