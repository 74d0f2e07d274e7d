#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"

namespace qx {

// A praise animation played shorter than drawn: within the stretch [trimFrameBegin,
// trimFrameEnd], a playback speed s below 1 removes the share 1 - s of the stretch by jumping
// from the jump frame to the stretch's end before the jump frame is shown.
class FeedbackClip {
public:
    FeedbackClip(MovieClipPtr clip, int trimFrameBegin, int trimFrameEnd);
    ~FeedbackClip() = default;
    FeedbackClip(const FeedbackClip&) = delete;
    FeedbackClip& operator=(const FeedbackClip&) = delete;

    // The frames that speed (0..1) removes from a stretch of that length: (1 - speed) x length,
    // truncated.
    static int framesRemoved(double speed, int length);
    // Whether a clip on frame should jump to last: frame is after first and is the jump frame
    // last - removed (never when nothing is removed or everything would be).
    static bool isJumpFrame(int frame, int first, int last, int removed);

    // The clip; null after destroy.
    const MovieClipPtr& clip() const { return _clip; }
    int trimFrameBegin() const { return _trimFrameBegin; }
    int trimFrameEnd() const { return _trimFrameEnd; }

    // Plays the clip from frame 1, shortened for the speed; stops watching once it is beyond
    // the stretch. A failure to start is logged and hides the clip.
    void playWithSpeed(double playbackSpeed);
    // Stops watching the clip's frames; the clip is left as it is.
    void stop();
    // Stops watching and drops the clip.
    void destroy();

private:
    void checkFrame();

    MovieClipPtr _clip;
    int _trimFrameBegin;
    int _trimFrameEnd;
    int _framesRemoved = 0;
    ScopedConnection _watch;
};

}  // namespace qx
