// EnzInfo: what the generated enzyme is, to be written down by the student.
#pragma once

#include "platform/dialogbuilder.h"

namespace vornak {

struct LabState;

class EnzInfoDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // Fills the type, reference, concentration and activity lines; only
    // Aceptar closes it (Escape is ignored).
    EnzInfoDialog(const LabState& state, QWidget* parent);
};

} // namespace vornak
