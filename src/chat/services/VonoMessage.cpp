/*
 * Keeps a message's sent-at time, sender, status and game context, and fills them in for a message
 * composed here. The sent-at time is held as text and as a number, and setSentAtString derives the
 * number from the text. setDefaultsForSending also keeps that text as the send stamp.
 */
#include "chat/services/VonoMessage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/Loop.h"
#include "server/SessionProxy.h"

namespace qx {

VonoMessage::VonoMessage(std::string id, std::string_view type) : VonoModel(std::move(id)), _type(type) {}

VonoMessage::~VonoMessage() = default;

void VonoMessage::setSentAt(VonoSdkKey, double sentAt) { changeProperty("_sentAt", sentAt); }

void VonoMessage::setSentAtString(VonoSdkKey, const std::string& text) {
    changeProperty("_sentAtStr", text);
    char* end = nullptr;
    // strtod must consume the whole text for it to count: "12.5" gives 12.5, while "12x" or an
    // empty text gives NaN.
    const double parsed = text.empty() ? NAN : std::strtod(text.c_str(), &end);
    const bool whole = !text.empty() && end && *end == '\0';
    _sentAt = whole ? parsed : NAN;
    markChanged();
}

// Keys already present take the new value and the others stay. Input that is no object is ignored.
void VonoMessage::mergeAppData(VonoSdkKey, const Value& appData) {
    if (!appData.isObject()) return;
    if (!_appData.isObject()) _appData = Value::object();
    for (const std::string& key : appData.keys()) _appData.set(key, appData.get(key));
    markChanged();
}

void VonoMessage::setDefaultsForSending(VonoSdkKey key, const std::string& sentStamp) {
    // Without a signed-in player the sender id is empty.
    setSenderId(key, SessionProxy::instance().getUserId().value_or(""));
    setStatus(key, MESSAGE_STATUS_CREATED);
    _sentStamp = sentStamp.empty() ? sentAtTextOfMs(Loop::current().epochMs()) : sentStamp;
    setSentAtString(key, _sentStamp);
}

std::string VonoMessage::sentAtTextOfMs(double epochMs) {
    const auto ms = static_cast<std::int64_t>(std::llround(epochMs));
    std::string text = std::to_string(ms / 1000);
    std::int64_t fraction = ms % 1000;
    // Returning here also guarantees the loop below a non-zero digit to stop at.
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Leading zeros keep the place value: 5 ms becomes "005", and 120 ms becomes "120", then "12".
    digits.insert(0, 3 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

const ModelFields& VonoMessage::fields() const {
    // Built once, on top of the base table; the names must match those passed to changeProperty.
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_appData", &VonoMessage::_appData)
                                         .add("_sentAt", &VonoMessage::_sentAt)
                                         .add("_sentAtStr", &VonoMessage::_sentAtStr)
                                         .add("_senderId", &VonoMessage::_senderId)
                                         .add("_status", &VonoMessage::_status)
                                         .add("prevMsgState", &VonoMessage::_prevMsgState);
    return table;
}

}  // namespace qx
