#pragma once

#include <cstdint>
#include <string_view>

namespace qx {

// The states of a challenge row of the home lists and the colours of its action label (24-bit
// RGB), normal and pressed. A row takes the first state, from the top, that its challenge is in.
class PvpListElementStates {
public:
    PvpListElementStates() = delete;

    // The opponent ended the challenge.
    static constexpr std::string_view GAME_OVER_STATE = "pvpState.delete";
    static constexpr std::uint32_t GAME_OVER_BTN_COLOR = 0xF0374B;
    static constexpr std::uint32_t GAME_OVER_BTN_COLOR_OVER = 0xF0374B;
    // A new challenge on the player's turn.
    static constexpr std::string_view ACCEPT_STATE = "pvpState.accept";
    static constexpr std::uint32_t ACCEPT_BTN_COLOR = 0xFEAA02;
    static constexpr std::uint32_t ACCEPT_BTN_COLOR_OVER = 0xFF6400;
    // The player's turn.
    static constexpr std::string_view PLAY_STATE = "pvpState.play";
    static constexpr std::uint32_t PLAY_BTN_COLOR = 0x00DC91;
    static constexpr std::uint32_t PLAY_BTN_COLOR_OVER = 0x00B261;
    // The opponent's turn, and a nudge is allowed.
    static constexpr std::string_view NUDGE_STATE = "pvpState.nudge";
    static constexpr std::uint32_t NUDGE_BTN_COLOR = 0x20A7FC;
    static constexpr std::uint32_t NUDGE_BTN_COLOR_OVER = 0x0564B4;
    // The opponent's turn, no nudge allowed; it has no pressed colour.
    static constexpr std::string_view WAITING_STATE = "pvpState.waiting";
    static constexpr std::uint32_t WAITING_BTN_COLOR = 0x969696;
};

}  // namespace qx
