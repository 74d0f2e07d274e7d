/*
 * Drives animations from a loop's frame signal. On each frame onFrame() measures the clock time
 * since the last pass, and advanceTime() hands it to the held animations and lets the done ones
 * leave. While _depth is above 0, remove() only empties slots, so indices hold when callbacks add
 * or remove animations. The clock runs only while the frame listener is connected; _clockBase
 * banks the time of earlier runs. The core must be owned by a shared_ptr, as passes keep it alive
 * through shared_from_this().
 */
#include "platform/tween/JugglerCore.h"

#include <algorithm>

#include "platform/tween/Animation.h"

namespace qx {

namespace {
// Created within the first JugglerCore constructor, so at exit it is destroyed after a static
// juggler such as the root.
std::vector<JugglerCore*>& allJugglers() {
    static std::vector<JugglerCore*> list;
    return list;
}
}  // namespace

JugglerCore::JugglerCore() { allJugglers().push_back(this); }

JugglerCore::~JugglerCore() {
    std::erase(allJugglers(), this);
    // Animations may live on through other handles, so their link to this juggler is cut.
    for (auto& s : _slots) {
        if (s.animation) s.animation->setJuggler({}, 0);
    }
}

std::uint64_t JugglerCore::add(const std::shared_ptr<Animation>& animation) {
    dropIfLoopGone();
    const std::uint64_t id = _nextSlot++;
    double lag = 0;
    if (!_paused) {
        connect();
        // The next pass also covers time before this animation came. With the last pass at 1000
        // ms, an add at 1010 and a frame at 1016, the pass is 0.016 s, the lag 0.010 and the
        // animation advances 0.006. During a pass the lag stays 0.
        if (_depth == 0) lag = std::max(0.0, clockMs() - _lastPass) / 1000.0;
    } else {
        lag = std::max(0.0, _clockBase - _lastPass) / 1000.0;
    }
    _slots.push_back({id, animation, lag, true});
    animation->setJuggler(weak_from_this(), id);
    return id;
}

void JugglerCore::remove(std::uint64_t slot) {
    for (auto& s : _slots) {
        if (s.id == slot && s.animation) {
            s.animation->setJuggler({}, 0);
            s.animation.reset();
            break;
        }
    }
    if (_depth == 0) {
        compact();
        if (!hasAnimations()) disconnect();
    }
}

void JugglerCore::advanceTime(double seconds) {
    auto self = shared_from_this();  // a callback may destroy the Juggler that owns it
    if (_depth == 0) compact();
    ++_depth;
    // Animations added since the last pass go first: they start from the state in which they
    // were made, before the others move on, and take their properties over from there.
    const std::size_t count = _slots.size();
    // The count is fixed before the callbacks run: animations they add lie beyond it, stay fresh
    // and first move in the next pass.
    for (std::size_t i = 0; i < count; ++i) {
        if (_slots[i].fresh) advanceSlot(i, seconds);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!_slots[i].fresh) advanceSlot(i, seconds);
    }
    for (std::size_t i = 0; i < count; ++i) _slots[i].fresh = false;
    --_depth;
    if (_depth == 0) {
        compact();
        if (!hasAnimations()) disconnect();
    }
}

void JugglerCore::advanceSlot(std::size_t index, double seconds) {
    // The copy keeps the animation alive if a callback empties its slot. Slots are reached by
    // index because an add may reallocate the vector.
    auto animation = _slots[index].animation;
    if (!animation) return;
    const double lag = std::exchange(_slots[index].lag, 0.0);
    if (!animation->killed() && !animation->alive()) animation->kill();
    if (!animation->killed() && !animation->paused()) animation->advance(std::max(0.0, seconds - lag));
    // A callback may already have taken it out of the slot, so the slot is compared before
    // leaving.
    if (animation->doneInJuggler() && _slots[index].animation == animation) animation->leaveJuggler();
}

void JugglerCore::pause() {
    if (_paused) return;
    // Banks the elapsed time, so clockMs() stands still until resume(). Time between the last pass
    // and the pause is still delivered by the first pass afterwards.
    disconnect();
    _paused = true;
}

void JugglerCore::resume() {
    if (!_paused) return;
    _paused = false;
    dropIfLoopGone();
    if (hasAnimations()) connect();
}

void JugglerCore::clear() {
    auto self = shared_from_this();
    ++_depth;  // kills remove their slots; keep the indices still
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto animation = _slots[i].animation) animation->kill();
    }
    --_depth;
    if (_depth == 0) {
        compact();
        disconnect();
    }
}

std::size_t JugglerCore::size() {
    dropIfLoopGone();
    return static_cast<std::size_t>(std::count_if(_slots.begin(), _slots.end(),
                                                  [](const Slot& s) { return s.animation && !s.animation->killed(); }));
}

void JugglerCore::forEach(const std::function<void(const std::shared_ptr<Animation>&)>& fn) const {
    // Works on a copy because fn may kill animations and so empty slots.
    std::vector<std::shared_ptr<Animation>> held;
    for (const auto& s : _slots) {
        if (s.animation) held.push_back(s.animation);
    }
    for (const auto& a : held) fn(a);
}

void JugglerCore::forEachJuggler(const std::function<void(JugglerCore&)>& fn) {
    // Weak pointers let fn destroy other jugglers during the walk.
    std::vector<std::weak_ptr<JugglerCore>> list;
    for (auto* j : allJugglers()) list.push_back(j->weak_from_this());
    for (auto& w : list) {
        if (auto j = w.lock()) fn(*j);
    }
}

void JugglerCore::onFrame() {
    const double now = clockMs();
    const double seconds = std::max(0.0, now - _lastPass) / 1000.0;
    // Set before the callbacks run, so what they add is measured from this frame.
    _lastPass = now;
    advanceTime(seconds);
}

void JugglerCore::connect() {
    if (_frame.connected()) return;
    _loop = &Loop::current();
    _runSince = _loop->now();
    // The weak capture keeps the loop's listener from owning the juggler.
    _frame = _loop->enterFrame().add([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->onFrame();
    });
}

void JugglerCore::disconnect() {
    if (!_frame.connected()) return;
    _clockBase += static_cast<double>(_loop->now() - _runSince);
    _frame.disconnect();
    // A null _loop marks a deliberate disconnect. dropIfLoopGone() takes a set _loop without a
    // connection to mean that the loop was destroyed.
    _loop = nullptr;
}

void JugglerCore::dropIfLoopGone() {
    // The loop it ran on has been destroyed: nothing it holds can run again.
    if (!_loop || _frame.connected()) return;
    _loop = nullptr;
    _frame.release();
    for (auto& s : _slots) {
        // Moved out and unlinked first, so the kill finds no slot to remove.
        if (auto animation = std::move(s.animation)) {
            animation->setJuggler({}, 0);
            animation->kill();
        }
    }
    _slots.clear();
    _clockBase = 0;
    _lastPass = 0;
}

double JugglerCore::clockMs() const {
    if (!_frame.connected()) return _clockBase;
    return _clockBase + static_cast<double>(_loop->now() - _runSince);
}

void JugglerCore::compact() {
    std::erase_if(_slots, [](const Slot& s) { return !s.animation; });
}

bool JugglerCore::hasAnimations() const {
    return std::any_of(_slots.begin(), _slots.end(), [](const Slot& s) { return s.animation != nullptr; });
}

}  // namespace qx
