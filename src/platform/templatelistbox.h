// The list box of the template dialogs: a list whose lines expand tab
// characters to fixed tab positions, and whose multiple selection works as
// the selection dialogs expect: a plain click toggles one line and keeps
// the others, Shift extends a range from the line clicked last and Ctrl
// toggles. The keyboard is Qt's list view's: the arrows, the page keys,
// Home and End move the current line and select it alone, with Shift they
// extend the range, with Ctrl they move it only; Space selects the current
// line and Ctrl+Space toggles it.
//
// It is its own view rather than a QListView, so that a million assays
// open as fast as ten: the lines are not stored (the list asks for the
// text of a line only to draw it), all lines are one height, so the lines
// in view follow from the scroll bar without a layout, and the selection
// is runs of lines, so a series spread over a long run is set in one pass
// rather than as an item selection of two persistent indexes a run.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "platform/lineselection.h"

class QStyleOptionViewItem;

namespace vornak {

class TemplateListBox : public QAbstractScrollArea {
    Q_OBJECT
  public:
    using LineText = std::function<QString(int line)>;
    static constexpr int kNoLine = -1;
    enum class ScrollHint { EnsureVisible, PositionAtTop };

    // tabStopPixels: distance between tab positions (32 dialog units).
    TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent);

    // Shows lines 0 .. count - 1; lineText gives the text of a line when
    // it is needed, and must stay valid while the list shows them. No line
    // is current or selected afterwards.
    void setLines(int count, LineText lineText);
    int count() const { return count_; }
    QString lineText(int line) const;

    bool multiSelect() const { return multiSelect_; }
    int tabStopPixels() const { return tabStop_; }

    // Where lines are, in the viewport's coordinates.
    int lineHeight() const;
    QRect lineRect(int line) const;
    int lineAt(QPoint viewportPoint) const; // kNoLine before the first, after the last
    int firstLineInView() const;
    // Lines wholly in view, at least one.
    int linesInView() const;
    void scrollToLine(int line, ScrollHint hint = ScrollHint::EnsureVisible);

    // The line with the keyboard's focus, kNoLine before there is one.
    // Setting it brings it into view and, in a single-selection list,
    // selects it as the keyboard would; a multiple selection stays.
    int currentLine() const { return current_; }
    void setCurrentLine(int line);

    const LineSelection& selection() const { return selection_; }
    bool isSelected(int line) const { return selection_.contains(line); }
    // Replaces the whole selection; selectionChanged follows.
    void setSelection(LineSelection selection);
    void setLineSelected(int line, bool selected);

  signals:
    // After every change of the selection, by the student or the program.
    void selectionChanged();
    void currentLineChanged(int line);
    void lineDoubleClicked(int line);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // How a click or a key changes the selection at line.
    enum class Command { Nothing, SelectAlone, Select, Toggle, Deselect, Extend };
    Command mouseCommand(int line, Qt::KeyboardModifiers modifiers) const;
    Command keyCommand(int key, Qt::KeyboardModifiers modifiers) const;
    void apply(Command command, int line);
    // Makes line current after a click or a key, and applies command to it.
    void moveTo(int line, Command command);
    // The line a navigation key moves the current line to, or kNoLine if
    // the key is none.
    int lineAfterKey(int key) const;
    void setCurrent(int line);
    void updateScrollBar();
    QStyleOptionViewItem lineOption() const;

    bool multiSelect_;
    int tabStop_;
    int count_ = 0;
    LineText lineText_;
    mutable int lineHeight_ = 0; // 0 until measured with the current font
    int current_ = kNoLine;
    int pressed_ = kNoLine; // the line the last press was on
    LineSelection selection_;
    // Shift extends from anchor_ to the current line over extendedFrom_,
    // the selection before the first Shift of the range.
    int anchor_ = kNoLine;
    bool extending_ = false;
    LineSelection extendedFrom_;
};

} // namespace vornak
