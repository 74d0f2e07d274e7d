#include "platform/tween/TweenAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/JugglerCore.h"
#include "platform/tween/TweenTargetIndex.h"

namespace qx {

namespace {

const char* const kTintChannels[] = {"redMultiplier", "greenMultiplier", "blueMultiplier",
                                     "redOffset",     "greenOffset",     "blueOffset"};

// A requested property after expansion into target property names.
struct Wanted {
    std::string name;
    double value;
    bool setsVisible;
};

void putWanted(std::vector<Wanted>& out, Wanted w) {
    auto it = std::find_if(out.begin(), out.end(), [&](const Wanted& o) { return o.name == w.name; });
    if (it != out.end()) {
        *it = std::move(w);  // the later value of a name wins
    } else {
        out.push_back(std::move(w));
    }
}

std::vector<Wanted> expand(const TweenProperties& props) {
    std::vector<Wanted> out;
    std::optional<double> tint;
    std::optional<double> amount;
    for (const auto& p : props) {
        if (p.name == "tint") {
            tint = p.value;
        } else if (p.name == "tintAmount") {
            amount = p.value;
        } else if (p.name == "autoAlpha") {
            putWanted(out, {"alpha", p.value, true});
        } else {
            putWanted(out, {p.name, p.value, false});
        }
    }
    if (amount && !tint) PlatformWarnings::warn("Tween", "\"tintAmount\" without \"tint\" is ignored");
    if (tint) {
        const auto colour = static_cast<std::uint32_t>(std::clamp(*tint, 0.0, 16777215.0));
        const double a = std::clamp(amount.value_or(1.0), 0.0, 1.0);
        const double channels[] = {static_cast<double>((colour >> 16) & 0xFF),
                                   static_cast<double>((colour >> 8) & 0xFF), static_cast<double>(colour & 0xFF)};
        for (int c = 0; c < 3; ++c) {
            putWanted(out, {kTintChannels[c], 1 - a, false});
            putWanted(out, {kTintChannels[3 + c], channels[c] * a, false});
        }
    }
    return out;
}

// Drops the properties the target lacks, with a warning; fills current values.
std::vector<std::pair<Wanted, double>> withCurrentValues(std::vector<Wanted> wanted, ITweenTarget& target) {
    std::vector<std::pair<Wanted, double>> out;
    for (auto& w : wanted) {
        double current = 0;
        if (!target.getTweenProperty(w.name, current)) {
            PlatformWarnings::warn("Tween", "the target has no property \"" + w.name + "\"; it is not tweened");
            continue;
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

double framesPerSecond() {
    const double fps = Loop::current().frameRate();
    return fps > 0 ? fps : 60.0;
}

std::shared_ptr<JugglerCore> jugglerOf(Juggler* juggler) { return (juggler ? *juggler : Juggler::root()).core(); }

bool ownerEnded(const Guard& owner) {
    const Guard none;
    const bool set = owner.owner_before(none) || none.owner_before(owner);
    return set && owner.expired();
}

}  // namespace

TweenAnimation::TweenAnimation(Kind kind, Timing timing, Callbacks callbacks, Guard owner)
    : Animation(timing, std::move(callbacks), std::move(owner)), _kind(kind) {}

TweenAnimation::~TweenAnimation() {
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
    if (options.useFrames) {
        timing.delay /= framesPerSecond();
        timing.duration /= framesPerSecond();
    }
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

    const auto ends = withCurrentValues(expand(kind == Kind::From ? from : to), *locked);
    std::vector<Wanted> starts = kind == Kind::FromTo ? expand(from) : std::vector<Wanted>{};
    for (const auto& [w, current] : ends) {
        Property p{w.name, current, w.value, w.setsVisible};
        if (kind == Kind::From) std::swap(p.start, p.end);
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
    auto call = std::make_shared<TweenAnimation>(Kind::Call, Timing{delay, 0, 0, false},
                                                 Callbacks{{}, {}, std::move(fn)}, options.owner);
    jugglerOf(options.juggler)->add(call);
    return call;
}

std::shared_ptr<TweenAnimation> TweenAnimation::createStep(double seconds, std::function<void()> fn) {
    return std::make_shared<TweenAnimation>(Kind::Call, Timing{0, std::max(0.0, seconds), 0, false},
                                            Callbacks{{}, {}, std::move(fn)}, Guard());
}

bool TweenAnimation::alive() const { return Animation::alive() && (!_hasTarget || !_target.expired()); }

void TweenAnimation::removeProperties(const std::vector<std::string>& names) {
    if (_properties.empty() || killed()) return;
    std::erase_if(_properties,
                  [&](const Property& p) { return std::find(names.begin(), names.end(), p.name) != names.end(); });
    if (_properties.empty()) kill();
}

std::vector<std::string> TweenAnimation::targetPropertyNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) {
        if (n == "tint" || n == "tintAmount") {
            out.insert(out.end(), std::begin(kTintChannels), std::end(kTintChannels));
        } else if (n == "autoAlpha") {
            out.emplace_back("alpha");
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
    if (_kind == Kind::To) {
        for (auto& p : _properties) target->getTweenProperty(p.name, p.start);
    }
    if (_overwrite) takeOver();
}

void TweenAnimation::takeOver() {
    std::vector<std::string> names;
    for (const auto& p : _properties) names.push_back(p.name);
    if (names.empty()) return;
    const Animation* mine = topmost();
    for (const auto& other : TweenTargetIndex::tweensOf(_target)) {
        // Steps of one timeline are laid out together; the later one simply renders last.
        if (other.get() == this || !other->running() || other->topmost() == mine) continue;
        other->removeProperties(names);
    }
}

void TweenAnimation::update(double a, bool atEnd, bool /*runEvents*/) {
    const double d = _timing.duration;
    double progress = 0;
    if (d <= kEpsilon) {
        progress = atEnd ? 1 : 0;
    } else {
        std::int64_t cycle = 0;
        double local = 0;
        cyclePosition(a, atEnd, cycle, local);
        progress = local / d;
    }
    write(progress);
}

void TweenAnimation::write(double progress) {
    if (_properties.empty()) return;
    auto target = _target.lock();
    if (!target) return;
    const double ratio = progress <= 0 ? 0 : (progress >= 1 ? 1 : (_ease ? _ease(progress) : progress));
    std::vector<std::string> failed;
    for (const auto& p : _properties) {
        const double value = ratio == 1 ? p.end : (ratio == 0 ? p.start : p.start + (p.end - p.start) * ratio);
        if (!target->setTweenProperty(p.name, value)) {
            failed.push_back(p.name);
            continue;
        }
        if (p.setsVisible) target->setTweenProperty("visible", value > 0 ? 1 : 0);
    }
    for (const auto& name : failed) {
        PlatformWarnings::warn("Tween", "the target refused property \"" + name + "\"; it is no longer tweened");
    }
    if (!failed.empty()) {
        std::erase_if(_properties, [&](const Property& p) {
            return std::find(failed.begin(), failed.end(), p.name) != failed.end();
        });
    }
}

}  // namespace qx
