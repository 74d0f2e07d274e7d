#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/sdk/VonoModel.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"

namespace qx {

class VonoChat;
class VonoMessage;
using VonoMessagePtr = std::shared_ptr<VonoMessage>;

// One chat message kept in the SDK's store: its id is the server's sent-at text, ":" and the
// sender's id (empty while a message composed here has no server copy yet).
class VonoMessage : public VonoModel {
public:
    static constexpr std::string_view MESSAGE_TYPE_TEXT = "text";
    static constexpr std::string_view MESSAGE_TYPE_IMAGE = "json/image";

    static constexpr std::string_view MESSAGE_STATUS_CREATED = "created";
    static constexpr std::string_view MESSAGE_STATUS_PENDING = "pending";
    static constexpr std::string_view MESSAGE_STATUS_FAILED = "failed";
    static constexpr std::string_view MESSAGE_STATUS_SUCCESS = "success";

    // Continuity markers: whether the message before this one is held here.
    static constexpr std::string_view PREV_STATE_ON_SERVER = "PREV_STATE_ON_SERVER";
    static constexpr std::string_view PREV_STATE_IN_DB = "PREV_STATE_IN_DB";
    static constexpr std::string_view PREV_STATE_NULL = "PREV_STATE_NULL";

    VonoMessage(std::string id, std::string_view type);
    ~VonoMessage() override;

    const std::string& type() const { return _type; }
    // The content: a text, or a picture's content object.
    const Value& rawData() const { return _data; }
    void setRawData(VonoSdkKey, Value data) { _data = std::move(data); markChanged(); }
    // The game context the sender attached; null when none.
    const Value& appData() const { return _appData; }
    // Merges the keys of appData (an object) into the game context (SDK-internal).
    void mergeAppData(VonoSdkKey, const Value& appData);
    // Seconds since the epoch; -1 until known, NaN for a text that is no number.
    double sentAt() const { return _sentAt; }
    void setSentAt(VonoSdkKey, double sentAt);
    // The text sentAt was read from, sent back to the server unchanged.
    const std::string& sentAtString() const { return _sentAtStr; }
    // Stores the text and its numeric reading (SDK-internal).
    void setSentAtString(VonoSdkKey, const std::string& text);
    const std::string& senderId() const { return _senderId; }
    void setSenderId(VonoSdkKey, std::string senderId) { changeProperty("_senderId", senderId); }
    // The conversation; null when it has none (or it is gone).
    std::shared_ptr<VonoChat> chat() const { return _chat.lock(); }
    void setChat(VonoSdkKey, const std::shared_ptr<VonoChat>& chat) { _chat = chat; }
    // One of the MESSAGE_STATUS_ texts; empty for a received message without status.
    const std::string& status() const { return _status; }
    void setStatus(VonoSdkKey, std::string_view status) { changeProperty("_status", std::string(status)); }
    const std::string& prevMsgState() const { return _prevMsgState; }
    void setPrevMsgState(VonoSdkKey, std::string_view state) { changeProperty("prevMsgState", std::string(state)); }

    // Sender = the signed-in player, status "created", sent-at = sentStamp, or the device clock
    // without one; that text becomes the send stamp (SDK-internal).
    void setDefaultsForSending(VonoSdkKey, const std::string& sentStamp = {});
    // The sent-at text the message was composed with here, which its sends carry as their stamp;
    // it stays when the server's copy brings the server's time. Empty for a message from the server.
    const std::string& sentStamp() const { return _sentStamp; }

    // The seconds text of a device time in milliseconds, shortest form ("1577836800.12").
    static std::string sentAtTextOfMs(double epochMs);

    const ModelFields& fields() const override;

private:
    std::string _type;
    Value _appData;
    double _sentAt = -1;
    std::string _sentAtStr;
    std::string _sentStamp;
    std::string _senderId;
    std::weak_ptr<VonoChat> _chat;
    std::string _status;
    std::string _prevMsgState = std::string(PREV_STATE_ON_SERVER);
};

}  // namespace qx
