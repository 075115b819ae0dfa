// PHPRes: the pH profile plot with Imprimir and Ayuda.
#pragma once

#include "platform/dialogbuilder.h"
#include "ui/printrequest.h"

namespace vornak {

struct LabState;

class PhpResDialog : public TemplateDialog {
    Q_OBJECT
  public:
    PhpResDialog(const LabState& state, PrintFunction print, QWidget* parent);

  protected:
    void onCommand(int id) override;

  private:
    const LabState& state_;
    PrintFunction print_;
};

} // namespace vornak
