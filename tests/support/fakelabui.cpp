/*
 * Implements FakeLabUi's scripted answers. Each dialog method logs a bracketed name in events and
 * takes its answer from the front of its queue. When the queue is empty it falls back to a
 * cancel-like default, so a test scripts a flow by filling the queues before acting.
 */
#include "fakelabui.h"

#include "lab/assay.h"
#include "lab/formattext.h"

namespace vornak::test {

MsgAnswer FakeLabUi::showMessage(const Message& m) {
    messages.push_back(m);
    events.push_back("message:" + ToUtf8(m.text));
    // OK-only boxes return Ok without taking a queued answer, so the queued answers stay lined up
    // with the Yes/No and OK/Cancel boxes.
    if (m.buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return m.defaultAnswer;
}

void FakeLabUi::askThawCount(LabState& state) {
    events.push_back("[NewDay]");
    int n = 0;
    if (!thawCounts.empty()) {
        n = thawCounts.front();
        thawCounts.pop_front();
    }
    // An out-of-range count thaws nothing rather than driving the stock negative: for example, 5
    // with 3 frozen becomes 0.
    if (n < 0 || n > state.frozenAliquots)
        n = 0;
    state.frozenAliquots -= n;
    // Each thawed aliquot gives 500, and this replaces the earlier volume rather than adding to
    // it.
    state.thawedVolume = 500 * n;
    ++solutionRepaints;
}

bool FakeLabUi::selectEnzymeType(LabState& state) {
    events.push_back("[EnzSel]");
    int choice = 0;
    if (!enzymeChoices.empty()) {
        choice = enzymeChoices.front();
        enzymeChoices.pop_front();
    }
    // 0, the empty-queue default, falls outside 341..345 and so cancels.
    if (choice < 341 || choice > 345)
        return false;
    state.enzyme.typeId = choice;
    return true;
}

void FakeLabUi::showAssay(const AssayShown& assay) {
    assaysShown.push_back(assay);
    resultLine = AssayResultLine(assay.record.velocity, subscriptTexts);
}

void FakeLabUi::sendGoHome() {
    events.push_back("[GoHome]");
    if (onGoHome)
        onGoHome();
}

bool FakeLabUi::select(LabState& state, int& count, const char* name) {
    events.push_back(name);
    // Without an onSelect hook the dialog counts as cancelled.
    bool ok = onSelect ? onSelect(state) : false;
    count = 0;
    // Cancel clears every mark, while confirm turns any nonzero mark into 1 so that count is the
    // number of marked records: selections {0,3,1} give count 2.
    for (auto& r : state.experiments) {
        if (!ok)
            r.selection = 0;
        else if (r.selection != 0)
            r.selection = 1;
        count += r.selection;
    }
    return ok;
}

bool FakeLabUi::selectKineticAssays(LabState& s, int& c) {
    return select(s, c, "[KinSel]");
}
bool FakeLabUi::selectPhProfileAssays(LabState& s, int& c) {
    return select(s, c, "[PHPSel]");
}
bool FakeLabUi::selectPrecisionAssays(LabState& s, int& c) {
    return select(s, c, "[PrecSel]");
}

void FakeLabUi::showKineticResult(const LabState&, const KineticResult& r) {
    ++kineticResultShown;
    lastKinetic = r;
    events.push_back("[KinRes]");
}

void FakeLabUi::showKineticExam(const LabState&, const KineticResult& r) {
    ++kineticExamShown;
    lastKinetic = r;
    events.push_back("[KinExam]");
}

void FakeLabUi::showPrecisionResult(double mean, double sd, int count) {
    ++precisionShown;
    precisionMean = mean;
    precisionSd = sd;
    precisionCount = count;
    events.push_back("[PrecRes]");
}

std::vector<std::string> FakeLabUi::texts() const {
    std::vector<std::string> out;
    for (auto& m : messages)
        out.push_back(ToUtf8(m.text));
    return out;
}

} // namespace vornak::test
