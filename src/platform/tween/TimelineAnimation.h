#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/TimelineOptions.h"

namespace qx {

class JugglerCore;

// The animation behind a Timeline: steps (tweens, calls, pauses, timelines) placed at times on
// one clock. Moving forward renders the steps in time order, stopping at every start and end on
// the way so callbacks run in the order of their times; a later step renders after an earlier
// one, so it takes a shared property over. Moving back runs no callbacks.
class TimelineAnimation final : public Animation {
public:
    // A timeline in the options' juggler; null when the owner has ended.
    static std::shared_ptr<TimelineAnimation> create(const TimelineOptions& options);

    // A timeline that plays in the juggler home (see create).
    TimelineAnimation(Timing timing, Callbacks callbacks, Guard owner, std::weak_ptr<JugglerCore> home);
    ~TimelineAnimation() override;

    // One cycle lasts until the end of the last step.
    double cycleDuration() const override { return _contentEnd; }
    // Its start and end, and the starts and ends of its steps.
    double nextEventTime(double after) const override;
    // Also done while paused: the handle keeps it, play() brings it back.
    bool doneInJuggler() const override;
    // Also kills every step.
    void kill() override;
    // Also ends the endless repetition of its steps.
    void stopRepeating() override;

    // Places child at a time of the timeline, taking it from its juggler or timeline; false
    // (after a warning) when it cannot be placed.
    bool insert(const std::shared_ptr<Animation>& child, double position);
    // Where the next appended step goes: after all steps, or at the playhead once past them.
    double appendPosition() const;
    // Forgets a child that moves elsewhere.
    void removeChild(Animation* child);
    // Drops every step and label; the playhead stays.
    void clear();
    // Names a time.
    void addLabel(const std::string& name, double time);
    // The time of a label.
    std::optional<double> labelTime(std::string_view name) const;
    // The playhead within the current cycle.
    double playhead() const;
    // Puts the playhead at time without callbacks.
    void seek(double time);
    // Goes back into its juggler when it has something to play.
    void schedule();

protected:
    void update(double a, bool atEnd, bool runEvents) override;

private:
    struct Child {
        double position;
        std::shared_ptr<Animation> animation;
    };

    // Moves the steps to cycle time `to`; false when a callback interrupted the render.
    bool moveChildren(double to, bool runEvents, std::uint64_t generation);
    // Recomputes the length after a change of steps, up through the parents.
    void contentChanged();
    void computeContentEnd();

    std::vector<Child> _children;
    std::map<std::string, double, std::less<>> _labels;
    double _contentEnd = 0;
    double _childTime = -1;  // the cycle time the steps were last rendered at; -1 before all
    std::int64_t _childCycle = 0;
    std::weak_ptr<JugglerCore> _home;
};

}  // namespace qx
