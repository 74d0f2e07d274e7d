/*
 * Runs a star display object through an endless fade, scale and rotate tween held in _tween, which
 * the destructor kills through dispose.
 */
#include "quiz/screen/AnimatedStar.h"

namespace qx {

AnimatedStar::AnimatedStar(std::shared_ptr<DisplayObject> star, double duration, double delay, double rotation)
    : _star(std::move(star)), _duration(duration), _delay(delay), _rotation(rotation) {}

AnimatedStar::~AnimatedStar() { dispose(); }

void AnimatedStar::start() {
    if (!_star) return;
    _star->setVisible(true);
    _star->setAlpha(0);
    _star->setScaleX(0.5);
    _star->setScaleY(0.5);
    // Each direction takes half of _duration, so a duration of 1 gives 0.5 s out and 0.5 s back.
    _tween = Tween::to(_star, _duration / 2, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", _rotation}},
                       {.delay = _delay, .ease = "strongOut", .repeat = -1, .yoyo = true});
}

void AnimatedStar::dispose() { _tween.kill(); }

}  // namespace qx
