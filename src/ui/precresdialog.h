// PrecRes: mean and standard deviation of the repeats, the number they
// rest on, and every selected assay (failed ones included).
#pragma once

#include <vector>

#include "platform/dialogbuilder.h"

namespace vornak {

struct LabState;
struct ExperimentRecord;

class PrecResDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // mean and sd in µmol/min; count = satisfactory assays in the statistics.
    PrecResDialog(const LabState& state, double mean, double sd, int count, QWidget* parent);

  protected:
    void onCommand(int id) override;

  private:
    std::vector<const ExperimentRecord*> listed_; // line i shows *listed_[i]
};

} // namespace vornak
