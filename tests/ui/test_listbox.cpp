// The template list box under the keyboard and the mouse: for a sequence of
// clicks and keys on a list of thirty lines with eight in view, the current
// line, the selected lines and the first line in view, in both of its
// selection modes. And what the lines look like under each of Qt's styles.
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/templatelistbox.h"

namespace vornak::test {
namespace {

// Builds a shown TemplateListBox of thirty tab-separated lines sized to show exactly eight,
// replays a case's steps on it as real mouse clicks, key presses and wheel events, then compares
// the current line, the selected lines and the first line in view with the case. Play gives every
// case a fresh list, so no case inherits another's selection or scroll position. The look test
// draws the same list under every installed Qt style and samples pixels to check that line text
// and the selection background are painted across the whole line.
constexpr int kLines = 30;
constexpr int kLinesInView = 8;
constexpr int kTabStop = 56;
constexpr int kListWidth = 300;
// The current line reported before any line has been made current; a fresh list starts this way.
constexpr int kNoLine = TemplateListBox::kNoLine;

// One step of a sequence: a click on a line, or a key, with modifiers.
struct Step {
    // lineOrKey is a line index for Click, a Qt::Key value for Key and a count of notches for
    // Wheel.
    enum Kind { Click, Key, Wheel } kind;
    int lineOrKey;
    Qt::KeyboardModifiers modifiers;
};
Step Click(int line, Qt::KeyboardModifiers modifiers = {}) {
    return {Step::Click, line, modifiers};
}
Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return {Step::Key, key, modifiers};
}
// Notches of the mouse wheel towards the user (down the list).
Step WheelDown(int notches) {
    return {Step::Wheel, notches, {}};
}
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

std::unique_ptr<TemplateListBox> ShownList(bool multiSelect) {
    auto list = std::make_unique<TemplateListBox>(multiSelect, kTabStop, nullptr);
    list->setLines(kLines, [](int line) { return QStringLiteral("%1\t10\t7.0").arg(line + 1); });
    list->resize(kListWidth, kLinesInView * list->lineHeight() + 2 * list->frameWidth());
    list->show();
    return list;
}

void ClickLine(TemplateListBox& list, int line, Qt::KeyboardModifiers modifiers) {
    list.scrollToLine(line);
    const QRect rect = list.lineRect(line);
    // The click goes to the viewport, which receives the mouse events, at the centre of the line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, rect.center());
}

// A notch an event, as a mouse sends them.
void TurnWheel(TemplateListBox& list, int notches) {
    const QPoint inside = list.viewport()->rect().center();
    for (int notch = 0; notch < notches; ++notch) {
        // A negative vertical angle delta of one standard step is one notch towards the user; each
        // notch is a separate event.
        QWheelEvent wheel(inside, list.viewport()->mapToGlobal(inside), QPoint(),
                          QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &wheel);
    }
}

std::vector<int> SelectedLines(const TemplateListBox& list) {
    std::vector<int> lines;
    for (int line = 0; line < list.count(); ++line)
        if (list.isSelected(line))
            lines.push_back(line);
    return lines;
}

int CurrentLine(const TemplateListBox& list) {
    return list.currentLine();
}

int FirstLineInView(const TemplateListBox& list) {
    // The line under the viewport's top-left pixel, that is, the first line in view.
    return list.lineAt(QPoint(0, 0));
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    int current;
    std::vector<int> selected;
    int firstInView;
};

// A fresh list per case, destroyed when Play returns.
void Play(bool multiSelect, const Case& c) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TemplateListBox> list = ShownList(multiSelect);
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Click:
            ClickLine(*list, step.lineOrKey, step.modifiers);
            break;
        case Step::Key:
            QTest::keyClick(list.get(), Qt::Key(step.lineOrKey), step.modifiers);
            break;
        case Step::Wheel:
            TurnWheel(*list, step.lineOrKey);
            break;
        }
    }
    EXPECT_EQ(CurrentLine(*list), c.current);
    EXPECT_EQ(SelectedLines(*list), c.selected);
    EXPECT_EQ(FirstLineInView(*list), c.firstInView);
}

// Inclusive of both ends: Range(2, 6) is 2, 3, 4, 5, 6.
std::vector<int> Range(int first, int last) {
    std::vector<int> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(line);
    return lines;
}

