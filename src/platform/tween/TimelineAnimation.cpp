/*
 * Plays child animations on a shared clock. update() turns elapsed time into a cycle and a time
 * within it, and moveChildren() renders the children there: forward moves stop at each event time
 * so that callbacks of different steps run in time order, backward moves are one silent jump.
 * _children stays sorted by position, and _contentEnd must be recomputed whenever a child or its
 * length changes. contentChanged() passes such changes up to the outermost timeline, the one that
 * sits in a juggler; nested ones are rendered by their parent.
 */
#include "platform/tween/TimelineAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/PlatformWarnings.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/JugglerCore.h"

namespace qx {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kBeforeAll = -1;  // a cycle time before every step
constexpr int kMaxStepsPerMove = 100000;

// A guard that was not set also reports expired. Comparing it with an empty one in both directions
// tells "no owner" from "owner gone".
bool ownerEnded(const Guard& owner) {
    const Guard none;
    const bool set = owner.owner_before(none) || none.owner_before(owner);
    return set && owner.expired();
}
}  // namespace

std::shared_ptr<TimelineAnimation> TimelineAnimation::create(const TimelineOptions& options) {
    if (ownerEnded(options.owner)) return nullptr;
    auto home = (options.juggler ? *options.juggler : Juggler::root()).core();
    auto timeline = std::make_shared<TimelineAnimation>(
        Timing{options.delay, 0, options.repeat, options.yoyo},
        Callbacks{options.onStart, options.onUpdate, options.onComplete}, options.owner, home);
    // Must precede schedule(), or a timeline made paused would enter the juggler. Scheduling has
    // to wait until make_shared has returned, as it uses shared_from_this().
    timeline->setPaused(options.paused);
    timeline->schedule();
    return timeline;
}

TimelineAnimation::TimelineAnimation(Timing timing, Callbacks callbacks, Guard owner, std::weak_ptr<JugglerCore> home)
    : Animation(timing, std::move(callbacks), std::move(owner)), _home(std::move(home)) {}

TimelineAnimation::~TimelineAnimation() {
    // Children held elsewhere would otherwise keep a dangling parent pointer.
    for (auto& c : _children) c.animation->setParent(nullptr);
}

// Gives the earliest moment later than after at which something happens, on this timeline's axis,
// delay included; infinity when nothing is left. With delay 0.5, repeating cycles of 2 and after =
// 2.7, the cycle is 1 and local 0.2. A child at 1 whose next event is its own 0 gives 0.5 + 2 + 1
// = 3.5, ahead of the cycle's end at 4.5.
double TimelineAnimation::nextEventTime(double after) const {
    if (delay() > after + kEpsilon) return delay();
    const double a = after - delay();
    const double len = activeLength();
    const double d = _contentEnd;
    if (a >= len - kEpsilon || d <= kEpsilon) return kInfinity;
    std::int64_t cycle = 0;
    double local = 0;
    cyclePosition(a, false, cycle, local);
    // An endless cycle is handled apart, since 0 * infinity is NaN.
    const double cycleStart = std::isinf(d) ? 0 : static_cast<double>(cycle) * d;
    double best = std::isinf(d) ? kInfinity : delay() + std::min(len, cycleStart + d);
    // Odd yoyo cycles run backward without callbacks, so only their end counts as an event.
    if (!(yoyo() && (cycle & 1))) {
        for (const auto& c : _children) {
            const double e = c.animation->nextEventTime(local - c.position);
            if (!std::isfinite(e)) continue;
            const double at = delay() + cycleStart + c.position + e;
            if (at > after + kEpsilon) best = std::min(best, at);
        }
    }
    return best > after + kEpsilon ? best : kInfinity;
}

// Counting a pause as done makes the juggler let go of it and schedule() refuse it.
bool TimelineAnimation::doneInJuggler() const { return paused() || Animation::doneInJuggler(); }

