#pragma once

#include "core/value/Value.h"

namespace qx {

// The chat screen, given the messages as they arrive.
class IChatScreen {
public:
    virtual ~IChatScreen() = default;

    virtual void updateChatScreen(const Value& messages, bool hasMore, bool scrollToBottom) = 0;
    // Rebuilds the list and the comment box, so that the box follows the game's chat status.
    virtual void createScrollableContent() {}
};

}  // namespace qx
