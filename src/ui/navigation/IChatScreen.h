#pragma once

#include "core/value/Value.h"

namespace qx {

// The chat screen, given the messages as they arrive.
class IChatScreen {
public:
    virtual ~IChatScreen() = default;

    virtual void updateChatScreen(const Value& messages, bool hasMore, bool scrollToBottom) = 0;
};

}  // namespace qx
