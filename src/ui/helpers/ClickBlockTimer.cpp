/*
 * Keeps a container untouchable while at least one timed block on it is running. Each call adds a
 * block with its own timer, while the container's entry and its capture listeners are made once
 * and shared by its blocks. When a timer ends, its block goes, and the last block of a container
 * also removes the entry and makes the container touchable again. Entries are looked up by raw
 * pointer, and a weak pointer tells whether the object behind the address is still the same one.
 */
#include "ui/helpers/ClickBlockTimer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/InstanceResets.h"
#include "platform/display/MouseEvent.h"

namespace qx {

namespace {

struct Block {
    std::uint64_t id = 0;
    // Used only as a key to compare; it is not dereferenced, so it may outlast the container.
    const DisplayObjectContainer* container = nullptr;
    Timer timer;
};

// A blocked container and the capture listeners of its blocks.
struct Blocked {
    std::weak_ptr<DisplayObjectContainer> container;
    std::vector<ScopedConnection> listeners;
};

struct ClickBlockTimerState {
    std::vector<Block> blocks;
    std::map<const DisplayObjectContainer*, Blocked> containers;
    std::uint64_t nextId = 1;
};

ClickBlockTimerState& clickBlockTimerState() {
    static ClickBlockTimerState s;
    return s;
}

const InstanceResets::Registration clickBlockTimerResetRegistration(InstanceResets::Game, &ClickBlockTimer::resetInstance);

void swallow(Event& e) {
    e.preventDefault();
    // The immediate stop also holds back the later listeners on the container itself, which a
    // plain stop of propagation would let run.
    e.stopImmediatePropagation();
}

void release(const DisplayObjectContainer* key) {
    auto& containers = clickBlockTimerState().containers;
    auto it = containers.find(key);
    if (it == containers.end()) return;
    Blocked blocked = std::move(it->second);
    containers.erase(it);
    for (auto& l : blocked.listeners) l.disconnect();
    // Touchable again, whatever it was before: a screen blocks itself while its transition has
    // made it untouchable, and that transition makes it touchable again before the block ends.
    if (auto c = blocked.container.lock(); c && c.get() == key) {
        c->setMouseEnabled(true);
        c->setMouseChildren(true);
    }
}

void end(std::uint64_t id) {
    auto& blocks = clickBlockTimerState().blocks;
    auto it = std::find_if(blocks.begin(), blocks.end(), [id](const Block& b) { return b.id == id; });
    if (it == blocks.end()) return;
    const DisplayObjectContainer* key = it->container;
    Timer timer = std::move(it->timer);  // this call may be its callback: cancelled after
    blocks.erase(it);
    timer.cancel();
    // Blocks begun at 0 and 300 ms end at 500 and 800 ms: the first end still finds the second
    // block listed, so the container is freed only at 800.
    const bool more = std::any_of(blocks.begin(), blocks.end(), [key](const Block& b) { return b.container == key; });
    if (!more) release(key);
}

}  // namespace

void ClickBlockTimer::block(const DisplayObjectContainerPtr& container) {
    if (!container) return;
    auto& s = clickBlockTimerState();
    const DisplayObjectContainer* key = container.get();
    auto it = s.containers.find(key);
    // A new container can get the address of a destroyed one; the old entry then no longer locks
    // to it and is replaced, listeners included.
    if (it != s.containers.end() && it->second.container.lock() != container) {
        s.containers.erase(it);
        it = s.containers.end();
    }
    if (it == s.containers.end()) {
        Blocked blocked;
        blocked.container = container;
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
            blocked.listeners.emplace_back(
                container->addEventListener(type, swallow, container->guard(), true, BLOCK_PRIORITY));
        s.containers.emplace(key, std::move(blocked));
    }
    // Set on every call, even for an entry that exists, because other code may have made the
    // container touchable since the last block.
    container->setMouseEnabled(false);
    container->setMouseChildren(false);
    const std::uint64_t id = s.nextId++;
    Block b;
    b.id = id;
    b.container = key;
    // The callback carries the id, not a reference, because blocks move inside the vector when
    // others are added or erased.
    b.timer = Loop::current().setTimeout(BLOCK_DURATION_MS, [id] { end(id); });
    s.blocks.push_back(std::move(b));
}

std::size_t ClickBlockTimer::activeBlocks() { return clickBlockTimerState().blocks.size(); }

bool ClickBlockTimer::isBlocked(const DisplayObjectContainer* container) {
    return clickBlockTimerState().containers.count(container) > 0;
}

void ClickBlockTimer::resetInstance() {
    ClickBlockTimerState old = std::move(clickBlockTimerState());
    clickBlockTimerState() = ClickBlockTimerState{};
    for (auto& b : old.blocks) b.timer.cancel();
}

}  // namespace qx
