// ConcAn: the student picks one of the kinetic analyses, whose Km and Vmax
// go into the conclusions.
#pragma once

#include "platform/dialogbuilder.h"

namespace vornak {

struct LabState;

class AnalysisPickDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // Opens with the newest analysis marked; the laboratory cannot change
    // while this modal dialog is open.
    AnalysisPickDialog(const LabState& state, QWidget* parent);

    // The index in state.analyses of the marked line, -1 when none is.
    int pickedIndex() const;

  protected:
    void onCommand(int id) override;
};

} // namespace vornak
