#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CallbackShape.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"

namespace qx {

// A typed listener list: add, addOnce, remove and dispatch. Listeners take all of the values or
// none. Adding during a dispatch takes effect from the next dispatch; removing takes effect at
// once. A listener added with a guard ends with its owner.
template <class... Args>
class Signal {
public:
    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { _state->destroyed = true; }

    // Adds a listener called on every dispatch.
    template <class Fn>
    Connection add(Fn&& fn) { return insert(std::forward<Fn>(fn), false, Guard(), false); }
    // Adds a listener that lives as long as owner.
    template <class Fn>
    Connection add(Fn&& fn, const Lifetime& owner) { return insert(std::forward<Fn>(fn), false, owner.guard(), true); }
    template <class Fn>
    Connection add(Fn&& fn, Guard owner) { return insert(std::forward<Fn>(fn), false, std::move(owner), true); }
    // Adds a listener called on the next dispatch only.
    template <class Fn>
    Connection addOnce(Fn&& fn) { return insert(std::forward<Fn>(fn), true, Guard(), false); }
    template <class Fn>
    Connection addOnce(Fn&& fn, const Lifetime& owner) { return insert(std::forward<Fn>(fn), true, owner.guard(), true); }
    template <class Fn>
    Connection addOnce(Fn&& fn, Guard owner) { return insert(std::forward<Fn>(fn), true, std::move(owner), true); }

    // Removes one listener.
    void remove(Connection& c) { c.disconnect(); }
    // Removes every listener.
    void removeAll() {
        for (auto& s : _state->slots) s->alive = false;
        if (_state->depth == 0) compact();
    }
    // The number of live listeners.
    std::size_t numListeners() const {
        std::size_t n = 0;
        for (auto& s : _state->slots)
            if (s->alive && guardAlive(s->hasGuard, s->guard)) ++n;
        return n;
    }

    // Calls every listener in the order added. Safe when a listener adds, removes or destroys
    // the signal itself.
    void dispatch(Args... args) {
        auto state = _state;  // survives the signal's destruction inside a listener
        // The depth is restored even when a listener throws, so the list is compacted again.
        struct Depth {
            State& s;
            explicit Depth(State& state) : s(state) { ++s.depth; }
            ~Depth() {
                if (--s.depth == 0 && !s.destroyed) compactSlots(s);
            }
        } depth(*state);
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
            auto slot = state->slots[i];
            if (!slot->alive) continue;
            if (!guardAlive(slot->hasGuard, slot->guard)) {
                slot->alive = false;
                continue;
            }
            if (slot->once) slot->alive = false;
            slot->fn(args...);
        }
    }

private:
    struct Slot : detail::ListenerSlot {
        std::function<void(Args...)> fn;
        Guard guard;
        bool hasGuard = false;
        bool once = false;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;
        bool destroyed = false;
    };

    template <class Fn>
    Connection insert(Fn&& fn, bool once, Guard guard, bool hasGuard) {
        if (detail::isNullCallback(fn)) return Connection();
        auto slot = std::make_shared<Slot>();
        slot->fn = detail::adaptListener<Args...>(std::forward<Fn>(fn));
        slot->guard = std::move(guard);
        slot->hasGuard = hasGuard;
        slot->once = once;
        if (_state->depth == 0) compact();
        _state->slots.push_back(slot);
        return Connection(slot);
    }

    void compact() { compactSlots(*_state); }
    static void compactSlots(State& state) {
        std::erase_if(state.slots,
                      [](const std::shared_ptr<Slot>& s) { return !s->alive || !guardAlive(s->hasGuard, s->guard); });
    }

    std::shared_ptr<State> _state;
};

}  // namespace qx
