#pragma once

#include <memory>
#include <string>

#include "chat/ui/ChatElement.h"

namespace qx {

// The line that tells how the two players met, with the meeting date under it when it has one
// (and is not first of day); takes no taps.
class ChatMeetingStatus : public ChatElement {
public:
    ChatMeetingStatus(VonoMessagePtr message, std::string opponentName);
    ~ChatMeetingStatus() override;
    const std::shared_ptr<TextField>& textfield() const { return _text; }

private:
    void build();
    std::shared_ptr<TextField> _text;
    Connection _addedListener;
};

}  // namespace qx
