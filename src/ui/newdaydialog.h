// NewDay: the morning greeting that asks how many aliquots to thaw. Its only
// way out is Aceptar with a valid count.
#pragma once

#include <functional>

#include "platform/dialogbuilder.h"

namespace vornak {

struct LabState;

class NewDayDialog : public TemplateDialog {
    Q_OBJECT
  public:
    NewDayDialog(LabState& state, std::function<void()> repaintSolution, QWidget* parent);

    // The count last read from field 383 and whether it is valid.
    int count() const { return count_; }
    bool countValid() const { return valid_; }

  protected:
    void onCommand(int id) override;

  private:
    void readCount(const QString& text);

    LabState& state_;
    std::function<void()> repaintSolution_;
    int count_ = 0;
    bool valid_ = false;
};

} // namespace vornak
