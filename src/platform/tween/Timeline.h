#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/TimelineItem.h"
#include "platform/tween/TimelineOptions.h"

namespace qx {

class TimelineAnimation;

// A shared handle to a timeline: steps placed at times (seconds) and played on one clock. Steps
// are tweens, delayed calls, calls, pauses and other timelines. A timeline plays as soon as it is
// made (unless paused) and stays usable after its end: a step appended to a timeline that has run
// out starts at once. It ends when killed, with its owner or with its juggler; dropping every
// handle lets it finish on its own.
//
//   auto tl = Timeline::create({.onComplete = [this] { _done.complete(); }});
//   tl.append(Tween::to(panel, 0.3, {{"x", slot + 10}}))
//     .append(Tween::to(panel, 0.13, {{"x", slot - 10}}))
//     .appendGroup({Tween::to(a, 0.5, {{"alpha", 1}}), Tween::to(b, 0.5, {{"alpha", 1}})})
//     .appendCall([this] { reveal(); })
//     .appendPause(1.0);
//   tl.jumpToEnd();  // skip: every remaining step and callback runs now, in order
class Timeline {
public:
    // An empty handle.
    Timeline() = default;

    // Makes a timeline.
    static Timeline create(const TimelineOptions& options = {});

    // Whether the handle refers to a timeline.
    bool valid() const { return _timeline != nullptr; }

    // Adds a step after every step (or at the playhead once past them), shifted by offset
    // (negative: overlapping the end of the previous steps).
    Timeline& append(const TimelineItem& item, double offset = 0);
    // Adds steps that start together after every step, each after its own delay.
    Timeline& appendGroup(const std::vector<TimelineItem>& items, double offset = 0);
    // Adds a step at a time.
    Timeline& insert(const TimelineItem& item, double time);
    // Adds a call after every step.
    Timeline& appendCall(std::function<void()> fn, double offset = 0);
    // Adds a call at a time.
    Timeline& insertCall(std::function<void()> fn, double time);
    // Adds a stretch of seconds in which nothing happens.
    Timeline& appendPause(double seconds);
    // Names the time where the next appended step would go.
    Timeline& addLabel(const std::string& name);
    // Names a time.
    Timeline& addLabel(const std::string& name, double time);
    // The time of a label.
    std::optional<double> labelTime(std::string_view name) const;

    // Plays forward from the playhead.
    void play();
    // Holds it still.
    void pause();
    // Goes on in the direction it had.
    void resume();
    // Plays backward from the playhead to the start; no callback runs on the way.
    void reverse();
    // Puts the playhead at a time without running callbacks; playback goes on from there.
    void seek(double time);
    // Puts the playhead at a label; false when there is no such label.
    bool seekToLabel(std::string_view name);
    // Puts the playhead at a share (0 to 1) of the duration.
    void setProgress(double progress);
    // The playhead as a share of the duration.
    double progress() const;
    // The playhead in seconds (within the current cycle).
    double time() const;
    // The length of one cycle: the end of the last step.
    double duration() const;
    // Shows the end state at once, running every remaining step's callbacks in their order (an
    // endless timeline ends with its current cycle).
    void jumpToEnd();
    // Drops every step and label; steps appended afterwards start from the playhead.
    void clear();
    // Stops for good; no callback runs.
    void kill();

    // Whether it exists, is not killed and has not reached its end.
    bool isActive() const;
    // Whether it is held still.
    bool paused() const;
    // Whether it plays backward.
    bool reversed() const;

    // The timeline behind the handle (for the tween classes).
    const std::shared_ptr<TimelineAnimation>& animation() const { return _timeline; }

private:
    explicit Timeline(std::shared_ptr<TimelineAnimation> timeline) : _timeline(std::move(timeline)) {}
    bool controllable(const char* what) const;

    std::shared_ptr<TimelineAnimation> _timeline;
};

}  // namespace qx
