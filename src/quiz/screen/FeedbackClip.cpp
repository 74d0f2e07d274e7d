/*
 * Shortens a clip by watching its frames and making one jump inside the trim stretch.
 * playWithSpeed starts the clip, works out how many frames to drop and connects checkFrame, which
 * jumps and later disconnects itself. The two static functions hold the arithmetic and do not
 * depend on an instance.
 */
#include "quiz/screen/FeedbackClip.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/log/Logger.h"
#include "platform/display/DisplayEventType.h"

namespace qx {

FeedbackClip::FeedbackClip(MovieClipPtr clip, int trimFrameBegin, int trimFrameEnd)
    : _clip(std::move(clip)), _trimFrameBegin(trimFrameBegin), _trimFrameEnd(trimFrameEnd) {}

int FeedbackClip::framesRemoved(double speed, int length) {
    // The small allowance keeps products such as 0.1 x 10 from truncating to one frame less.
    return static_cast<int>(std::trunc((1 - speed) * length + 1e-9));
}

bool FeedbackClip::isJumpFrame(int frame, int first, int last, int removed) {
    // For a stretch of 10 to 40 with 15 removed, the jump is at frame 25. With all 30 removed it
    // would be frame 10, which the check against first rejects.
    return removed > 0 && frame > first && frame == last - removed;
}

void FeedbackClip::playWithSpeed(double playbackSpeed) {
    // Disconnecting first leaves no old watcher behind if the clip is missing or fails to start.
    _watch.disconnect();
    if (!_clip) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_PLAY_FEEDBACK_MC, "no clip to play");
        return;
    }
    try {
        if (_clip->currentFrame() == 1) {
            _clip->play();
        } else {
            _clip->gotoAndPlay(1);
        }
        _framesRemoved = framesRemoved(playbackSpeed, _trimFrameEnd - _trimFrameBegin);
        _watch = _clip->addEventListener(DisplayEventType::ENTER_FRAME, [this] { checkFrame(); });
    } catch (const std::exception& e) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_PLAY_FEEDBACK_MC, e.what());
        _clip->setVisible(false);
    }
}

void FeedbackClip::checkFrame() {
    if (!_clip) return;
    try {
        const int frame = _clip->currentFrame();
        if (isJumpFrame(frame, _trimFrameBegin, _trimFrameEnd, _framesRemoved)) {
            _clip->gotoAndPlay(_trimFrameEnd);
        } else if (frame > _trimFrameEnd) {
            _watch.disconnect();
        }
    } catch (const std::exception& e) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_PLAY_FEEDBACK_MC_CHECK_FAST_FORWARD, e.what());
        _watch.disconnect();
        if (_clip) _clip->stop();
        // Dropping the clip makes a later playWithSpeed log an error and return.
        _clip.reset();
    }
}

void FeedbackClip::stop() { _watch.disconnect(); }

void FeedbackClip::destroy() {
    _watch.disconnect();
    _clip.reset();
}

}  // namespace qx
