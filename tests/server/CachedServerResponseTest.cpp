#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/async/Scheduler.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/CachedServerResponse.h"
#include "server/ClientRefreshCachedServerResponse.h"
#include "server/MobileAuthController.h"
#include "server/ServerCallEvent.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

// Cached replies over a scripted server call: each call is kept for the test to answer.
class CachedServerResponseTest : public test::ServerFixture {
protected:
    static constexpr double NOW = 1'700'000'000;

    struct Call {
        Value data;
        CachedServerResponse::Callback onSuccess;
        CachedServerResponse::Callback onError;
    };

    CachedServerResponseTest() { loop().setEpochMs(NOW * 1000.0); }

    CachedServerResponse::CallMethod server() {
        return [this](const Value& data, CachedServerResponse::Callback ok, CachedServerResponse::Callback error) {
            calls.push_back({data, std::move(ok), std::move(error)});
        };
    }
    // Records "ok:<json>" or "error:<json>".
    CachedServerResponse::Callback ok() {
        return [this](const Value& v) { outcomes.push_back("ok:" + Json::stringify(v)); };
    }
    CachedServerResponse::Callback error() {
        return [this](const Value& v) { outcomes.push_back("error:" + Json::stringify(v)); };
    }
    // A reply object from JSON.
    static Value json(const std::string& text) { return Json::parse(text).getRight(); }
    // The stored value of key as JSON; "<none>" when the key was never written.
    std::string stored(const std::string& key) {
        if (!fakes.storage->exists(key)) return "<none>";
        return Json::stringify(fakes.storage->loadObject(key));
    }
    // Lets the store timer and the scheduler's next tick run.
    void letStoresRun() { loop().advance(CachedServerResponse::STORE_DELAY_MS + 100); }
    // The tracking ids of the cached challenges.
    static std::string trackingIds(const Value& reply) {
        std::string out;
        const Value& list = reply.get("pvp");
        for (std::size_t i = 0; i < list.size(); ++i)
            out += (out.empty() ? "" : ",") + list[i].get("trackingId").toText() + list[i].get("v").toText();
        return out;
    }
    // A cached full refresh with the given challenges, taken at serverTimestamp 1000.
    void primeRefresh(ClientRefreshCachedServerResponse& cache, const std::string& pvp) {
        auto trigger = std::make_shared<TriggerFuture>();
        cache.processAndCacheResponse(Value::object(),
                                      json("{\"serverTimestamp\":1000,\"user\":{\"id\":\"A\"},\"pvp\":" + pvp + "}"),
                                      trigger);
        ASSERT_TRUE(trigger->isSuccess());
    }

    std::vector<Call> calls;
    std::vector<std::string> outcomes;
};

