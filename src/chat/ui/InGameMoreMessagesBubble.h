#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "results/IInGameMessageBubble.h"

namespace qx {

// The first of several unread messages, the count of the others after a plus sign and a reply
// button, hanging above its origin. Expanded it is 580 wide, collapsed at its minimum width; a
// short first message keeps it at the minimum width for good (and expanded).
class InGameMoreMessagesBubble : public Sprite, public IInGameMessageBubble {
public:
    static constexpr const char* LINKAGE_NAME = "chat_InGameMoreMessagesBubble";
    static constexpr double TIME_BEFORE_COLLAPSING = 4;
    static constexpr double ANIMATION_DURATION = 0.2;
    static constexpr int MIN_NUM_CHARACTERS_FOR_EXPAND_AT_INIT = 10;
    static constexpr double BUBBLE_MAX_WIDTH = 580;
    static constexpr double BUBBLE_MIN_WIDTH = 332;

    // {firstChallengeMessage, numUnreadMessagesLeft}; the message is set as plain text.
    explicit InGameMoreMessagesBubble(Value data);
    ~InGameMoreMessagesBubble() override;
    InGameMoreMessagesBubble(const InGameMoreMessagesBubble&) = delete;
    InGameMoreMessagesBubble& operator=(const InGameMoreMessagesBubble&) = delete;

    void collapse() override;
    void expand() override;
    bool isExpanded() const override { return _isExpanded; }

    bool isTextShort() const { return _isTextShort; }
    double minimumWidth() const { return _bubbleMinWidth; }
    const MovieClipPtr& view() const { return _view; }

private:
    void onAddedToStage();
    void widthTo(double width, bool animated);

    MovieClipPtr _view;
    Value _data;
    double _bubbleMinWidth = BUBBLE_MIN_WIDTH;
    bool _isTextShort = false;
    bool _isExpanded = true;
    int _expansions = 0;
    Connection _addedListener;
    Lifetime _life;
};

}  // namespace qx
