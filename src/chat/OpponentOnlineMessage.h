#pragma once

#include <memory>
#include <string_view>

#include "chat/services/VonoMessage.h"

namespace qx {

// The one marker item after which the chat list shows that the opponent is online.
class OpponentOnlineMessage final : public VonoMessage {
public:
    static constexpr std::string_view MESSAGE_TYPE_ONLINE = "opponentOnline";

    OpponentOnlineMessage();
    ~OpponentOnlineMessage() override;

    // The shared marker, made on first use.
    static const std::shared_ptr<OpponentOnlineMessage>& getInstance();
};

}  // namespace qx
