// ResLis (every assay) and AnList (every kinetic analysis).
#pragma once

#include "platform/dialogbuilder.h"
#include "ui/printrequest.h"

namespace vornak {

struct LabState;

class ResultListDialog : public TemplateDialog {
    Q_OBJECT
  public:
    enum class Kind { Assays, Analyses }; // ResLis, AnList
    ResultListDialog(Kind kind, const LabState& state, PrintFunction print, QWidget* parent);

  protected:
    void onCommand(int id) override;

  private:
    Kind kind_;
    const LabState& state_;
    PrintFunction print_;
};

} // namespace vornak
