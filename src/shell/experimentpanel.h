// The experiment panel (class EnzRun), left column: the four inputs of an
// assay, its number, its result and the Repetir/Ejecutar buttons.
#pragma once

#include <QFont>
#include <QPointer>
#include <memory>

#include "shell/layout.h"
#include "shell/panelframe.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vornak {

struct Laboratory;
struct AssayInputs;
class FieldFilter;

class ExperimentPanel : public PanelFrame {
    Q_OBJECT
  public:
    enum class DefaultButton { None, Run, Repeat };

    ExperimentPanel(Laboratory& lab, const LayoutMetrics& metrics, QWidget* parent = nullptr);
    ~ExperimentPanel() override;

    // ResetExperimentPanel: empty fields (each counting as a change), empty
    // result line, the experiment number; no default without an enzyme.
    void reset();
    // "Expt no. %d" with nextExperimentNo.
    void showExperimentNumber();
    // The focus request (command 308, or the panel itself focused).
    void focusCurrentField();

    // Commands 60 (Repetir) and 61 (Ejecutar), run now or after the
    // current event: the fields as typed go to RunAssay.
    void runCommand(int command);
    void queueCommand(int command);

    QString fieldText(int index) const;
    // The four fields read as the assay uses them.
    AssayInputs inputs() const;
    void setResultLine(const QString& text);
    DefaultButton defaultButton() const { return defaultButton_; }
    int currentField() const { return currentField_; }
    void setCurrentField(int index) { currentField_ = index; }

    // Enter down and up in a field (the field filter calls these).
    void enterPressed();
    void enterReleased();
    bool enzymeChosen() const;
    // The out-of-space warning, owned by the panel.
    void warnFieldFull();

    QLineEdit* field(int index) const { return fields_[index]; }
    FieldFilter* fieldFilter() const { return filter_.get(); }
    QPushButton* repeatButton() const { return repeat_; }
    QPushButton* runButton() const { return run_; }
    QLabel* numberLabel() const { return number_; }
    QLabel* resultLabel() const { return result_; }
    const ExperimentLayout& currentLayout() const { return layout_; }
    const QFont& panelFont() const { return font_; }

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintClient(QPainter& painter, const QSize& size) override;

  private:
    void fieldChanged();
    void setDefaultButton(DefaultButton button);
    void placeControls();

    Laboratory& lab_;
    LayoutMetrics metrics_;
    ExperimentLayout layout_;
    QFont font_;
    QWidget* client_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* labels_[4] = {};
    QLineEdit* fields_[4] = {};
    QLabel* units_[4] = {};
    QLabel* result_ = nullptr;
    QPushButton* repeat_ = nullptr;
    QPushButton* run_ = nullptr;
    int currentField_ = 0;
    DefaultButton defaultButton_ = DefaultButton::None;
    bool enterHeld_ = false;
    // The filter calls back into the panel on its fields' events, the last
    // ones while they are destroyed. As a member it goes before the base
    // class destroys the fields, while this is still an ExperimentPanel.
    std::unique_ptr<FieldFilter> filter_;
};

} // namespace vornak
