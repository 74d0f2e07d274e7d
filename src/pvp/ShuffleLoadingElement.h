#pragma once

#include "platform/display/MovieClip.h"

namespace qx {

// The animated searching picture that a best-match panel shows while a best-match shuffle
// looks for a new opponent: whenever its first frame is shown (entered, or put on the display
// while on it), its globe turns again from its first frame. Its text is the clip's own.
class ShuffleLoadingElement {
public:
    static constexpr const char* LINKAGE = "ShuffleLoadingElement";

    // Over an element clip placed in another clip; none makes a new one.
    explicit ShuffleLoadingElement(MovieClipPtr clip = nullptr);

    const MovieClipPtr& clip() const { return _clip; }
    // Plays the globe from its first frame.
    void restartGlobe() const;

private:
    MovieClipPtr _clip;
};

}  // namespace qx
