// The absorbance-trace panel (window class EnzGraph of the main window).
// The panel keeps GraphFullScale and GraphShowsOutcome itself: there is one
// panel for the life of the process, so they live as long as the process.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>

namespace vornak {

struct LabState;
struct ExperimentRecord;

class GraphPanel : public QWidget {
    Q_OBJECT
  public:
    explicit GraphPanel(const LabState& state, QWidget* parent = nullptr);
    ~GraphPanel() override;

    // DrawAbsorbanceGraph with no device: draws into the backing image and
    // repaints at once; with animateSeconds != 0 it does not return before
    // the animation has finished.
    void drawAbsorbanceGraph(float animateSeconds);

    // How a new assay's trace comes in: erasing the graph for a new
    // series, or beside the traces of the repeats on show.
    enum class AssayTrace { NewSeries, Repeat };
    // The assay just recorded (`newest`, after the `older` records): its
    // trace animated over two seconds, then the still frame drawn afresh,
    // exactly as any later repaint draws it. The animated trace is drawn
    // column by column in red before its final line; the still frame is
    // what the graph then keeps, so nothing changes under the student's
    // eyes at the next repaint.
    void showAssay(const ExperimentRecord& newest, std::span<const ExperimentRecord> older,
                   AssayTrace trace);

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
    static constexpr float kAssaySeconds = 2.0f;
    // Draws into the backing image and shows it at once.
    void drawNow(const std::function<void(QPainter&)>& draw);

    struct Private;
    Private* d;
};

} // namespace vornak
