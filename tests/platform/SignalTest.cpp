/*
 * Checks how a signal calls its listeners, in the order they were added, and the ways a listener
 * ends: through its connection, with its owner, after a single run, or together with the signal.
 * Each test counts the calls or logs them and compares the outcome after one or more dispatches.
 */
#include "platform/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qx {
namespace {

TEST(SignalTest, ListenersTakeEveryValueOrNone) {
    Signal<int, std::string> s;
    std::vector<std::string> log;
    s.add([&](int n, const std::string& t) { log.push_back(std::to_string(n) + t); });
    s.add([&] { log.push_back("none"); });
    s.dispatch(1, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"1a", "none"}));
}

TEST(SignalTest, AddOnceRunsOnlyOnTheNextDispatch) {
    Signal<int> s;
    int sum = 0;
    s.addOnce([&](int n) { sum += n; });
    s.dispatch(2);
    s.dispatch(3);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(SignalTest, ChangesDuringDispatch) {
    Signal<> s;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which refers to it, and filled in only when the second
    // one is added.
    Connection second;
    s.add([&] {
        log.push_back("first");
        second.disconnect();                           // removal: at once
        s.add([&] { log.push_back("added"); });        // addition: from the next dispatch
    });
    second = s.add([&] { log.push_back("second"); });
    s.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The first listener adds yet another one in this run, but that one waits for a third
    // dispatch, so "added" appears once.
    s.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalTest, ScopedConnectionAndLifetimeEndListeners) {
    Signal<> s;
    int calls = 0;
    {
        ScopedConnection c = s.add([&] { ++calls; });
        s.dispatch();
    }
    auto owner = std::make_unique<Lifetime>();
    s.add([&] { ++calls; }, *owner);
    s.dispatch();
    owner.reset();
    s.dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(SignalTest, SignalDestroyedByItsOwnListenerStopsSafely) {
    auto s = std::make_unique<Signal<>>();
    int later = 0;
    // Destroys the signal, and this listener with it, while dispatch() is still running.
    s->add([&] { s.reset(); });
    s->add([&] { ++later; });
    s->dispatch();
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(SignalTest, NullListenersAreIgnored) {
    Signal<int> s;
    std::function<void(int)> empty;
    // Calling an empty std::function throws, so it is not added at all and the connection returned
    // is unconnected.
    Connection c = s.add(empty);
    EXPECT_FALSE(c.connected());
    EXPECT_FALSE(s.addOnce(nullptr).connected());
    EXPECT_EQ(s.numListeners(), 0u);
    s.dispatch(1);
}

}  // namespace
}  // namespace qx
