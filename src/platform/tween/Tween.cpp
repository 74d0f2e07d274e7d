/*
 * Offers static factories and a weak handle for controlling what they make. The factories pass
 * their arguments to TweenAnimation and wrap the result, where null gives an empty handle. The
 * control methods go through lock() first and do nothing, or answer false, when it finds no
 * animation. A step inside a timeline ignores pause, resume and jumpToEnd, since its timeline
 * drives it, but it can still be killed.
 */
#include "platform/tween/Tween.h"

#include "platform/PlatformWarnings.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/JugglerCore.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenTargetIndex.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
// The resume matters as well as the killing: a root juggler left paused would hold still the
// tweens made after the reset.
const InstanceResets::Registration registration(InstanceResets::Platform, +[] {
    Tween::killAll();
    Juggler::root().resume();
});
}  // namespace

namespace {
// Compares what the guards refer to without locking them, so it also works once the owner has
// expired.
bool sameOwner(const Guard& a, const Guard& b) { return !a.owner_before(b) && !b.owner_before(a); }
}  // namespace

Tween::Tween(const std::shared_ptr<Animation>& animation) {
    if (!animation) return;
    _animation = animation;
    _id = animation->id();
}

Tween Tween::to(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& properties,
                const TweenOptions& options) {
    return Tween(TweenAnimation::create(TweenAnimation::Kind::To, target, duration, {}, properties, options));
}

Tween Tween::from(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& properties,
                  const TweenOptions& options) {
    // The values go in the first list here and in the second for to(); create() picks the list by
    // kind.
    return Tween(TweenAnimation::create(TweenAnimation::Kind::From, target, duration, properties, {}, options));
}

Tween Tween::fromTo(const std::weak_ptr<ITweenTarget>& target, double duration, const TweenProperties& from,
                    const TweenProperties& to, const TweenOptions& options) {
    return Tween(TweenAnimation::create(TweenAnimation::Kind::FromTo, target, duration, from, to, options));
}

Tween Tween::delayedCall(double delay, std::function<void()> fn, const DelayedCallOptions& options) {
    return Tween(TweenAnimation::createCall(delay, std::move(fn), options));
}

void Tween::killTweensOf(const std::weak_ptr<ITweenTarget>& target, const std::vector<std::string>& properties) {
    const auto names = TweenAnimation::targetPropertyNames(properties);
    for (const auto& tween : TweenTargetIndex::tweensOf(target)) {
        // No names means the whole tween. With names, a tween dies only when it has no other
        // property left.
        if (names.empty()) {
            tween->kill();
        } else {
            tween->removeProperties(names);
        }
    }
}

void Tween::killDelayedCallsTo(const Guard& owner) {
    JugglerCore::forEachJuggler([&](JugglerCore& juggler) {
        juggler.forEach([&](const std::shared_ptr<Animation>& a) {
            auto* call = dynamic_cast<TweenAnimation*>(a.get());
            // Two empty guards compare as the same owner, so calls without an owner have to be
            // ruled out before sameOwner().
            if (call && call->kind() == TweenAnimation::Kind::Call && call->hasOwner() &&
                sameOwner(call->owner(), owner)) {
                call->kill();
            }
        });
    });
}

void Tween::killAll() {
    JugglerCore::forEachJuggler([](JugglerCore& juggler) { juggler.clear(); });
}

void Tween::kill() {
    if (auto a = lock()) a->kill();
}

void Tween::pause() {
    auto a = lock();
    if (!a) return;
    if (a->parent()) {
        PlatformWarnings::warn("Tween", "a step of a timeline follows its timeline; pause the timeline");
        return;
    }
    a->setPaused(true);
}

void Tween::resume() {
    auto a = lock();
    if (!a || a->parent()) return;
    a->setPaused(false);
}

void Tween::jumpToEnd() {
    auto a = lock();
    if (!a) return;
    if (a->parent()) {
        PlatformWarnings::warn("Tween", "a step of a timeline follows its timeline; jump the timeline");
        return;
    }
    a->jumpToEnd();
    if (a->doneInJuggler()) a->leaveJuggler();
}

bool Tween::isActive() const {
    auto a = lock();
    return a && !a->killed() && !a->completed();
}

bool Tween::paused() const {
    auto a = lock();
    return a && a->paused();
}

std::shared_ptr<Animation> Tween::lock() const {
    auto a = _animation.lock();
    // The id was noted when the handle was made, so an animation that now carries another id is
    // treated as gone.
    return a && a->id() == _id ? a : nullptr;
}

}  // namespace qx
