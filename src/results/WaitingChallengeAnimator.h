#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace qx {

class FacebookRequestSender;

// The waiting text near the bottom of the result screen while the social request runs.
class WaitingChallengeAnimator {
public:
    WaitingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                             std::weak_ptr<DisplayObjectContainer> parentContainer, bool isLowScreen);

    void playAnimation();
    void startFacebookRequest();
    // Ends the animation and runs callback at once.
    void exitOut(const std::function<void()>& callback);
    void completeDurationLog();
    bool isPlaying() const { return _playing; }

private:
    std::shared_ptr<FacebookRequestSender> _sender;
    std::weak_ptr<DisplayObjectContainer> _parent;
    bool _isLowScreen = false;
    bool _playing = false;
};

}  // namespace qx
