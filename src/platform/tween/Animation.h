#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Lifetime.h"

namespace qx {

class JugglerCore;
class TimelineAnimation;

// The time model shared by tweens, delayed calls and timelines: a delay, then one or more cycles
// of a duration (endless with repeat -1, every other one backwards with yoyo). It is driven
// either by a juggler (advance) or by its parent timeline (render at a local time).
class Animation : public std::enable_shared_from_this<Animation> {
public:
    // How long it waits and runs.
    struct Timing {
        double delay = 0;
        double duration = 0;
        int repeat = 0;
        bool yoyo = false;
    };
    // What it calls when it starts, renders and reaches its end.
    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };

    // Times closer than this are the same time (seconds).
    static constexpr double kEpsilon = 1e-9;

    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    // The unique id that handles check, so a handle never reaches another animation.
    std::uint64_t id() const { return _id; }
    // Seconds before the first cycle.
    double delay() const { return _timing.delay; }
    // The length of one cycle.
    virtual double cycleDuration() const { return _timing.duration; }
    // Extra cycles after the first; -1 for endless.
    int repeat() const { return _timing.repeat; }
    // Whether every other cycle runs backwards.
    bool yoyo() const { return _timing.yoyo; }
    // The length of all cycles (infinite when endless).
    double activeLength() const;
    // The local time of its end: delay plus all cycles.
    double endTime() const { return delay() + activeLength(); }
    // The local time last rendered.
    double time() const { return _time; }

    // Shows the state at local time t; with runEvents the callbacks crossed on the way run.
    void render(double t, bool runEvents);
    // The first local time after `after` at which something starts or ends (infinity: none).
    virtual double nextEventTime(double after) const;
    // Moves by dt seconds in its direction (a juggler's pass).
    virtual void advance(double dt);
    // Whether its juggler may let go of it.
    virtual bool doneInJuggler() const;
    // Whether its owner (and target) still exist.
    virtual bool alive() const;
    // Stops for good: no more callbacks, callbacks and children released.
    virtual void kill();
    // Ends endless repetition with the current cycle.
    virtual void stopRepeating();
    // Renders forward to its end, running every callback on the way in order.
    void jumpToEnd();

    // Whether it has been killed.
    bool killed() const { return _killed; }
    // Whether it is between its start and its end.
    bool running() const { return _phase == Phase::Active && !_killed; }
    // Whether it has reached its end.
    bool completed() const { return _phase == Phase::After; }
    // Whether it is held still.
    bool paused() const { return _paused; }
    // Holds it still or lets it run.
    void setPaused(bool paused) { _paused = paused; }
    // Whether it plays backwards (timelines).
    bool reversed() const { return _reversed; }
    // Sets the direction it plays in.
    void setReversed(bool reversed) { _reversed = reversed; }
    // The owner it ends with.
    const Guard& owner() const { return _owner; }
    // Whether it was given an owner.
    bool hasOwner() const { return _hasOwner; }

    // The juggler that advances it (none inside a timeline).
    void setJuggler(std::weak_ptr<JugglerCore> juggler, std::uint64_t slot);
    // Whether a juggler advances it.
    bool inJuggler() const { return _slot != 0; }
    // Leaves its juggler's slot.
    void leaveJuggler();
    // The timeline that drives it, if any.
    TimelineAnimation* parent() const { return _parent; }
    // Sets the timeline that drives it.
    void setParent(TimelineAnimation* parent) { _parent = parent; }
    // Leaves its juggler or its parent timeline.
    void detach();
    // The outermost timeline it belongs to, or itself.
    const Animation* topmost() const;

protected:
    enum class Phase { Before, Active, After };

    Animation(Timing timing, Callbacks callbacks, Guard owner);
    // Runs once, when it first reaches its start.
    virtual void init() {}
    // Shows the state at active time a (0 to activeLength; atEnd at the end).
    virtual void update(double a, bool atEnd, bool runEvents) = 0;
    // Calls fn through a copy, so fn may kill its animation while it runs.
    static void invoke(const std::function<void()>& fn);
    // The cycle of active time a and the time within it (reversed in yoyo's backward cycles).
    void cyclePosition(double a, bool atEnd, std::int64_t& cycle, double& local) const;

    // Counts renders; a loop that sees it change knows a callback rendered it anew.
    std::uint64_t generation() const { return _generation; }

    Timing _timing;
    Callbacks _callbacks;
    Phase _phase = Phase::Before;
    bool _initialized = false;

private:
    std::uint64_t _id;
    Guard _owner;
    bool _hasOwner;
    double _time = 0;
    std::uint64_t _generation = 0;
    bool _killed = false;
    bool _paused = false;
    bool _reversed = false;
    std::weak_ptr<JugglerCore> _juggler;
    std::uint64_t _slot = 0;
    TimelineAnimation* _parent = nullptr;
};

}  // namespace qx
