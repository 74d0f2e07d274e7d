#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// The web build's vertical scroll bar (clip "scroll_ContainerScrollBar"): a track and a thumb
// that the pointer drags. The scroll controller sets the track's height and the thumb's place and
// height.
class ContainerScrollBar : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "scroll_ContainerScrollBar";
    // The thumb's looks.
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ROLLOVER = "rollover";

    // A bar built from its clip.
    ContainerScrollBar();

    // The track; never null.
    const DisplayObjectPtr& track() const { return _track; }
    // The thumb, showing its "normal" or "rollover" look; never null.
    const MovieClipPtr& scrollBarThumb() const { return _thumb; }
    // Shows a look of the thumb.
    void showThumbLook(const char* label);

private:
    DisplayObjectPtr _track;
    MovieClipPtr _thumb;
};

}  // namespace qx
