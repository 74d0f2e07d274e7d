#include "results/WaitingChallengeAnimator.h"

#include "results/FacebookRequestSender.h"

namespace qx {

WaitingChallengeAnimator::WaitingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                                                   std::weak_ptr<DisplayObjectContainer> parentContainer,
                                                   bool isLowScreen)
    : _sender(std::move(requestSender)), _parent(std::move(parentContainer)), _isLowScreen(isLowScreen) {}

void WaitingChallengeAnimator::playAnimation() { _playing = true; }

void WaitingChallengeAnimator::startFacebookRequest() {
    if (_sender) _sender->start();
}

void WaitingChallengeAnimator::exitOut(const std::function<void()>& callback) {
    _playing = false;
    if (callback) callback();
}

void WaitingChallengeAnimator::completeDurationLog() {
    if (_sender) _sender->completeDurationLog();
}

}  // namespace qx
