/*
 * Drives the loop by its own clock, which the tests move by hand, so days pass without waiting.
 * advance() runs timers and frames as they fall due, flush() runs what is due already, and spend()
 * moves the clock alone. Timers and listeners live only as long as their handle or owner, which is
 * why the tests keep these in variables. Callbacks log now() to show both their order and their
 * time.
 */
#include "platform/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

class LoopTest : public ::testing::Test {
protected:
    // Must stay above loop, which refers into it: members are initialised in the order they are
    // declared.
    LoopScope scope;
    Loop& loop = scope.loop();
    std::vector<std::string> log;
};

TEST_F(LoopTest, TimersRunInDueOrderWithTheClockAtTheirDueTime) {
    Timer a = loop.setTimeout(300, [&] { log.push_back("a@" + std::to_string(loop.now())); });
    Timer b = loop.setTimeout(100, [&] { log.push_back("b@" + std::to_string(loop.now())); });
    Timer c = loop.setTimeout(100, [&] { log.push_back("c@" + std::to_string(loop.now())); });
    // The callbacks see 100 on the clock, not the 250 the advance ends at. Of two timers due
    // together, the one set first runs first.
    loop.advance(250);
    EXPECT_EQ(log, (std::vector<std::string>{"b@100", "c@100"}));
    EXPECT_EQ(loop.now(), 250);
    loop.advance(50);
    EXPECT_EQ(log.back(), "a@300");
}

TEST_F(LoopTest, ZeroDelayRunsOnTheNextPassNeverInsideTheCall) {
    bool ran = false;
    Timer t = loop.setTimeout(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    loop.flush();
    EXPECT_TRUE(ran);
}

TEST_F(LoopTest, TimersScheduledByCallbacksRunWithinTheSameAdvanceWhenDue) {
    // Declared outside the callback because a handle local to it would cancel the timer on return.
    Timer inner;
    Timer outer = loop.setTimeout(10, [&] {
        inner = loop.setTimeout(5, [&] { log.push_back("inner@" + std::to_string(loop.now())); });
    });
    // The outer timer runs at 10 and sets the inner one for 10 + 5 = 15, still inside the 20.
    loop.advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@15"}));
}

TEST_F(LoopTest, DestroyingOrCancellingAHandleStopsTheTimer) {
    int count = 0;
    {
        // The handle ends with the block, before the clock moves, so this timer adds nothing to
        // the count.
        Timer t = loop.setTimeout(10, [&] { ++count; });
    }
    Timer kept = loop.setInterval(10, [&] { ++count; });
    // The interval alone counts, at 10, 20 and 30.
    loop.advance(35);
    EXPECT_EQ(count, 3);
    kept.cancel();
    EXPECT_FALSE(kept.active());
    loop.advance(100);
    EXPECT_EQ(count, 3);
}

TEST_F(LoopTest, IntervalMayCancelItselfWhileRunning) {
    int count = 0;
    // Declared before it is assigned so that the callback can refer to its own handle.
    Timer t;
    t = loop.setInterval(10, [&] {
        if (++count == 2) t.cancel();
    });
    loop.advance(100);
    EXPECT_EQ(count, 2);
}

TEST_F(LoopTest, LongTimersWaitForDays) {
    bool fired = false;
    const TimeMs threeDays = 3LL * 24 * 3600 * 1000;
    Timer t = loop.setTimeout(threeDays, [&] { fired = true; });
    loop.advance(threeDays - 1);
    EXPECT_FALSE(fired);
    loop.advance(1);
    EXPECT_TRUE(fired);
}

TEST_F(LoopTest, CallLaterEndsWithItsOwner) {
    int count = 0;
    auto owner = std::make_unique<Lifetime>();
    loop.callLater(10, [&] { ++count; }, *owner);
    loop.callLater(20, [&] { ++count; }, *owner);
    // The call due at 10 has run; the one due at 20 goes with the owner at 15.
    loop.advance(15);
    owner.reset();
    loop.advance(15);
    EXPECT_EQ(count, 1);
}

TEST_F(LoopTest, FramesRunAtTheFrameRateOnlyWhileListened) {
    loop.setFrameRate(24);
    int frames = 0;
    {
        ScopedConnection c = loop.enterFrame().add([&] { ++frames; });
        // A frame lasts about 41.67 ms. With a period rounded up to 42 the 24th frame would fall
        // at 1008, past the end of this second.
        loop.advance(1000);
        EXPECT_EQ(frames, 24);
    }
    loop.advance(1000);
    EXPECT_EQ(frames, 24);
    // A rate of zero gives no frames even with a listener attached.
    loop.setFrameRate(0);
    ScopedConnection c = loop.enterFrame().add([&] { ++frames; });
    loop.advance(1000);
    EXPECT_EQ(frames, 24);
}

TEST_F(LoopTest, FramesAndTimersInterleaveInTimeOrder) {
    loop.setFrameRate(10);  // frames at 100, 200, ...
    ScopedConnection c = loop.enterFrame().add([&] { log.push_back("frame@" + std::to_string(loop.now())); });
    Timer t = loop.setTimeout(150, [&] { log.push_back("timer@" + std::to_string(loop.now())); });
    loop.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"frame@100", "timer@150", "frame@200"}));
}

