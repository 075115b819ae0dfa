// A child panel of the main window with a thin black border. Everything a
// panel draws or places goes into the client area inside the border.
#pragma once

#include <QWidget>

class QPainter;

namespace vornak {

class PanelFrame : public QWidget {
    Q_OBJECT
  public:
    explicit PanelFrame(QWidget* parent = nullptr);

    QRect clientRect() const { return rect().adjusted(1, 1, -1, -1); }
    QSize clientSize() const { return clientRect().size(); }
    // Paint events received so far (the clock's repaint requests are
    // expected to merge; the benchmark and the tests count them).
    int paintCount() const { return paintCount_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the client area; the painter's origin is its top-left corner
    // and it is clipped to it.
    virtual void paintClient(QPainter& painter, const QSize& size);

  private:
    int paintCount_ = 0;
};

} // namespace vornak
