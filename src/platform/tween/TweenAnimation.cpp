/*
 * Turns property lists into start and end values for one target and writes the values between them
 * as time passes. create() expands the requested names, pairs them with the target's current
 * values, shows the start of a From or FromTo tween and hands it to a juggler. init() rereads the
 * starts of a To tween and takes shared properties from other tweens; update() then turns time
 * into progress and write() sets the target. Delayed calls use the same class without a target or
 * properties, so they write nothing and work through their completion callback.
 */
#include "platform/tween/TweenAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/tween/BezierThrough.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/JugglerCore.h"
#include "platform/tween/TweenTargetIndex.h"

namespace qx {

namespace {

// The order matters: expand() pairs entry c, a multiplier, with entry c + 3, the offset of the
// same channel.
const char* const kTintChannels[] = {"redMultiplier", "greenMultiplier", "blueMultiplier",
                                     "redOffset",     "greenOffset",     "blueOffset"};

// Degrees times this give radians; radians divided by it give degrees.
constexpr double kDegrees = 3.14159265358979323846 / 180;

// A requested property after expansion into target property names.
struct Wanted {
    std::string name;
    double value;
    // Set for autoAlpha: write() then also switches "visible" according to the value.
    bool setsVisible;
    TweenAnimation::Path path = TweenAnimation::Path::Line;
    std::vector<double> controls{};
    TweenProperty::Circle circle{};
    double curviness = 1;
};

void putWanted(std::vector<Wanted>& out, Wanted w) {
    auto it = std::find_if(out.begin(), out.end(), [&](const Wanted& o) { return o.name == w.name; });
    if (it != out.end()) {
        *it = std::move(w);  // the later value of a name wins
    } else {
        out.push_back(std::move(w));
    }
}

// The target property names of the kinds about the centre.
std::vector<std::string> aroundCenterNames(const std::string& kind) {
    if (kind == "scaleAroundCenter") return {"scaleX", "scaleY"};
    if (kind == "scaleXAroundCenter") return {"scaleX"};
    if (kind == "scaleYAroundCenter") return {"scaleY"};
    if (kind == "rotationAroundCenter") return {"rotation"};
    return {};
}

// Translates the names callers may use into the ones the target knows. The order of the tests
// decides which kind wins when a property carries several settings: a circle path comes before the
// kinds about the centre, and those before control points.
std::vector<Wanted> expand(const TweenProperties& props, const ITweenTarget& target) {
    std::vector<Wanted> out;
    std::optional<double> tint;
    std::optional<double> amount;
    for (const auto& p : props) {
        if (p.name == "frameLabel" || p.label) {
            double frame = 0;
            // A text is accepted only together with the name "frameLabel"; either one without the
            // other is warned about and skipped.
            if (p.name != "frameLabel" || !p.label) {
                PlatformWarnings::warn("Tween", "\"" + p.name + "\" takes no text, and \"frameLabel\" only a text");
            } else if (!target.resolveTweenLabel(p.name, *p.label, frame)) {
                PlatformWarnings::warn("Tween", "the target has no frame label \"" + *p.label + "\"; it is not tweened");
            } else {
                putWanted(out, {"frame", frame, false});
            }
        } else if (p.name == "tint") {
            // Tint and amount are only noted here, because they may come in either order and the
            // channels need both.
            tint = p.value;
        } else if (p.name == "tintAmount") {
            amount = p.value;
        } else if (p.name == "autoAlpha") {
            putWanted(out, {"alpha", p.value, true});
        } else if (p.circlePath) {
            // The value is the end angle in degrees. The entry keeps the caller's name, though
            // write() sets x and y instead of it.
            putWanted(out, {p.name, p.value, false, TweenAnimation::Path::Circle, {}, *p.circlePath});
        } else if (auto names = aroundCenterNames(p.name); !names.empty()) {
            for (auto& n : names) putWanted(out, {std::move(n), p.value, false, TweenAnimation::Path::AroundCenter});
        } else if (!p.controls.empty() && p.curviness) {
            // With a curviness the controls go to bezierThroughAt(); without one they are the
            // control points of a plain Bezier curve.
            putWanted(out, {p.name, p.value, false, TweenAnimation::Path::Through, p.controls, {}, *p.curviness});
        } else if (!p.controls.empty()) {
            putWanted(out, {p.name, p.value, false, TweenAnimation::Path::Bezier, p.controls});
        } else {
            putWanted(out, {p.name, p.value, false});
        }
    }
    if (amount && !tint) PlatformWarnings::warn("Tween", "\"tintAmount\" without \"tint\" is ignored");
    if (tint) {
        // Clamping to 0xFFFFFF comes before the cast, since converting a negative or too large
        // double to an unsigned integer is undefined.
        const auto colour = static_cast<std::uint32_t>(std::clamp(*tint, 0.0, 16777215.0));
        const double a = std::clamp(amount.value_or(1.0), 0.0, 1.0);
        const double channels[] = {static_cast<double>((colour >> 16) & 0xFF),
                                   static_cast<double>((colour >> 8) & 0xFF), static_cast<double>(colour & 0xFF)};
        for (int c = 0; c < 3; ++c) {
            // Blends towards the tint: the multiplier keeps 1 - a of the own colour and the offset
            // adds a of the tint. Tint 0x00FF00 with amount 0.3 gives three multipliers of 0.7, a
            // green offset of 76.5 and red and blue offsets of 0. Without an amount, a is 1 and
            // the multipliers become 0.
            putWanted(out, {kTintChannels[c], 1 - a, false});
            putWanted(out, {kTintChannels[3 + c], channels[c] * a, false});
        }
    }
    return out;
}

// The current value of a property: for a circle, the angle of the target's position.
bool readCurrent(const ITweenTarget& target, const std::string& name, TweenAnimation::Path path,
                 const TweenProperty::Circle& circle, double& value) {
    if (path != TweenAnimation::Path::Circle) return target.getTweenProperty(name, value);
    double x = 0, y = 0;
    if (!target.getTweenProperty("x", x) || !target.getTweenProperty("y", y)) return false;
    // The angle lies between -180 and 180. With the centre at (100, 100) and the target at (100,
    // 50), it is atan2(-50, 0), or -90 degrees; an end value of 270 then makes one full turn.
    value = std::atan2(y - circle.centerY, x - circle.centerX) / kDegrees;
    return true;
}

// Drops the properties the target lacks, with a warning; fills current values.
std::vector<std::pair<Wanted, double>> withCurrentValues(std::vector<Wanted> wanted, ITweenTarget& target) {
    std::vector<std::pair<Wanted, double>> out;
    double px = 0, py = 0;
    const bool hasPivot = target.getTweenPivot(px, py);
    for (auto& w : wanted) {
        double current = 0;
        if (!readCurrent(target, w.name, w.path, w.circle, current)) {
            const std::string missing = w.path == TweenAnimation::Path::Circle ? "x\" or \"y" : w.name;
            PlatformWarnings::warn("Tween", "the target has no property \"" + missing + "\"; it is not tweened");
            continue;
        }
        // Without a pivot the property still moves, as a plain line, rather than being dropped.
        if (w.path == TweenAnimation::Path::AroundCenter && !hasPivot) {
            PlatformWarnings::warn("Tween", "the target has no centre; \"" + w.name + "\" is tweened in place");
            w.path = TweenAnimation::Path::Line;
        }
        if (w.setsVisible) {
            double visible = 0;
            if (!target.getTweenProperty("visible", visible)) {
                PlatformWarnings::warn("Tween", "the target has no property \"visible\"; autoAlpha moves alpha only");
                w.setsVisible = false;
            }
        }
        out.emplace_back(std::move(w), current);
    }
    return out;
}

// The point of a Bezier curve through the values at t (de Casteljau).
double bezierAt(double start, const std::vector<double>& controls, double end, double t) {
    std::vector<double> points;
    points.reserve(controls.size() + 2);
    points.push_back(start);
    points.insert(points.end(), controls.begin(), controls.end());
    points.push_back(end);
    // Each pass replaces the points by blends of neighbours and leaves one fewer, until one
    // remains. From 0 over control 100 back to 0 at t = 0.5, the first pass gives 50 and 50 and
    // the second 50. Working in place is fine because points[i + 1] still holds its value from the
    // previous pass when points[i] is computed.
    for (std::size_t n = points.size(); n > 1; --n) {
        for (std::size_t i = 0; i + 1 < n; ++i) points[i] += (points[i + 1] - points[i]) * t;
    }
    return points[0];
}

// Whether a tween of these target names takes the property over.
bool covers(const TweenAnimation::Property& p, const std::vector<std::string>& names) {
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    if (std::find(names.begin(), names.end(), p.name) != names.end()) return true;
    // A circle is stored under its own name but writes x and y, so a claim on either coordinate
    // takes the whole circle.
    return p.path == TweenAnimation::Path::Circle && (has("x") || has("y"));
}

double framesPerSecond() {
    const double fps = Loop::current().frameRate();
    // Callers divide by this, so a rate of zero or less must not get through.
    return fps > 0 ? fps : 60.0;
}

std::shared_ptr<JugglerCore> jugglerOf(Juggler* juggler) { return (juggler ? *juggler : Juggler::root()).core(); }

// An empty guard also reports itself expired. Comparing it with a default guard tells "no owner
// was given" from "the owner is gone"; only the second stops a tween from being made.
bool ownerEnded(const Guard& owner) {
    const Guard none;
    const bool set = owner.owner_before(none) || none.owner_before(owner);
    return set && owner.expired();
}

}  // namespace

TweenAnimation::TweenAnimation(Kind kind, Timing timing, Callbacks callbacks, Guard owner)
    : Animation(timing, std::move(callbacks), std::move(owner)), _kind(kind) {}

TweenAnimation::~TweenAnimation() {
    // The index was given this raw pointer in create(), so the entry has to go before the object
    // does.
    if (_hasTarget) TweenTargetIndex::remove(_target, this);
}

std::shared_ptr<TweenAnimation> TweenAnimation::create(Kind kind, const std::weak_ptr<ITweenTarget>& target,
                                                       double duration, const TweenProperties& from,
                                                       const TweenProperties& to, const TweenOptions& options) {
    if (ownerEnded(options.owner)) return nullptr;
    auto locked = target.lock();
    if (!locked) {
        PlatformWarnings::warn("Tween", "the target is gone; nothing is tweened");
        return nullptr;
    }
    Timing timing{options.delay, duration, options.repeat, options.yoyo};
    // Frames become seconds once, at creation: 30 frames at 60 frames per second last 0.5 seconds,
    // and a later change of the rate does not alter the tween.
    if (options.useFrames) {
        timing.delay /= framesPerSecond();
        timing.duration /= framesPerSecond();
    }
    // NaN needs its own test because it compares false with everything, so "< 0" would let it
    // pass.
    if (timing.delay < 0 || timing.duration < 0 || std::isnan(timing.delay) || std::isnan(timing.duration)) {
        PlatformWarnings::warn("Tween", "a negative delay or duration counts as 0");
        timing.delay = std::isnan(timing.delay) ? 0 : std::max(0.0, timing.delay);
        timing.duration = std::isnan(timing.duration) ? 0 : std::max(0.0, timing.duration);
    }
    auto tween = std::make_shared<TweenAnimation>(
        kind, timing, Callbacks{options.onStart, options.onUpdate, options.onComplete}, options.owner);
    tween->_target = target;
    tween->_hasTarget = true;
    tween->_ease = options.ease.resolve();
    tween->_overwrite = options.overwrite;
    TweenTargetIndex::add(target, tween.get());

    // A From tween also reads its given values as ends here, paired with the current ones; the
    // loop below swaps them.
    const auto ends = withCurrentValues(expand(kind == Kind::From ? from : to, *locked), *locked);
    std::vector<Wanted> starts = kind == Kind::FromTo ? expand(from, *locked) : std::vector<Wanted>{};
    for (const auto& [w, current] : ends) {
        Property p{w.name, current, w.value, w.setsVisible, w.path, w.controls, w.circle, w.curviness};
        // For a target at alpha 1 and a given value of 0, the property is built as 1 to 0 and
        // swapped to 0 to 1. The control points are reversed with it, so the same curve is
        // followed from its other end.
        if (kind == Kind::From) {
            std::swap(p.start, p.end);
            std::reverse(p.controls.begin(), p.controls.end());
        }
        // A property without a given start keeps the current value as its start.
        if (kind == Kind::FromTo) {
            auto it = std::find_if(starts.begin(), starts.end(), [&](const Wanted& s) { return s.name == w.name; });
            if (it != starts.end()) p.start = it->value;
        }
        tween->_properties.push_back(std::move(p));
    }
    if (kind == Kind::FromTo) {
        for (const auto& s : starts) {
            if (std::none_of(ends.begin(), ends.end(), [&](const auto& e) { return e.first.name == s.name; })) {
                PlatformWarnings::warn("Tween", "\"" + s.name + "\" has a start but no end value; it is not tweened");
            }
        }
    }
    // The anchor must be measured before write(0) changes scale or rotation; otherwise the centre
    // would be fixed at the place the start values moved it to.
    tween->fixPivot(*locked);
    // From and fromTo show their start values at once, also while they wait for their delay.
    if (kind != Kind::To) tween->write(0);
    tween->setPaused(options.paused);
    jugglerOf(options.juggler)->add(tween);
    return tween;
}

std::shared_ptr<TweenAnimation> TweenAnimation::createCall(double delay, std::function<void()> fn,
                                                           const DelayedCallOptions& options) {
    if (ownerEnded(options.owner)) return nullptr;
    if (options.useFrames) delay /= framesPerSecond();
    if (delay < 0 || std::isnan(delay)) {
        PlatformWarnings::warn("Tween", "a negative delay counts as 0");
        delay = 0;
    }
    // The function sits in the completion slot of an animation with no duration and no repeats, so
    // it runs once, as soon as the delay is over.
    auto call = std::make_shared<TweenAnimation>(Kind::Call, Timing{delay, 0, 0, false},
                                                 Callbacks{{}, {}, std::move(fn)}, options.owner);
    jugglerOf(options.juggler)->add(call);
    return call;
}

// Here the time is the duration and not the delay, so the step takes up that much of a timeline
// and fn runs at its end. It joins no juggler: the caller must keep the returned pointer or place
// it. Negative times count as 0, without a warning.
std::shared_ptr<TweenAnimation> TweenAnimation::createStep(double seconds, std::function<void()> fn) {
    return std::make_shared<TweenAnimation>(Kind::Call, Timing{0, std::max(0.0, seconds), 0, false},
                                            Callbacks{{}, {}, std::move(fn)}, Guard());
}

bool TweenAnimation::alive() const { return Animation::alive() && (!_hasTarget || !_target.expired()); }

void TweenAnimation::removeProperties(const std::vector<std::string>& names) {
    // Delayed calls have no properties, so this test also keeps them from being killed below as if
    // they had just lost their last one.
    if (_properties.empty() || killed()) return;
    std::erase_if(_properties, [&](const Property& p) { return covers(p, names); });
    if (_properties.empty()) kill();
}

// Must name the same target properties as expand(), or kills by name would miss. "tint" becomes
// all six channel names, for instance. An empty list stays empty, which killTweensOf() takes to
// mean the whole tween.
std::vector<std::string> TweenAnimation::targetPropertyNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) {
        if (n == "tint" || n == "tintAmount") {
            out.insert(out.end(), std::begin(kTintChannels), std::end(kTintChannels));
        } else if (n == "autoAlpha") {
            out.emplace_back("alpha");
        } else if (n == "frameLabel") {
            out.emplace_back("frame");
        } else if (auto around = aroundCenterNames(n); !around.empty()) {
            out.insert(out.end(), around.begin(), around.end());
        } else {
            out.push_back(n);
        }
    }
    return out;
}

