/*
 * Chains timed tweens on a panel clip and reports the end through a future. showHighScore places
 * the panel below the stage and schedules the rise, the sound and the call to hide, which lowers
 * the panel and completes the future. The steps share _life as their owner, so ending it in
 * cleanUp or at a new showing cancels those still waiting.
 */
#include "quiz/screen/HighScoreAnimator.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

HighScoreAnimator::~HighScoreAnimator() { cleanUp(); }

FuturePtr HighScoreAnimator::showHighScore(int newHighScore, const std::shared_ptr<DisplayObjectContainer>& parent) {
    // Steps of an earlier showing are ended before _panel and _future are replaced, since the
    // delayed hide acts on the current members.
    _life.end();
    if (_panel) Tween::killTweensOf(_panel);
    _future = std::make_shared<TriggerFuture>();
    _panel = ClipLibrary::instance().create(CLIP_NAME);
    _panel->gotoAndStop(1);
    const double scale = UIUtils::scaleRatio;
    _panel->setScaleX(scale);
    _panel->setScaleY(scale);
    if (auto title = _panel->getDescendantAs<TextField>("title")) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(title, "NEW_HIGH_SCORE_TITLE");
    }
    if (auto score = _panel->getDescendantAs<TextField>("score"))
        score->setText(UIUtils::getFormattedNumber(newHighScore));
    const double below = UIUtils::stageHeight() + 20;
    _panel->setY(below);
    _panel->setX((UIUtils::stageWidth() - _panel->width()) / 2);
    if (parent) parent->addChild(_panel);

    auto panel = _panel;
    // On a stage 600 high at scale 1 the panel comes to rest at y 200.
    Tween::to(panel, 0.5, {{"y", UIUtils::stageHeight() / 2.0 - 100 * scale}},
              {.ease = "backOut", .owner = _life.guard(), .onComplete = [panel] { panel->play(); }});
    Tween::delayedCall(
        0.2,
        [] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundHighScore);
        },
        {.owner = _life.guard()});
    // Counted from the start of the rise: the panel rests for about 1.2 s, and the future
    // completes after about 2.2 s.
    Tween::delayedCall(HIGH_SCORE_ANIMATION_DURATION, [this] { hide(); }, {.owner = _life.guard()});
    return _future;
}

void HighScoreAnimator::hide() {
    if (!_panel) return;
    _panel->stop();
    // The callback holds its own copy, so it completes the future of this showing even if the
    // member is replaced.
    auto future = _future;
    Tween::to(_panel, 0.5, {{"y", UIUtils::stageHeight() + 20.0}},
              {.ease = "backIn", .owner = _life.guard(), .onComplete = [future] { future->complete(); }});
}

void HighScoreAnimator::cleanUp() {
    _life.end();
    if (_panel) Tween::killTweensOf(_panel);
}

}  // namespace qx
