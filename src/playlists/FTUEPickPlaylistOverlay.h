#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace qx {

// The try-a-new-playlist overlay of the pick screen: a blue veil with a clear band around the
// button that opens the playlist shop, a skip control, and the message with an arrow to the
// button; it fades in after a second. Whenever it leaves the screen it marks itself seen
// ("fifthPvpQuizCompleted") so that it never shows again.
class FTUEPickPlaylistOverlay : public Sprite {
public:
    static constexpr std::uint32_t VEIL_COLOR = 0x1FA7FC;
    static constexpr double VEIL_ALPHA = 0.95;
    static constexpr double BAND_MARGIN = 10;
    static constexpr double ARROW_BELOW_BAND = 100;
    static constexpr int ARROW_FRAME = 8;
    static constexpr double FADE_DELAY = 1;
    static constexpr double FADE_DURATION = 1;
    static constexpr double ANIMATION_TOP_SHARE = 0.15;
    static constexpr const char* SKIP_LINKAGE = "pickAPlaylist_Skip";
    static constexpr const char* ANIMATION_LINKAGE = "pickAPlaylist_TryNewPlaylistAnimation";

    // The overlay around that button of a content at scale s, for a stage of the UIUtils size.
    FTUEPickPlaylistOverlay(const DisplayObjectPtr& buttonToWrap, double contentScale);
    ~FTUEPickPlaylistOverlay() override;

    const std::shared_ptr<Shape>& veil() const { return _veil; }
    const MovieClipPtr& skip() const { return _skip; }
    const MovieClipPtr& animation() const { return _animation; }
    // The arrow once it moved onto the overlay (frame 8), else null.
    const DisplayObjectPtr& arrow() const { return _arrow; }
    // The band left clear, in stage coordinates.
    double bandTop() const { return _bandTop; }
    double bandBottom() const { return _bandBottom; }

private:
    void build(const DisplayObjectPtr& buttonToWrap);
    void startFade();
    void moveArrow();
    void onLeave();

    double _scale;
    double _bandTop = 0;
    double _bandBottom = 0;
    bool _left = false;
    std::shared_ptr<Shape> _veil;
    MovieClipPtr _skip;
    MovieClipPtr _animation;
    DisplayObjectPtr _arrow;
    Tween _fade;
    Lifetime _lifetime;
};

}  // namespace qx