void TweenAnimation::init() {
    if (!_hasTarget) return;
    auto target = _target.lock();
    if (!target) return;
    // The target may have moved since create(), for example during the delay. A tween to x = 100
    // made at x = 0 runs from 40 if the target stands at 40 by now. The anchor is measured again
    // for the same reason. From and FromTo keep the starts they have already shown.
    if (_kind == Kind::To) {
        for (auto& p : _properties) readCurrent(*target, p.name, p.path, p.circle, p.start);
        fixPivot(*target);
    }
    if (_overwrite) takeOver();
}

void TweenAnimation::takeOver() {
    std::vector<std::string> names;
    for (const auto& p : _properties) {
        names.push_back(p.name);
        // The circle's own name would not match another tween of x or y, so the coordinates it
        // writes are claimed too.
        if (p.path == Path::Circle) names.insert(names.end(), {"x", "y"});
    }
    if (names.empty()) return;
    const Animation* mine = topmost();
    for (const auto& other : TweenTargetIndex::tweensOf(_target)) {
        // Steps of one timeline are laid out together; the later one simply renders last.
        if (other.get() == this || !other->running() || other->topmost() == mine) continue;
        // The other tween loses only what is shared: one moving alpha and x keeps x when this one
        // claims alpha, while one moving only alpha is killed.
        other->removeProperties(names);
    }
}

