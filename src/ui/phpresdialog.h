// PHPRes: the pH profile plot with Imprimir and Ayuda.
#pragma once

#include "platform/dialogbuilder.h"

namespace vornak {

struct LabState;

class PhpResDialog : public TemplateDialog {
    Q_OBJECT
  public:
    PhpResDialog(const LabState& state, QWidget* parent);

  protected:
    void onCommand(int id) override;
};

} // namespace vornak
