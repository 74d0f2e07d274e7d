#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// The playlist tab's button to the player's own playlists, over the 100-frame clip
// "shop_LargeButtonOwnedPlaylists" whose frame shows the owned share of the shop's playlists.
class OwnedPlaylistButton : public Sprite {
public:
    static constexpr const char* LINKAGE = "shop_LargeButtonOwnedPlaylists";
    static constexpr int FRAMES = 100;

    OwnedPlaylistButton();
    ~OwnedPlaylistButton() override;

    // The catalogue is loaded: taps open the owned playlists.
    bool isActive() const;
    // The frame for owned of shown playlists: 1 + the whole part of 99 x owned / shown, held
    // within 1..100 (frame 1 when the shop shows none).
    static int frameFor(int owned, int shown);

    const MovieClipPtr& clip() const { return _clip; }

private:
    void writeCount();

    MovieClipPtr _clip;
    Lifetime _life;
};

}  // namespace qx
