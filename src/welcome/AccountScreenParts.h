#pragma once

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"

namespace qx {

// What the account screens share: the white stage, the place of the content below the header,
// the dimmed and enabled save button, and the trimming of typed text.
class AccountScreenParts {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    // Design px between the header and the content.
    static constexpr double GAP_BELOW_HEADER = 30;
    static constexpr double DIMMED_ALPHA = 0.3;

    AccountScreenParts() = delete;

    // Scales the view by the app's ratio, centres it on the stage and puts it below the header
    // (at the top without one).
    static void placeBelowHeader(DisplayObject& view, const DisplayObject* header, double gap = GAP_BELOW_HEADER);
    // Not touchable, at 0.3 alpha, drawn as a layer.
    static void dimButton(const DisplayObjectPtr& button);
    // Touchable at full alpha, still drawn as a layer.
    static void enableButton(const DisplayObjectPtr& button);
    // Whether the button is dimmed.
    static bool isDimmed(const DisplayObject& button);
    // The text without the blanks (spaces, tabs, line breaks) at both ends.
    static std::string trim(const std::string& text);
};

}  // namespace qx
