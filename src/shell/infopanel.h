// The information panel (class EnzInfo), top middle: the help keys.
#pragma once

#include "shell/panelframe.h"
#include "shell/statusdrawing.h"

namespace vornak {

class InfoPanel : public PanelFrame {
    Q_OBJECT
  public:
    explicit InfoPanel(QWidget* parent = nullptr);

    // The same whatever the laboratory's state; only the subscript
    // support of the interface font chooses between two layouts.
    static QString text(bool subscriptTexts);
    static void draw(QPainter& painter, const QSize& size, bool subscriptTexts);
    // The width its widest line needs on this device at the panels' usual
    // 10 points.
    static int textWidth(const QPaintDevice* device, bool subscriptTexts);
    // The width of these lines at this size (tenths of a point).
    static int textWidth(const QPaintDevice* device, const QString& lines, int tenthsOfPoint);
    // The lines as drawn in a panel this wide: at 10 points, or smaller where
    // they would not fit, and cut with an ellipsis where even the smallest
    // size is too wide.
    struct Fitted {
        QString text;
        int tenths;
    };
    static Fitted fit(const QPaintDevice* device, int width, bool subscriptTexts);

  protected:
    void paintClient(QPainter& painter, const QSize& size) override;
};

} // namespace vornak
