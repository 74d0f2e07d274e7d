/*
 * Checks the time budget and cancelling of scheduled work, and the element bookkeeping of a pool.
 * Scheduler tests queue named items that record their run and charge a cost to the test loop, then
 * advance that loop to reach a tick. Pool tests count the calls of the create, reset and dispose
 * callbacks.
 */
#include <gtest/gtest.h>

#include "core/util/DynamicPool.h"
#include "core/async/Scheduler.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class SchedulerTest : public test::CoreFixture {
protected:
    std::vector<std::string> ran;
    std::function<void()> work(std::string name, TimeMs cost) {
        return [this, name, cost] {
            ran.push_back(name);
            loop().spend(cost);
        };
    }
};

TEST_F(SchedulerTest, EachTickStaysInItsBudget) {
    // 60 fps: ticks every 60 ms, with 8.33 ms of work each.
    Scheduler::schedule(work("a", 5));
    Scheduler::schedule(work("b", 5));
    Scheduler::schedule(work("c", 5));
    // After "a" 5 ms are used, less than 8.33, so "b" still starts and brings the total to 10. "c"
    // has to wait for the next tick.
    loop().advance(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    loop().advance(60);
    EXPECT_EQ(ran.back(), "c");
}

TEST_F(SchedulerTest, ALongItemRunsAloneAndQuickOnesShareATick) {
    Scheduler::schedule(work("long", 50));
    Scheduler::schedule(work("next", 0));
    loop().advance(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"long"}));
    for (int i = 0; i < 20; ++i) Scheduler::schedule(work("quick", 0));
    loop().advance(60);
    // The 22 are "long", "next" and the 20 quick items. Work that costs nothing does not use up
    // the budget, so 21 items fit in the second tick.
    EXPECT_EQ(ran.size(), 22u);
}

TEST_F(SchedulerTest, DesktopTicksEvery24Ms) {
    // The reset comes before the profile change and the first schedule(), so the instance used
    // here starts under the desktop profile.
    Scheduler::resetInstance();
    DeviceProfileScope desktop("desktop");
    Scheduler::schedule(work("a", 0));
    loop().advance(23);
    EXPECT_TRUE(ran.empty());
    loop().advance(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SchedulerTest, CancelByName) {
    Scheduler::schedule(work("a1", 0), "A");
    Scheduler::schedule(work("a2", 0), "A");
    Scheduler::schedule(work("plain", 0));
    // One call removes both items that share the name and leaves the unnamed one.
    Scheduler::cancelByName("A");
    loop().advance(60);
    EXPECT_EQ(ran, (std::vector<std::string>{"plain"}));
    Scheduler::schedule(work("plain", 0));
    Scheduler::schedule(work("b", 0), "B");
    Scheduler::cancelByName(std::nullopt);
    loop().advance(60);
    EXPECT_EQ(ran.back(), "b");
}

TEST_F(SchedulerTest, OwnedWorkIsSkippedOnceItsOwnerEnded) {
    auto owner = std::make_unique<Lifetime>();
    Scheduler::schedule(work("owned", 0), std::nullopt, owner->guard());
    // The owner ends between scheduling and the tick, so the guard has to be checked when the item
    // is due.
    owner.reset();
    loop().advance(60);
    EXPECT_TRUE(ran.empty());
}

class DynamicPoolTest : public test::CoreFixture {
protected:
    // Declared before the pool, whose callbacks change these counters, so they are initialised
    // first and destroyed last.
    int created = 0, resets = 0, disposed = 0;
    DynamicPool<std::shared_ptr<int>> pool{[this] { return std::make_shared<int>(created++); },
                                           [this](std::shared_ptr<int>&) { ++resets; },
                                           [this](std::shared_ptr<int>&) { ++disposed; }};
};

TEST_F(DynamicPoolTest, PopBuildsAndReusesLastInFirstOut) {
    auto e = pool.pop();
    EXPECT_EQ(created, 1);
    pool.push(e);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(pool.pop(), e);
    EXPECT_EQ(created, 1);
}

TEST_F(DynamicPoolTest, CloseReportsElementsStillOut) {
    pool.alloc(3);
    auto a = pool.pop();
    auto b = pool.pop();
    EXPECT_FALSE(pool.close());
    // Of three allocated elements two are still out, so close() can dispose just one. It returns
    // false and logs the exact text below.
    EXPECT_EQ(disposed, 1);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].message, "Close pool exception, some allocated elements are still swiming somewhere");
}

TEST_F(DynamicPoolTest, CloseWithEverythingBackDisposesAll) {
    pool.alloc(3);
    auto a = pool.pop();
    auto b = pool.pop();
    pool.push(a);
    pool.push(b);
    EXPECT_TRUE(pool.close());
    EXPECT_EQ(disposed, 3);
    EXPECT_TRUE(clientLogs.entries.empty());
}

}  // namespace
}  // namespace qx
