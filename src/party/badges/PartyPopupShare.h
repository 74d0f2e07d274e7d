#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"

namespace qx {

// The share button of the league and crafting popups and what it shares: a picture of the
// popup on the app blue, with a text, through the native share sheet.
class PartyPopupShare {
public:
    PartyPopupShare() = delete;

    // The share's tracking reference, the same for every one of these popups.
    static constexpr const char* TRACKING_REF = "newLeaguePopUp";
    static constexpr std::uint32_t BACKGROUND = 0x20A7FC;

    // Shows the button's "androidShare" icon on Android and its "iosShare" icon elsewhere; on
    // the web build hides the button and lets it take no touches. Whether it can be used.
    static bool setupButton(const DisplayObjectPtr& shareButton);
    // Takes the picture of the popup, then hands it with the message (description and
    // Twitter text) and the tags to the share sheet, unless alive has ended by then. The
    // result is the picture's fade step.
    static Connection share(const std::shared_ptr<Sprite>& popup, const std::string& message,
                            const std::optional<std::string>& tags, Guard alive);
};

}  // namespace qx
