#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/async/Future.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

class FacebookRequestSender;
class SongResultInfoContainer;

// The base of the animations shown while the social request after a round runs: keeps the
// request sender, the container to draw in and whether the screen is a short one.
class SendingChallengeAnimator {
public:
    using Rows = std::vector<std::shared_ptr<SongResultInfoContainer>>;

    SendingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                             std::weak_ptr<DisplayObjectContainer> parentContainer, bool isLowScreen);
    virtual ~SendingChallengeAnimator() = default;
    SendingChallengeAnimator(const SendingChallengeAnimator&) = delete;
    SendingChallengeAnimator& operator=(const SendingChallengeAnimator&) = delete;

    // Shows the animation; the future completes when it is in place.
    virtual FuturePtr playAnimation(const Rows& rows);
    // Starts the request.
    void startFacebookRequest();
    // Ends the animation, then runs callback.
    virtual void exitOut(const std::function<void()>& callback);
    // Completes the request's duration log.
    void completeDurationLog();

protected:
    std::shared_ptr<FacebookRequestSender> _requestSender;
    std::weak_ptr<DisplayObjectContainer> _parentContainer;
    bool _isLowScreen = false;
};

}  // namespace qx
