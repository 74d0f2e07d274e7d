#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/services/VonoMessage.h"
#include "core/sdk/VonoModel.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Signal.h"

namespace qx {

class VonoChat;
using VonoChatPtr = std::shared_ptr<VonoChat>;

// The conversation with one other player (its id is that player's user id): the held messages
// in time order, the own messages being sent, the latest message, the unread count and the
// notification flag.
class VonoChat final : public VonoModel {
public:
    using Messages = std::vector<VonoMessagePtr>;

    using VonoModel::VonoModel;
    ~VonoChat() override;

    // Copies: a caller may change them without touching the chat.
    Messages messages() const { return _messages; }
    Messages pending() const { return _pending; }
    const VonoMessagePtr& latestMessage() const { return _latest; }
    int nbUnread() const { return _nbUnread; }
    // Sets the unread count without signalling.
    void setNbUnread(int count) { _nbUnread = count; }
    double lastNbUnreadTime() const { return _lastNbUnreadTime; }
    bool chatNotifications() const { return _chatNotifications; }
    const Value& readTimes() const { return _readTimes; }
    // False without held messages or when the oldest held one is the conversation's first.
    bool hasMore() const;

    // Marks message as being sent and lists it among the pending ones; returns it (SDK-internal).
    const VonoMessagePtr& pushPending(VonoSdkKey, const VonoMessagePtr& message);
    // Files message into the conversation by sent time; false when it was not taken in
    // (SDK-internal). isSent: the message is the answer to its own send.
    bool addMessage(VonoSdkKey, const VonoMessagePtr& message, bool isSent = false);
    // Removes every held message from the store, then the chat (SDK-internal).
    VonoModelPtr remove(VonoSdkKey) override;

    // Writes used by the chat service (SDK-internal).
    void setLatestMessage(VonoSdkKey, VonoMessagePtr message);
    void setUnread(VonoSdkKey, int count);
    void setLastNbUnreadTime(VonoSdkKey, double time);
    void setChatNotifications(VonoSdkKey, bool enabled);
    void mergeReadTimes(VonoSdkKey, const Value& readTimes);
    // Empties the held list.
    void clearMessages(VonoSdkKey);
    // Keeps only the held messages from index on (SDK-internal).
    void dropMessagesBefore(VonoSdkKey, std::size_t index);
    // Takes message out of the pending list.
    void removePending(VonoSdkKey, const VonoMessage* message);

    // The signal queued whenever an unread count rises; the chat service installs its own
    // (null: none) (SDK-internal).
    static void setUnreadSignal(VonoSdkKey, Signal<>* signal);
    // Queues the installed unread signal on the SDK signal queue (SDK-internal).
    static void queueUnreadSignal(VonoSdkKey);

    const ModelFields& fields() const override;

private:
    static Signal<>*& unreadSignal();
    bool insertBySentTime(const VonoMessagePtr& message);

    Messages _messages;
    Messages _pending;
    VonoMessagePtr _latest;
    int _nbUnread = 0;
    double _lastNbUnreadTime = -1;
    bool _chatNotifications = true;
    Value _readTimes;
};

}  // namespace qx
