// EnzSel: the student picks one of the five enzyme types.
#pragma once

#include <cstdint>

#include "platform/dialogbuilder.h"

namespace vornak {

class EnzSelDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // typeId is the current EnzymeProfile::typeId; anything but a type
    // 341..345 (340, none yet, or a damaged value from a file) marks protease.
    EnzSelDialog(int32_t typeId, QWidget* parent);

    // The marked radio button, 341..345.
    int32_t markedType() const { return marked_; }

  protected:
    void onCommand(int id) override;

  private:
    int32_t marked_;
};

} // namespace vornak
