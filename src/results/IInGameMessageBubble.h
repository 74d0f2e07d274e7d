#pragma once

namespace qx {

// What the result screen asks of a message bubble. The chat's bubbles (display objects) are made
// by class name: SINGLE with the message text, MORE with {firstChallengeMessage,
// numUnreadMessagesLeft}.
class IInGameMessageBubble {
public:
    static constexpr const char* SINGLE = "InGameMessageBubble";
    static constexpr const char* MORE = "InGameMoreMessagesBubble";
    // Width of the expanded bubble; taps beyond REPLY_X (its own coordinates) reply.
    static constexpr double EXPANDED_WIDTH = 580;
    static constexpr double REPLY_X = 450;

    virtual ~IInGameMessageBubble() = default;
    // Shrinks the bubble.
    virtual void collapse() = 0;
    // Widens the bubble; it collapses again 4.2 s later.
    virtual void expand() = 0;
    virtual bool isExpanded() const = 0;
};

}  // namespace qx
