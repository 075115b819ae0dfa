// A QDialog built from a DialogTemplate. Dialog units are converted with
// the dialog font's average character width and height (x*cw/4, y*ch/8).
// Buttons are routed by id to onCommand(): 1 accepts, 2 rejects, 998 and
// 999 do nothing unless a subclass handles them.
#pragma once

#include <QDialog>
#include <QHash>

#include "dialogtemplate.h"

namespace vornak {

class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    TemplateDialog(const DialogTemplate& tmpl, QWidget* parent);

    QWidget* control(int id) const { return controls_.value(id, nullptr); }
    template <class T> T* controlAs(int id) const { return qobject_cast<T*>(control(id)); }
    const DialogTemplate& dialogTemplate() const { return tmpl_; }

    // Dialog units to pixels for this dialog's font.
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
    const DialogTemplate& tmpl_;
    QHash<int, QWidget*> controls_;
    int baseX_ = 0;
    int baseY_ = 0;
    bool rejectAllowed_ = true;
};

} // namespace vornak
