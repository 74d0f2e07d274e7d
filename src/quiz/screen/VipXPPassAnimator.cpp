/*
 * Sends a pass clip from the answered button to the current star and reports the landing through a
 * future. flyXPPass computes the path, places the clip and starts the tween; landed then swaps the
 * clip for a burst, completes the future and plays a sound. The screen is held weakly, so both
 * steps lock it first, and the tween and the burst's script are tied to _life, which cleanUp ends.
 */
#include "quiz/screen/VipXPPassAnimator.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/FlightPath.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

VipXPPassAnimator::VipXPPassAnimator(const std::shared_ptr<QuizScreen>& quizScreen) : _screen(quizScreen) {}

VipXPPassAnimator::~VipXPPassAnimator() { cleanUp(); }

FuturePtr VipXPPassAnimator::flyXPPass(const std::shared_ptr<DisplayObject>& buttonClip) {
    auto screen = _screen.lock();
    if (!screen) return nullptr;
    const auto path = FlightPath::compute(*screen, buttonClip, FLIGHT_FACTOR);
    if (!path) return nullptr;
    _future = std::make_shared<TriggerFuture>();
    auto pass = ClipLibrary::instance().create(PASS_CLIP);
    if (!pass || pass->width() <= 0) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_QUEUE_FLYING_VIP_PASS, "the VIP pass has no art");
        return _future;
    }
    const double w = UIUtils::widthScaleRatio;
    _pass = pass;
    _targetStar = path->currentStar;
    _target = path->target;
    pass->setScaleX(w);
    pass->setScaleY(w);
    pass->setX(path->start.x);
    pass->setY(path->start.y);
    pass->setRotation(-15);
    pass->setCacheAsBitmap(true);
    screen->addChild(pass);
    // The clip shrinks on the way: with a width ratio of 2 its scale goes from 2 to 1.2.
    Tween::to(pass, path->time, {{"x", _target.x}, {"y", _target.y}, {"scaleX", 0.6 * w}, {"scaleY", 0.6 * w}},
              {.ease = "cubicOut", .owner = _life.guard(), .onComplete = [this] { landed(); }});
    return _future;
}

void VipXPPassAnimator::landed() {
    auto screen = _screen.lock();
    UIUtils::removeFromParent(_pass);
    if (screen) {
        auto burst = ClipLibrary::instance().create(BURST_CLIP);
        // The burst is placed half a star further on: a target x of 100 and a star 40 wide give
        // 120. Without a star the target itself is used.
        burst->setX(_target.x + (_targetStar ? _targetStar->width() / 2 : 0));
        burst->setY(_target.y + (_targetStar ? _targetStar->height() / 2 : 0));
        // The burst stores this script, so a shared pointer in it would make the clip keep itself
        // alive.
        std::weak_ptr<MovieClip> weakBurst = burst;
        burst->addFrameScript(burst->totalFrames() - 1, [weakBurst] {
            if (auto b = weakBurst.lock()) UIUtils::removeFromParent(b);
        }, _life.guard());
        screen->addChild(burst);
        if (screen->userPanel) screen->userPanel->addChild(ClipLibrary::instance().create(PICTURE_SPARKLE_CLIP));
    }
    // The local copy holds the future while complete runs, even if a listener makes this animator
    // drop its own reference.
    if (auto future = _future) future->complete();
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::VIPNote);
}

void VipXPPassAnimator::cleanUp() {
    _life.end();
    _pass.reset();
    _targetStar.reset();
}

}  // namespace qx
