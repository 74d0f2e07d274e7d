#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// The frame scripts of the animated clips placed inside the interstitial art: the character's
// coin animation starts its parent's flying coins and loops from "replay"; the power-up
// animation blinks its head and loops from "replay". attach finds them by linkage name in a
// built clip's tree.
class InterstitialArtScripts {
public:
    static constexpr const char* COINS_ANIMATION = "CharacterShopCoinsAnimation_289";
    static constexpr const char* POWER_UPS_ANIMATION = "GetMorePowerUpsAnimation_124";

    InterstitialArtScripts() = delete;

    // Adds the scripts to every such clip in the tree under root (root included).
    static void attach(DisplayObjectContainer& root);
};

}  // namespace qx
