#pragma once

#include <cstddef>
#include <memory>

namespace qx {

class JugglerCore;

// Runs animations (tweens, delayed calls, timelines) on the current loop's frames. The root
// juggler runs everything that names no juggler; a feature may own a juggler of its own to pause
// or drop all of its animations at once. Destroying a juggler kills what it holds, silently.
class Juggler {
public:
    // A juggler of a feature's own, running on the current loop.
    Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;
    ~Juggler();

    // The app's default juggler.
    static Juggler& root();

    // Holds every animation still; they go on from there on resume().
    void pause();
    // Lets the animations run on.
    void resume();
    // Whether the juggler is paused.
    bool paused() const;
    // Kills every animation it holds; no callback runs.
    void clear();
    // The number of animations it holds (a timeline counts as one).
    std::size_t size() const;

    // The state behind the juggler (for the tween classes).
    const std::shared_ptr<JugglerCore>& core() const { return _core; }

private:
    std::shared_ptr<JugglerCore> _core;
};

}  // namespace qx
