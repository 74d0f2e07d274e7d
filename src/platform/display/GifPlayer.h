#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GifFrame.h"

namespace qx {

// A bitmap that plays the frames of an animated GIF over and over, each for its delay, on the
// loop; it plays from its creation and stops with it.
class GifPlayer : public Bitmap {
public:
    explicit GifPlayer(std::vector<GifFrame> frames);

    const std::vector<GifFrame>& frames() const { return _frames; }
    std::size_t numFrames() const { return _frames.size(); }
    // The frame shown.
    std::size_t currentFrame() const { return _current; }
    bool isPlaying() const { return _timer.active(); }
    // Goes on from the frame shown; stops where it is.
    void play();
    void stop();
    // Shows the first frame and plays from there.
    void restart();

private:
    void showNext();

    std::vector<GifFrame> _frames;
    std::size_t _current = 0;
    Timer _timer;
};

using GifPlayerPtr = std::shared_ptr<GifPlayer>;

}  // namespace qx
