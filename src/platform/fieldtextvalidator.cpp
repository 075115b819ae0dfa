#include "platform/fieldtextvalidator.h"

namespace vornak {

bool IsFieldCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

QValidator::State FieldTextValidator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!IsFieldCharacter(input.at(i)))
            continue;
        kept += input.at(i);
        if (i < pos)
            ++keptBeforeCursor;
    }
    input = kept;
    pos = keptBeforeCursor;
    // Acceptable even when empty: reading an empty field is ReadAssayInputs'
    // business, and QLineEdit must take the sifted text as it is.
    return Acceptable;
}

} // namespace vornak