void TimelineAnimation::kill() {
    if (killed()) return;
    // The list is taken out first, so nothing that runs during the kill finds the children still
    // here.
    auto children = std::move(_children);
    _children.clear();
    _labels.clear();
    Animation::kill();
    for (auto& c : children) {
        c.animation->setParent(nullptr);
        c.animation->kill();
    }
}

void TimelineAnimation::stopRepeating() {
    // Children stop first, so that the content end is recomputed from their new lengths before
    // this timeline's own repeats are dropped.
    for (auto& c : _children) c.animation->stopRepeating();
    computeContentEnd();
    Animation::stopRepeating();
}

bool TimelineAnimation::insert(const std::shared_ptr<Animation>& child, double position) {
    if (killed()) {
        PlatformWarnings::warn("Timeline", "a killed timeline takes no steps; the step is dropped");
        // A step that belongs to no other timeline is killed, or it would go on playing by itself.
        if (child && !child->parent()) child->kill();
        return false;
    }
    if (!child || child->killed()) {
        PlatformWarnings::warn("Timeline", "the step is gone or killed; it is not added");
        return false;
    }
    // Walking up the parents also refuses an ancestor, which would make the nesting circular.
    for (const Animation* a = this; a; a = a->parent()) {
        if (a == child.get()) {
            PlatformWarnings::warn("Timeline", "a timeline cannot contain itself");
            return false;
        }
    }
    if (!std::isfinite(position)) {
        PlatformWarnings::warn("Timeline", "a step cannot be placed after an endless one");
        return false;
    }
    position = std::max(0.0, position);
    // The reference may name the very pointer that detach() clears, so a copy holds the animation.
    auto keep = child;
    keep->detach();
    keep->setParent(this);
    // upper_bound places a step behind those at the same position, so equal times render in the
    // order of insertion.
    auto it = std::upper_bound(_children.begin(), _children.end(), position,
                               [](double p, const Child& c) { return p < c.position; });
    _children.insert(it, Child{position, keep});
    contentChanged();
    return true;
}

double TimelineAnimation::appendPosition() const {
    // With repeats, time() runs across cycles and is no position within one, so only the content
    // end counts.
    if (repeat() != 0) return _contentEnd;
    // After clear() the content end is 0; with delay 0.5 and time() at 2, the next step goes to
    // 1.5.
    return std::max(_contentEnd, std::max(0.0, time() - delay()));
}

void TimelineAnimation::removeChild(Animation* child) {
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](const Child& c) { return c.animation.get() == child; });
    if (it == _children.end()) return;
    // Holds the child through the erase, which may drop the last other reference.
    auto keep = it->animation;
    _children.erase(it);
    keep->setParent(nullptr);
    computeContentEnd();
    if (parent()) parent()->contentChanged();
}

void TimelineAnimation::clear() {
    auto children = std::move(_children);
    _children.clear();
    _labels.clear();
    for (auto& c : children) {
        c.animation->setParent(nullptr);
        c.animation->kill();
    }
    contentChanged();
}

void TimelineAnimation::addLabel(const std::string& name, double time) { _labels[name] = std::max(0.0, time); }

std::optional<double> TimelineAnimation::labelTime(std::string_view name) const {
    auto it = _labels.find(name);
    if (it == _labels.end()) return std::nullopt;
    return it->second;
}

// _childTime is -1 while the children stand before their start; callers see 0.
double TimelineAnimation::playhead() const { return std::max(0.0, _childTime); }

void TimelineAnimation::seek(double time) {
    if (killed()) return;
    auto self = shared_from_this();
    const double len = activeLength();
    // render() counts from before the delay, so it is added. An endless timeline has no upper
    // bound.
    render(delay() + std::clamp(time, 0.0, std::isfinite(len) ? len : std::max(0.0, time)), false);
    schedule();
}

void TimelineAnimation::schedule() {
    if (killed() || parent() || inJuggler() || doneInJuggler()) return;
    auto home = _home.lock();
    if (!home) {
        kill();  // its juggler has been destroyed
        return;
    }
    home->add(shared_from_this());
}

