/*
 * Covers three helpers built on futures: a trigger that can be cancelled, a factory that is called
 * again after a failure, and a queue that runs operations one after another. Futures that are
 * ready at once make a whole run finish inside one call, while a TriggerFuture completed by hand
 * holds a run open at a chosen step. Refused operations are observed through the fixture's
 * clientLogs.
 */
#include <gtest/gtest.h>

#include "core/async/CancelTrigger.h"
#include "core/async/OperationQueue.h"
#include "core/async/RetryFuture.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class CancelRetryQueueTest : public test::CoreFixture {};

TEST_F(CancelRetryQueueTest, CancelledTriggerNeverCompletes) {
    auto source = std::make_shared<TriggerFuture>();
    auto picture = CancelTrigger::wrap(source);
    bool ran = false;
    picture->onResult([&] { ran = true; });
    // Cancelling cuts the wrapper off from its source: the source may still complete, but the
    // wrapper stays incomplete and its callbacks silent.
    picture->cancel();
    source->complete("late picture");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(picture->isComplete());
}

TEST_F(CancelRetryQueueTest, CancelAfterCompletionChangesNothing) {
    auto t = std::make_shared<CancelTrigger>();
    t->complete(1);
    t->cancel();
    Value seen;
    std::shared_ptr<ICancelFuture> asInterface = t;
    // Registered after the late cancel, yet it still receives the 1, so the earlier outcome was
    // kept.
    asInterface->onSuccess([&](const Value& v) { seen = v; });
    EXPECT_EQ(seen.toInt(), 1);
}

TEST_F(CancelRetryQueueTest, RetryCounts) {
    struct Case {
        int retries;
        int failuresBeforeSuccess;  // -1: always fails
        int expectedCalls;
        bool succeeds;
    };
    // The count is of retries, not calls: 2 retries that keep failing make 3 calls, and 0 retries
    // still make 1. A success ends the run early, so 3 retries with no failure make 1 call.
    for (const Case c : {Case{2, -1, 3, false}, Case{2, 2, 3, true}, Case{0, -1, 1, false}, Case{3, 0, 1, true}}) {
        int calls = 0;
        auto r = RetryFuture::create(
            [&]() -> FuturePtr {
                ++calls;
                // calls is already incremented here, so with 2 failures wanted, calls 1 and 2 fail
                // and call 3 succeeds.
                if (c.failuresBeforeSuccess < 0 || calls <= c.failuresBeforeSuccess) return Future::failed("x");
                return Future::completed(5);
            },
            c.retries);
        EXPECT_EQ(calls, c.expectedCalls) << c.retries << "/" << c.failuresBeforeSuccess;
        ASSERT_TRUE(r->isComplete());
        if (c.succeeds)
            EXPECT_EQ(r->result()->getRight().toInt(), 5);
        else
            EXPECT_EQ(r->result()->getLeft().text(), "x");
    }
}

class PickyRetry : public RetryFuture {
public:
    using RetryFuture::RetryFuture;

protected:
    // Returning false ends the run with this error as the final outcome, whatever number of
    // retries is left.
    bool shouldRetryOnError(const Value& error) override { return error.text() != "KNOWN_CODE"; }
};

TEST_F(CancelRetryQueueTest, SubclassRefusingAnErrorFailsAfterTheFirstAttempt) {
    int calls = 0;
    auto r = RetryFuture::create<PickyRetry>(
        [&] {
            ++calls;
            return Future::failed("KNOWN_CODE");
        },
        5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r->result()->getLeft().text(), "KNOWN_CODE");
}

TEST_F(CancelRetryQueueTest, AsynchronousRetriesFollowEachFailure) {
    std::vector<std::shared_ptr<TriggerFuture>> attempts;
    auto r = RetryFuture::create(
        [&] {
            // Keeping each attempt lets the test fail it later, and the vector's size counts the
            // factory calls.
            attempts.push_back(std::make_shared<TriggerFuture>());
            return attempts.back();
        },
        1);
    ASSERT_EQ(attempts.size(), 1u);
    // The retry starts inside fail, so the second attempt exists on the next line.
    attempts[0]->fail("a");
    ASSERT_EQ(attempts.size(), 2u);
    attempts[1]->fail("b");
    EXPECT_EQ(r->result()->getLeft().text(), "b");
}

TEST_F(CancelRetryQueueTest, QueueRunsInOrderPassingOutcomes) {
    OperationQueue q;
    std::vector<std::string> log;
    // Nothing precedes the first operation, so it is handed a success holding null. Its own
    // failure does not stop the queue but is passed on to the second operation.
    q.queueOperation([&](const Either& previous) {
        log.push_back(std::string("first got ") + (previous.isRight() ? "success " : "failure ") + previous.value().typeName());
        return Future::failed("boom");
    });
    q.queueOperation([&](const Either& previous) {
        log.push_back("second got " + previous.getLeft().text());
        return Future::completed("end");
    });
    EXPECT_TRUE(log.empty());  // closed until started
    auto last = q.startOperationQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"first got success null", "second got boom"}));
    // The returned future carries the outcome of the last operation, so "boom" does not surface
    // here.
    EXPECT_EQ(last->result()->getRight().text(), "end");
}

TEST_F(CancelRetryQueueTest, QueueJoinsWhileRunningAndClosesWhenDrained) {
    OperationQueue q;
    auto pending = std::make_shared<TriggerFuture>();
    std::vector<std::string> log;
    q.queueOperation([&] {
        log.push_back("a");
        return pending;
    });
    q.startOperationQueue();
    // The queue is waiting on pending, so this operation joins the same run and starts when
    // pending completes, without another start call.
    q.queueOperation([&] {
        log.push_back("b");
        return Future::completed();
    });
    pending->complete();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    q.queueOperation([&] {
        log.push_back("c");
        return Future::completed();
    });
    EXPECT_EQ(log.size(), 2u);  // drained: a new, closed queue
    q.startOperationQueue();
    EXPECT_EQ(log.back(), "c");
}

TEST_F(CancelRetryQueueTest, NullOperationIsRefusedWithAnError) {
    OperationQueue q;
    // An empty std::function is refused just like a literal nullptr.
    std::function<FuturePtr()> missing;
    EXPECT_FALSE(q.queueOperation(missing));
    EXPECT_FALSE(q.queueOperation(nullptr));
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].message, "Operation is null");
    EXPECT_EQ(clientLogs.entries[1].message, "Operation is null");
}

}  // namespace
}  // namespace qx
