#pragma once

namespace qx {

// The playlist choice as the banner rule reads it.
class IPlaylistTipScreen {
public:
    virtual ~IPlaylistTipScreen() = default;

    // Whether the screen is about to show its try-a-new-playlist tip.
    virtual bool willDisplayTip() const = 0;
};

}  // namespace qx
