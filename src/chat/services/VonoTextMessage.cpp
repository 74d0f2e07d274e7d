/*
 * Composes outgoing text messages: it attaches the chat, stores the text as raw data and lets the
 * base class fill in sender, status and time, reusing a given send stamp.
 */
#include "chat/services/VonoTextMessage.h"

namespace qx {

VonoTextMessage::VonoTextMessage(std::string id) : VonoMessage(std::move(id), MESSAGE_TYPE_TEXT) {}

VonoTextMessage::~VonoTextMessage() = default;

VonoTextMessagePtr VonoTextMessage::createForSending(const std::shared_ptr<VonoChat>& chat, const std::string& text,
                                                     const std::string& sentStamp) {
    auto message = std::make_shared<VonoTextMessage>();
    message->setChat(vono_sdk, chat);
    message->setRawData(vono_sdk, text);
    message->setDefaultsForSending(vono_sdk, sentStamp);
    return message;
}

}  // namespace qx
