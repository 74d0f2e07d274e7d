/*
 * Queues a squeeze on the timeline at each tick of the timer, holding the clip only weakly. After
 * dispose(), start() does nothing, so a disposed helper cannot bounce again.
 */
#include "ui/helpers/ButtonBounceHelper.h"

#include "platform/tween/Tween.h"

namespace qx {

ButtonBounceHelper::ButtonBounceHelper(const DisplayObjectPtr& clip) : _clip(clip) {
    if (clip) _baseScale = clip->scaleX();
    _timeline = Timeline::create();
}

ButtonBounceHelper::~ButtonBounceHelper() { dispose(); }

void ButtonBounceHelper::start() {
    if (_disposed) return;
    _timer = Loop::current().setInterval(BOUNCE_INTERVAL_MS, [this] { bounce(); });
}

void ButtonBounceHelper::bounce() {
    auto clip = _clip.lock();
    // With the clip gone the tick does nothing, though the timer runs on until cancelled.
    if (!clip) return;
    // The place is read anew for each bounce, so a clip moved between bounces returns to its newer
    // place.
    const double x = clip->x(), y = clip->y();
    std::weak_ptr<DisplayObject> weak = clip;
    _timeline.appendGroup({
        Tween::to(clip, 0.5, {{"scaleAroundCenter", 0.95 * _baseScale}}, {.ease = "pulse"}),
        Tween::to(clip, 0.5, {{"scaleAroundCenter", _baseScale}}, {.delay = 0.4, .ease = "pulse"}),
    });
    // Scaling about the centre moves the clip: its place is put back after the bounce.
    _timeline.appendCall([weak, x, y] {
        if (auto c = weak.lock()) {
            c->setX(x);
            c->setY(y);
        }
    });
}

void ButtonBounceHelper::stop() {
    // Cancelled first, so no further bounce is queued while the current one is ended.
    _timer.cancel();
    if (_disposed) return;
    _timeline.jumpToEnd();
    if (auto clip = _clip.lock()) {
        Tween::killTweensOf(clip);
        clip->setScaleX(_baseScale);
        clip->setScaleY(_baseScale);
    }
}

void ButtonBounceHelper::dispose() {
    if (_disposed) return;
    _disposed = true;
    _timer.cancel();
    _timeline.clear();
    _timeline.kill();
}

}  // namespace qx
