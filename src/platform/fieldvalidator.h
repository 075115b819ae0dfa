// Input rules of the template edit boxes: digits only, and text limited to
// what fits in the box (boxes that do not scroll horizontally). Applies to
// typing only; text the dialog sets itself is never refused.
#pragma once

#include <QValidator>

class QLineEdit;

namespace vornak {

class FieldValidator : public QValidator {
    Q_OBJECT
  public:
    FieldValidator(QLineEdit* edit, bool digitsOnly, bool limitToBox);

    State validate(QString& input, int& pos) const override;

  private:
    int availableWidth() const;

    QLineEdit* edit_;
    bool digitsOnly_;
    bool limitToBox_;
};

} // namespace vornak
