// The clock panel (class EnzClk), top right: the simulated time and day.
#pragma once

#include "shell/panelframe.h"

namespace vornak {

struct LabState;

class ClockPanel : public PanelFrame {
    Q_OBJECT
  public:
    ClockPanel(const LabState& state, QWidget* parent = nullptr);

    // "  Tiempo:  \r\n  9:00  \r\n ..." for this state.
    static QString text(const LabState& state);
    // The day name of a day number; any int, a negative day from a loaded
    // file included, names a weekday.
    static QString dayName(int day);
    static void draw(QPainter& painter, const QSize& size, const LabState& state);

  protected:
    void paintClient(QPainter& painter, const QSize& size) override;

  private:
    const LabState& state_;
};

} // namespace vornak
