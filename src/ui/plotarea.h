// Paints a plot on a dialog's plot-area control: the control is erased
// to white and the plot is drawn over its whole client area on every
// paint of the control.
#pragma once

#include <QObject>
#include <functional>

class QPainter;
class QWidget;

namespace vornak {

class PlotArea : public QObject {
    Q_OBJECT
  public:
    using Draw = std::function<void(QPainter&, int width, int height)>;
    PlotArea(QWidget* control, Draw draw);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* control_;
    Draw draw_;
};

} // namespace vornak
