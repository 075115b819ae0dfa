// The text rule of the program's number fields (the experiment panel's
// four, and the numbers of the Conclusiones dialog), applied to every
// change of their text: typed characters, pastes from the clipboard or the
// mouse selection, drops and input-method text. Whatever typing would
// discard is taken out, so a field only ever holds ASCII digits and points.
#pragma once

#include <QValidator>

namespace vornak {

// The characters a field keeps: "0" to "9" and ".". Other digits
// (Arabic-Indic, full-width) are not decimal numbers to the reading.
bool IsFieldCharacter(QChar c);

class FieldTextValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;

    // Removes every other character, moving the cursor with the text.
    State validate(QString& input, int& pos) const override;
};

} // namespace vornak
