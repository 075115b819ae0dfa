// A QDialog built from a DialogTemplate. Dialog units are converted with
// the dialog font's average character width and height (x*cw/4, y*ch/8).
// Buttons are routed by id to onCommand(): 1 accepts, 2 rejects, 998 and
// 999 do nothing unless a subclass handles them.
//
// Decisions of the builder:
// - Fonts: "Ms Shell Dlg" is DejaVu Sans (what fontconfig picks for it),
//   "Arial" is Liberation Sans; N points are round(N * dpiY / 72) pixels of
//   the screen. cw is the average width of the 52 Latin letters rounded to
//   whole pixels ((width / 26 + 1) / 2) and ch the font's height, the way
//   dialog base units are defined; conversions round to the nearest pixel.
//   DejaVu Sans 8 pt at 96 dpi gives 7 x 13.
// - Labels are plain text (never rich text), top-aligned, word-wrapped
//   unless StyleNoWordWrap; right wins when a label is both centred and
//   right-aligned. Icon controls show ENZICON at 32 x 32.
// - Lists are TemplateListBox: tabs expand every 32 dialog units; with
//   StyleMultiSelect a plain click toggles its line, Shift and Ctrl work as
//   in Qt's extended selection.
// - Edits: StyleDigitsOnly refuses anything but 0-9 as it is typed;
//   StyleNoHScroll refuses typing beyond what fits in the box;
//   StyleDecimal keeps only digits and "." (FieldTextValidator), pasted
//   text included. Multi-line edits wrap at the box's width and pass Tab on
//   to the next control.
// - Push buttons are auto-default, so Enter presses the button with the
//   focus, else the template's default button. Only tab-stop controls are
//   reached with Tab, in template order; the first one has the focus.
// - With an owner the dialog is modal to the owner's window only, so the
//   help viewer stays usable while the dialog waits.
// - Every dialog opens centred on the screen (a tall one with its caption
//   at the top edge), not over its owner.
#pragma once

#include <QDialog>
#include <QHash>

#include "resources/dialogtemplate.h"

namespace vornak {

class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    TemplateDialog(const DialogTemplate& tmpl, QWidget* parent);

    QWidget* control(int id) const { return controls_.value(id, nullptr); }
    template <class T> T* controlAs(int id) const { return qobject_cast<T*>(control(id)); }
    const DialogTemplate& dialogTemplate() const { return tmpl_; }

    // Dialog units to pixels for this dialog's font: the template's, or a
    // smaller one where the screen has too little room for it.
    int dluToPixelsX(int units) const;
    int dluToPixelsY(int units) const;

  protected:
    // Called for every button click with the button's id.
    virtual void onCommand(int id);
    // Escape and the close box end up here; default rejects.
    void reject() override;
    // Whether Escape/close may reject the dialog (false: ignored).
    void setRejectAllowed(bool allowed) { rejectAllowed_ = allowed; }

  private:
    void setBaseUnits(const QFont& font);

    const DialogTemplate& tmpl_;
    QHash<int, QWidget*> controls_;
    int baseX_ = 0;
    int baseY_ = 0;
    bool rejectAllowed_ = true;
};

} // namespace vornak