TEST_F(CachedServerResponseTest, CallersWhileACallIsInFlightShareItAndAFreshCacheAnswersAtOnce) {
    CachedServerResponse cache("clientConfig", 86400);
    cache.getData(server(), Value::object({{"n", 1}}), true, ok(), error());
    cache.getData(server(), Value::object({{"n", 2}}), true, ok(), error());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Json::stringify(calls[0].data), "{\"n\":1}");
    EXPECT_FALSE(cache.waitForExistingCallToFinish()->isComplete());
    calls[0].onSuccess(json("{\"a\":1}"));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ(outcomes[0], "ok:{\"a\":1,\"_cachedLocalTimestamp\":" + Json::stringify(Value(NOW)) + "}");
    EXPECT_EQ(cache.lastTimeRefreshed(), NOW);
    EXPECT_TRUE(cache.waitForExistingCallToFinish()->isComplete());

    // Fresh for a day: from memory, then (a new run) from storage; stale after it, or when forced.
    letStoresRun();
    cache.getData(server(), {}, true, ok(), error());
    CachedServerResponse nextRun("clientConfig", 86400);
    loop().advance(86400 * 1000 - 1000);
    nextRun.getData(server(), {}, true, ok(), error());
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(outcomes.size(), 4u);
    nextRun.getData(server(), {}, false, ok(), error());
    EXPECT_EQ(calls.size(), 2u);
    calls[1].onSuccess(json("{\"a\":2}"));
    loop().advance(86400 * 1000 + 1000);
    nextRun.getData(server(), {}, true, ok(), error());
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CachedServerResponseTest, ADifferenceMergesItsChallengesByTrackingIdAndTakesEveryOtherKey) {
    ClientRefreshCachedServerResponse cache("clientRefresh", 0);
    primeRefresh(cache, "[{\"trackingId\":\"a\",\"v\":1},{\"trackingId\":\"b\",\"v\":1},{\"v\":1}]");
    auto trigger = std::make_shared<TriggerFuture>();
    cache.processAndCacheResponse(
        Value::object({{"since", 1000.7}}),
        json("{\"serverTimestamp\":1100,\"pvp\":[{\"trackingId\":\"c\",\"v\":2},{\"trackingId\":\"a\",\"v\":2},"
             "{\"v\":2}],\"coins\":5}"),
        trigger);
    ASSERT_TRUE(trigger->isSuccess());
    const Value& merged = trigger->result()->getRight();
    EXPECT_EQ(trackingIds(merged), "a2,b1,2,c2");
    EXPECT_EQ(Json::stringify(merged.get("coins")), "5");
    // The old reply's other keys are gone: the difference replaces the whole reply.
    EXPECT_FALSE(merged.has("user"));
    EXPECT_EQ(trackingIds(cache.cacheData()), "a2,b1,2,c2");
    // A record without a tracking id is reported; the stamps match, so no mismatch.
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30104);
    EXPECT_EQ(clientLogs.entries[0].message, "null tracking id");

    // A difference sent from another stamp than the cached one is reported with the delta.
    auto later = std::make_shared<TriggerFuture>();
    cache.processAndCacheResponse(Value::object({{"since", 1090}}),
                                  json("{\"serverTimestamp\":1200,\"pvp\":[{\"trackingId\":\"b\",\"v\":3}]}"), later);
    EXPECT_EQ(trackingIds(later->result()->getRight()), "a2,b3,2,c2");
    EXPECT_EQ(clientLogs.entries.back().errorId, 30105);
    EXPECT_EQ(clientLogs.entries.back().message, "delta = 10");
}

TEST_F(CachedServerResponseTest, FullRepliesAndDifferencesWithoutAChallengeListAreCachedAsTheyCame) {
    ClientRefreshCachedServerResponse cache("clientRefresh", 0);
    primeRefresh(cache, "[{\"trackingId\":\"a\",\"v\":1}]");
    // A login reply replaces the list.
    primeRefresh(cache, "[{\"trackingId\":\"b\",\"v\":1}]");
    EXPECT_EQ(trackingIds(cache.cacheData()), "b1");
    auto trigger = std::make_shared<TriggerFuture>();
    cache.processAndCacheResponse(Value::object({{"since", 1000}}), json("{\"serverTimestamp\":1100}"), trigger);
    ASSERT_TRUE(trigger->isSuccess());
    EXPECT_FALSE(cache.cacheData().has("pvp"));
}

TEST_F(CachedServerResponseTest, RepliesThatCannotBeCachedFailTheirCallers) {
    struct Case {
        const char* name;
        Value request;
        Value reply;
        bool primed;
        const char* failure;
        int reported;  // the client error, 0 for none
        bool cacheKept;
    };
    const Case cases[] = {
        {"a difference with nothing cached", Value::object({{"since", 1000}}), json("{\"pvp\":[]}"), false,
         "\"SERVER_ERROR\"", 30106, false},
        {"no reply", Value::object(), Value(), true, "\"SERVER_ERROR\"", 30216, true},
        {"an error reply", Value::object(), json("{\"error\":\"UnknownUser\"}"), true, "\"UnknownUser\"", 0, false},
        {"an error reply without a value", Value::object(), json("{\"error\":null}"), true, "\"SERVER_ERROR\"", 0,
         false},
        {"a reply that is no object", Value::object(), json("[1]"), true, nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.storage->files.clear();
        clientLogs.entries.clear();
        ClientRefreshCachedServerResponse cache("clientRefresh", 0);
        if (c.primed) {
            primeRefresh(cache, "[]");
            letStoresRun();
        }
        const std::string before = stored("clientRefresh");
        auto trigger = std::make_shared<TriggerFuture>();
        cache.processAndCacheResponse(c.request, c.reply, trigger);
        ASSERT_TRUE(trigger->isFailure());
        if (c.failure) {
            EXPECT_EQ(Json::stringify(trigger->result()->getLeft()), c.failure);
        }
        EXPECT_EQ(cache.cacheData().isObject(), c.cacheKept);
        if (c.reported) {
            ASSERT_FALSE(clientLogs.entries.empty());
            EXPECT_EQ(clientLogs.entries.front().errorId, c.reported);
        }
        // The stored value is never touched.
        letStoresRun();
        EXPECT_EQ(stored("clientRefresh"), before);
    }
}

TEST_F(CachedServerResponseTest, StoredValuesOfAnotherVersionOrKindLoadAsNothing) {
    struct Case {
        const char* stored;
        bool used;
    };
    const Case cases[] = {
        {"{\"a\":1,\"_cachedVersion\":2,\"_cachedLocalTimestamp\":1699999000}", true},
        {"{\"a\":1,\"_cachedLocalTimestamp\":1699999000}", true},
        {"{\"a\":1,\"_cachedVersion\":1,\"_cachedLocalTimestamp\":1699999000}", false},
        {"{\"a\":1,\"_cachedVersion\":\"2\"}", false},
        {"[1,2]", false},
        {"\"text\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fakes.storage->storeObject("clientConfig", json(c.stored));
        CachedServerResponse cache("clientConfig", 86400);
        outcomes.clear();
        cache.useStoredValue(ok(), error());
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].starts_with("ok:"), c.used) << outcomes[0];
        EXPECT_EQ(cache.lastTimeRefreshed(), c.used ? 1699999000 : 0);
    }
}