// In this mode a plain click toggles its line and Shift extends from the line clicked last:
// Click(2), Click(4), Shift+Click(7) keeps 2 and adds 4 through 7. PageDown moves seven lines and
// scrolls only once the current line leaves the view: 0, 7, then 14 with 7 first in view. A wheel
// notch scrolls three lines and leaves the current line unset.
TEST(TemplateListBoxInput, MultipleSelection) {
    // clang-format off
    const Case cases[] = {
        {"a click selects",                  {Click(3)},                                   3, {3},          0},
        {"a second click keeps the first",   {Click(3), Click(5)},                         5, {3, 5},       0},
        {"a click again takes it off",       {Click(3), Click(5), Click(3)},               3, {5},          0},
        {"Shift+click extends",              {Click(2), Click(6, kShift)},                 6, Range(2, 6),  0},
        {"from the line clicked last",       {Click(2), Click(4), Click(7, kShift)},       7, {2, 4, 5, 6, 7}, 0},
        {"a second Shift+click shortens",    {Click(2), Click(6, kShift), Click(4, kShift)}, 4, Range(2, 4), 0},
        {"Ctrl+click toggles",               {Click(2), Click(4, kCtrl), Click(2, kCtrl)}, 2, {4},          0},
        {"Down selects the next line alone", {Click(3), Click(5), Press(Qt::Key_Down)},    6, {6},          0},
        {"Down from no line",                {Press(Qt::Key_Down)},                        0, {0},          0},
        {"Up",                               {Click(3), Press(Qt::Key_Up)},                2, {2},          0},
        {"Shift+Down extends",               {Click(3), Press(Qt::Key_Down, kShift), Press(Qt::Key_Down, kShift)},
                                                                                           5, Range(3, 5),  0},
        {"Shift+Up from the line clicked",   {Click(3), Click(6), Press(Qt::Key_Up, kShift)}, 5, {3, 5, 6},  0},
        {"Ctrl+Down moves only",             {Click(3), Press(Qt::Key_Down, kCtrl), Press(Qt::Key_Down, kCtrl)},
                                                                                           5, {3},          0},
        {"Ctrl+Space toggles",               {Click(3), Press(Qt::Key_Down, kCtrl), Press(Qt::Key_Space, kCtrl),
                                              Press(Qt::Key_Space, kCtrl), Press(Qt::Key_Space, kCtrl)},
                                                                                           4, {3, 4},       0},
        {"Space selects",                    {Click(3), Press(Qt::Key_Down, kCtrl), Press(Qt::Key_Space),
                                              Press(Qt::Key_Space)},                       4, {3, 4},       0},
        {"End",                              {Click(3), Press(Qt::Key_End)},              29, {29},        22},
        {"End from no line goes to the first", {Press(Qt::Key_End)},                       0, {0},          0},
        {"Home",                             {Click(3), Press(Qt::Key_End), Press(Qt::Key_Home)}, 0, {0},   0},
        {"Shift+End",                        {Click(1), Press(Qt::Key_End, kShift)},      29, Range(1, 29), 22},
        {"PageDown",                         {Click(0), Press(Qt::Key_PageDown)},          7, {7},          0},
        {"PageDown twice",                   {Click(0), Press(Qt::Key_PageDown), Press(Qt::Key_PageDown)},
                                                                                          14, {14},         7},
        {"PageUp",                           {Click(3), Press(Qt::Key_End), Press(Qt::Key_PageUp)}, 22, {22}, 22},
        {"Shift+PageDown",                   {Click(2), Press(Qt::Key_PageDown, kShift)},  9, Range(2, 9),  2},
        {"a click below the view scrolls",   {Click(20)},                                 20, {20},        13},
        {"PageUp from the middle",           {Click(20), Press(Qt::Key_PageUp)},          13, {13},        13},
        {"the wheel scrolls three lines",    {WheelDown(1)},                         kNoLine, {},           3},
        {"and stops at the last page",       {WheelDown(10)},                        kNoLine, {},          22},
    };
    // clang-format on
    for (const Case& c : cases)
        Play(true, c);
}

