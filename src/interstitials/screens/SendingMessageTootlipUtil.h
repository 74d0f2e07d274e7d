#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace qx {

// The tooltips of a message being sent, sent and failed: a rounded box with a centred text, in
// stage units (not scaled).
class SendingMessageTootlipUtil {
public:
    SendingMessageTootlipUtil() = delete;

    static constexpr double WIDTH = 605;
    static constexpr double HEIGHT = 160;
    static constexpr double CORNER_RADIUS = 10;
    static constexpr double BORDER_WIDTH = 3;

    static std::shared_ptr<Sprite> createSendingMessage(const std::string& keyText = "CHAT_SENDING_MESSAGE");
    static std::shared_ptr<Sprite> createSuccessMessage(const std::string& keyText = "CHAT_SENDING_MESSAGE_SUCCESS");
    static std::shared_ptr<Sprite> createErrorMessage(const std::string& keyText = "CHAT_SENDING_MESSAGE_ERROR");

private:
    static std::shared_ptr<Sprite> create(const std::string& keyText, std::uint32_t border, std::uint32_t fill,
                                          std::uint32_t text);
};

}  // namespace qx