// Notes where the pivot lies in the coordinates of x and y, so that keepPivot() can hold it there.
// _hasPivot stays false when no property turns or scales about the centre, or when the target
// cannot give a needed value; keepPivot() then does nothing.
void TweenAnimation::fixPivot(ITweenTarget& target) {
    _hasPivot = false;
    if (std::none_of(_properties.begin(), _properties.end(), [](const Property& p) { return p.path == Path::AroundCenter; }))
        return;
    double x = 0, y = 0, sx = 1, sy = 1, r = 0;
    if (!target.getTweenPivot(_pivotX, _pivotY) || !target.getTweenProperty("x", x) ||
        !target.getTweenProperty("y", y) || !target.getTweenProperty("scaleX", sx) ||
        !target.getTweenProperty("scaleY", sy) || !target.getTweenProperty("rotation", r)) {
        return;
    }
    const double a = r * kDegrees;
    // The pivot is scaled, rotated and added to the position. With x = 100, pivot (50, 0), scale 1
    // and no rotation, the anchor is at 150.
    _anchorX = x + sx * std::cos(a) * _pivotX - sy * std::sin(a) * _pivotY;
    _anchorY = y + sx * std::sin(a) * _pivotX + sy * std::cos(a) * _pivotY;
    _hasPivot = true;
}

