// The absorbance-trace panel (window class EnzGraph of the main window).
// The panel keeps GraphFullScale and GraphShowsOutcome itself: there is one
// panel for the life of the process, so they live as long as the process.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace vornak {

struct LabState;

class GraphPanel : public QWidget {
    Q_OBJECT
  public:
    explicit GraphPanel(const LabState& state, QWidget* parent = nullptr);
    ~GraphPanel() override;

    // DrawAbsorbanceGraph with no device: draws into the backing image and
    // repaints at once; with animateSeconds != 0 it does not return before
    // the animation has finished.
    void drawAbsorbanceGraph(float animateSeconds);

    // A test's millisecond clock to pace the animation on, read until each
    // column is due; none (the default) sleeps on the steady clock.
    void setClock(std::function<int64_t()> clockMs);

    double fullScale() const;    // GraphFullScale
    bool showsOutcome() const;   // GraphShowsOutcome
    const QImage& image() const; // the backing image

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Private;
    Private* d;
};

} // namespace vornak
