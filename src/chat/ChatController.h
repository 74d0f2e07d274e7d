#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "chat/ImageDisplayAttachment.h"
#include "chat/services/VonoChat.h"
#include "core/async/Future.h"
#include "core/async/Progressor.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "server/AbstractController.h"
#include "server/IChatController.h"

namespace qx {

class ChatOptionsEvent;
class PvPStatus;
class ProfileSummary;

// The app side of the chat: opens a game's conversation and keeps the one on display current,
// sends texts and pictures, places the meeting item and the online marker in the list it hands
// to the chat screen, loads the head-to-head statistics, queues nudges and acts on the chat
// options. Made once by the game object ("chatController"); installed as IChatController.
class ChatController : public AbstractController, public IChatController {
public:
    static constexpr int MAX_IMAGE_WIDTH = 2048;
    static constexpr int MAX_IMAGE_HEIGHT = 2048;

    ChatController();
    ~ChatController() override;
    ChatController(const ChatController&) = delete;
    ChatController& operator=(const ChatController&) = delete;

    static ChatController* instance();

    // IChatController
    Value nudgedFriends() const override { return _nudgedFriends; }
    void nudgeUser(const std::string& opponentId, const std::string& pvpId) override;
    void purgeOnLogout() override;
    std::int64_t lastNudgeTimestamp() const override { return _lastNudgeTimestamp; }
    void updateOnFocusIn() override;
    std::optional<std::int32_t> unreadMessageCountWith(const std::string& opponentId) const override;
    VonoModelPtr chatWith(const std::string& opponentId) const override;
    FuturePtr getStats(const std::shared_ptr<PvPStatus>& challenge) override;
    void showChat(const std::string& opponentId, const std::optional<std::string>& context = std::nullopt,
                  bool loadOnly = false, const std::shared_ptr<PvPStatus>& challenge = nullptr,
                  bool recreate = true) override;
    void markMsgAsRead(const std::string& opponentId) override;
    void showStats(const std::string& opponentId) override;

    // Fetches the newest messages of the current conversation for the chat screen; nothing when
    // checkId names another one.
    void refreshMessages(const std::optional<std::string>& checkId = std::nullopt);
    // Fetches the messages older than the oldest held one of the current conversation.
    void fetchOldMessage();
    // Leaves the chat with that player, or whichever is open when empty.
    void leaveChat(const std::string& opponentId = {});
    // The send of a text; quizContext: the round the chat was opened from; sentStamp: that of an
    // earlier attempt of this text, or empty for a new text.
    FuturePtr sendMessage(const std::shared_ptr<PvPStatus>& pvpStatus, const std::string& text,
                          const Value& commentBoxState = {}, const std::optional<std::string>& quizContext = {},
                          const std::string& screenName = {}, const std::string& sentStamp = {});
    // The send of a picture, with the upload's progress.
    ProgressorPtr sendImage(const VonoChatPtr& chat, const ImageDisplayAttachmentPtr& attachment,
                            const std::string& screenName = {});
    // Whether a text send is under way.
    bool hasPendingOperations() const { return !_pendingMessages.empty(); }
    void showChatOptions(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& additionalContext = {});
    // Ends the game with the block flag and goes home; what the blocked player sends after the
    // newest message known then neither counts as unread nor is listed.
    void blockUser(const std::shared_ptr<PvPStatus>& pvpStatus);
    // The player unblocked that player (the server took it): their messages count and show again.
    void onUserUnblocked(const std::string& opponentId);
    void showInfoBannedUser();

    // The opponent's chat (made when missing), after fetching the opponent's profile when none
    // is cached.
    static FuturePtr getChatFromPvp(const std::shared_ptr<PvPStatus>& pvpStatus,
                                    const std::shared_ptr<ProfileSummary>& profile = nullptr);

    const std::optional<std::string>& getLatestMessageIdBeforeOnlineStatus() const {
        return _latestMessageIdBeforeOnlineStatus;
    }
    void setLatestMessageIdBeforeOnline(const std::optional<std::string>& id) { _latestMessageIdBeforeOnlineStatus = id; }
    void clearOnlineStatus() { _latestMessageIdBeforeOnlineStatus.reset(); }

    // The list the chat screen gets for that player's chat: the held messages with the meeting
    // item and the online marker in place (setting the marker's anchor when none is held), and
    // the more-messages flag.
    std::pair<Value, bool> messagesForDisplay(const std::string& opponentId);

    const std::optional<std::string>& currentMessageOpponentId() const { return _currentMessageOpponentId; }

private:
    void askChatStatus(const std::string& opponentId, const std::shared_ptr<PvPStatus>& pvpStatus, bool recreate);
    void applyChatStatus(const Value& reply, const std::shared_ptr<PvPStatus>& pvpStatus);
    void fetchAndDisplay(bool scrollToBottom);
    void displayMessages(const std::string& opponentId, bool scrollToBottom);
    void afterSend();
    void onOptionsEvent(ChatOptionsEvent& event);
    // A message the player blocked its sender before it was sent.
    bool isBlocked(const VonoMessage& message) const;

    // A player blocked here: the sent time after which their messages are left out (s) and the
    // unread count at the block.
    struct Block {
        double since = 0;
        std::int32_t unread = 0;
    };

    // The text sends handed out and not yet ended.
    std::set<FuturePtr> _pendingMessages;
    std::optional<std::string> _currentMessageOpponentId;
    Value _chatMeetContext;
    std::optional<std::string> _latestMessageIdBeforeOnlineStatus;
    std::int64_t _lastNudgeTimestamp = 0;
    Value _nudgedFriends = Value::object();
    FuturePtr _nudgeChain = Future::completed();
    std::weak_ptr<Object> _chatOptionsScreen;
    std::map<std::string, Block> _blocked;
    Lifetime _lifetime;
};

}  // namespace qx
