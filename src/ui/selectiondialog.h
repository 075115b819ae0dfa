// KinSel, PHPSel and PrecSel: one dialog over three templates. The filter
// boxes hold the conditions the analysis needs constant, and the list's
// selection follows every successful assay done under exactly those
// conditions; a click on an assay copies its conditions into the boxes.
#pragma once

#include <vector>

#include "platform/dialogbuilder.h"

class QLabel;
class QLineEdit;

namespace vornak {

struct LabState;
struct ExperimentRecord;
class TemplateListBox;

enum class SelectionKind { Kinetic = 0, PhProfile = 1, Precision = 2 };

class SelectionDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // Fills the list (line i is experiments[i]) and selects the series of
    // the newest assay.
    SelectionDialog(SelectionKind kind, LabState& state, QWidget* parent);

    // Runs the dialog modally and leaves 1/0 in every record's selection
    // (all 0 after Cancelar); count = records marked 1.
    bool run(int& count);

    TemplateListBox* list() const { return list_; }
    QLineEdit* filterBox(int index) const; // in the order of the kind's fields
    int filterCount() const;

  protected:
    void onCommand(int id) override;

  private:
    void takeFiltersFrom(const ExperimentRecord& record);
    void reselect();
    void filterEdited(int index);
    void listSelectionChanged();
    void showCount(int count);
    // Scrolls the first selected line to the top of the list unless a
    // selected line is in view already.
    void bringSelectionIntoView();
    int selectedLineCount() const;
    std::vector<bool> selectedLines() const; // indexed by line

    SelectionKind kind_;
    LabState& state_;
    TemplateListBox* list_ = nullptr;
    QLineEdit* boxes_[4] = {};
    QLabel* countLabel_ = nullptr;
    // The values the selection matches, in the order of the kind's fields.
    // They live no longer than the dialog: a list has lines only when there
    // is an assay, and then the opening takes every value from the newest.
    float filters_[4] = {};
    // Set while the dialog writes into its own filter boxes or list, so
    // their change signals are not taken for the student's doing.
    bool updating_ = false;
    bool listUpdating_ = false;
};

} // namespace vornak
