/*
 * Drives one clip through three steps by watching its current frame. beginCountDown creates the
 * clip and starts step 1; onFrame then skips part of the current step's range and starts steps 2
 * and 3 on their frames. The script on the last frame calls startQuiz, which completes the future
 * and cleans up. An instance serves one countdown, because cleanUp also drops the container that
 * beginCountDown needs.
 */
#include "quiz/screen/CountdownAnimator.h"

#include "core/reflect/ReflectionUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/FeedbackClip.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// Has to equal last minus first of each pair in FRAMES_RANGE_TO_TWEEN, such as 47 - 21.
constexpr int STEP_LENGTH = 26;

}  // namespace

CountdownAnimator::CountdownAnimator(const std::shared_ptr<DisplayObjectContainer>& container, double scale, double y)
    : _container(container), _scale(scale), _y(y), _onFinish(std::make_shared<TriggerFuture>()) {}

CountdownAnimator::~CountdownAnimator() = default;

void CountdownAnimator::beginCountDown(double playbackSpeed) {
    auto container = _container.lock();
    // A second call during a running countdown does nothing.
    if (!container || _animation) return;
    _animation = ClipLibrary::instance().create(CLIP_NAME);
    _animation->setScaleX(_scale);
    _animation->setScaleY(_scale);
    _animation->setY(_y);
    _animation->addFrameScript(_animation->totalFrames() - 1, [this] { startQuiz(); }, _life.guard());
    container->addChild(_animation);
    centre();
    _framesRemoved = FeedbackClip::framesRemoved(playbackSpeed, STEP_LENGTH);
    _watch = _animation->addEventListener(DisplayEventType::ENTER_FRAME, [this] { onFrame(); });
    // Step 1 is dispatched from within this call, so listeners of secondTick must be connected
    // beforehand.
    beginStep(1);
}

void CountdownAnimator::reposition(double y) {
    _y = y;
    if (_animation) centre();
}

void CountdownAnimator::centre() {
    _animation->setX((UIUtils::stageWidth() - _animation->width()) / 2);
    _animation->setY(_y);
}

void CountdownAnimator::onFrame() {
    if (!_animation || _step < 1) return;
    // At speed 0.5, 13 of the 26 frames go: step 1 jumps from frame 34 to 47.
    const auto [first, last] = FRAMES_RANGE_TO_TWEEN[static_cast<std::size_t>(_step - 1)];
    if (FeedbackClip::isJumpFrame(_animation->currentFrame(), first, last, _framesRemoved))
        _animation->gotoAndPlay(last);
    if (!_animation) return;  // the jump may have reached the finish
    // Read again because the jump may have changed the frame.
    const int frame = _animation->currentFrame();
    if (frame == STEP_2_FRAME) {
        beginStep(2);
    } else if (frame == STEP_3_FRAME) {
        beginStep(3);
    }
}

void CountdownAnimator::beginStep(int step) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::QX2_Countdown);
    _step = step;
    secondTick.dispatch(step);
}

void CountdownAnimator::startQuiz() {
    if (!_animation) return;
    auto clip = _animation;  // lives through the clean-up below
    ReflectionUtils::stopChildren(*clip);
    clip->setVisible(false);
    if (auto* parent = clip->parent()) parent->removeChild(clip.get());
    // Must come before cleanUp, which drops the future.
    if (_onFinish) _onFinish->complete();
    cleanUp();
}

void CountdownAnimator::cleanUp() {
    _watch.disconnect();
    _life.end();
    _animation.reset();
    _container.reset();
    _onFinish.reset();
    secondTick.removeAll();
}

}  // namespace qx
