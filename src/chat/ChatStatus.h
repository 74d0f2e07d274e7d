#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "chat/ChatSubscriptionLimit.h"
#include "chat/ChatTimeLimit.h"
#include "chat/ChatUnlockLimit.h"
#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class ChatStatus;
using ChatStatusPtr = std::shared_ptr<ChatStatus>;

// Whether the player may write in the chat of one game, why not when not, and the limits the
// server puts on it. Built from the server's chat status object (or nothing); afterwards only
// the opponent's chat information and the player's own sends change it.
class ChatStatus : public Object {
public:
    static constexpr std::string_view OK = "OK";
    static constexpr std::string_view USER_BLOCKED = "UserBlocked";
    static constexpr std::string_view SERVICE_UNAVAILABLE = "ServiceUnavailable";
    static constexpr std::string_view OPPONENT_BLOCKED = "OpponentBlocked";
    static constexpr std::string_view USER_FILTERED_BY_OPPONENT = "UserFiltered";
    static constexpr std::string_view OPPONENT_DEACTIVATED = "OpponentDeactivated";

    // The number of games reported when no unlock limit is set.
    static constexpr std::int64_t NO_UNLOCK_LIMIT_COUNT = 1000;

    // From the server's object: "state" ("ServiceUnavailable" when missing or for null) and
    // "limits" with "TimeBetweenMessages", "UnlockWithChallenges" and "Subscription".
    explicit ChatStatus(const Value& data = {});

    const std::string& getState() const { return _state; }
    // The games still to play before chat opens; 1000 without an unlock limit.
    std::int64_t getNumberMatchBeforeUnlock() const;
    // The games needed in all; 1000 without an unlock limit.
    std::int64_t getRequiredNumberMatchToUnlock() const;
    // An unlock limit is set.
    bool hasNotUnlockedChat() const { return _unlockLimit.has_value(); }

    // The opponent's chat information ("opponentChatActivated", "opponentAbuser",
    // "userIsFiltered"); null changes nothing.
    void updateChatStatusWithOpponentInfo(const Value& info);
    // After the player sent a text: under a time limit the pause starts again and chat is
    // unavailable until the server says otherwise.
    void updateChatSendNextMessageTimestamp();

    const std::optional<ChatTimeLimit>& timeLimit() const { return _timeLimit; }
    const std::optional<ChatUnlockLimit>& unlockLimit() const { return _unlockLimit; }
    const std::optional<ChatSubscriptionLimit>& subscriptionLimit() const { return _subscriptionLimit; }

private:
    std::string _state;
    std::optional<ChatTimeLimit> _timeLimit;
    std::optional<ChatUnlockLimit> _unlockLimit;
    std::optional<ChatSubscriptionLimit> _subscriptionLimit;
};

}  // namespace qx
