// Conclus: what the student concludes about the enzyme, every answer
// optional and editable at any time. The numbers keep the experiment
// panel's typing rule (digits and "."), are read leniently as the panel's
// are, and Aceptar refuses one outside its range with a message naming the
// field, which then has the focus again. No lab time passes.
//
// A marked choice is taken back by choosing it again (a click, or Space on
// it), so a mark given by mistake need not stay.
#pragma once

#include <map>
#include <optional>

#include "lab/conclusions.h"
#include "platform/dialogbuilder.h"
#include "resources/stringtable.h"

namespace vornak {

struct LabState;
struct RadioChoice; // a set of radio buttons with consecutive ids

class ConclusionsDialog : public TemplateDialog {
    Q_OBJECT
  public:
    // Shows state.conclusions; state.analyses are offered by "De un análisis...".
    ConclusionsDialog(const LabState& state, QWidget* parent);

    // What Aceptar read; meaningful once the dialog was accepted.
    const Conclusions& conclusions() const { return read_; }

  protected:
    void onCommand(int id) override;

  private:
    void showConclusions(const Conclusions& c);
    void setNumber(int id, double value);
    bool readAll(Conclusions& c);
    // The field's number, or a message and the focus back on the field.
    bool readNumber(int id, StrId nameId, const ConclusionRange& range, double& value);
    bool hasText(int id) const;
    int marked(const RadioChoice& choice) const;
    void mark(const RadioChoice& choice, int index);
    void choiceClicked(const RadioChoice& choice, int id);
    void enableDependentFields();
    void fillFromAnalysis();
    void showSource();

    const LabState& state_;
    Conclusions read_;
    // The kinetic analysis Km and Vmax were filled from, until they are edited.
    std::optional<int32_t> analysisNumber_;
    // Per choice (by its first id), the id marked before the latest click.
    std::map<int, int> lastMarked_;
};

// Runs Conclus; Aceptar writes state.conclusions, Cancelar leaves them.
void RunConclusionsDialog(QWidget* owner, LabState& state);

} // namespace vornak