TEST_F(LoopTest, ExitFrameEndsEachFrameAfterEveryFrameListenerAndAloneKeepsFramesRunning) {
    loop.setFrameRate(10);
    ScopedConnection exit = loop.exitFrame().add([&] { log.push_back("exit@" + std::to_string(loop.now())); });
    ScopedConnection early = loop.enterFrame().add([&] { log.push_back("enter@" + std::to_string(loop.now())); });
    loop.advance(100);
    // A frame listener added after the exit listener, and one added during a frame, still run first.
    ScopedConnection added;
    ScopedConnection late = loop.enterFrame().add([&] {
        log.push_back("late");
        // Added in the frame at 200, this listener first runs at 300. The connected() check keeps
        // later frames from adding it again.
        if (!added.connected()) added = loop.enterFrame().add([&] { log.push_back("added"); });
    });
    loop.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"enter@100", "exit@100", "enter@200", "late", "exit@200", "enter@300",
                                             "late", "added", "exit@300"}));
    early.disconnect();
    late.disconnect();
    added.disconnect();
    log.clear();
    loop.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"exit@400", "exit@500"}));
}

TEST_F(LoopTest, SpendMovesTheClockWithoutRunningTimers) {
    bool fired = false;
    Timer t = loop.setTimeout(10, [&] { fired = true; });
    // The timer due at 10 is now overdue; it waits for the next pass instead of running here.
    loop.spend(50);
    EXPECT_EQ(loop.now(), 50);
    EXPECT_FALSE(fired);
    loop.flush();
    EXPECT_TRUE(fired);
}

TEST_F(LoopTest, EpochClockRunsWithTheAppClock) {
    loop.setEpochMs(1'000'000);
    loop.setTimezoneOffsetMinutes(120);
    loop.advance(500);
    // Only the 500 ms advanced show in the epoch time; the timezone offset is kept apart and does
    // not shift it.
    EXPECT_DOUBLE_EQ(loop.epochMs(), 1'000'500);
    EXPECT_EQ(loop.timezoneOffsetMinutes(), 120);
}

TEST_F(LoopTest, HandleOutlivingItsLoopIsHarmless) {
    Timer t;
    {
        // This loop ends before the handle does, so the handle must notice that and report itself
        // inactive.
        Loop other;
        t = other.setTimeout(10, [] {});
        EXPECT_TRUE(t.active());
    }
    EXPECT_FALSE(t.active());
    t.cancel();
}

TEST(LoopScopeTest, InstallsAndRestoresTheCurrentLoop) {
    Loop* before = &Loop::current();
    {
        LoopScope scope;
        EXPECT_EQ(&Loop::current(), &scope.loop());
    }
    EXPECT_EQ(&Loop::current(), before);
}

}  // namespace
}  // namespace qx
