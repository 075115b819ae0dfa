/*
 * Keeps the message's text as UTF-8, then answers exactly as the headless UI does.
 */
#include "quietlabui.h"

#include "lab/formattext.h"

namespace vornak::tool {

MsgAnswer QuietLabUi::showMessage(const Message& message) {
    lastMessage = ToUtf8(message.text);
    return HeadlessLabUi::showMessage(message);
}

} // namespace vornak::tool
