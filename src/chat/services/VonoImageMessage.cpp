/*
 * Builds outgoing picture messages. createForSending fits the picture's size, writes it into the
 * content, then stores that content both as message data and, as JSON text, inside the send data.
 */
#include "chat/services/VonoImageMessage.h"

#include <cmath>
#include <cstdint>

#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"

namespace qx {

namespace {

// A whole size as an integer, so that its JSON text has no ".0".
Value sizeValue(double d) {
    // Below 2^53 a double holds whole numbers exactly, so the cast loses nothing: 640.0 becomes
    // 640. NaN fails the first test and infinity the second, so both stay doubles and skip the
    // cast.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return Value(static_cast<std::int64_t>(d));
    return Value(d);
}

}  // namespace

VonoImageMessage::VonoImageMessage(std::string id) : VonoDataMessage(std::move(id), MESSAGE_TYPE_IMAGE) {}

VonoImageMessage::~VonoImageMessage() = default;

std::pair<double, double> VonoImageMessage::fittedSize(int width, int height) {
    // Both bounds must be positive; with one unset, or without an upload manager, the size passes
    // through unchanged.
    if (maxWidth > 0 && maxHeight > 0) {
        auto registry = NativeServiceRegistry::instance();
        if (auto upload = registry ? registry->googleCloudStorageUploadManager() : nullptr) {
            const ScreenPoint fitted = upload->getImageSize(maxWidth, maxHeight, width, height);
            return {fitted.x, fitted.y};
        }
    }
    return {width, height};
}

VonoImageMessagePtr VonoImageMessage::createForSending(const std::shared_ptr<VonoChat>& chat, const std::string& localPath,
                                                       int width, int height, const std::string& provider,
                                                       const std::string& contentType) {
    auto message = std::make_shared<VonoImageMessage>();
    message->setChat(vono_sdk, chat);
    message->setLocalURL(vono_sdk, localPath);
    message->setProgress(vono_sdk, 0);
    const auto [w, h] = fittedSize(width, height);
    Value content = Value::object({{"width", sizeValue(w)}, {"height", sizeValue(h)}});
    // The key is left out when empty, so provider() then reads null.
    if (!provider.empty()) content.set("provider", provider);
    message->setMessageData(content);
    // contentMeta is a snapshot of the text, so content must be finished by here.
    message->setSendData(vono_sdk, Value::object({{"contentType", contentType}, {"contentMeta", Json::stringify(content)}}));
    message->setDefaultsForSending(vono_sdk);
    return message;
}

}  // namespace qx
