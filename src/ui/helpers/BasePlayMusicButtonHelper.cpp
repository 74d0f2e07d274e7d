/*
 * Keeps the songs in a table keyed by the button's address, each beside a weak reference that
 * tells whether that button still lives. The table never keeps a button alive.
 */
#include "ui/helpers/BasePlayMusicButtonHelper.h"

#include <map>

#include "platform/InstanceResets.h"
#include "platform/display/MovieClip.h"

namespace qx {

namespace {

struct Slot {
    std::weak_ptr<MovieClip> clip;
    Value song;
};

std::map<const MovieClip*, Slot>& slots() {
    static std::map<const MovieClip*, Slot> map;
    return map;
}

const InstanceResets::Registration basePlayMusicButtonHelperResetRegistration(InstanceResets::Game, &BasePlayMusicButtonHelper::resetInstance);

Slot* find(const MovieClip* clip) {
    auto it = slots().find(clip);
    if (it == slots().end()) return nullptr;
    auto live = it->second.clip.lock();
    // A later clip can be allocated at a dead one's address, so the weak reference decides; a
    // stale slot is erased and counts as not set up.
    if (!live || live.get() != clip) {
        slots().erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void BasePlayMusicButtonHelper::setupButton(const std::shared_ptr<MovieClip>& button) {
    if (!button) return;
    std::erase_if(slots(), [](const auto& kv) { return kv.second.clip.expired(); });
    // Setting the same button up again empties its song.
    slots()[button.get()] = Slot{button, Value()};
    button->stop();
}

void BasePlayMusicButtonHelper::setSong(const MovieClip* button, const Value& song) {
    if (Slot* s = find(button)) s->song = song;
}

Value BasePlayMusicButtonHelper::getSong(const MovieClip* button) {
    Slot* s = find(button);
    return s ? s->song : Value();
}

void BasePlayMusicButtonHelper::resetInstance() { slots().clear(); }

}  // namespace qx
