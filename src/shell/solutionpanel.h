// The solution panel (class EnzSoln), top left: thawed enzyme left.
#pragma once

#include "shell/panelframe.h"

namespace vornak {

struct LabState;

class SolutionPanel : public PanelFrame {
    Q_OBJECT
  public:
    SolutionPanel(const LabState& state, QWidget* parent = nullptr);

    static QString text(const LabState& state);
    static void draw(QPainter& painter, const QSize& size, const LabState& state);

  protected:
    void paintClient(QPainter& painter, const QSize& size) override;

  private:
    const LabState& state_;
};

} // namespace vornak