TEST_F(CachedServerResponseTest, AStoredRefreshIsUsedWithoutItsDailyBonusCalendar) {
    fakes.storage->storeObject("clientRefresh",
                               json("{\"user\":{\"id\":\"A\",\"dailyBonus\":{\"calendar\":[]}},\"_cachedVersion\":2}"));
    ClientRefreshCachedServerResponse cache("clientRefresh", 0);
    cache.useStoredValue(ok(), error());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok:{\"user\":{\"id\":\"A\"},\"_cachedVersion\":2}"}));
}

TEST_F(CachedServerResponseTest, ChangesWithinATenthOfASecondAreStoredOnceAsASchedulerTask) {
    ClientRefreshCachedServerResponse cache("clientRefresh", 0);
    int seen = 0;
    cache.updateCache([&](Value&) { ++seen; });
    EXPECT_EQ(seen, 0);

    primeRefresh(cache, "[]");
    letStoresRun();
    const int stores = fakes.storage->storeCount;
    for (int tickets = 1; tickets <= 3; ++tickets) {
        cache.updateCache([&](Value& cached) { cached.set("tickets", tickets); });
        loop().advance(30);
    }
    EXPECT_EQ(fakes.storage->storeCount, stores);
    loop().advance(CachedServerResponse::STORE_DELAY_MS - 30);
    // The timer has handed the store to the scheduler under this cache's task name.
    EXPECT_EQ(Scheduler::instance().size(), 1u);
    letStoresRun();
    EXPECT_EQ(fakes.storage->storeCount, stores + 1);
    const Value written = fakes.storage->loadObject("clientRefresh");
    EXPECT_EQ(written.get("tickets").toInt(), 3);
    EXPECT_EQ(written.get("_cachedVersion").toInt(), 2);
    EXPECT_EQ(written.get("_cachedLocalTimestamp").toNumber(), 1000);
}

TEST_F(CachedServerResponseTest, EachCacheHasAStoreTaskOfItsOwnNumber) {
    CachedServerResponse first("a", 0);
    CachedServerResponse second("b", 0);
    EXPECT_EQ(first.storeTaskKey(), "STORE_TASK_0");
    EXPECT_EQ(second.storeTaskKey(), "STORE_TASK_1");
}

