/*
 * Fetches the animation behind a handle and shares ownership of it, so the step stays alive while
 * the item does.
 */
#include "platform/tween/TimelineItem.h"

#include "platform/tween/Timeline.h"
#include "platform/tween/TimelineAnimation.h"
#include "platform/tween/Tween.h"

namespace qx {

TimelineItem::TimelineItem(const Tween& tween) : _animation(tween.lock()) {}

TimelineItem::TimelineItem(const Timeline& timeline) : _animation(timeline.animation()) {}

}  // namespace qx
