/*
 * Pins the contract of Future: which callbacks run, in what order, and what the combinators derive
 * from one or two inputs. Tests register callbacks that write to a log, complete TriggerFutures by
 * hand and compare the log afterwards. Callbacks run inside the completing call, so the event loop
 * has to be advanced only where a timer takes part. The last test covers F::callback, which binds
 * leading arguments and decides whether the delivered value is passed on.
 */
#include "core/async/Future.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/F.h"
#include "core/async/FutureTimer.h"
#include "core/async/TriggerFuture.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using test::CoreFixture;

class FutureTest : public CoreFixture {
protected:
    std::vector<std::string> log;
    // The returned callback holds this, so it must not run after the fixture is gone. With tag "s"
    // and value 5 it logs "s:5".
    auto record(std::string tag) {
        return [this, tag](const Value& v) { log.push_back(tag + ":" + v.toText()); };
    }
};

TEST_F(FutureTest, CompletedFutureCallsAtOnceByOutcome) {
    auto f = Future::completed(5);
    // Each registration returns a future for the next one, and on a completed future each callback
    // runs during its own call. The error callback stays silent because the outcome is a success.
    f->onSuccess(record("s"))->onError(record("e"))->onResult([this](const Either& e) {
        log.push_back(std::string("r:") + (e.isRight() ? "right " : "left ") + e.getRight().toText());
    });
    EXPECT_EQ(log, (std::vector<std::string>{"s:5", "r:right 5"}));
}

// A completed future's callback that drops the last other reference to it (a holder replacing
// the future it waits on) leaves the future whole until the call returns.
TEST_F(FutureTest, ACallbackMayDropTheLastReferenceToItsCompletedFuture) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because these lambdas capture nothing themselves. The
        // three rows take the three kinds of registration in turn.
        FuturePtr (*make)();
        FuturePtr (*listen)(const FuturePtr&, std::function<void()>);
    };
    const Case cases[] = {
        {"success", [] { return Future::completed(5); },
         [](const FuturePtr& f, std::function<void()> drop) { return f->onSuccess([drop] { drop(); }); }},
        {"error", [] { return Future::failed("no"); },
         [](const FuturePtr& f, std::function<void()> drop) { return f->onError([drop](const Value&) { drop(); }); }},
        {"result", [] { return Future::completed(5); },
         [](const FuturePtr& f, std::function<void()> drop) { return f->onResult([drop](const Either&) { drop(); }); }},
    };
    for (const Case& c : cases) {
        FuturePtr holder = c.make();
        // Kept only to compare identity after holder has been replaced; it owns nothing and is not
        // dereferenced.
        Future* const future = holder.get();
        bool called = false;
        const FuturePtr returned = c.listen(holder, [&] {
            // This releases the test's last named reference while the future is still running the
            // callback. The listen functions take holder by reference, so they do not keep the
            // future alive either.
            holder = Future::completed();
            called = true;
        });
        EXPECT_TRUE(called) << c.name;
        EXPECT_EQ(returned.get(), future) << c.name;
        EXPECT_TRUE(returned && returned->isComplete()) << c.name;
    }
}

TEST_F(FutureTest, CallbackShapes) {
    auto t = std::make_shared<TriggerFuture>();
    int noArg = 0;
    Value seen;
    t->onSuccess([&] { ++noArg; });
    // A callback may take no parameter or take the value, by copy or by const reference.
    t->onSuccess([&](Value v) { seen = v; });
    std::function<void(const Value&)> missing;
    t->onSuccess(missing);  // ignored
    t->complete("v");
    EXPECT_EQ(noArg, 1);
    EXPECT_EQ(seen.text(), "v");
}

TEST_F(FutureTest, NullCallbacksAreIgnored) {
    // Both outcomes are tried so that the success list and the error list are each run with null
    // callbacks having been offered.
    for (const bool succeed : {true, false}) {
        auto f = std::make_shared<TriggerFuture>();
        std::function<void(const Value&)> empty;
        f->onSuccess(nullptr)->onError(nullptr)->onResult(nullptr)->onSuccess(empty)->onError(empty);
        f->onSuccess(record("s"))->onError(record("e"));
        if (succeed) f->complete(1);
        else f->fail(2);
        // A completed future calls back at registration instead of storing, so null has to be
        // handled on that path as well.
        Future::completed(3)->onSuccess(nullptr)->onResult(nullptr);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"s:1", "e:2"}));
}

