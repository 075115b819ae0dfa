#include "platform/templatelistbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace vornak {

namespace {

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

TemplateListBox::TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent)
    : QAbstractScrollArea(parent), multiSelect_(multiSelect),
      tabStop_(tabStopPixels > 0 ? tabStopPixels : 1) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBar();
}

void TemplateListBox::setLines(int count, LineText lineText) {
    count_ = std::max(count, 0);
    lineText_ = std::move(lineText);
    current_ = pressed_ = anchor_ = kNoLine;
    selection_.clear();
    extending_ = false;
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QString TemplateListBox::lineText(int line) const {
    if (line < 0 || line >= count_ || !lineText_)
        return {};
    return lineText_(line);
}

// What the style is told of every line, as Qt's item views tell it.
QStyleOptionViewItem TemplateListBox::lineOption() const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.font = font();
    option.widget = this;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.textElideMode = Qt::ElideNone;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A line is a whole row, selected from edge to edge. The styles ask
    // only item views for this, and the Windows styles answer no to any
    // other widget: then a line's text gets a rectangle as wide as the
    // text the style itself draws, which is none, and nothing shows.
    option.showDecorationSelected = true;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (isEnabled())
        group = isActiveWindow() ? QPalette::Normal : QPalette::Inactive;
    option.palette.setCurrentColorGroup(group);
    return option;
}

int TemplateListBox::lineHeight() const {
    if (lineHeight_ == 0) {
        // One line of text in the list's font; what the line says does not
        // change its height.
        QStyleOptionViewItem option = lineOption();
        option.text = QStringLiteral("0");
        lineHeight_ = std::max(
            1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return lineHeight_;
}

int TemplateListBox::firstLineInView() const {
    return verticalScrollBar()->value();
}

int TemplateListBox::linesInView() const {
    return std::max(1, viewport()->height() / lineHeight());
}

QRect TemplateListBox::lineRect(int line) const {
    if (line < 0 || line >= count_)
        return {};
    return {0, (line - firstLineInView()) * lineHeight(), viewport()->width(), lineHeight()};
}

int TemplateListBox::lineAt(QPoint viewportPoint) const {
    // Above and below the view too, as lineRect places the lines there.
    const int y = viewportPoint.y();
    const int rows = y >= 0 ? y / lineHeight() : -((lineHeight() - 1 - y) / lineHeight());
    const int line = firstLineInView() + rows;
    return line >= 0 && line < count_ ? line : kNoLine;
}

void TemplateListBox::scrollToLine(int line, ScrollHint hint) {
    if (line < 0 || line >= count_)
        return;
    QScrollBar* bar = verticalScrollBar();
    if (hint == ScrollHint::PositionAtTop || line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + linesInView())
        bar->setValue(line - linesInView() + 1);
}

void TemplateListBox::updateScrollBar() {
    // A step of the scroll bar is a line, as in Qt's list views: the first
    // line in view is the scroll bar's value.
    const int inView = linesInView();
    verticalScrollBar()->setRange(0, std::max(0, count_ - inView));
    verticalScrollBar()->setPageStep(inView);
}

void TemplateListBox::setCurrent(int line) {
    if (line == current_)
        return;
    current_ = line;
    viewport()->update();
    emit currentLineChanged(line);
}

void TemplateListBox::setCurrentLine(int line) {
    if (line < 0 || line >= count_)
        return;
    setCurrent(line);
    scrollToLine(line);
    if (!multiSelect_)
        apply(Command::SelectAlone, line);
}

void TemplateListBox::setSelection(LineSelection selection) {
    selection_ = std::move(selection);
    extending_ = false;
    viewport()->update();
    emit selectionChanged();
}

void TemplateListBox::setLineSelected(int line, bool selected) {
    if (line < 0 || line >= count_ || isSelected(line) == selected)
        return;
    apply(selected ? Command::Select : Command::Deselect, line);
}

TemplateListBox::Command TemplateListBox::mouseCommand(int line,
                                                       Qt::KeyboardModifiers modifiers) const {
    if (!multiSelect_)
        return (modifiers & Qt::ControlModifier) && isSelected(line) ? Command::Deselect
                                                                     : Command::SelectAlone;
    if (modifiers & Qt::ShiftModifier)
        return Command::Extend;
    // A plain click toggles as Ctrl+click does: the selection dialogs'
    // series are picked line by line.
    return Command::Toggle;
}

TemplateListBox::Command TemplateListBox::keyCommand(int key,
                                                     Qt::KeyboardModifiers modifiers) const {
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Space) {
        if (!multiSelect_)
            return control && isSelected(current_) ? Command::Deselect : Command::SelectAlone;
        return control ? Command::Toggle : Command::Select;
    }
    if (!multiSelect_)
        return Command::SelectAlone;
    if (control)
        return Command::Nothing;
    return (modifiers & Qt::ShiftModifier) ? Command::Extend : Command::SelectAlone;
}

void TemplateListBox::apply(Command command, int line) {
    const LineSelection before = command == Command::Extend ? selection_ : LineSelection();
    bool changed = false;
    switch (command) {
    case Command::Nothing:
        return;
    case Command::SelectAlone:
        changed = !(selection_.count() == 1 && isSelected(line));
        selection_.clear();
        selection_.add(line, line);
        break;
    case Command::Select:
        changed = !isSelected(line);
        selection_.add(line, line);
        break;
    case Command::Deselect:
        changed = isSelected(line);
        selection_.remove(line, line);
        break;
    case Command::Toggle:
        changed = true;
        if (isSelected(line))
            selection_.remove(line, line);
        else
            selection_.add(line, line);
        break;
    case Command::Extend:
        // Each Shift replaces the range of the one before it, from the same
        // line, over the same earlier selection.
        if (!extending_)
            extendedFrom_ = selection_;
        selection_ = extendedFrom_;
        selection_.add(anchor_, line);
        changed = !(selection_ == before);
        break;
    }
    extending_ = command == Command::Extend;
    if (changed) {
        viewport()->update();
        emit selectionChanged();
    }
}

void TemplateListBox::moveTo(int line, Command command) {
    // A range extends from where the last plain move or click left off.
    if (command != Command::Extend)
        anchor_ = line;
    else if (anchor_ == kNoLine)
        anchor_ = current_ != kNoLine ? current_ : line;
    setCurrent(line);
    apply(command, line);
}

int TemplateListBox::lineAfterKey(int key) const {
    if (count_ == 0)
        return kNoLine;
    if (current_ == kNoLine)
        return 0; // every key starts at the first line
    const int last = count_ - 1;
    // A page keeps one line of the page before in view.
    const int page = std::max(1, linesInView() - 1);
    switch (key) {
    case Qt::Key_Up:
        return std::max(current_ - 1, 0);
    case Qt::Key_Down:
        return std::min(current_ + 1, last);
    case Qt::Key_PageUp:
        return std::max(current_ - page, 0);
    case Qt::Key_PageDown:
        return std::min(current_ + page, last);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return kNoLine;
    }
}

void TemplateListBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll) && multiSelect_ && count_ > 0) {
        LineSelection all;
        all.append(0, count_ - 1);
        setSelection(std::move(all));
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Space) {
        if (current_ != kNoLine)
            apply(keyCommand(key, event->modifiers()), current_);
        return;
    }
    if (!IsNavigationKey(key)) {
        event->ignore(); // Enter, Escape and Tab are the dialog's
        return;
    }
    const int line = lineAfterKey(key);
    if (line == kNoLine || line == current_)
        return;
    // Into view before the selection changes, as the dialog that hears of
    // the change may scroll the list itself.
    scrollToLine(line);
    moveTo(line, keyCommand(key, event->modifiers()));
}

void TemplateListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int line = lineAt(event->position().toPoint());
    pressed_ = line;
    if (line == kNoLine) {
        // A plain click below the lines clears a multiple selection.
        if (multiSelect_ && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            !selection_.empty())
            setSelection({});
        return;
    }
    // The line pressed stays where it is, even cut off at the bottom edge.
    moveTo(line, mouseCommand(line, modifiers));
}

void TemplateListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging moves a single selection along; a multiple one stays.
    if (multiSelect_ || !(event->buttons() & Qt::LeftButton))
        return;
    const int line = lineAt(event->position().toPoint());
    if (line == kNoLine || line == current_)
        return;
    setCurrent(line);
    apply(Command::SelectAlone, line);
}

void TemplateListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const int line = lineAt(event->position().toPoint());
    // The second click of a double click on another line is a click.
    if (line == kNoLine || line != pressed_ || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    emit lineDoubleClicked(line);
}

void TemplateListBox::focusInEvent(QFocusEvent* event) {
    // Reached by the keyboard, the list has a current line to start from.
    if (current_ == kNoLine && count_ > 0 && event->reason() != Qt::MouseFocusReason)
        setCurrent(0);
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void TemplateListBox::focusOutEvent(QFocusEvent* event) {
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void TemplateListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        lineHeight_ = 0;
        updateScrollBar();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TemplateListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void TemplateListBox::scrollContentsBy(int, int) {
    viewport()->update();
}

void TemplateListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QStyleOptionViewItem base = lineOption();
    const bool focus = hasFocus();
    const int first = firstLineInView() + std::max(event->rect().top(), 0) / lineHeight();
    const int last =
        std::min(count_ - 1, firstLineInView() + event->rect().bottom() / lineHeight());
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTabStopDistance(tabStop_);
    for (int line = first; line <= last; ++line) {
        QStyleOptionViewItem option = base;
        option.rect = lineRect(line);
        const bool selected = isSelected(line);
        if (selected)
            option.state |= QStyle::State_Selected;
        if (focus && line == current_)
            option.state |= QStyle::State_HasFocus;
        // The style draws the line's background, selection and focus; the
        // text is drawn here, where tabs expand to the list's tab stops.
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
        const QRect textRect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        painter.save();
        painter.setFont(option.font);
        painter.setPen(option.palette.color(
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
            selected ? QPalette::HighlightedText : QPalette::Text));
        painter.setClipRect(textRect);
        painter.drawText(QRectF(textRect), lineText(line), textOption);
        painter.restore();
    }
}

} // namespace vornak