// Moves the target so that its pivot falls on the anchor again. It reads scale and rotation back
// from the target, so it has to run after they were written. For an anchor at 150 and a pivot at
// 50, scale 2 without rotation gives x = 150 - 100 = 50.
void TweenAnimation::keepPivot(ITweenTarget& target) {
    double sx = 1, sy = 1, r = 0;
    if (!_hasPivot || !target.getTweenProperty("scaleX", sx) || !target.getTweenProperty("scaleY", sy) ||
        !target.getTweenProperty("rotation", r)) {
        return;
    }
    const double a = r * kDegrees;
    target.setTweenProperty("x", _anchorX - (sx * std::cos(a) * _pivotX - sy * std::sin(a) * _pivotY));
    target.setTweenProperty("y", _anchorY - (sx * std::sin(a) * _pivotX + sy * std::cos(a) * _pivotY));
}

void TweenAnimation::update(double a, bool atEnd, bool /*runEvents*/) {
    const double d = _timing.duration;
    double progress = 0;
    // A tween without length has no fraction to compute, and dividing by its duration could be a
    // division by zero. It shows its start until it is at its end.
    if (d <= kEpsilon) {
        progress = atEnd ? 1 : 0;
    } else {
        std::int64_t cycle = 0;
        double local = 0;
        cyclePosition(a, atEnd, cycle, local);
        // With a duration of 2, a cycle time of 0.5 gives 0.25; easing is applied later, in
        // write().
        progress = local / d;
    }
    write(progress);
}

