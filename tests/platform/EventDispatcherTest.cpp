/*
 * Checks the order, filtering and lifetime of EventDispatcher's listeners. Listeners are added by
 * event name, dispatchEvent runs them, and the tests read the counters or the log that the
 * listeners write to by reference.
 */
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

class CountEvent : public Event {
public:
    explicit CountEvent(int n) : Event("count"), n(n) {}
    int n;
};

TEST(EventDispatcherTest, PriorityThenRegistrationOrder) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    // Higher priority runs first, and equal priority keeps the order of adding: a and b use the
    // default, which lies between -1 and 5.
    d->addEventListener("x", [&] { log.push_back("low"); }, false, -1);
    d->addEventListener("x", [&] { log.push_back("a"); });
    d->addEventListener("x", [&] { log.push_back("high"); }, false, 5);
    d->addEventListener("x", [&] { log.push_back("b"); });
    d->dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"high", "a", "b", "low"}));
}

TEST(EventDispatcherTest, TypedListenersSeeOnlyTheirEventClass) {
    auto d = std::make_shared<EventDispatcher>();
    int total = 0;
    d->addEventListener("count", [&](CountEvent& e) { total += e.n; });
    d->dispatchEvent(std::make_shared<CountEvent>(3));
    // Same name but a plain Event, so the listener for CountEvent is passed over and the total
    // stays 3.
    d->dispatchEvent(std::make_shared<Event>("count"));
    EXPECT_EQ(total, 3);
}

TEST(EventDispatcherTest, StopImmediatePropagationSkipsTheRest) {
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    d->addEventListener("x", [&](Event& e) {
        ++calls;
        e.stopImmediatePropagation();
    });
    d->addEventListener("x", [&] { ++calls; });
    d->dispatchEvent("x");
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcherTest, TargetIsClearedWhenTheDispatcherIsGone) {
    auto d = std::make_shared<EventDispatcher>();
    auto e = std::make_shared<Event>("x");
    EventDispatcher* seen = nullptr;
    d->addEventListener("x", [&](Event& ev) { seen = ev.target(); });
    d->dispatchEvent(e);
    EXPECT_EQ(seen, d.get());
    // The event outlives its dispatcher here; its target becomes null instead of pointing at freed
    // memory.
    d.reset();
    EXPECT_EQ(e->target(), nullptr);
}

TEST(EventDispatcherTest, NullListenersAreNotAdded) {
    EventDispatcher d;
    std::function<void(Event&)> empty;
    EXPECT_FALSE(d.addEventListener("x", nullptr).connected());
    EXPECT_FALSE(d.addEventListener("x", empty).connected());
    EXPECT_FALSE(d.hasEventListener("x"));
    // Dispatching without listeners returns true.
    EXPECT_TRUE(d.dispatchEvent("x"));
}

TEST(EventDispatcherTest, ListenerOwnedByALifetimeEnds) {
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    {
        Lifetime owner;
        d->addEventListener("x", [&] { ++calls; }, owner);
        EXPECT_TRUE(d->hasEventListener("x"));
        d->dispatchEvent("x");
    }
    // The owner's end removed the listener, so the second dispatch leaves calls at 1.
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent("x");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qx
