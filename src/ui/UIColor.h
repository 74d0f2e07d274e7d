/*
 * Gives the interface one shared list of colours and opacities, fixed at compile time, and one
 * helper that puts a colour on a text field. The colours carry no alpha byte, and opacity is a
 * separate number from 0 to 1.
 */
#pragma once

#include <cstdint>

namespace qx {

class TextField;

// The palette's named colours (0xRRGGBB) and alphas.
class UIColor {
public:
    // There is no state to hold, so no object can be made.
    UIColor() = delete;

    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr std::uint32_t LIGHT_BLACK = 0x212121;
    static constexpr std::uint32_t GREY = 0x969696;
    static constexpr std::uint32_t YELLOW = 0xFEE93B;
    static constexpr std::uint32_t DARK_YELLOW = 0xFFB500;
    static constexpr std::uint32_t LIGHT_ORANGE = 0xFEAA02;
    static constexpr std::uint32_t ORANGE = 0xFD9039;
    static constexpr std::uint32_t DARK_ORANGE = 0xFF6400;
    static constexpr std::uint32_t LIGHT_RED = 0xF0374B;
    static constexpr std::uint32_t RED = 0xED1C4A;
    static constexpr std::uint32_t LIGHT_GREEN = 0x00DC91;
    static constexpr std::uint32_t INPUT_TEXT = 0x625863;
    static constexpr std::uint32_t TEXT_BLACK = 0x242527;
    static constexpr std::uint32_t GREEN = 0x23DB93;
    static constexpr std::uint32_t DARK_GREEN = 0x00B261;
    static constexpr std::uint32_t BLUE = 0x20A7FC;
    static constexpr std::uint32_t DARK_BLUE = 0x1266B1;
    static constexpr std::uint32_t DARKER_BLUE = 0x0564B4;
    static constexpr std::uint32_t BACKGROUND_BLUE = 0x2DA8F8;
    // Has the same value as BLUE, as do OVERLAY_COLOR and TIP_OVERLAY_COLOR. Each is written out
    // by itself, so changing BLUE leaves the other three as they are.
    static constexpr std::uint32_t AUTH_FLOW_BG = 0x20A7FC;
    static constexpr std::uint32_t AUTH_FLOW_CLOUDS = 0x2C94F5;
    static constexpr std::uint32_t PRACTICE_MODE_BG = 0x447EFC;
    static constexpr std::uint32_t OVERLAY_COLOR = 0x20A7FC;
    // At 0.9 a tenth of what lies beneath still shows through.
    static constexpr double OVERLAY_ALPHA = 0.9;
    static constexpr std::uint32_t TIP_OVERLAY_COLOR = 0x20A7FC;
    static constexpr double TIP_OVERLAY_ALPHA = 0.9;
    static constexpr std::uint32_t TEXT_GREY = 0x7A737B;

    // Sets the colour in a copy of the field's default format and applies it to its current text.
    static void setTextColor(TextField& field, std::uint32_t colour);
};

}  // namespace qx
