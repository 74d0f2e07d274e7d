#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Connection.h"
#include "platform/Loop.h"

namespace qx {

class Animation;

// The state behind a Juggler: its slots, its clock and its frame listener. It listens to the
// current loop's frames only while it has unpaused animations. Removal during a pass marks the
// slot; the list is compacted once the pass is over.
class JugglerCore : public std::enable_shared_from_this<JugglerCore> {
public:
    // An empty juggler; it joins the list of all jugglers.
    JugglerCore();
    JugglerCore(const JugglerCore&) = delete;
    JugglerCore& operator=(const JugglerCore&) = delete;
    ~JugglerCore();

    // Adds an animation; it starts at this moment of the juggler's clock. Returns its slot id.
    std::uint64_t add(const std::shared_ptr<Animation>& animation);
    // Marks the slot of that id as removed (an unknown id does nothing).
    void remove(std::uint64_t slot);
    // One pass: advances every animation by seconds and lets go of those that are done.
    void advanceTime(double seconds);
    // Holds every animation still; the clock stops.
    void pause();
    // Lets the animations run on from where they stood.
    void resume();
    bool paused() const { return _paused; }
    // Kills every animation it holds, without callbacks.
    void clear();
    // The number of animations it holds.
    std::size_t size();
    // Calls fn with every animation it holds.
    void forEach(const std::function<void(const std::shared_ptr<Animation>&)>& fn) const;

    // Calls fn with every juggler that exists.
    static void forEachJuggler(const std::function<void(JugglerCore&)>& fn);

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Animation> animation;
        double lag;  // seconds of the next pass that passed before it was added
        bool fresh;  // added since the last pass
    };

    void advanceSlot(std::size_t index, double seconds);
    void onFrame();
    void connect();
    void disconnect();
    void dropIfLoopGone();
    double clockMs() const;
    void compact();
    bool hasAnimations() const;

    std::vector<Slot> _slots;
    std::uint64_t _nextSlot = 1;
    int _depth = 0;
    bool _paused = false;
    Loop* _loop = nullptr;
    ScopedConnection _frame;
    TimeMs _runSince = 0;   // the loop time when the clock last started running
    double _clockBase = 0;  // clock milliseconds run before that
    double _lastPass = 0;   // the clock at the last pass
};

}  // namespace qx
