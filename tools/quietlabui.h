#pragma once
// A LabUi with no screen behind it, for running the laboratory's file
// operations from the command line: it keeps the text of the last message
// box (a load or save refusal) for the caller to print, and any dialog the
// loader or saver might ask for is simply never shown.

#include <string>

#include "labui.h"

namespace vornak::tool {

class QuietLabUi : public LabUi {
  public:
    // The last message shown, as UTF-8; empty when none was.
    std::string lastMessage;

    MsgAnswer showMessage(const Message& message) override;
    void askThawCount(LabState&) override {}
    bool selectEnzymeType(LabState&) override { return false; }
    void showEnzymeInfo(const LabState&) override {}
    void repaintClock() override {}
    void repaintSolution() override {}
    void drawAbsorbanceGraph(float) override {}
    std::u16string experimentField(int) override { return {}; }
    void setResultLine(const std::u16string&) override {}
    bool repeatIsDefault() override { return false; }
    void sendGoHome() override {}
    void refreshMainWindow() override {}
    void destroyMainWindow() override {}
    bool selectKineticAssays(LabState&, int& count) override;
    bool selectPhProfileAssays(LabState&, int& count) override;
    bool selectPrecisionAssays(LabState&, int& count) override;
    void showKineticResult(const LabState&, const KineticResult&) override {}
    void showKineticExam(const LabState&, const KineticResult&) override {}
    void showPhProfile(const LabState&) override {}
    void showPrecisionResult(double, double, int) override {}
};

} // namespace vornak::tool
