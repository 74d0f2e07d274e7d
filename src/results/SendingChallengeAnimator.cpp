/*
 * Supplies the neutral behaviour that animations around the social request build on: nothing is
 * drawn, and both showing and leaving finish at once. The request itself is passed on to the
 * sender, and a null sender turns those calls into no-ops.
 */
#include "results/SendingChallengeAnimator.h"

#include "results/FacebookRequestSender.h"

namespace qx {

SendingChallengeAnimator::SendingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                                                   std::weak_ptr<DisplayObjectContainer> parentContainer,
                                                   bool isLowScreen)
    : _requestSender(std::move(requestSender)), _parentContainer(std::move(parentContainer)), _isLowScreen(isLowScreen) {}

FuturePtr SendingChallengeAnimator::playAnimation(const Rows&) { return Future::completed(); }

void SendingChallengeAnimator::startFacebookRequest() {
    if (_requestSender) _requestSender->start();
}

// The callback runs before this returns; an empty one is skipped.
void SendingChallengeAnimator::exitOut(const std::function<void()>& callback) {
    if (callback) callback();
}

void SendingChallengeAnimator::completeDurationLog() {
    if (_requestSender) _requestSender->completeDurationLog();
}

}  // namespace qx
