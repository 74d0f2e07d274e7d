/*
 * Walks a clip tree depth first and gives the clips with one of two linkage names their frame
 * scripts, which then run as the clips play.
 */
#include "shop/vip/InterstitialArtScripts.h"

#include <memory>

#include "platform/display/MovieClip.h"

namespace qx {

namespace {

// Frame numbers of the scripts (counted from 1).
constexpr int COINS_FLY_FRAME = 30;
constexpr int COINS_REPLAY_FRAME = 155;
constexpr int BLINK_FRAME = 63;
constexpr int POWER_UPS_REPLAY_FRAME = 260;

void attachCoins(MovieClip& clip) {
    // A plain pointer, as a shared one held by the clip's own script would keep the clip alive.
    MovieClip* self = &clip;
    clip.addFrameScript(COINS_FLY_FRAME - 1, [self] {
        auto parent = self->parent();
        auto coins = parent ? std::dynamic_pointer_cast<MovieClip>(parent->getChildByName("flyingCoins")) : nullptr;
        if (coins) coins->gotoAndPlay(2);
    });
    // Script indexes start at 0, so frame 155 is registered as 154.
    clip.addFrameScript(COINS_REPLAY_FRAME - 1, [self] { self->gotoAndPlay("replay"); });
}

void attachPowerUps(MovieClip& clip) {
    MovieClip* self = &clip;
    clip.addFrameScript(BLINK_FRAME - 1, [self] {
        // The head is looked up each time the frame plays; without one the blink is skipped.
        if (auto head = std::dynamic_pointer_cast<MovieClip>(self->getChildByName("head"))) head->gotoAndPlay("blink");
    });
    clip.addFrameScript(POWER_UPS_REPLAY_FRAME - 1, [self] { self->gotoAndPlay("replay"); });
}

}  // namespace

void InterstitialArtScripts::attach(DisplayObjectContainer& root) {
    if (auto* clip = dynamic_cast<MovieClip*>(&root)) {
        if (clip->linkageName() == COINS_ANIMATION) attachCoins(*clip);
        if (clip->linkageName() == POWER_UPS_ANIMATION) attachPowerUps(*clip);
    }
    for (int i = 0; i < root.numChildren(); ++i)
        if (auto child = std::dynamic_pointer_cast<DisplayObjectContainer>(root.getChildAt(i))) attach(*child);
}

}  // namespace qx
