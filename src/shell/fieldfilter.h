// The keyboard filter of the experiment panel's four input fields: digits,
// the point and Backspace reach the field; Tab and Shift+Tab cycle through
// the fields; Enter presses the panel's default button on key-up. It also
// gives each field the text rule that pasted and dropped text goes
// through. The panel creates and owns it (not as a QObject child: it must
// be gone before the fields, because it calls back into the panel while
// they are being destroyed).
#pragma once

#include <QObject>

namespace vornak {

class ExperimentPanel;

class FieldFilter : public QObject {
    Q_OBJECT
  public:
    explicit FieldFilter(ExperimentPanel* panel);

    // Routes the panel's fields through this filter.
    void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int indexOf(QObject* watched) const;

    ExperimentPanel* panel_;
};

} // namespace vornak
