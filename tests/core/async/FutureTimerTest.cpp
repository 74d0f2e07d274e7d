/*
 * Checks FutureTimer on the fixture's loop, whose clock the tests move by hand, so due times can
 * be tested exactly and without waiting. FutureTimer::delay returns a timer that is already
 * running, while one built directly needs start. The last two tests turn to the factories of
 * TriggerFuture.
 */
#include "core/async/FutureTimer.h"

#include <gtest/gtest.h>

#include "core/async/TriggerFuture.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class FutureTimerTest : public test::CoreFixture {};

TEST_F(FutureTimerTest, DelaySucceedsWithNullOnTime) {
    auto t = FutureTimer::delay(1000);
    // A starting value other than null shows that the callback really ran and delivered null.
    Value seen = "unset";
    t->onSuccess([&](const Value& v) { seen = v; });
    loop().advance(999);
    EXPECT_FALSE(t->isComplete());
    loop().advance(1);
    EXPECT_TRUE(t->isSuccess());
    EXPECT_TRUE(seen.isNull());
}

TEST_F(FutureTimerTest, ZeroDelaySucceedsOnTheNextTickNotInsideTheCall) {
    auto t = FutureTimer::delay(0);
    // Completion waits for the loop, so a caller has time to attach listeners first.
    EXPECT_FALSE(t->isComplete());
    loop().flush();
    EXPECT_TRUE(t->isComplete());
}

TEST_F(FutureTimerTest, PauseKeepsTheRemainingTime) {
    auto t = std::make_shared<FutureTimer>(1000);
    t->start();
    loop().advance(400);
    t->pause();
    // 1000 less the 400 already run leaves 600. The 5000 that pass during the pause do not count,
    // and the timer fires after another 599 + 1.
    EXPECT_DOUBLE_EQ(t->time(), 600);
    loop().advance(5000);
    EXPECT_FALSE(t->isComplete());
    t->start();
    loop().advance(599);
    EXPECT_FALSE(t->isComplete());
    loop().advance(1);
    EXPECT_TRUE(t->isComplete());
}

TEST_F(FutureTimerTest, PauseAfterTheDueTimeCompletesInsideThePause) {
    auto t = std::make_shared<FutureTimer>(1000);
    t->start();
    loop().spend(1200);  // busy past the due time: the tick has not run yet
    EXPECT_FALSE(t->isComplete());
    // No time remains when the pause comes, so the timer completes here instead of keeping a rest
    // to run later.
    t->pause();
    EXPECT_TRUE(t->isSuccess());
}

TEST_F(FutureTimerTest, PauseAndStopDoNothingUnlessRunning) {
    auto t = std::make_shared<FutureTimer>(100);
    t->pause();
    t->stop();
    EXPECT_FALSE(t->isComplete());
    t->start();
    loop().advance(50);
    t->pause();
    t->stop();  // paused: neither stopped nor completed
    EXPECT_FALSE(t->isComplete());
    t->start();
    // Unlike the ignored call above, stop on a running timer ends it as a success without waiting
    // for the remaining 50.
    t->stop();  // running: completes at once
    EXPECT_TRUE(t->isSuccess());
}

TEST_F(FutureTimerTest, DroppedTimerStillFiresForItsListeners) {
    bool fired = false;
    // The test keeps no reference, so the pending timer has to stay alive by other means until it
    // fires.
    FutureTimer::delay(10)->onSuccess([&] { fired = true; });
    loop().advance(10);
    EXPECT_TRUE(fired);
}

TEST_F(FutureTimerTest, TriggerFutureCompletedBehavesLikeFutureCompleted) {
    std::vector<std::string> log;
    for (const FuturePtr& f : {FuturePtr(TriggerFuture::completed(3)), Future::completed(3)}) {
        // The result callback is registered first and logs first, which shows that both futures
        // were complete already.
        f->onResult([&] { log.push_back("r"); })->onSuccess([&](const Value& v) { log.push_back(v.toText()); });
    }
    EXPECT_EQ(log, (std::vector<std::string>{"r", "3", "r", "3"}));
}

TEST_F(FutureTimerTest, TriggerFromFutureFollowsItsSource) {
    auto source = std::make_shared<TriggerFuture>();
    auto t = TriggerFuture::fromFuture(source);
    source->fail("x");
    EXPECT_EQ(t->result()->getLeft().text(), "x");
}

}  // namespace
}  // namespace qx
