#pragma once

#include <memory>
#include <string>

#include "chat/ui/ChatElement.h"

namespace qx {

// The line that tells that the opponent is online now; takes no taps, has no time label.
class ChatOnlineStatus : public ChatElement {
public:
    explicit ChatOnlineStatus(std::string opponentName);
    ~ChatOnlineStatus() override;
    const std::shared_ptr<TextField>& textfield() const { return _text; }

private:
    void build();
    std::shared_ptr<TextField> _text;
    Connection _addedListener;
};

}  // namespace qx
