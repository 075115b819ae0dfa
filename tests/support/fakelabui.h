// A scripted LabUi for tests: answers message boxes and dialogs from
// queues and records everything it was asked, in order.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lab/kineticresult.h"
#include "lab/labstate.h"
#include "lab/labui.h"
#include "lab/random.h"

namespace vornak::test {

class FakeLabUi : public LabUi {
  public:
    // Everything shown, in order. Dialogs are recorded as "[Name]".
    std::vector<Message> messages;
    std::vector<std::string> events; // "message:<caption>", "[NewDay]", "repaintClock", ...

    // Answers for Yes/No and OK/Cancel boxes, taken in order; when empty,
    // the box's default answer is used. OK-only boxes never take one.
    std::deque<MsgAnswer> answers;
    // Aliquots to thaw, one per New-day dialog (default 0).
    std::deque<int> thawCounts;
    // EnzSel answers: a type id 341..345 to confirm, or 0 to cancel.
    std::deque<int> enzymeChoices;
    // The result line as the window would set it, with or without the
    // subscript letter.
    std::u16string resultLine;
    bool subscriptTexts = true;

    // Selection dialogs: called with the state to mark records; return
    // false for Cancelar. Default: cancel.
    std::function<bool(LabState&)> onSelect;
    // GoHome hook (command 316); default records "[GoHome]" only.
    std::function<void()> onGoHome;

    int clockRepaints = 0;
    int solutionRepaints = 0;
    std::vector<float> graphCalls;
    std::vector<AssayShown> assaysShown;
    bool destroyed = false;
    int refreshes = 0;
    KineticResult lastKinetic{};
    int kineticResultShown = 0;
    int kineticExamShown = 0;
    int phProfileShown = 0;
    int precisionShown = 0;
    double precisionMean = 0, precisionSd = 0;
    int precisionCount = 0;

    MsgAnswer showMessage(const Message& m) override;
    void askThawCount(LabState& state) override;
    bool selectEnzymeType(LabState& state) override;
    void showEnzymeInfo(const LabState&) override { events.push_back("[EnzInfo]"); }
    void repaintClock() override { ++clockRepaints; }
    void repaintSolution() override { ++solutionRepaints; }
    void drawAbsorbanceGraph(float animateSeconds) override {
        graphCalls.push_back(animateSeconds);
    }
    void showAssay(const AssayShown& assay) override;
    void sendGoHome() override;
    void refreshMainWindow() override {
        ++refreshes;
        events.push_back("[Refresh]");
    }
    void destroyMainWindow() override {
        destroyed = true;
        events.push_back("[Destroy]");
    }
    bool selectKineticAssays(LabState& state, int& count) override;
    bool selectPhProfileAssays(LabState& state, int& count) override;
    bool selectPrecisionAssays(LabState& state, int& count) override;
    void showKineticResult(const LabState&, const KineticResult& r) override;
    void showKineticExam(const LabState&, const KineticResult& r) override;
    void showPhProfile(const LabState&) override {
        ++phProfileShown;
        events.push_back("[PHPRes]");
    }
    void showPrecisionResult(double mean, double sd, int count) override;

    // Texts of the messages shown, in order, as UTF-8.
    std::vector<std::string> texts() const;

  private:
    bool select(LabState& state, int& count, const char* name);
};

// An entropy source that hands out scripted values, then a fixed one.
class ScriptedEntropy : public EntropySource {
  public:
    std::deque<uint32_t> values;
    uint32_t whenEmpty = 1; // r % n != 0 for every accident odds: no accident
    int calls = 0;

    uint32_t next() override {
        ++calls;
        if (values.empty())
            return whenEmpty;
        uint32_t v = values.front();
        values.pop_front();
        return v;
    }
};

} // namespace vornak::test
