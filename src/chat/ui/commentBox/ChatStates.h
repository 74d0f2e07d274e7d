#pragma once

namespace qx {

// The names of what the comment box shows, from the game's chat permission.
struct ChatStates {
    // The text input.
    static constexpr const char* OK_TO_CHAT = "unlimitedMessage";
    // The disabled bar with the unlock progress.
    static constexpr const char* NEED_MORE_MATCHES = "needMoreMatches";
    // The disabled bar saying chat is disabled, with a why button.
    static constexpr const char* USER_BLOCKED = "userBlocked";
    // Nothing: the box is hidden.
    static constexpr const char* UNAVAILABLE_OPPONENT = "unavailableOpponent";
    static constexpr const char* GAME_OVER = "GameOver";
};

}  // namespace qx