// At most one line is selected in these cases: plain and Shift clicks both move the selection, and
// Ctrl+click on the selected line clears it while leaving it current, so Space can select it
// again.
TEST(TemplateListBoxInput, SingleSelection) {
    // clang-format off
    const Case cases[] = {
        {"a click selects",                 {Click(3)},                                  3, {3},    0},
        {"another click moves it",          {Click(3), Click(5)},                        5, {5},    0},
        {"Shift+click selects one line",    {Click(3), Click(6, kShift)},                6, {6},    0},
        {"Ctrl+click on it takes it off",   {Click(3), Click(3, kCtrl)},                 3, {},     0},
        {"Space selects it again",          {Click(3), Click(3, kCtrl), Press(Qt::Key_Space)}, 3, {3}, 0},
        {"Down",                            {Click(3), Press(Qt::Key_Down)},             4, {4},    0},
        {"Down from no line",               {Press(Qt::Key_Down)},                       0, {0},    0},
        {"Shift+Down moves too",            {Click(3), Press(Qt::Key_Down, kShift)},     4, {4},    0},
        {"Up",                              {Click(3), Press(Qt::Key_Up)},               2, {2},    0},
        {"End",                             {Click(3), Press(Qt::Key_End)},             29, {29},  22},
        {"Home",                            {Click(3), Press(Qt::Key_End), Press(Qt::Key_Home)}, 0, {0}, 0},
        {"PageDown",                        {Click(0), Press(Qt::Key_PageDown)},         7, {7},    0},
        {"PageUp",                          {Click(3), Press(Qt::Key_End), Press(Qt::Key_PageUp)}, 22, {22}, 22},
    };
    // clang-format on
    for (const Case& c : cases)
        Play(false, c);
}

// Whether any pixel of the area differs from the colour given.
bool DrawnOver(const QImage& image, const QRect& area, QRgb background) {
    // Bounds are inclusive, as QRect's top, bottom, left and right are; returns at the first
    // differing pixel.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

// The list is not one of Qt's item views, and styles treat such a widget's
// lines differently: the Windows styles gave a line's text a rectangle as
// wide as the style's own text, which is none, so on Windows every list
// showed empty lines and a selection one pixel wide.
TEST(TemplateListBoxLook, LinesShowTheirTextAndWholeSelectionInEveryStyle) {
    constexpr int kTextLine = 0;
    constexpr int kSelectedLine = 1;
    for (const QString& key : QStyleFactory::keys()) {
        SCOPED_TRACE(key.toStdString());
        // Owned here; setStyle(nullptr) at the end of each pass detaches it from the list before
        // either is destroyed.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(key));
        ASSERT_TRUE(style);
        const std::unique_ptr<TemplateListBox> list = ShownList(false);
        list->setStyle(style.get());
        ClickLine(*list, kSelectedLine, {});
        ASSERT_TRUE(list->isSelected(kSelectedLine));
        // Converted to RGB32 so pixel() returns QRgb values that compare alike whatever the grab's
        // own format.
        const QImage image =
            list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Line rectangles are in logical pixels; pixels() scales corner and size by the device
        // pixel ratio to index the image, so a ratio of 2 turns a 300-wide line into 600 image
        // pixels.
        const qreal ratio = image.devicePixelRatio();
        const auto pixels = [ratio](const QRect& r) {
            return QRect((r.topLeft().toPointF() * ratio).toPoint(),
                         (r.size().toSizeF() * ratio).toSize());
        };

        // Each line reads "N\t10\t7.0": its third column lies past two tab stops.
        const QRect thirdColumn(2 * kTabStop, 0, kTabStop / 2, 0);
        const QRect textLine = list->lineRect(kTextLine);
        // The background, sampled two pixels in from the right end of the unselected line, far
        // past its short text.
        const QRgb base = image.pixel(pixels(textLine).right() - 2, pixels(textLine).center().y());
        EXPECT_TRUE(DrawnOver(image,
                              pixels(QRect(thirdColumn.left(), textLine.top(), thirdColumn.width(),
                                           textLine.height())),
                              base))
            << "the third column of an unselected line is blank";

        const QRect selectedLine = list->lineRect(kSelectedLine);
        const QRect selectedPixels = pixels(selectedLine);
        // Sampled at the same spot on the selected line: it differs from base only when the
        // selection is painted to the end of the line.
        const QRgb selection = image.pixel(selectedPixels.right() - 2, selectedPixels.center().y());
        EXPECT_NE(selection, base) << "the selection does not reach the end of its line";
        EXPECT_TRUE(DrawnOver(image,
                              pixels(QRect(thirdColumn.left(), selectedLine.top(),
                                           thirdColumn.width(), selectedLine.height())),
                              selection))
            << "the third column of the selected line is blank";
        // Detaches the style before the list and the style go out of scope.
        list->setStyle(nullptr);
    }
}

} // namespace
} // namespace vornak::test
