/*
 * Moves a set of pictures through three keyed poses and then to their targets, as four groups of
 * tweens on one timeline. The tweens start from where the pictures stand, so the start pose has to
 * be applied before play. The returned future completes only when the whole sequence has run.
 */
#include "party/badges/PurchaseFlight.h"

#include "platform/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace qx {

namespace {

TweenProperties toPose(const FlyInPose& pose) {
    return {{"x", pose.x}, {"y", pose.y}, {"scaleX", pose.scaleX}, {"scaleY", pose.scaleY}, {"rotation", pose.rotation}};
}

}  // namespace

PurchaseFlight::PurchaseFlight() = default;

DisplayObjectPtr PurchaseFlight::picture(const char* art) {
    auto wrapper = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create(art));
    DisplayObjectPtr item;
    if (wrapper && wrapper->numChildren() > 0) item = wrapper->getChildAt(0);
    // The picture is taken out of its library wrapper so that it can be placed elsewhere. If there
    // is none, an empty sprite is returned, so callers get a non-null object.
    if (item) wrapper->removeChild(item);
    else item = std::make_shared<Sprite>();
    return item;
}

PurchaseFlight::~PurchaseFlight() { stop(); }

void PurchaseFlight::apply(DisplayObject& picture, const FlyInPose& pose) {
    picture.setX(pose.x);
    picture.setY(pose.y);
    picture.setScaleX(pose.scaleX);
    picture.setScaleY(pose.scaleY);
    picture.setRotation(pose.rotation);
}

FuturePtr PurchaseFlight::play(const std::vector<Item>& items, const std::vector<Point>& targets,
                               std::function<void()> dispose) {
    // A second play reuses the timeline and empties it first; the earlier call's future then stays
    // pending.
    if (_sequence.valid()) _sequence.clear();
    else _sequence = Timeline::create({.owner = _life.guard()});

    for (std::size_t key = 0; key < 3; ++key) {
        std::vector<TimelineItem> group;
        for (const auto& item : items)
            group.emplace_back(Tween::to(item.picture, GROUP_SECONDS[key], toPose(item.keys[key]), {.ease = "linear"}));
        _sequence.appendGroup(group);
    }
    Random& random = Random::current();
    std::vector<TimelineItem> last;
    for (const auto& item : items) {
        // An item whose target index is out of range flies to (0, 0).
        const Point target = item.target < targets.size() ? targets[item.target] : Point{};
        const double scale = FINAL_SCALE_MIN + FINAL_SCALE_RANGE * random.nextDouble();
        const double rotation = FINAL_ROTATION_MIN + FINAL_ROTATION_RANGE * random.nextDouble();
        last.emplace_back(Tween::to(item.picture, GROUP_SECONDS[3],
                                    {{"x", target.x}, {"y", target.y}, {"scaleX", scale}, {"scaleY", scale},
                                     {"rotation", rotation}},
                                    {.ease = "linear"}));
    }
    _sequence.appendGroup(last);

    auto result = std::make_shared<TriggerFuture>();
    // dispose runs only on completion. After stop or a new play it is not called, so the pictures
    // of an interrupted flight are left to the caller.
    result->onSuccess(std::move(dispose));
    // The sequence holds the result until its end; emptied first, it drops it pending.
    _sequence.appendCall([result] { result->complete(); });
    return result;
}

void PurchaseFlight::stop() {
    if (!_sequence.valid()) return;
    // Emptied before the kill so that the final call cannot complete the future. The fresh
    // Timeline below makes a repeated stop do nothing and the next play create a new sequence.
    _sequence.clear();
    _sequence.kill();
    _sequence = Timeline();
}

}  // namespace qx
