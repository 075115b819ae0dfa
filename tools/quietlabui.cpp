#include "quietlabui.h"

#include "formattext.h"

namespace vornak::tool {

MsgAnswer QuietLabUi::showMessage(const Message& message) {
    lastMessage = ToUtf8(message.text);
    return message.defaultAnswer;
}

bool QuietLabUi::selectKineticAssays(LabState&, int& count) {
    count = 0;
    return false;
}

bool QuietLabUi::selectPhProfileAssays(LabState&, int& count) {
    count = 0;
    return false;
}

bool QuietLabUi::selectPrecisionAssays(LabState&, int& count) {
    count = 0;
    return false;
}

} // namespace vornak::tool
