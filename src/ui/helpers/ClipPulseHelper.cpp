/*
 * Runs two endless scale animations on clips and ties each to the clip's time on the stage. A map
 * holds one entry per clip with a slot for each kind, so the kinds start and stop independently.
 * Setup starts the effect at once or leaves it to an arrival listener. Leaving the stage goes
 * through stop, which drops both listeners too, so a clip that comes back needs another setup to
 * pulse again.
 */
#include "ui/helpers/ClipPulseHelper.h"

#include <map>

#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace qx {

namespace {

enum class Kind { Plain, Delayed };

// One effect of one clip: what runs, and the listeners of its arrival and departure.
struct ClipPulseHelperSlot {
    Tween tween;
    Timeline timeline;
    ScopedConnection arrival;
    ScopedConnection removal;

    // A slot uses only one of the two, the tween for the plain kind and the timeline for the
    // delayed one; the other stays as default-constructed.
    bool running() const { return tween.isActive() || timeline.isActive(); }
    void stop() {
        tween.kill();
        timeline.kill();
        tween = Tween();
        timeline = Timeline();
    }
};

struct Effects {
    std::weak_ptr<DisplayObject> clip;
    ClipPulseHelperSlot plain;
    ClipPulseHelperSlot delayed;
    ClipPulseHelperSlot& slot(Kind kind) { return kind == Kind::Plain ? plain : delayed; }
};

std::map<const DisplayObject*, Effects>& effects() {
    static std::map<const DisplayObject*, Effects> map;
    return map;
}

const InstanceResets::Registration clipPulseHelperResetRegistration(InstanceResets::Game, &ClipPulseHelper::resetInstance);

Effects* clipPulseHelperFind(const DisplayObject* clip) {
    auto& map = effects();
    auto it = map.find(clip);
    if (it == map.end()) return nullptr;
    auto live = it->second.clip.lock();
    // The address may now belong to another object, so an entry counts only if its weak pointer
    // still locks to this very clip.
    if (!live || live.get() != clip) {
        map.erase(it);
        return nullptr;
    }
    return &it->second;
}

Effects& obtain(const DisplayObjectPtr& clip) {
    if (Effects* e = clipPulseHelperFind(clip.get())) return *e;
    // Entries of destroyed clips are swept when a new one is about to be added, which keeps the
    // map from growing with every clip ever used.
    std::erase_if(effects(), [](const auto& kv) { return kv.second.clip.expired(); });
    Effects& e = effects()[clip.get()];
    e.clip = clip;
    return e;
}

void start(const DisplayObjectPtr& clip, Kind kind) {
    ClipPulseHelperSlot& slot = obtain(clip).slot(kind);
    if (slot.running()) return;
    if (kind == Kind::Plain) {
        // With yoyo each repeat runs the other way: 0.8 up to scale 1.2 and 0.8 back, so a full
        // beat takes 1.6.
        slot.tween = Tween::to(clip, 0.8, {{"scaleX", 1.2}, {"scaleY", 1.2}}, {.ease = "linear", .repeat = -1, .yoyo = true});
    } else {
        slot.timeline = Timeline::create({.repeat = -1});
        // The offset of -0.4 starts the pop before the squeeze is over: squeeze from 0 to 0.5, pop
        // from 0.1 to 0.6, then the pause until 1.6, where the cycle repeats.
        slot.timeline.append(Tween::to(clip, 0.5, {{"scaleX", 0.9}, {"scaleY", 0.9}}, {.ease = "strongOut"}))
            .append(Tween::to(clip, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = "popUp"}), -0.4)
            .appendPause(1.0);
    }
}

// Also cancels an effect that is still waiting for its clip to arrive. A null or unknown clip
// finds no entry and nothing happens.
void stop(const DisplayObject* clip, Kind kind) {
    Effects* e = clipPulseHelperFind(clip);
    if (!e) return;
    ClipPulseHelperSlot& slot = e->slot(kind);
    slot.stop();
    slot.arrival.disconnect();
    slot.removal.disconnect();
}

void setupKind(const DisplayObjectPtr& clip, Kind kind) {
    if (!clip) return;
    ClipPulseHelperSlot& slot = obtain(clip).slot(kind);
    // A running effect is left alone, so repeated setups do not restart it; one still waiting gets
    // its listeners replaced.
    if (slot.running()) return;
    const DisplayObject* key = clip.get();
    // Attached before the stage check, so that both the immediate and the waiting start have it.
    slot.removal = clip->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [key, kind] { stop(key, kind); },
                                          clip->guard());
    if (clip->stage()) {
        start(clip, kind);
        return;
    }
    std::weak_ptr<DisplayObject> weak = clip;
    slot.arrival = clip->addEventListener(
        DisplayEventType::ADDED_TO_STAGE,
        [weak, kind] {
            auto c = weak.lock();
            if (!c) return;
            // One arrival is enough, so the listener goes before the effect starts.
            if (Effects* e = clipPulseHelperFind(c.get())) e->slot(kind).arrival.disconnect();
            start(c, kind);
        },
        clip->guard());
}

}  // namespace

void ClipPulseHelper::setup(const DisplayObjectPtr& clip) { setupKind(clip, Kind::Plain); }

void ClipPulseHelper::stopClip(const DisplayObjectPtr& clip) { stop(clip.get(), Kind::Plain); }

void ClipPulseHelper::setupWithDelay(const DisplayObjectPtr& clip) { setupKind(clip, Kind::Delayed); }

void ClipPulseHelper::stopClipWithDelay(const DisplayObjectPtr& clip) { stop(clip.get(), Kind::Delayed); }

bool ClipPulseHelper::isPulsing(const DisplayObject* clip) {
    Effects* e = clipPulseHelperFind(clip);
    return e && e->plain.running();
}

bool ClipPulseHelper::isPulsingWithDelay(const DisplayObject* clip) {
    Effects* e = clipPulseHelperFind(clip);
    return e && e->delayed.running();
}

void ClipPulseHelper::resetInstance() {
    auto map = std::move(effects());
    effects().clear();
    for (auto& [key, e] : map) {
        e.plain.stop();
        e.delayed.stop();
    }
}

}  // namespace qx