TEST_F(FutureTest, SecondCompletionIsIgnored) {
    auto t = std::make_shared<TriggerFuture>();
    t->onSuccess(record("s"))->onError(record("e"));
    // The first completion wins, even over a later one with the other outcome: neither the failure
    // nor the 2 is seen.
    t->complete(1);
    t->fail("x");
    t->complete(2);
    EXPECT_EQ(log, (std::vector<std::string>{"s:1"}));
    EXPECT_EQ(t->result()->getRight().toInt(), 1);
}

TEST_F(FutureTest, SuccessListRunsBeforeResultListWhilePending) {
    auto t = std::make_shared<TriggerFuture>();
    // Registered first but run second: while a future is pending, success callbacks and result
    // callbacks are kept apart, and the success ones go first.
    t->onResult([this] { log.push_back("a"); });
    t->onSuccess([this] { log.push_back("b"); });
    t->complete();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    log.clear();
    // On a completed future nothing waits, so the same two registrations run in the order they are
    // made.
    auto done = Future::completed();
    done->onResult([this] { log.push_back("a"); });
    done->onSuccess([this] { log.push_back("b"); });
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FutureTest, ReentrantCallbacks) {
    auto t = std::make_shared<TriggerFuture>();
    // t is captured by reference, so the future does not own itself through its own callback. It
    // already counts as complete while its callbacks run.
    t->onSuccess([&] {
        t->onSuccess(record("inner"));  // registered on a complete future: runs at once
        t->fail("again");               // ignored
    });
    t->complete(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:1"}));
}

TEST_F(FutureTest, DirectListenersRunBeforeDerivedFuturesComplete) {
    auto t = std::make_shared<TriggerFuture>();
    // The mapped future is attached before the direct listener, yet "direct:4" is logged first and
    // the doubled 8 follows.
    t->map([](const Value& v) { return v.toInt() * 2; })->onSuccess(record("mapped"));
    t->onSuccess(record("direct"));
    t->complete(4);
    EXPECT_EQ(log, (std::vector<std::string>{"direct:4", "mapped:8"}));
}

TEST_F(FutureTest, MapAndFriendsOnFailures) {
    bool mapperCalled = false;
    // map and chain skip their function on a failure and pass the error through unchanged.
    Future::failed("x")->map([&](const Value&) {
        mapperCalled = true;
        return 1;
    })->onError(record("map"));
    Future::failed("x")->chain([&] {
        mapperCalled = true;
        return Future::completed();
    })->onError(record("chain"));
    EXPECT_FALSE(mapperCalled);
    // mapResult and chainResult run for failures too and may turn one into a success, which is why
    // onSuccess fires on these two lines.
    Future::failed("x")->mapResult([](const Either& e) { return Right(e.getLeft().toText() + "!"); })->onSuccess(record("mapResult"));
    Future::failed("x")->chainResult([](const Either& e) { return Future::completed(e.isLeft()); })->onSuccess(record("chainResult"));
    Future::failed("x")->copy()->onError(record("copy"));
    EXPECT_EQ(log, (std::vector<std::string>{"map:x", "chain:x", "mapResult:x!", "chainResult:true", "copy:x"}));
}

TEST_F(FutureTest, RefineTurnsASuccessIntoAFailure) {
    auto reply = Future::completed(Value::object({{"other", 1}}));
    // refine lets a success be rejected by value: Right keeps it a success, Left makes it a
    // failure. The reply has no "quiz" key, so the error callback gets "corruptedData".
    reply->refine([](const Value& v) { return v.has("quiz") ? Right(v["quiz"]) : Left("corruptedData"); })
        ->onError(record("e"));
    EXPECT_EQ(log, (std::vector<std::string>{"e:corruptedData"}));
}

TEST_F(FutureTest, ChainContinuesWithTheReturnedFuture) {
    auto second = std::make_shared<TriggerFuture>();
    // The function runs at once because the source is complete, but chained stays open until
    // second completes. It then carries second's 2, not the source's 1.
    auto chained = Future::completed(1)->chain([&](const Value& v) {
        log.push_back("fn:" + v.toText());
        return second;
    });
    chained->onSuccess(record("s"));
    EXPECT_FALSE(chained->isComplete());
    second->complete(2);
    EXPECT_EQ(log, (std::vector<std::string>{"fn:1", "s:2"}));
    // F::identity makes a function that returns the given future whatever value arrives, so the
    // chain ends with 9.
    Future::completed()->chain(F::identity(Future::completed(9)))->onSuccess(record("identity"));
    EXPECT_EQ(log.back(), "identity:9");
}

TEST_F(FutureTest, Join) {
    // A joined success does not carry the inputs' values: the text after "both:" is empty.
    Future::completed(1)->join(Future::completed(2))->onSuccess(record("both"));
    Future::completed(1)->join(Future::failed("x"))->onError(record("other"));
    auto a = std::make_shared<TriggerFuture>();
    auto b = std::make_shared<TriggerFuture>();
    a->join(b)->onError(record("first"));
    // One failure settles a join, so b's error is reported while a is still pending, and a's later
    // failure changes nothing.
    b->fail("b");
    a->fail("a");
    EXPECT_EQ(log, (std::vector<std::string>{"both:", "other:x", "first:b"}));
}

// An input that completed and was then dropped by its owner still counts: the combination
// completes when the other input completes later.
TEST_F(FutureTest, JoinAndOrOutliveAnInputDroppedAfterItCompleted) {
    auto later = std::make_shared<TriggerFuture>();
    FuturePtr joined;
    {
        auto first = std::make_shared<TriggerFuture>();
        joined = first->join(later);
        first->complete(1);
    }
    later->complete(2);
    EXPECT_TRUE(joined->isSuccess());

    auto other = std::make_shared<TriggerFuture>();
    FuturePtr either;
    {
        auto first = std::make_shared<TriggerFuture>();
        either = first->or_(other);
        first->fail("a");
    }
    other->fail("b");
    ASSERT_TRUE(either->isFailure());
    // The dropped input's error is still there, in its own place ahead of the later one.
    EXPECT_EQ(either->result()->getLeft().toText(), "a,b");
}

TEST_F(FutureTest, OrFailsWithBothErrorsInCallOrder) {
    struct Case {
        bool thisFirst;
    };
    // The errors are listed by position in the call, not by time: when b fails first the text is
    // still "a,b".
    for (const Case c : {Case{true}, Case{false}}) {
        auto a = std::make_shared<TriggerFuture>();
        auto b = std::make_shared<TriggerFuture>();
        Value error;
        a->or_(b)->onError([&](const Value& e) { error = e; });
        if (c.thisFirst) {
            a->fail("a");
            b->fail("b");
        } else {
            b->fail("b");
            a->fail("a");
        }
        ASSERT_TRUE(error.isList());
        EXPECT_EQ(error.toText(), "a,b");
    }
    auto a = std::make_shared<TriggerFuture>();
    auto b = std::make_shared<TriggerFuture>();
    a->or_(b)->onSuccess(record("win"));
    // One failure leaves the combination pending, because the other input can still succeed; b's 7
    // then wins.
    a->fail("a");
    b->complete(7);
    EXPECT_EQ(log, (std::vector<std::string>{"win:7"}));
}

TEST_F(FutureTest, UnlessWithATimerIsATimeOut) {
    auto fast = std::make_shared<TriggerFuture>();
    // unless fails the result when the other future succeeds first. The fast one completes at 10,
    // before its timer is due at 30. By time 40 the slow one's timer has fired, its null becomes
    // the error, and the completion that follows is ignored.
    fast->unless(FutureTimer::delay(30))->onResult([this](const Either& e) { log.push_back(e.isRight() ? "fast ok" : "fast timeout"); });
    auto slow = std::make_shared<TriggerFuture>();
    slow->unless(FutureTimer::delay(30))->onError([this](const Value& e) { log.push_back("slow timeout:" + e.typeName()); });
    loop().advance(10);
    fast->complete();
    loop().advance(30);
    slow->complete();
    EXPECT_EQ(log, (std::vector<std::string>{"fast ok", "slow timeout:null"}));
}

TEST_F(FutureTest, UnlessIgnoresTheOtherFailingAndMutexGuardsBothWays) {
    auto a = std::make_shared<TriggerFuture>();
    auto b = std::make_shared<TriggerFuture>();
    // Only a success of the other future counts against a. The failure of b leaves a open.
    a->unless(b);
    b->fail("ignored");
    EXPECT_FALSE(a->isComplete());

    auto x = std::make_shared<TriggerFuture>();
    auto y = std::make_shared<TriggerFuture>();
    // The outcome is read from x itself rather than from a returned future: the success of y makes
    // x fail, with y's value as the error.
    x->mutex(y);
    y->complete("y won");
    EXPECT_EQ(x->result()->getLeft().text(), "y won");
}

TEST_F(FutureTest, SyncCompletesBoth) {
    auto a = std::make_shared<TriggerFuture>();
    auto b = std::make_shared<TriggerFuture>();
    // Completing either side settles both with the same outcome; here a takes over b's failure.
    a->sync(b);
    b->fail("e");
    EXPECT_EQ(a->result()->getLeft().text(), "e");
    EXPECT_EQ(b->result()->getLeft().text(), "e");
}

class Reply : public Object {};
// Exists to show that a constraint on a base class accepts its subclasses.
class SpecialReply : public Reply {};

// A future that only accepts Reply objects.
class ConstrainedTrigger : public Future {
public:
    ConstrainedTrigger() : Future(TypeConstraint::of<Reply>()) {}
    void complete(Value v) { _complete(std::move(v)); }
};

TEST_F(FutureTest, TypeConstraint) {
    auto wrong = std::make_shared<ConstrainedTrigger>();
    bool successRan = false;
    wrong->onSuccess([&] { successRan = true; })->onError(record("e"));
    // A value of the wrong type becomes a failure whose message names the wanted and the actual
    // type, so success callbacks can rely on the type.
    wrong->complete(5);
    EXPECT_FALSE(successRan);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "e:Type constraint failed, result given as " + ClassName::fullNameOf<Reply>() + " but is of type int");

    auto right = std::make_shared<ConstrainedTrigger>();
    right->complete(Value(std::make_shared<SpecialReply>()));
    EXPECT_TRUE(right->isSuccess());
    auto none = std::make_shared<ConstrainedTrigger>();
    // Null does not satisfy the constraint either, so this future fails rather than succeeding
    // with nothing.
    none->complete(Value());
    EXPECT_TRUE(none->isFailure());
}