// Applies time a since the start. The generation is noted first: if a callback kills the timeline
// or changes generation(), the rest of the move is dropped.
void TimelineAnimation::update(double a, bool atEnd, bool runEvents) {
    const std::uint64_t gen = generation();
    if (_phase == Phase::Before) {  // moved back before its start
        moveChildren(kBeforeAll, false, gen);
        _childCycle = 0;
        return;
    }
    std::int64_t cycle = 0;
    double local = 0;
    cyclePosition(a, atEnd, cycle, local);
    if (cycle == _childCycle) {
        moveChildren(local, runEvents, gen);
        return;
    }
    const double d = _contentEnd;
    if (cycle > _childCycle) {
        // Finish the cycle in its direction, then enter the new one at its start.
        const bool backwards = yoyo() && (_childCycle & 1);
        // With cycles of 2 and no yoyo, going from 1.9 to 0.1 of the next cycle moves the children
        // to 2 with callbacks, back to -1 without, then to 0.1 with callbacks.
        if (!moveChildren(backwards ? 0 : d, runEvents && !backwards, gen)) return;
        // A yoyo cycle starts where the last one turned: odd ones at d, even ones at 0.
        if (!moveChildren(yoyo() ? ((cycle & 1) ? d : 0) : kBeforeAll, false, gen)) return;
    } else {
        // For an earlier cycle the children are rewound and brought forward to local again,
        // silently.
        if (!moveChildren(kBeforeAll, false, gen)) return;
        runEvents = false;
    }
    _childCycle = cycle;
    moveChildren(local, runEvents, gen);
}

bool TimelineAnimation::moveChildren(double to, bool runEvents, std::uint64_t gen) {
    const auto interrupted = [&] { return killed() || generation() != gen; };
    if (to < _childTime - kEpsilon) {
        // Backwards, without callbacks; the earliest step renders last.
        const auto snapshot = _children;
        // Going from the last step to the first lets the earliest step write last, so its values
        // stand where steps share a property.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (it->animation->parent() != this || it->animation->paused()) continue;
            it->animation->render(to - it->position, false);
            if (interrupted()) return false;
        }
        _childTime = to;
        return true;
    }
    double at = _childTime;
    for (int step = 0;; ++step) {
        // Taken anew for each stop, so steps that a callback adds join at the next one; the parent
        // check below skips those removed meanwhile.
        const auto snapshot = _children;
        double next = kInfinity;
        for (const auto& c : snapshot) {
            if (c.animation->killed()) continue;
            const double e = c.animation->nextEventTime(at - c.position);
            if (std::isfinite(e) && c.position + e > at + kEpsilon) next = std::min(next, c.position + e);
        }
        // With events at 1 and 3, a move from 0.5 to 1.5 renders at 1, then at 1.5. An event at
        // the target itself is left to the last render. The step limit ends a very long run by
        // going straight to the target.
        const bool last = !(next < to - kEpsilon) || step >= kMaxStepsPerMove;
        at = last ? to : next;
        for (const auto& c : snapshot) {
            if (c.animation->parent() != this || c.animation->paused()) continue;
            c.animation->render(at - c.position, runEvents);
            if (interrupted()) return false;
        }
        _childTime = at;
        if (last) return true;
    }
}

void TimelineAnimation::computeContentEnd() {
    double end = 0;
    for (const auto& c : _children) end = std::max(end, c.position + c.animation->endTime());
    _contentEnd = end;
}

void TimelineAnimation::contentChanged() {
    computeContentEnd();
    // A timeline that ran out and got more to play runs on from where it stands.
    if (_phase == Phase::After && time() - delay() < activeLength() - kEpsilon) _phase = Phase::Active;
    // The parent's length depends on this one's, so the change travels up.
    if (parent()) parent()->contentChanged();
    // Brings back an outermost timeline that had run out and left its juggler; a nested one is
    // unaffected.
    schedule();
}

}  // namespace qx
