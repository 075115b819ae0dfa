#include "shell/fieldfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/fieldtextvalidator.h"
#include "shell/experimentpanel.h"

namespace vornak {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether a key press delivers a character to the field at all. Keys
// without text (arrows, Home, End) and Delete, which edits without typing
// a character, keep their standard behaviour.
bool deliversCharacter(const QKeyEvent* e) {
    return !e->text().isEmpty() && e->key() != Qt::Key_Delete;
}

bool isAcceptedCharacter(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.size() != 1)
        return false;
    return IsFieldCharacter(t.at(0)) || t.at(0) == u'\b';
}

} // namespace

FieldFilter::FieldFilter(ExperimentPanel* panel) : panel_(panel) {}

void FieldFilter::install() {
    for (int i = 0; i < 4; ++i) {
        QLineEdit* field = panel_->field(i);
        field->installEventFilter(this);
        // Text that arrives other than by typed characters (the clipboard,
        // the mouse selection, a drop, an input method) goes through the
        // same rule as typing.
        field->setValidator(new FieldTextValidator(field));
    }
}

int FieldFilter::indexOf(QObject* watched) const {
    for (int i = 0; i < 4; ++i)
        if (panel_->field(i) == watched)
            return i;
    return -1;
}

bool FieldFilter::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    if (index < 0)
        return false;

    switch (event->type()) {
    case QEvent::FocusIn:
        panel_->setCurrentField(index);
        return false;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (isEnter(e->key())) {
            // Auto-repeat keeps the button down; nothing else happens.
            if (panel_->enzymeChosen() && !e->isAutoRepeat())
                panel_->enterPressed();
            return true;
        }
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
            const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            const int next = (panel_->currentField() + (back ? 3 : 1)) % 4;
            panel_->setCurrentField(next);
            panel_->focusCurrentField();
            return true;
        }
        // Ctrl+V (and Shift+Insert) paste like the context menu does; the
        // pasted text is sifted by the field's validator.
        if (!deliversCharacter(e) || e->matches(QKeySequence::Paste))
            return false;
        if (!isAcceptedCharacter(e))
            return true;
        auto* field = static_cast<QLineEdit*>(watched);
        if (e->text() != QStringLiteral("\b") && !field->hasSelectedText() &&
            field->text().size() >= field->maxLength()) {
            panel_->warnFieldFull();
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (isEnter(e->key())) {
            if (panel_->enzymeChosen() && !e->isAutoRepeat())
                panel_->enterReleased();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace vornak
