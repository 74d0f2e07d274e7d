/*
 * Maps a display object's address to its Enter action, with a weak guard beside it that tells
 * whether the object still lives. Entries are not removed when an object dies, but when a later
 * set or get meets them.
 */
#include "ui/EnterPressedAction.h"

#include <map>
#include <memory>

#include "platform/InstanceResets.h"
#include "platform/display/DisplayObject.h"

namespace qx {

namespace {

struct Entry {
    std::weak_ptr<const void> clip;
    EnterPressedAction::Action action;
};

std::map<const DisplayObject*, Entry>& actions() {
    static std::map<const DisplayObject*, Entry> map;
    return map;
}

const InstanceResets::Registration enterPressedActionResetRegistration(InstanceResets::Game, &EnterPressedAction::resetInstance);

}  // namespace

void EnterPressedAction::set(const DisplayObject& clip, Action action) {
    auto& map = actions();
    std::erase_if(map, [](const auto& kv) { return kv.second.clip.expired(); });
    if (!action) {
        map.erase(&clip);
        return;
    }
    map[&clip] = Entry{clip.guard(), std::move(action)};
}

EnterPressedAction::Action EnterPressedAction::get(const DisplayObject* clip) {
    auto& map = actions();
    auto it = map.find(clip);
    if (it == map.end()) return {};
    // An address can be reused by a new object, so a matching key alone does not prove that the
    // action is its own.
    if (it->second.clip.expired()) {
        map.erase(it);
        return {};
    }
    // Returned as a copy, which stays callable if the entry is replaced while it runs.
    return it->second.action;
}

void EnterPressedAction::resetInstance() { actions().clear(); }

}  // namespace qx
