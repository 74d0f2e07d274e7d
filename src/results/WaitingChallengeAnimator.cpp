/*
 * Shows a looping text clip in the parent container while the request runs. The clip is created on
 * the first play and reused after that; leaving only stops and hides it, and the destructor takes
 * it out of its parent. If the container is gone or the clip cannot be created, playing completes
 * without showing anything.
 */
#include "results/WaitingChallengeAnimator.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

WaitingChallengeAnimator::WaitingChallengeAnimator(std::shared_ptr<FacebookRequestSender> requestSender,
                                                   std::weak_ptr<DisplayObjectContainer> parentContainer,
                                                   bool isLowScreen)
    : SendingChallengeAnimator(std::move(requestSender), std::move(parentContainer), isLowScreen) {}

WaitingChallengeAnimator::~WaitingChallengeAnimator() {
    if (_animation) {
        _animation->stop();
        // The parent holds the clip as well, so without this it would stay in the container after
        // the animator is gone.
        if (auto* parent = _animation->parent()) parent->removeChild(_animation.get());
    }
}

FuturePtr WaitingChallengeAnimator::playAnimation(const Rows&) {
    const auto parent = _parentContainer.lock();
    if (!parent) return Future::completed();
    if (!_animation) {
        _animation = ClipLibrary::instance().create(LINKAGE_NAME);
        if (!_animation) return Future::completed();
        if (auto text = std::dynamic_pointer_cast<TextField>(_animation->getChildByName(TEXT_NAME)))
            text->setText(UIUtils::translate(TEXT_KEY));
    }
    const double scale = UIUtils::widthScaleRatio;
    _animation->setScaleX(scale);
    _animation->setScaleY(scale);
    parent->addChild(_animation);
    // Measured after scaling, so the position fits the final size: on a 640 by 960 stage a clip of
    // 400 by 50 lands at x 120, y 900.
    _animation->setX((UIUtils::stageWidth() - _animation->width()) / 2);
    _animation->setY(UIUtils::stageHeight() - _animation->height() - 10);
    _animation->setVisible(true);
    _animation->gotoAndPlay(2);
    return Future::completed();
}

void WaitingChallengeAnimator::exitOut(const std::function<void()>& callback) {
    if (_animation) {
        _animation->stop();
        _animation->setVisible(false);
    }
    if (callback) callback();
}

bool WaitingChallengeAnimator::isPlaying() const { return _animation && _animation->visible() && _animation->isPlaying(); }

}  // namespace qx