void TweenAnimation::write(double progress) {
    if (_properties.empty()) return;
    auto target = _target.lock();
    if (!target) return;
    // The ease is not asked at or beyond the two ends, so the tween starts and finishes on its own
    // values whatever the ease returns there.
    const double ratio = progress <= 0 ? 0 : (progress >= 1 ? 1 : (_ease ? _ease(progress) : progress));
    std::vector<std::string> failed;
    bool aroundCenter = false;
    for (const auto& p : _properties) {
        // The ends are taken as stored, because the formula could miss them by a rounding error.
        // In between, 10 to 30 at ratio 0.25 gives 15. A ratio outside 0 to 1 from an overshooting
        // ease is not clamped and carries the value past its ends.
        double value = ratio == 1 ? p.end : (ratio == 0 ? p.start : p.start + (p.end - p.start) * ratio);
        if (p.path == Path::Bezier && ratio != 0 && ratio != 1) value = bezierAt(p.start, p.controls, p.end, ratio);
        if (p.path == Path::Through && ratio != 0 && ratio != 1)
            value = bezierThroughAt(p.start, p.controls, p.end, p.curviness, ratio);
        // The value is an angle here. Centre (100, 100), radius 50 and 90 degrees put the target
        // at (100, 150). The continue below skips the write by name, as the entry's name is not
        // what is set.
        if (p.path == Path::Circle) {
            const double a = value * kDegrees;
            if (!target->setTweenProperty("x", p.circle.centerX + p.circle.radius * std::cos(a)) ||
                !target->setTweenProperty("y", p.circle.centerY + p.circle.radius * std::sin(a))) {
                failed.push_back(p.name);
            }
            continue;
        }
        if (!target->setTweenProperty(p.name, value)) {
            failed.push_back(p.name);
            continue;
        }
        // Hidden at 0 or below and shown above it, so a fade in becomes visible with its first
        // positive alpha.
        if (p.setsVisible) target->setTweenProperty("visible", value > 0 ? 1 : 0);
        if (p.path == Path::AroundCenter) aroundCenter = true;
    }
    // Waits until the loop has written all properties, so that x and y are corrected once, for the
    // final scale and rotation.
    if (aroundCenter) keepPivot(*target);
    for (const auto& name : failed) {
        PlatformWarnings::warn("Tween", "the target refused property \"" + name + "\"; it is no longer tweened");
    }
    // Removal waits until after the loop, since erasing inside it would invalidate the iteration.
    // Unlike removeProperties(), this does not kill a tween left with no properties: its later
    // writes return at once, but its time and callbacks go on.
    if (!failed.empty()) {
        std::erase_if(_properties, [&](const Property& p) {
            return std::find(failed.begin(), failed.end(), p.name) != failed.end();
        });
    }
}

}  // namespace qx
