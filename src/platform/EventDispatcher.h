#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/CallbackShape.h"
#include "platform/Connection.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"

namespace qx {

namespace detail {
template <class T>
struct CallOperatorArg;
template <class C, class R, class A>
struct CallOperatorArg<R (C::*)(A) const> { using type = A; };
template <class C, class R, class A>
struct CallOperatorArg<R (C::*)(A)> { using type = A; };
template <class Fn>
using EventArg = std::remove_cvref_t<typename CallOperatorArg<decltype(&std::decay_t<Fn>::operator())>::type>;
}  // namespace detail

// An object that events are dispatched to, with listeners per event type, phase and priority.
class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override = default;

    // Adds a listener for events of type: fn takes Event&, a subclass of Event (other events
    // are skipped) or nothing. Higher priorities run first; equal ones in the order added.
    template <class Fn>
    Connection addEventListener(const std::string& type, Fn&& fn, bool useCapture = false, int priority = 0) {
        return insert(type, adapt(std::forward<Fn>(fn)), useCapture, priority, Guard(), false);
    }
    // The same, for a listener that lives as long as owner.
    template <class Fn>
    Connection addEventListener(const std::string& type, Fn&& fn, const Lifetime& owner, bool useCapture = false,
                                int priority = 0) {
        return insert(type, adapt(std::forward<Fn>(fn)), useCapture, priority, owner.guard(), true);
    }
    template <class Fn>
    Connection addEventListener(const std::string& type, Fn&& fn, Guard owner, bool useCapture = false,
                                int priority = 0) {
        return insert(type, adapt(std::forward<Fn>(fn)), useCapture, priority, std::move(owner), true);
    }
    // Removes one listener.
    void removeEventListener(Connection& c) { c.disconnect(); }
    // Removes every listener of every type.
    void removeAllEventListeners();
    // Whether a live listener for type is registered here (either phase).
    bool hasEventListener(const std::string& type) const;
    // How many listeners for type are kept here in one phase (capture when capture is true),
    // counting removed ones that are not dropped yet: never fewer than the live ones.
    std::size_t listenerSlots(std::string_view type, bool capture) const;

    // Dispatches event to this object: its target-phase listeners run. Display objects extend
    // this with the capture and bubble phases. Returns false when the default was prevented.
    virtual bool dispatchEvent(const EventPtr& event);
    bool dispatchEvent(const std::string& type) { return dispatchEvent(std::make_shared<Event>(type)); }

    // Runs this object's listeners for event in one phase (capture listeners when capture is
    // true); stops early on stopImmediatePropagation.
    void notifyListeners(Event& event, bool capture);

protected:
    // Called after a listener for type was added (display objects start frame events here).
    virtual void listenerAdded(const std::string& type) { (void)type; }
    // Called after every listener was dropped (removeAllEventListeners).
    virtual void listenersCleared() {}

private:
    struct Slot : detail::ListenerSlot {
        std::function<void(Event&)> fn;
        int priority = 0;
        Guard guard;
        bool hasGuard = false;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;

    // An empty function for a null listener (which is then not added).
    template <class Fn>
    static std::function<void(Event&)> adapt(Fn&& fn) {
        using F = std::decay_t<Fn>;
        if constexpr (detail::isNullLiteral<Fn>) {
            return {};
        } else if (detail::isNullCallback(fn)) {
            return {};
        } else if constexpr (std::is_invocable_v<F&, Event&>) {
            return [f = F(std::forward<Fn>(fn))](Event& e) mutable { f(e); };
        } else if constexpr (std::is_invocable_v<F&>) {
            return [f = F(std::forward<Fn>(fn))](Event&) mutable { f(); };
        } else {
            using E = detail::EventArg<F>;
            static_assert(std::is_base_of_v<Event, E>, "an event listener takes an Event, a subclass of it, or nothing");
            return [f = F(std::forward<Fn>(fn))](Event& e) mutable {
                if (auto* typed = dynamic_cast<E*>(&e)) f(*typed);
            };
        }
    }

    Connection insert(const std::string& type, std::function<void(Event&)> fn, bool capture, int priority, Guard guard,
                      bool hasGuard);

    std::map<std::string, SlotList, std::less<>> _bubbleListeners;
    std::map<std::string, SlotList, std::less<>> _captureListeners;
};

}  // namespace qx
