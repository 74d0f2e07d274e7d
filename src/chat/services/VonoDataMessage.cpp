/*
 * Keeps the content of a file message in the raw data inherited from VonoMessage and passes upload
 * progress on to listeners.
 */
#include "chat/services/VonoDataMessage.h"

namespace qx {

VonoDataMessage::VonoDataMessage(std::string id, std::string_view type) : VonoMessage(std::move(id), type) {}

VonoDataMessage::~VonoDataMessage() = default;

Value VonoDataMessage::url() const { return rawData().isObject() ? rawData().get("url") : Value(); }

void VonoDataMessage::setMessageData(const Value& data) { setRawData(vono_sdk, data); }

void VonoDataMessage::mergeMessageData(VonoSdkKey key, const Value& data) {
    if (!data.isObject()) return;
    // Keys missing from data survive, while content that is no object is replaced by a new one.
    Value content = rawData().isObject() ? rawData() : Value::object();
    for (const std::string& k : data.keys()) content.set(k, data.get(k));
    setRawData(key, content);
}

void VonoDataMessage::updateUploadProgress(double p) {
    // Stored before the dispatch, so a listener calling progress() reads the new value.
    _progress = p;
    uploadProgress.dispatch(p);
}

}  // namespace qx
