#pragma once

#include <memory>

#include "results/SendingChallengeAnimator.h"

namespace qx {

class MovieClip;

// The looping sending text near the bottom of the result screen while the social request runs.
class WaitingChallengeAnimator : public SendingChallengeAnimator {
public:
    static constexpr const char* LINKAGE_NAME = "ResultSendingTextAnimation";
    // The text field of the clip and its key.
    static constexpr const char* TEXT_NAME = "sendingText";
    static constexpr const char* TEXT_KEY = "SENDING_FACEBOOK_REQUEST";

    WaitingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                             std::weak_ptr<DisplayObjectContainer> parentContainer, bool isLowScreen);
    ~WaitingChallengeAnimator() override;

    // Adds the animation on top of the container, scaled to the width, centred, 10 px above
    // the bottom, playing from its frame 2; the rows are not used.
    FuturePtr playAnimation(const Rows& rows) override;
    // Stops and hides the animation, then runs callback at once.
    void exitOut(const std::function<void()>& callback) override;

    bool isPlaying() const;
    // The sending animation once shown; null before.
    const std::shared_ptr<MovieClip>& animation() const { return _animation; }

private:
    std::shared_ptr<MovieClip> _animation;
};

}  // namespace qx
