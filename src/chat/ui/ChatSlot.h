#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "chat/ui/ChatElement.h"
#include "core/sdk/GameVonoContextData.h"
#include "platform/Signal.h"
#include "platform/display/Rectangle.h"

namespace qx {

class MovieClip;

// A speech bubble of the chat list: the sender's picture on the sender's side (the player's on
// the right, the opponent's on the left), the bubble with its content, the time label under it,
// and for a message sent from a result the quiz context line above. Built when it first reaches
// the stage. Taps on the bubble reach the element as clicks; taps on the picture dispatch
// profileClicked instead.
class ChatSlot : public ChatElement {
public:
    static constexpr double CORNER_SIZE = 60;
    static constexpr std::uint32_t OPPONENT_COLOUR = 0x23DB93;
    static constexpr std::uint32_t USER_COLOUR = 0x20A7FC;
    static constexpr double MAX_BUBBLE_WIDTH = 450;
    static constexpr double PICTURE_SIZE = 66;
    static constexpr double LINE_PADDING_Y = 10;
    static constexpr double LINE_PADDING_X = 15;
    static constexpr double CONTEXT_TITLE_EXTRA = 8;
    static constexpr const char* DIVIDING_LINE_LINKAGE = "chat_ChatDividingLine";
    static constexpr const char* SCORE_LINKAGE = "chat_ChatScoreClip";
    static constexpr const char* STATS_BUTTON_LINKAGE = "chat_ChatStatsButton";
    // The stats button's left edge on the context line, and the room its line keeps from it.
    static constexpr double STATS_BUTTON_X = 561;
    static constexpr double STATS_BUTTON_GAP = 8;
    // Dispatched by the slot when its stats button is tapped.
    static constexpr const char* SHOW_STATS = "SHOW_STATS";

    ChatSlot(bool isUser, VonoMessagePtr message, std::string name, std::string opponentName, bool isVip,
             std::string facebookId = {}, std::string userId = {}, std::string opponentId = {});
    ~ChatSlot() override;

    bool isUser() const { return _isUser; }
    // The user id of the bubble's side.
    const std::string& userId() const { return _userId; }
    const std::string& facebookId() const { return _facebookId; }
    // The message's sender id (grouping); empty when none.
    std::string senderId() const;
    void setProfileVisible(bool visible);
    bool isProfileVisible() const;
    bool isQuiz() const { return _gameSpecificContextData.has_value(); }
    bool isBuilt() const { return _built; }
    void reposition() override;
    void destroy() override;

    // Parts for the list, the screen and tests; null before the build.
    const std::shared_ptr<Sprite>& messageContainer() const { return _messageContainer; }
    const std::shared_ptr<Sprite>& chatBubble() const { return _chatBubble; }
    const std::shared_ptr<Shape>& bubbleBackground() const { return _bubbleBG; }
    const std::shared_ptr<MovieClip>& picture() const { return _picture; }
    const std::shared_ptr<Sprite>& contextContainer() const { return _contextContainer; }
    const std::shared_ptr<TextField>& contextTextfield() const { return _contextTextfield; }
    // The rectangle the background fills, in the bubble's coordinates.
    const Rectangle& bubbleRect() const { return _bubbleRect; }
    double contextOffset() const { return _contextOffset; }

    Signal<std::string> profileClicked;

protected:
    virtual void setupContent() {}
    virtual double getContentHeight() const { return _bubbleRect.height; }
    // The rectangle the background fills, in the bubble's coordinates.
    virtual Rectangle fillBubble(Sprite& bubble, double startY);
    void setContextOffset(double offset);
    void positionSlot(bool isUser, double maxWidth);
    void positionTimeTextfield(const std::shared_ptr<TextField>& field, bool isUser);
    void drawChatBubbleBackground(std::uint32_t colour, const Rectangle& bounds, double cornerSize);
    // Draws the background again from fillBubble and places the slot again.
    void redrawBubble();
    void onTimeLabelChanged() override;
    static double halfWidth();

    bool _isUser;
    std::string _facebookId;
    std::string _userId;
    std::shared_ptr<MovieClip> _picture;
    std::shared_ptr<Sprite> _messageContainer;
    std::shared_ptr<Sprite> _chatBubble;
    std::shared_ptr<Shape> _bubbleBG;
    std::optional<GameVonoContextData> _gameSpecificContextData;
    double _contextOffset = 0;
    Rectangle _bubbleRect;

private:
    void build();
    void createContext();

    bool _built = false;
    bool _profileVisible = true;
    std::shared_ptr<Sprite> _contextContainer;
    std::shared_ptr<TextField> _contextTextfield;
    std::shared_ptr<DisplayObject> _lowerLine;
    Connection _addedListener;
};

using ChatSlotPtr = std::shared_ptr<ChatSlot>;

}  // namespace qx
