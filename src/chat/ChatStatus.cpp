/*
 * Keeps what the server says about writing in one chat: a state text and up to three limits, each
 * held only when its key was sent. The opponent's information and the player's own sends later
 * overwrite the state in place; no timer here counts a pause down.
 */
#include "chat/ChatStatus.h"

namespace qx {

ChatStatus::ChatStatus(const Value& data) : _state(SERVICE_UNAVAILABLE) {
    if (const Value& state = data.get("state"); !state.isNull()) _state = state.toText();
    const Value& limits = data.get("limits");
    if (limits.has("TimeBetweenMessages")) {
        const Value& limit = limits.get("TimeBetweenMessages");
        _timeLimit = ChatTimeLimit{limit.get("interval").toInt(), limit.get("remaining").toInt()};
    }
    if (limits.has("UnlockWithChallenges")) {
        const Value& limit = limits.get("UnlockWithChallenges");
        _unlockLimit = ChatUnlockLimit{limit.get("required").toInt(), limit.get("remaining").toInt()};
    }
    if (limits.has("Subscription")) {
        const Value& limit = limits.get("Subscription");
        _subscriptionLimit = ChatSubscriptionLimit{limit.get("length").toInt(), limit.get("remaining").toInt()};
    }
}

std::int64_t ChatStatus::getNumberMatchBeforeUnlock() const {
    return _unlockLimit ? _unlockLimit->remaining : NO_UNLOCK_LIMIT_COUNT;
}

std::int64_t ChatStatus::getRequiredNumberMatchToUnlock() const {
    return _unlockLimit ? _unlockLimit->required : NO_UNLOCK_LIMIT_COUNT;
}

void ChatStatus::updateChatStatusWithOpponentInfo(const Value& info) {
    if (info.isNull()) return;
    // The first of these two keys that is not null decides alone, and the later ones are then not
    // read.
    if (const Value& activated = info.get("opponentChatActivated"); !activated.isNull()) {
        if (!activated.toBool()) _state = OPPONENT_DEACTIVATED;
        return;
    }
    if (const Value& abuser = info.get("opponentAbuser"); !abuser.isNull()) {
        if (abuser.toBool()) _state = OPPONENT_BLOCKED;
        return;
    }
    // Being filtered does not replace ServiceUnavailable, so a running pause stays visible,
    // whereas the two cases above override any state.
    if (info.get("userIsFiltered").toBool() && _state != SERVICE_UNAVAILABLE) _state = USER_FILTERED_BY_OPPONENT;
}

void ChatStatus::updateChatSendNextMessageTimestamp() {
    if (!_timeLimit) return;
    // With an interval of 30 and 0 remaining, a send puts remaining back to 30.
    _timeLimit->remaining = _timeLimit->interval;
    _state = SERVICE_UNAVAILABLE;
}

}  // namespace qx
