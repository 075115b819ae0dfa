#pragma once
// The headless LabUi that also keeps the text of the last message box (a
// load or save refusal) for the command line to print.

#include <string>

#include "lab/labui.h"

namespace vornak::tool {

class QuietLabUi : public HeadlessLabUi {
  public:
    // The last message shown, as UTF-8; empty when none was.
    std::string lastMessage;

    MsgAnswer showMessage(const Message& message) override;
};

} // namespace vornak::tool
