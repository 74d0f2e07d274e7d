#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Event.h"

namespace qx {

class PvPStatus;

// A choice made on the chat options screen, with the game it is about; "back" also carries the
// chat's additional context.
class ChatOptionsEvent : public Event {
public:
    static constexpr const char* SHOW_PROFILE = "showProfile";
    static constexpr const char* BACK = "back";
    static constexpr const char* TURN_OFF_NOTIFICATIONS = "turnOffNotifications";
    static constexpr const char* TURN_ON_NOTIFICATIONS = "turnOnNotifications";
    static constexpr const char* BLOCK_USER = "blockUser";
    static constexpr const char* ERASE_CONVERSATION = "eraseConversation";
    static constexpr const char* REPORT_USER = "reportUser";

    ChatOptionsEvent(std::string type, std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext = {})
        : Event(std::move(type)), pvpStatus(std::move(pvpStatus)), additionalContext(std::move(additionalContext)) {}

    const std::shared_ptr<PvPStatus> pvpStatus;
    const Value additionalContext;
    // The request a listener made for this choice, if any: the screen undoes the choice when it
    // fails.
    FuturePtr request;
};

}  // namespace qx
