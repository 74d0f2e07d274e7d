#pragma once

#include <memory>
#include <string>

#include "chat/services/VonoMessage.h"

namespace qx {

class VonoTextMessage;
using VonoTextMessagePtr = std::shared_ptr<VonoTextMessage>;

// A chat message of text.
class VonoTextMessage : public VonoMessage {
public:
    explicit VonoTextMessage(std::string id = {});
    ~VonoTextMessage() override;

    // A new message of text in chat, ready to be handed to the chat service. With a send stamp it
    // is an earlier send of the text again, under that stamp, so that the server can keep one copy.
    static VonoTextMessagePtr createForSending(const std::shared_ptr<VonoChat>& chat, const std::string& text,
                                               const std::string& sentStamp = {});

    // The content as text.
    std::string text() const { return rawData().toText(); }
};

}  // namespace qx
