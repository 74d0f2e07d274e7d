/*
 * Runs a timeline: a playhead over numbered frames that places children from keyframed layers and
 * runs code per frame. The play, goto and tick methods all go through moveTo, which stores the
 * frame, updates the layers and then runs the frame's action and script, so that code finds the
 * children already in place and may move the playhead again, nested. The loop's frame clock drives
 * onTick and is connected only while updateClock finds a need for it. Playhead, labels and layers
 * count frames from 1, scripts and actions from 0.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Event.h"
#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/DisplayEventType.h"

namespace qx {

namespace {

// Scripts that keep sending the playhead elsewhere stop after this many nested moves.
constexpr int kMaxScriptDepth = 32;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The turn from a to b the short way round.
double lerpDegrees(double a, double b, double t) {
    // The inner fmod and the 540 make the sum positive, so the outer fmod yields 0 to 360 and d
    // lies from -180 up to, but not including, 180. From 350 to 10: -340 + 540 = 200, less 180 is
    // a turn of 20, ending at 370 rather than going back through 180. An exact half turn goes in
    // the negative direction.
    const double d = std::fmod(std::fmod(b - a, 360.0) + 540.0, 360.0) - 180.0;
    return a + d * t;
}

// A size is blended only when both keys give one; otherwise the earlier key's value, or its
// absence, holds until the next key.
std::optional<double> lerpOptional(const std::optional<double>& a, const std::optional<double>& b, double t) {
    if (a && b) return lerp(*a, *b, t);
    return a;
}

MovieClip::ChildState interpolate(const MovieClip::ChildState& a, const MovieClip::ChildState& b, double t) {
    // Starting from a copy of the earlier key keeps what has no halfway value, such as visible,
    // unchanged until the next key is reached.
    MovieClip::ChildState s = a;
    s.x = lerp(a.x, b.x, t);
    s.y = lerp(a.y, b.y, t);
    s.scaleX = lerp(a.scaleX, b.scaleX, t);
    s.scaleY = lerp(a.scaleY, b.scaleY, t);
    s.rotation = lerpDegrees(a.rotation, b.rotation, t);
    s.alpha = lerp(a.alpha, b.alpha, t);
    const ColorTransform& p = a.color;
    const ColorTransform& q = b.color;
    s.color = {lerp(p.redMultiplier, q.redMultiplier, t), lerp(p.greenMultiplier, q.greenMultiplier, t),
               lerp(p.blueMultiplier, q.blueMultiplier, t), lerp(p.alphaMultiplier, q.alphaMultiplier, t),
               lerp(p.redOffset, q.redOffset, t),         lerp(p.greenOffset, q.greenOffset, t),
               lerp(p.blueOffset, q.blueOffset, t),       lerp(p.alphaOffset, q.alphaOffset, t)};
    s.width = lerpOptional(a.width, b.width, t);
    s.height = lerpOptional(a.height, b.height, t);
    return s;
}

// Width and height are not filled in, so a state taken from an object restores its scales without
// forcing a size.
MovieClip::ChildState stateOf(const DisplayObject& o) {
    MovieClip::ChildState s;
    s.x = o.x();
    s.y = o.y();
    s.scaleX = o.scaleX();
    s.scaleY = o.scaleY();
    s.rotation = o.rotation();
    s.alpha = o.alpha();
    s.visible = o.visible();
    s.color = o.colorTransform();
    return s;
}

}  // namespace

MovieClip::MovieClip() = default;

MovieClip::~MovieClip() = default;

void MovieClip::warn(const std::string& message) const {
    PlatformWarnings::warn("MovieClip", name().empty() ? message : "\"" + name() + "\": " + message);
}

// --- Frames and labels

std::string MovieClip::currentLabel() const {
    // Relies on _labels being sorted by frame. With labels on frames 1 and 5, frame 4 reports the
    // first one; ahead of all labels the result is empty. Where several share a frame, the one
    // added last wins here, while currentFrameLabel returns the one added first.
    std::string label;
    for (const auto& l : _labels) {
        if (l.frame > _currentFrame) break;
        label = l.name;
    }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : _labels)
        if (l.frame == _currentFrame) return l.name;
    return {};
}

std::optional<int> MovieClip::frameOfLabel(std::string_view label) const {
    for (const auto& l : _labels)
        if (l.name == label) return l.frame;
    return std::nullopt;
}

// --- Playhead

void MovieClip::play() {
    _playing = true;
    updateClock();
}

void MovieClip::stop() {
    _playing = false;
    updateClock();
}

void MovieClip::gotoAndPlay(int frame) {
    // A frame script run by moveTo may drop the last outside reference to the clip, and
    // updateClock still has to run on it afterwards.
    auto keep = sharedSelf();
    _playing = true;  // a script of the frame may stop it again
    moveTo(frame);
    updateClock();
}

void MovieClip::gotoAndPlay(std::string_view label) {
    const auto frame = frameOfLabel(label);
    if (!frame) return warn("gotoAndPlay: no frame label \"" + std::string(label) + "\"; the playhead stays");
    gotoAndPlay(*frame);
}

void MovieClip::gotoAndStop(int frame) {
    auto keep = sharedSelf();
    // Cleared before the move so that a script of the target frame can call play() and have it
    // last.
    _playing = false;
    moveTo(frame);
    updateClock();
}

void MovieClip::gotoAndStop(std::string_view label) {
    const auto frame = frameOfLabel(label);
    if (!frame) return warn("gotoAndStop: no frame label \"" + std::string(label) + "\"; the playhead stays");
    gotoAndStop(*frame);
}

// Stepping past either end is clamped by moveTo, so the playhead stays there and no script runs
// again, but the clip is stopped all the same.
void MovieClip::nextFrame() { gotoAndStop(_currentFrame + 1); }

void MovieClip::prevFrame() { gotoAndStop(_currentFrame - 1); }

// --- Scripts

void MovieClip::addFrameScript(int frameIndex, std::function<void()> fn) {
    if (frameIndex < 0 || frameIndex >= _totalFrames)
        return warn("addFrameScript: frame index " + std::to_string(frameIndex) + " is outside a clip of " +
                    std::to_string(_totalFrames) + " frames; ignored");
    if (!fn) {
        _scripts.erase(frameIndex);
        return;
    }
    // Replaces the whole entry, including any owner of the former script; without an owner the
    // script is not tied to anything's lifetime.
    _scripts[frameIndex] = Script{std::move(fn), {}, false};
}

void MovieClip::addFrameScript(int frameIndex, std::function<void()> fn, Guard owner) {
    addFrameScript(frameIndex, std::move(fn));
    auto it = _scripts.find(frameIndex);
    // There is no entry when the index was refused or fn was empty, and so nothing to tie to the
    // owner.
    if (it == _scripts.end()) return;
    it->second.owner = std::move(owner);
    it->second.hasOwner = true;
}

// --- Building

void MovieClip::setTotalFrames(int frames) {
    frames = std::max(1, frames);
    if (frames < _totalFrames) {
        // Labels hold frame numbers from 1 and scripts hold indexes from 0, hence the different
        // comparisons: cutting to 5 frames keeps a label on frame 5 and the script at index 4.
        std::erase_if(_labels, [&](const FrameLabel& l) { return l.frame > frames; });
        std::erase_if(_scripts, [&](const auto& s) { return s.first >= frames; });
        std::erase_if(_actions, [&](const auto& s) { return s.first >= frames; });
        for (auto& layer : _layers) {
            layer.lastFrame = std::min(layer.lastFrame, frames);
            layer.firstFrame = std::min(layer.firstFrame, frames);
        }
    }
    _totalFrames = frames;
    // Needs _totalFrames already updated, as moveTo clamps to it. This is a real move, so the new
    // last frame's code runs.
    if (_currentFrame > frames) moveTo(frames);
    updateClock();
}

bool MovieClip::addFrameLabel(const std::string& name, int frame) {
    if (frame < 1 || frame > _totalFrames) {
        warn("frame label \"" + name + "\" on frame " + std::to_string(frame) + " is outside a clip of " +
             std::to_string(_totalFrames) + " frames; ignored");
        return false;
    }
    // Names are unique: adding a known name again moves the label to the new frame.
    std::erase_if(_labels, [&](const FrameLabel& l) { return l.name == name; });
    // Inserting after labels of the same or an earlier frame keeps the order that currentLabel
    // depends on.
    const auto at = std::upper_bound(_labels.begin(), _labels.end(), frame,
                                     [](int f, const FrameLabel& l) { return f < l.frame; });
    _labels.insert(at, FrameLabel{name, frame});
    return true;
}

void MovieClip::addTimelineChild(const DisplayObjectPtr& child, int firstFrame, int lastFrame,
                                 std::vector<Keyframe> keyframes) {
    if (!child) return warn("addTimelineChild: no child given");
    firstFrame = std::clamp(firstFrame, 1, _totalFrames);
    // A last frame before the first one leaves a span of a single frame: 8 to 3 becomes 8 to 8.
    lastFrame = std::clamp(lastFrame, firstFrame, _totalFrames);
    std::erase_if(keyframes, [&](const Keyframe& k) { return k.frame < firstFrame || k.frame > lastFrame; });
    // Stable, so of several keys on one frame the one given last stays last, and stateAt picks
    // that one.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    // Makes sure a key sits on firstFrame, since stateAt steps back to the key at or before a
    // frame. The added key does not tween, so the state holds until the first given key.
    if (keyframes.empty()) keyframes.push_back({firstFrame, stateOf(*child), false});
    else if (keyframes.front().frame > firstFrame) keyframes.insert(keyframes.begin(), {firstFrame, keyframes.front().state, false});
    // This only records the layer. The child appears when the playhead enters its span from
    // outside or when begin() runs. The order of the layers is their stacking order, bottom first.
    _layers.push_back({child, firstFrame, lastFrame, std::move(keyframes)});
}

void MovieClip::setTimelineAction(int frameIndex, std::function<void()> fn) {
    if (frameIndex < 0 || frameIndex >= _totalFrames)
        return warn("a frame action on frame index " + std::to_string(frameIndex) + " is outside the clip; ignored");
    if (fn) _actions[frameIndex] = std::move(fn);
    else _actions.erase(frameIndex);
}

void MovieClip::begin() {
    auto keep = sharedSelf();
    // The playhead is already on this frame, so an ordinary move would return at once. Forcing it
    // treats every layer as newly entered and runs the frame's code.
    moveTo(_currentFrame, true);
    updateClock();
}

// --- Timeline

std::optional<MovieClip::ChildState> MovieClip::stateAt(const Layer& layer, int frame) {
    if (frame < layer.firstFrame || frame > layer.lastFrame) return std::nullopt;
    const auto& keys = layer.keyframes;
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& key = *std::prev(next);
    // A key without a tween holds its state up to the next key, and the last key holds to the end
    // of the span.
    if (!key.tween || next == keys.end() || next->frame == key.frame) return key.state;
    // With keys on frames 1 and 11, frame 4 gives t = 0.3.
    const double t = static_cast<double>(frame - key.frame) / static_cast<double>(next->frame - key.frame);
    return interpolate(key.state, next->state, t);
}

void MovieClip::applyState(DisplayObject& child, const ChildState& s) {
    child.setX(s.x);
    child.setY(s.y);
    child.setScaleX(s.scaleX);
    child.setScaleY(s.scaleY);
    child.setRotation(s.rotation);
    child.setAlpha(s.alpha);
    child.setVisible(s.visible);
    child.setColorTransform(s.color);
    if (s.width) child.setWidth(*s.width);
    if (s.height) child.setHeight(*s.height);
}

// Compares what the timeline says for the two frames, not what the child looks like now. A child
// is therefore left alone while its timeline state stays the same, and changes made to it by code
// survive until the next difference.
void MovieClip::updateLayers(int from, int to, bool force) {
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        const Layer& layer = _layers[i];
        DisplayObject& child = *layer.child;
        const auto now = stateAt(layer, to);
        const auto before = force ? std::nullopt : stateAt(layer, from);
        if (!now) {
            // Leaves the display, unless code has put it elsewhere.
            if (child.parent() == this) removeChild(&child);
            continue;
        }
        if (!before) {
            // A child that already has a parent is not taken from it, yet still receives the
            // layer's state below.
            if (!child.parent()) {
                int index = 0;
                // Looks down from layer i - 1 for the nearest one shown in this clip and goes just
                // above it: if that child is at index 2, this one goes in at 3. With none shown
                // below, it goes to the bottom.
                for (std::size_t j = i; j-- > 0;) {
                    if (_layers[j].child->parent() == this) {
                        index = getChildIndex(_layers[j].child) + 1;
                        break;
                    }
                }
                addChildAt(layer.child, index);
            }
            applyState(child, *now);
        } else if (*now != *before) {
            applyState(child, *now);
        }
    }
}

void MovieClip::moveTo(int frame, bool force) {
    frame = std::clamp(frame, 1, _totalFrames);
    const int from = _currentFrame;
    if (frame == from && !force) return;
    // Stored before the layers and scripts run, because nested moves start from it and runScripts
    // compares against it.
    _currentFrame = frame;
    updateLayers(from, frame, force);
    runScripts(frame);
}

void MovieClip::runScripts(int frame) {
    // The depth grows when a script's own goto call comes back here through moveTo. At the limit
    // the playhead and children have already moved; only the frame's code is left out.
    if (_scriptDepth >= kMaxScriptDepth)
        return warn("frame scripts keep moving the playhead; the script of frame " + std::to_string(frame) +
                    " is skipped");
    ++_scriptDepth;
    const int index = frame - 1;
    if (auto a = _actions.find(index); a != _actions.end()) {
        const auto fn = a->second;  // it may replace itself
        fn();
    }
    // If the action moved the playhead, the nested move has already run the code of the new frame,
    // so this frame's script is dropped.
    if (_currentFrame == frame) {
        if (auto s = _scripts.find(index); s != _scripts.end()) {
            if (!guardAlive(s->second.hasOwner, s->second.owner)) {
                _scripts.erase(s);
            } else {
                const auto fn = s->second.fn;
                fn();
            }
        }
    }
    --_scriptDepth;
}

// --- Frame clock

void MovieClip::onTick() {
    auto keep = sharedSelf();
    // Wraps from the last frame to the first. A clip of one frame never moves, so its script is
    // not repeated on each tick.
    if (_playing && _totalFrames > 1) moveTo(_currentFrame == _totalFrames ? 1 : _currentFrame + 1);
    if (hasEventListener(DisplayEventType::ENTER_FRAME))
        EventDispatcher::dispatchEvent(std::make_shared<Event>(DisplayEventType::ENTER_FRAME));
    // Checked again on each tick, so a clock kept only for a listener that has since been removed
    // is let go here.
    updateClock();
}

void MovieClip::updateClock() {
    // Either reason alone keeps the clock: a stopped clip still ticks for its enter-frame
    // listeners. Calling this again without a change does nothing.
    const bool wanted = (_playing && _totalFrames > 1) || hasEventListener(DisplayEventType::ENTER_FRAME);
    if (wanted && !_clock.connected()) _clock = Loop::current().enterFrame().add([this] { onTick(); });
    else if (!wanted && _clock.connected()) _clock.disconnect();
}

void MovieClip::listenerAdded(const std::string& type) {
    // The clip hears the frame itself, so that its listeners see the playhead already moved.
    if (type == DisplayEventType::ENTER_FRAME) return updateClock();
    Sprite::listenerAdded(type);
}

// --- Tweens

bool MovieClip::getTweenProperty(std::string_view name, double& value) const {
    if (name == "frame") {
        value = _currentFrame;
        return true;
    }
    return Sprite::getTweenProperty(name, value);
}

bool MovieClip::resolveTweenLabel(std::string_view name, std::string_view label, double& value) const {
    if (name != "frameLabel") return Sprite::resolveTweenLabel(name, label, value);
    const auto frame = frameOfLabel(label);
    if (!frame) return false;
    value = *frame;
    return true;
}

bool MovieClip::setTweenProperty(std::string_view name, double value) {
    if (name == "frame") {
        if (!std::isfinite(value)) return false;
        // Clamped before rounding so that a huge value cannot overflow the int: in a clip of 10
        // frames 3.6 goes to 4 and 14.2 to 10. Steps that round to the current frame do not run
        // its script again.
        gotoAndStop(static_cast<int>(std::lround(std::clamp(value, 1.0, static_cast<double>(_totalFrames)))));
        return true;
    }
    return Sprite::setTweenProperty(name, value);
}

}  // namespace qx
