// The information panel (class EnzInfo), top middle: the help keys.
#pragma once

#include "panelframe.h"

namespace vornak {

class InfoPanel : public PanelFrame {
    Q_OBJECT
  public:
    explicit InfoPanel(QWidget* parent = nullptr);

    // The same whatever the laboratory's state; only the subscript
    // support of the interface font chooses between two layouts.
    static QString text(bool subscriptTexts);
    static void draw(QPainter& painter, const QSize& size, bool subscriptTexts);
    // The width its widest line needs on this device.
    static int textWidth(const QPaintDevice* device, bool subscriptTexts);

  protected:
    void paintClient(QPainter& painter, const QSize& size) override;
};

} // namespace vornak