TEST_F(FutureTest, NextSignalTakesOnlyTheNextDispatch) {
    Signal<int> s;
    // The future listens for a single dispatch and leaves no listener behind: 1 is delivered, 2 is
    // not, and the count returns to zero.
    auto f = Future::nextSignal(s);
    f->onSuccess(record("s"));
    s.dispatch(1);
    s.dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"s:1"}));
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST_F(FutureTest, NextEventRemovesItsListenerAfterTheSuccessCallbacks) {
    auto source = std::make_shared<EventDispatcher>();
    bool listenerPresentInCallback = false;
    Future::nextEvent(*source, "tick")->onSuccess([&](const Value& v) {
        // Sampled inside the callback, where the listener is still registered. It is gone once the
        // first dispatch has returned, so the second "tick" logs nothing.
        listenerPresentInCallback = source->hasEventListener("tick");
        log.push_back(v.as<Event>()->type());
    });
    source->dispatchEvent("tick");
    source->dispatchEvent("tick");
    EXPECT_TRUE(listenerPresentInCallback);
    EXPECT_FALSE(source->hasEventListener("tick"));
    EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
}

TEST_F(FutureTest, CombinatorFutureLivesWhileItsSourceCanComplete) {
    auto t = std::make_shared<TriggerFuture>();
    bool ran = false;
    {
        // No variable holds the mapped future, yet it must survive until t completes, or the
        // callback would be lost.
        t->map([](const Value& v) { return v; })->onSuccess([&] { ran = true; });  // result dropped at once
    }
    t->complete();
    EXPECT_TRUE(ran);
}

TEST(FTest, CallbackParameterRule) {
    std::vector<std::string> log;
    auto f3 = [&](int a, const std::string& b, const Value& reply) { log.push_back(std::to_string(a) + b + reply.toText()); };
    auto f2 = [&](int a, const std::string& b) { log.push_back(std::to_string(a) + b); };
    // Plain TEST has no fixture, so the loop scope is created here before any future is used.
    LoopScope loop;
    // Bound arguments come first and the delivered value fills the next parameter. f3 has three
    // parameters and two are bound, so "R" fits; f2 below has no room left and "R" is dropped.
    Future::completed("R")->onSuccess(F::callback(f3, 1, std::string("x")));
    Future::completed("R")->onSuccess(F::callback(f2, 2, std::string("y")));
    F::callback(f3, 3, std::string("z"))();  // called with nothing: null in the value's place
    EXPECT_EQ(log, (std::vector<std::string>{"1xR", "2y", "3z"}));
    // The wrapper passes the function's return value on: 2 + 3 gives 5.
    EXPECT_EQ(F::callback([](int a, int b) { return a + b; }, 2, 3)(), 5);
}

}  // namespace
}  // namespace qx
