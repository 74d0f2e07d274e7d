#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "chat/services/VonoMessage.h"
#include "platform/Signal.h"

namespace qx {

class VonoDataMessage;
using VonoDataMessagePtr = std::shared_ptr<VonoDataMessage>;

// A chat message whose content is a file uploaded to content storage.
class VonoDataMessage : public VonoMessage {
public:
    VonoDataMessage(std::string id, std::string_view type);
    ~VonoDataMessage() override;

    // The local file to upload; empty for a received message.
    const std::string& localURL() const { return _localURL; }
    void setLocalURL(VonoSdkKey, std::string url) { _localURL = std::move(url); }
    // The fields of the upload request; null for a received message.
    const Value& sendData() const { return _sendData; }
    void setSendData(VonoSdkKey, Value data) { _sendData = std::move(data); }
    // Upload progress from 0 to 1.
    double progress() const { return _progress; }
    void setProgress(VonoSdkKey, double progress) { _progress = progress; }

    // The content object's "url"; null without a content object.
    Value url() const;
    // Replaces the content object.
    void setMessageData(const Value& data);
    // Merges the keys of data (an object) into the content object (SDK-internal).
    void mergeMessageData(VonoSdkKey, const Value& data);
    // Stores p and dispatches uploadProgress with it.
    void updateUploadProgress(double p);

    // Dispatched with every progress report.
    Signal<double> uploadProgress;

private:
    std::string _localURL;
    Value _sendData;
    double _progress = 1;
};

}  // namespace qx
