#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chat/services/VonoChat.h"
#include "chat/services/VonoDataMessage.h"
#include "chat/services/VonoMessage.h"
#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/IChatContactsProcessor.h"

namespace qx {

// The SDK's chat service: the only code that talks to the chat endpoints. It sends messages one
// after another through its send queue, fetches and files messages into the chat models of the
// store, and takes the player refresh's contacts and real-time chat records. One instance,
// reached as Vono::chatService() or instance().
class ChatService final : public IChatContactsProcessor {
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr std::string_view SECOND_INSTANCE_ERROR = "ChatService should only be accessed via Vono.chatService";
    static constexpr std::string_view MESSAGE_NOT_PREPARED_FOR_SENDING = "MESSAGE_NOT_PREPARED_FOR_SENDING";
    static constexpr std::string_view MESSAGE_ALREADY_SENT = "MESSAGE_ALREADY_SENT";
    static constexpr std::string_view UPLOAD_DATA_MISSING = "UPLOAD_DATA_MISSING";
    static constexpr std::string_view FILE_UPLOAD_ERROR = "FILE_UPLOAD_ERROR";
    static constexpr std::string_view FILE_TOO_BIG = "FILE_TOO_BIG";
    static constexpr std::string_view REQUEST_TIMEOUT = "REQUEST_TIMEOUT";

    // Time-out of a text send.
    static constexpr double SEND_TIMEOUT_MS = 30000;
    // An upload that reports no status for this long fails.
    static constexpr TimeMs UPLOAD_STATUS_TIMEOUT_MS = 60000;

    explicit ChatService(Token);
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;
    ~ChatService() override;

    // The service, created on first use.
    static ChatService& instance();
    // Makes the service; refused (null, and the error logged) when it already exists.
    static std::shared_ptr<ChatService> create();
    // Points the SDK facade's chat hook at instance() and makes the service.
    static void installVonoHooks(VonoServiceHooks& hooks);
    // Drops the service (tests).
    static void resetInstance();

    // Queued whenever a chat's unread count is raised, reset by marking read or changed by the
    // player refresh.
    Signal<> updatedUnreadChats;
    // Dispatched with the chat a real-time record has added messages to.
    Signal<VonoChatPtr> realTimeChatUpdated;

    // Completes with the message once the server holds it; data messages go to sendDataMessage.
    FuturePtr sendMessage(const VonoMessagePtr& message, const Value& appData = {}, bool canNotify = true);
    // Uploads a picture message, then completes as sendMessage; progress gets each progress value.
    FuturePtr sendDataMessage(const VonoDataMessagePtr& message, std::function<void(double)> progress = {});
    // The chat of that player after fetching its newest messages.
    FuturePtr getMessages(const std::string& otherUserId);
    // The chat after fetching the messages older than message.
    FuturePtr getMessagesOlderThan(const VonoMessagePtr& message);
    // The chat once the server has marked it read; at once, without a value, when nothing is unread.
    FuturePtr markAsRead(const VonoChatPtr& chat);
    // The server reply; the chat's notification flag changes on success.
    FuturePtr updateChatNotificationSettings(const VonoChatPtr& chat, bool enabled);
    // Files a contact entry of the player refresh; the chat of that player, or null without an id.
    VonoChatPtr processChatData(const Value& contact, bool dispatchNow = false);
    // Merges the reply's readTimes into the chat named by its id; null when no such chat is held.
    VonoChatPtr processGetMessagesResponse(const Value& reply);
    // Sets a chat's unread count (creating the chat) and dispatches its update at once.
    void setUnreadCountForUserId(const std::string& userId, int nbUnread);
    // The server reply; on success the local history of that chat is cleared.
    FuturePtr eraseChat(const std::string& otherUserId);
    // Reports a player; the server reply.
    FuturePtr reportUser(const std::string& userId, const std::string& reason,
                         const std::optional<std::string>& comment = {});
    // The server reply to the chat status request with these fields.
    FuturePtr getChatStatus(const Value& fields);
    // The chat with that player; made and stored when absent and createIfNull, else null.
    VonoChatPtr getChatFor(const std::string& otherUserId, bool createIfNull = false);
    // The message model for a server record, or null when the record is skipped (SDK-internal).
    VonoMessagePtr processMessageData(VonoSdkKey, const Value& record, const VonoChatPtr& chat,
                                      const VonoMessagePtr& existing = {}, bool dispatchNow = false);

    // The olderThan text: a sent-at text plus one millisecond, exact for decimal texts.
    static std::string olderThanText(const VonoMessage& message);

    // IChatContactsProcessor
    void processContact(const Value& contact) override { processChatData(contact); }

private:
    struct UploadWait;

    // Makes result the new tail of the send queue and runs work once the previous tail ended.
    void enqueue(const TriggerFuturePtr& result, std::function<void()> work);
    void postText(const VonoMessagePtr& message, const Value& appData, bool canNotify, const TriggerFuturePtr& result);
    void postUpload(const VonoDataMessagePtr& message, std::function<void(double)> progress,
                    const TriggerFuturePtr& result);
    void onUploadStatus(const std::shared_ptr<UploadWait>& wait, const std::string& status, const Value& value);
    void endUpload(const std::shared_ptr<UploadWait>& wait, const Either& outcome);
    // The send succeeded with the server's record: file it, then complete (after a first fetch).
    void completeSent(const VonoMessagePtr& message, const Value& record, const TriggerFuturePtr& result);
    static void failSend(const VonoMessagePtr& message, const TriggerFuturePtr& result, const Value& reason);
    // Reads a message-list reply into the chat: its messages, newest first.
    std::vector<VonoMessagePtr> readMessageList(const Value& reply, const VonoChatPtr& chat);
    void mergeIntoChat(const VonoChatPtr& chat, const std::vector<VonoMessagePtr>& list, bool gapProtection);
    // The "contact" record of a real-time message.
    void processRealTimeContact(const Value& contact, bool dispatchNow);

    FuturePtr _currPendingMessage;
    std::shared_ptr<UploadWait> _upload;
    Lifetime _lifetime;
};

}  // namespace qx
