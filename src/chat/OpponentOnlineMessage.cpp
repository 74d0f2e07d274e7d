/*
 * getInstance hands every caller the same marker item, built on the first call and kept until the
 * program ends.
 */
#include "chat/OpponentOnlineMessage.h"

namespace qx {

OpponentOnlineMessage::OpponentOnlineMessage() : VonoMessage({}, MESSAGE_TYPE_ONLINE) {}

OpponentOnlineMessage::~OpponentOnlineMessage() = default;

const std::shared_ptr<OpponentOnlineMessage>& OpponentOnlineMessage::getInstance() {
    static const auto instance = std::make_shared<OpponentOnlineMessage>();
    return instance;
}

}  // namespace qx