TEST_F(CachedServerResponseTest, APurgeFailsTheCallInFlightStoresNoneAndDropsItsLateReply) {
    ClientRefreshCachedServerResponse cache("clientRefresh", 0);
    primeRefresh(cache, "[]");
    letStoresRun();
    cache.getData(server(), Value::object(), false, ok(), error());
    // A change waiting to be stored is dropped with the rest.
    cache.updateCache([](Value& cached) { cached.set("tickets", 9); });
    cache.purge();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error:\"purged client cache\""}));
    EXPECT_EQ(stored("clientRefresh"), "null");
    EXPECT_TRUE(cache.waitForExistingCallToFinish()->isComplete());
    EXPECT_EQ(cache.lastTimeRefreshed(), 0);

    calls[0].onSuccess(json("{\"late\":true}"));
    letStoresRun();
    EXPECT_TRUE(cache.cacheData().isNull());
    EXPECT_EQ(stored("clientRefresh"), "null");
    EXPECT_EQ(outcomes.size(), 1u);

    // The next caller starts a new call.
    cache.getData(server(), Value::object(), false, ok(), error());
    ASSERT_EQ(calls.size(), 2u);
    calls[1].onSuccess(json("{\"fresh\":true}"));
    EXPECT_EQ(outcomes.back().find("ok:{\"fresh\":true"), 0u);
}

TEST_F(CachedServerResponseTest, ARequestCarryingAFieldTheCallInFlightLacksIsSentOnceThatCallHasEnded) {
    for (const bool firstFails : {false, true}) {
        SCOPED_TRACE(firstFails ? "the first call fails" : "the first call succeeds");
        calls.clear();
        outcomes.clear();
        CachedServerResponse cache("clientRefresh", 0);
        cache.getData(server(), Value::object({{"a", 1}}), false, ok(), error());
        // A deep link taken for this refresh, then another field meanwhile: one call after.
        cache.getData(server(), Value::object({{"a", 1}, {"fromLink", "/l/1"}}), false, ok(), error());
        cache.getData(server(), Value::object({{"a", 1}, {"since", 5}}), false, ok(), error());
        // Nothing the first call lacks: it joins it, as before.
        cache.getData(server(), Value::object({{"a", 2}}), false, ok(), error());
        ASSERT_EQ(calls.size(), 1u);
        if (firstFails)
            calls[0].onError(Value("NOT_CONNECTED_ERROR"));
        else
            calls[0].onSuccess(json("{\"r\":1}"));
        ASSERT_EQ(calls.size(), 2u) << "the held request goes";
        EXPECT_EQ(Json::stringify(calls[1].data), "{\"a\":1,\"fromLink\":\"/l/1\",\"since\":5}");
        ASSERT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(outcomes[0].substr(0, firstFails ? 6 : 9), firstFails ? "error:" : "ok:{\"r\":1");
        EXPECT_FALSE(cache.waitForExistingCallToFinish()->isComplete());
        calls[1].onSuccess(json("{\"r\":2}"));
        ASSERT_EQ(outcomes.size(), 4u);
        EXPECT_EQ(outcomes[2].find("ok:{\"r\":2"), 0u);
        EXPECT_EQ(outcomes[2], outcomes[3]);
        EXPECT_EQ(calls.size(), 2u);
    }
}

TEST_F(CachedServerResponseTest, APurgeFailsTheHeldRequestTooAndNothingIsSentForIt) {
    CachedServerResponse cache("clientRefresh", 0);
    cache.getData(server(), Value::object({{"a", 1}}), false, ok(), error());
    cache.getData(server(), Value::object({{"a", 1}, {"fromLink", "/l/1"}}), false, ok(), error());
    cache.purge();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error:\"purged client cache\"", "error:\"purged client cache\""}));
    calls[0].onSuccess(json("{\"late\":true}"));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(CachedServerResponseTest, LoggingOutPurgesEveryCache) {
    CachedServerResponse config("clientConfig", 86400);
    config.getData(server(), {}, true, ok(), error());
    calls[0].onSuccess(json("{\"a\":1}"));
    MobileAuthController::instance().loggingOut.dispatch();
    EXPECT_TRUE(config.cacheData().isNull());
    EXPECT_EQ(stored("clientConfig"), "null");
}

TEST_F(CachedServerResponseTest, ServerFailuresPassThroughAndAnIoErrorEventBecomesItsId) {
    CachedServerResponse cache("clientConfig", 86400);
    cache.getData(server(), {}, true, ok(), error());
    calls[0].onError(Value("NOT_CONNECTED_ERROR"));
    cache.getData(server(), {}, true, ok(), error());
    calls[1].onError(Value(std::make_shared<ServerCallEvent>("ioError", ServerCallEvent::Loader{}, 2032, "down")));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error:\"NOT_CONNECTED_ERROR\"", "error:2032"}));
}

}  // namespace
}  // namespace qx
