#pragma once

#include "platform/tween/CustomEase.h"

namespace qx {

// The app's named bounce curves. The five constants are made, and their names registered, on
// first use; init registers the other six names. The kinds that tweens can drive (scale and
// rotation about the centre, alpha that hides at 0, circles, frames by number and label,
// visibility, tints and colour transforms, Bezier paths) are always on.
class TweenHelper {
public:
    TweenHelper() = delete;

    // "playersComingIn": pictures and panels coming in.
    static const CustomEase& PICTURE_COMING_IN();
    // "buttonEase".
    static const CustomEase& BUTTON_EASE();
    // "songPanels".
    static const CustomEase& SONG_PANELS_EASE();
    // "popUpTransitionIn": the slide of every popup to the centre.
    static const CustomEase& POPUP_COMING_IN();
    // "customBounce".
    static const CustomEase& CUSTOM_BOUNCE();

    // Registers "cardFlip", "pulse", "customBounce", "cardCollapse", "popUp" and "pop", in this
    // order (after the constants).
    static void init();

    // Back to program start (tests): the constants are made again on next use.
    static void resetInstance();
};

}  // namespace qx
