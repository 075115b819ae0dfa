// KinRes and KinExam: the result of a kinetic analysis with its plot, and
// the notice about points above 50 Km with the plot and the 50 Km line.
#pragma once

#include "platform/dialogbuilder.h"
#include "ui/printrequest.h"

namespace vornak {

struct LabState;
struct KineticResult;

class KineticResultDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // exam = false: KinRes (result lines, Imprimir prints state and result
    // through print); true: KinExam, which has no Imprimir.
    KineticResultDialog(bool exam, const LabState& state, const KineticResult& result,
                        PrintFunction print, QWidget* parent);

  protected:
    void onCommand(int id) override;

  private:
    bool exam_;
    const LabState& state_;
    const KineticResult& result_;
    PrintFunction print_;
};

} // namespace vornak
