/*
 * Forwards the calls of a copyable handle to one shared TimelineAnimation. Steps are stored at
 * absolute times; the append forms first ask for appendPosition(). Playback calls pass
 * controllable(), which refuses killed and nested timelines, then set the flags and call
 * schedule() to bring the timeline back into its juggler. On an empty handle changes do nothing
 * and queries give 0, false or no value.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <string>

#include "platform/PlatformWarnings.h"
#include "platform/tween/TimelineAnimation.h"
#include "platform/tween/TweenAnimation.h"

namespace qx {

Timeline Timeline::create(const TimelineOptions& options) { return Timeline(TimelineAnimation::create(options)); }

Timeline& Timeline::append(const TimelineItem& item, double offset) {
    // With the steps ending at 1, an offset of -0.3 places the item at 0.7; insert() raises a
    // result below 0 to 0.
    if (_timeline) _timeline->insert(item.animation(), _timeline->appendPosition() + offset);
    return *this;
}

Timeline& Timeline::appendGroup(const std::vector<TimelineItem>& items, double offset) {
    if (!_timeline) return *this;
    // Read once before the loop, because each insert can move the end. With the steps ending at 2
    // and an offset of 0.5, every item goes to 2.5.
    const double at = _timeline->appendPosition() + offset;
    for (const auto& item : items) _timeline->insert(item.animation(), at);
    return *this;
}

Timeline& Timeline::insert(const TimelineItem& item, double time) {
    if (_timeline) _timeline->insert(item.animation(), time);
    return *this;
}

Timeline& Timeline::appendCall(std::function<void()> fn, double offset) {
    if (_timeline)
        _timeline->insert(TweenAnimation::createStep(0, std::move(fn)), _timeline->appendPosition() + offset);
    return *this;
}

Timeline& Timeline::insertCall(std::function<void()> fn, double time) {
    if (_timeline) _timeline->insert(TweenAnimation::createStep(0, std::move(fn)), time);
    return *this;
}

Timeline& Timeline::appendPause(double seconds) {
    // The pause is a step without a function; its length alone moves the end for later appends.
    // Steps placed with insert() can still overlap it.
    if (_timeline) _timeline->insert(TweenAnimation::createStep(seconds, {}), _timeline->appendPosition());
    return *this;
}

Timeline& Timeline::addLabel(const std::string& name) {
    // The time is fixed now; steps added later do not move the label.
    if (_timeline) _timeline->addLabel(name, _timeline->appendPosition());
    return *this;
}

Timeline& Timeline::addLabel(const std::string& name, double time) {
    if (_timeline) _timeline->addLabel(name, time);
    return *this;
}

std::optional<double> Timeline::labelTime(std::string_view name) const {
    return _timeline ? _timeline->labelTime(name) : std::nullopt;
}

// The word in what completes the warning, as in "play the parent".
bool Timeline::controllable(const char* what) const {
    if (!_timeline || _timeline->killed()) return false;
    if (_timeline->parent()) {
        PlatformWarnings::warn("Timeline", std::string("a nested timeline follows its parent; ") + what + " the parent");
        return false;
    }
    return true;
}

void Timeline::play() {
    if (!controllable("play")) return;
    // The flag must be cleared before schedule(), which turns away a paused timeline.
    _timeline->setPaused(false);
    _timeline->setReversed(false);
    _timeline->schedule();
}

void Timeline::pause() {
    if (!controllable("pause")) return;
    _timeline->setPaused(true);
    // A paused timeline needs no frames; schedule() puts it back on resume().
    _timeline->leaveJuggler();
}

void Timeline::resume() {
    if (!controllable("resume")) return;
    _timeline->setPaused(false);
    _timeline->schedule();
}

void Timeline::reverse() {
    if (!controllable("reverse")) return;
    _timeline->setPaused(false);
    _timeline->setReversed(true);
    _timeline->schedule();
}

void Timeline::seek(double time) {
    if (controllable("seek")) _timeline->seek(time);
}

bool Timeline::seekToLabel(std::string_view name) {
    const auto at = labelTime(name);
    if (!at) {
        if (_timeline) PlatformWarnings::warn("Timeline", "no label \"" + std::string(name) + "\"");
        return false;
    }
    seek(*at);
    return true;
}

void Timeline::setProgress(double progress) { seek(std::clamp(progress, 0.0, 1.0) * duration()); }

double Timeline::progress() const {
    if (!_timeline) return 0;
    const double d = _timeline->cycleDuration();
    // A cycle without length has no share to compute, so completion decides between 0 and 1.
    if (d <= 0) return _timeline->completed() ? 1 : 0;
    return std::clamp(_timeline->playhead() / d, 0.0, 1.0);
}

double Timeline::time() const { return _timeline ? _timeline->playhead() : 0; }

double Timeline::duration() const { return _timeline ? _timeline->cycleDuration() : 0; }

void Timeline::jumpToEnd() {
    if (!controllable("jump")) return;
    // The jump runs to the end, so a backward direction is dropped first.
    _timeline->setReversed(false);
    _timeline->jumpToEnd();
    // The jump happens outside a juggler pass, so a finished timeline is taken out here.
    if (_timeline->doneInJuggler()) _timeline->leaveJuggler();
}

void Timeline::clear() {
    if (_timeline) _timeline->clear();
}

void Timeline::kill() {
    // Not guarded by controllable(): a nested timeline can be killed on its own.
    if (_timeline) _timeline->kill();
}

bool Timeline::isActive() const { return _timeline && !_timeline->killed() && !_timeline->completed(); }

bool Timeline::paused() const { return _timeline && _timeline->paused(); }

bool Timeline::reversed() const { return _timeline && _timeline->reversed(); }

}  // namespace qx
