/*
 * Drives the one TrackingService through the fixture's fake server, storage and clock, and checks
 * what is posted, what stays stored and which session it belongs to. A tracked event becomes a
 * record and a model in the store, waits in a queue and leaves in a batch request, whose reply
 * decides whether it is forgotten, queued again or just left in the store. With a user signed in,
 * the queue waits for the batch timer, a forced event, a focus-out or a logout; with nobody signed
 * in, it is sent at once. Loops over cases call restart() and configure() first, because the
 * service is shared by the whole process.
 */
#include "tracking/sdk/TrackingService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "support/TrackingFixture.h"
#include "tracking/sdk/VonoStandardEvents.h"
#include "tracking/sdk/VonoTrackingEvent.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;
using Batches = std::vector<Names>;
using Outcome = test::FakeTrackingServerAccess::Outcome;

// Checked at compile time, so making either constructor public breaks the build rather than a test
// run.
static_assert(!std::is_default_constructible_v<TrackingService> && !std::is_copy_constructible_v<TrackingService>,
              "the service is made only by instance()");

class TrackingServiceTest : public test::TrackingFixture {
protected:
    // The ids of the event models the store holds, sorted.
    Names storedIds() const {
        // An id is the event's name followed by the second it was tracked in, such as "a" + START.
        // Sorting keeps the checks independent of the order in which the store lists its models.
        Names ids;
        for (const auto& event : Vono::store().getModelsOfType<VonoTrackingEvent>()) ids.push_back(event->id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Every record posted so far, in order.
    std::vector<Value> records() const {
        std::vector<Value> out;
        // Flattens the requests into one list, so an index counts events and not calls; batches()
        // is the view that keeps the grouping.
        for (const auto& call : server->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i) out.push_back(events[i]);
        }
        return out;
    }
    std::string installId() { return tracking().installId().value_or(""); }
};

// The service compares whole clock seconds, not elapsed milliseconds. Leaving at 0.999 s and
// returning at 10.001 s spans seconds 0 to 10, a difference of 10, so 9.002 s away starts a new
// session, while 9.999 s from a full second gives 9 and keeps it.
TEST_F(TrackingServiceTest, AReturnWithinTenWholeSecondsKeepsTheSessionAndALaterOneStartsANewOne) {
    const struct {
        const char* name;
        int outOffsetMs;  // within the second of the focus-out
        int awayMs;
        bool newSession;
    } cases[] = {
        {"9 s", 0, 9000, false},
        {"9.999 s within one whole-second difference of 9", 0, 9999, false},
        {"10 s", 0, 10000, true},
        {"9.002 s across ten second marks", 999, 9002, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        configure();
        signIn();

        tracking().trackEvent("first");
        ASSERT_EQ(sessionsStarted.size(), 1u);
        // Copied, because the service may replace its session id when the app returns.
        const std::string before = *tracking().sessionId();
        loop().advance(c.outOffsetMs);
        fakes.application->deactivate();
        loop().advance(c.awayMs);
        fakes.application->activate();

        if (c.newSession) {
            ASSERT_EQ(sessionsStarted.size(), 2u);
            // A session id is the install id followed by the second at which the session starts,
            // here the moment of the return.
            EXPECT_EQ(sessionsStarted[1], installId() + std::to_string(nowSeconds()));
            EXPECT_EQ(tracking().sessionId(), sessionsStarted[1]);
        } else {
            EXPECT_EQ(sessionsStarted.size(), 1u);
            EXPECT_EQ(tracking().sessionId(), before);
        }
        // Leaving and returning only queue their events here: a user is signed in, and neither the
        // timer nor sending on focus-out is switched on.
        EXPECT_TRUE(server->calls.empty());

        // Switched on this late so that all three events leave in a single batch.
        tracking().setBatchTimer(true);
        loop().advance(10000);
        ASSERT_EQ(server->calls.size(), 1u);
        const Value events = server->calls[0].events();
        EXPECT_EQ(server->calls[0].eventNames(), (Names{"first", "focusedOut", "focusedIn"}));
        // The return is recorded in the session it ends.
        EXPECT_EQ(events[2]["sessionId"].text(), before);
    }
}

// The same ten-second limit as for a return, counted from configuration: 9 s keeps the given id,
// exactly 10 s replaces it. The kept id is not announced as a started session.
TEST_F(TrackingServiceTest, AForcedSessionIdSurvivesAStartWithinTenSecondsOfConfiguration) {
    const struct {
        int afterMs;
        bool kept;
    } cases[] = {{9000, true}, {10000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterMs);
        restart();

        configure(std::string("preloader-session"));
        EXPECT_EQ(tracking().sessionId(), "preloader-session");
        loop().advance(c.afterMs);
        server->gotMe->complete("u1");  // the first own profile starts a session
        if (c.kept) {
            EXPECT_EQ(tracking().sessionId(), "preloader-session");
            EXPECT_TRUE(sessionsStarted.empty());
        } else {
            EXPECT_EQ(sessionsStarted, (Names{installId() + std::to_string(nowSeconds())}));
        }
    }
}

TEST_F(TrackingServiceTest, SignedInEventsGoTogetherAtTheTimerTickInQueueOrder) {
    configure();
    signIn();
    tracking().setBatchTimer(true);
    tracking().trackEvent("a");
    tracking().trackEvent("b");
    tracking().trackEvent("b");  // same name, same second
    // One millisecond short of the ten-second tick, which pins the interval exactly together with
    // the next step.
    loop().advance(9999);
    EXPECT_TRUE(server->calls.empty());

    loop().advance(1);
    ASSERT_EQ(server->calls.size(), 1u);
    const auto& call = server->calls[0];
    EXPECT_EQ(call.path, "api/v3/analytics/events");
    // The events travel as one JSON text inside the request, not as a nested array.
    EXPECT_TRUE(call.data["eventData"].isText());
    EXPECT_EQ(call.eventNames(), (Names{"a", "b", "b"}));
    EXPECT_EQ(call.data["sessionId"].text(), *tracking().sessionId());
    // The time of sending, ten seconds after the events were tracked.
    EXPECT_EQ(call.data["batchTime"].toInt(), START + 10);
    EXPECT_EQ(call.data.keys(), (Names{"eventData", "sessionId", "batchTime"}));
    // Both "b" share one id: the store keeps the later.
    EXPECT_EQ(storedIds(), (Names{"a" + std::to_string(START), "b" + std::to_string(START)}));

    // Without the timer, events wait for another reason to be sent.
    tracking().setBatchTimer(false);
    tracking().trackEvent("c");
    loop().advance(30000);
    EXPECT_EQ(server->calls.size(), 1u);
    // The focus-out event itself is queued before the batch is sent, so it travels with "c"
    // instead of waiting for the return.
    tracking().setSendBatchOnFocusOut(true);
    fakes.application->deactivate();
    EXPECT_EQ(batches(), (Batches{{"a", "b", "b"}, {"c", "focusedOut"}}));
}

// Success removes "a" from the store. A plain failure keeps it and queues it again behind "b",
// which was tracked during the flight, hence the order b, a. A purged request keeps it stored but
// does not queue it, so the next batch holds "b" alone.
TEST_F(TrackingServiceTest, ABatchsOutcomeDecidesWhetherItsEventsReturnAndStayStored) {
    const struct {
        const char* name;
        Outcome outcome;
        Names storedAfterReply;
        Names nextBatch;
    } cases[] = {
        {"success", Outcome::Success, {"b"}, {"b"}},
        {"failure", Outcome::Failure, {"a", "b"}, {"b", "a"}},
        {"purged", Outcome::Purged, {"a", "b"}, {"b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        configure();
        signIn();
        tracking().setBatchTimer(true);

        tracking().trackEvent("a");
        // Taken right after tracking, since the id contains the current second and the clock moves
        // on below.
        const std::string a = "a" + std::to_string(nowSeconds());
        loop().advance(10000);
        ASSERT_EQ(server->calls.size(), 1u);
        tracking().trackEvent("b");  // during the flight
        const std::string b = "b" + std::to_string(nowSeconds());
        const auto& reply = server->calls[0].reply;
        if (c.outcome == Outcome::Success) reply->complete(Value::object());
        if (c.outcome == Outcome::Failure) reply->fail("NOT_CONNECTED_ERROR");
        if (c.outcome == Outcome::Purged) reply->fail("REQUEST_PURGED");
        Names expectedIds;
        for (const auto& name : c.storedAfterReply) expectedIds.push_back(name == "a" ? a : b);
        EXPECT_EQ(storedIds(), expectedIds);

        loop().advance(10000);
        ASSERT_EQ(server->calls.size(), 2u);
        EXPECT_EQ(server->calls[1].eventNames(), c.nextBatch);
    }
}

// Weak pointers show whether the queue, the request or the store still owns an event after its
// reply. A leftover owner would keep each sent event in memory for the rest of the run.
TEST_F(TrackingServiceTest, NothingHoldsASentEventButAFailedOneWaitsForTheNextBatch) {
    configure();
    signIn();
    tracking().setBatchTimer(true);
    std::vector<std::weak_ptr<VonoTrackingEvent>> sent;
    for (const char* name : {"a", "b"}) {
        tracking().trackEvent(name);
        // Fetched at once, because the second "b" takes the first one's place in the store. From
        // then on the first can be reached only through this weak pointer.
        sent.push_back(Vono::store().getModel<VonoTrackingEvent>(name + std::to_string(nowSeconds())));
    }
    tracking().trackEvent("b");  // same name, same second: the store keeps this one
    sent.push_back(Vono::store().getModel<VonoTrackingEvent>("b" + std::to_string(nowSeconds())));
    loop().advance(10000);
    tracking().trackEvent("c");  // during the flight
    const std::weak_ptr<VonoTrackingEvent> failed = Vono::store().getModel<VonoTrackingEvent>("c" + std::to_string(nowSeconds()));
    ASSERT_EQ(server->calls.size(), 1u);
    server->calls[0].reply->complete(Value::object());
    for (const auto& event : sent) EXPECT_TRUE(event.expired()) << "a sent event is let go";

    loop().advance(10000);
    ASSERT_EQ(server->calls.size(), 2u);
    server->calls[1].reply->fail("NOT_CONNECTED_ERROR");
    // Checked between the failed reply and the next tick, when the event must already be held for
    // another try.
    EXPECT_FALSE(failed.expired());
    loop().advance(10000);
    ASSERT_EQ(server->calls.size(), 3u);
    EXPECT_EQ(server->calls[2].eventNames(), Names{"c"});
}

// An event tracked before configuration has nowhere to go and waits. Configuring does not send it;
// it leaves with the next event, so the first batch holds two and the one after it a single event.
TEST_F(TrackingServiceTest, WhileNobodyIsSignedInEachEventGoesAlone) {
    tracking().trackEvent("beforeConfig");  // no server yet: kept for the first send
    EXPECT_TRUE(server->calls.empty());
    configure();
    tracking().trackEvent("a");
    tracking().trackEvent("b");
    EXPECT_EQ(batches(), (Batches{{"beforeConfig", "a"}, {"b"}}));
    EXPECT_FALSE(records()[1].has("userId"));

    signIn();
    tracking().trackEvent("c");
    // Forcing sends the whole queue, not just the forced event, so the waiting "c" goes along in
    // front of it.
    tracking().trackEvent("d", Value(), true);  // forced
    EXPECT_EQ(batches(), (Batches{{"beforeConfig", "a"}, {"b"}, {"c", "d"}}));
}

// The order is what counts: the queue must leave under the old session id before the new session
// begins, or its events would be posted with the wrong session.
TEST_F(TrackingServiceTest, LogoutSendsTheQueueAndStartsANewSessionAtOnce) {
    configure();
    signIn();
    tracking().trackEvent("a");
    const std::string before = *tracking().sessionId();
    loop().advance(1000);

    server->fireLoggingOut();
    ASSERT_EQ(batches(), (Batches{{"a"}}));
    EXPECT_EQ(server->calls[0].data["sessionId"].text(), before);
    EXPECT_EQ(sessionsStarted, (Names{before, installId() + std::to_string(START + 1)}));

    // Between the two logout signals the user still counts as signed in, so "b" waits and then
    // goes out with "c".
    tracking().trackEvent("b");  // the user id stays until the logout completes
    EXPECT_EQ(server->calls.size(), 1u);
    server->userId.reset();
    server->fireLoggedOut();
    tracking().trackEvent("c");
    EXPECT_EQ(batches(), (Batches{{"a"}, {"b", "c"}}));
}

// The provider is looked up by the name as passed in, "a b c", while the name sent has its first
// space replaced, "a_b c". The provider registered under the sent name must therefore never run,
// and its "wrong" field would show up in the record if it did.
TEST_F(TrackingServiceTest, ProviderFieldsBeatTheCallersAndTheEnvelopeBeatsBoth) {
    configure();
    signIn("u1");
    int provided = 0;
    tracking().setDataProviderForEvent("a b c", [&provided] {
        ++provided;
        return Value::object({{"x", "provider"}, {"eventName", "provider"}, {"y", 2}});
    });
    tracking().setDataProviderForEvent("a_b c", [] { return Value::object({{"wrong", true}}); });

    Value data = Value::object({{"x", "caller"}, {"z", 1}, {"sessionId", "caller"}, {"userId", "someone"}});
    tracking().trackEvent("a b c", data, true);
    tracking().trackEvent("plain", Value(), true);
    server->userId.reset();
    tracking().trackEvent("nobody", Value(), true);

    EXPECT_EQ(provided, 1);
    const std::string sid = *tracking().sessionId();
    const std::string t = std::to_string(START);
    ASSERT_EQ(records().size(), 3u);
    // The text comparison fixes the key order too: fields of the caller stay in place when
    // overwritten, and new ones are appended. The caller's sessionId is replaced, but its userId
    // "someone" survives although "u1" is signed in.
    EXPECT_EQ(Json::stringify(records()[0]), R"({"x":"provider","z":1,"sessionId":")" + sid +
                                                  R"(","userId":"someone","eventName":"a_b c","y":2,"eventTime":)" + t +
                                                  "}");
    EXPECT_EQ(Json::stringify(records()[1]),
              R"({"eventName":"plain","eventTime":)" + t + R"(,"sessionId":")" + sid + R"(","userId":"u1"})");
    EXPECT_FALSE(records()[2].has("userId"));
    // The caller's object became the record, and the stored model's payload is the same object.
    EXPECT_EQ(data["eventName"].text(), "a_b c");
    auto model = Vono::store().getModel<VonoTrackingEvent>("a_b c" + t);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->record().sameAs(data));
}

// The event is forced, so an empty call list cannot mean that it is still waiting in the queue.
// The store is empty too, so the name is checked before a model is kept.
TEST_F(TrackingServiceTest, AnUnnamedEventSendsNothingAndReportsOneSdkClientError) {
    Logger::init(std::nullopt, LogLevel::ERROR);
    configure();
    tracking().trackEvent("", Value::object({{"a", 1}}), true);
    EXPECT_TRUE(server->calls.empty());
    EXPECT_TRUE(Vono::store().getModelsOfType<VonoTrackingEvent>().empty());
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 60000);
    EXPECT_EQ(clientLogs.entries[0].level, 4);
    EXPECT_EQ(clientLogs.entries[0].message, "TrackingService :: logged event must have a name!");
}

// When the first own profile arrives, stored events are queued again, and an event that is in
// flight or already queued must not be doubled. A pending request that succeeds leaves nothing to
// send, one that fails brings "e" back exactly once, and a purged event returns only through this
// reload.
TEST_F(TrackingServiceTest, TheFirstOwnProfileReloadsStoredEventsThatAreNotOnTheirWayAlready) {
    const struct {
        const char* name;
        Outcome first;         // the answer to the event's own request
        Outcome afterProfile;  // how a pending request ends after the profile arrived
        Batches afterwards;
    } cases[] = {
        {"in flight, then sent", Outcome::Pending, Outcome::Success, {}},
        {"in flight, then failed", Outcome::Pending, Outcome::Failure, {{"e"}}},
        {"failed and queued again", Outcome::Failure, Outcome::Pending, {{"e"}}},
        {"purged but stored", Outcome::Purged, Outcome::Pending, {{"e"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        configure();
        tracking().setBatchTimer(true);

        // Sets the outcome of the next request, the one that carries "e" alone.
        server->script = {c.first};
        tracking().trackEvent("e");  // nobody signed in: sent at once
        ASSERT_EQ(server->calls.size(), 1u);
        server->userId = "u1";
        server->gotMe->complete("u1");
        // Cases whose first request was answered already have Pending here, so neither line
        // replies a second time.
        if (c.afterProfile == Outcome::Success) server->calls[0].reply->complete(Value::object());
        if (c.afterProfile == Outcome::Failure) server->calls[0].reply->fail("NOT_CONNECTED_ERROR");

        loop().advance(10000);
        const Batches all = batches();
        // Skips the event's own request, so the comparison covers what was sent after the profile
        // arrived.
        EXPECT_EQ(Batches(all.begin() + 1, all.end()), c.afterwards);
    }
}

// A report about the batch request itself is dropped early in the run, soon after a kept one, or
// while one is still queued. Of the five analytics reports, those at 10.001 s and 35.002 s pass;
// the one at 25.001 s is 15 s after the last kept one but finds it still in the queue.
TEST_F(TrackingServiceTest, ConnectionFailureReportsOfTheBatchRequestAreThinnedOut) {
    configure();
    signIn();
    auto report = [this](const char* url) {
        tracking().trackEvent("clientLog", Value::object({{"message", "ServerError: NOT_CONNECTED_ERROR"}, {"url", url}}));
    };
    const char* analytics = "https://server/api/v3/analytics/events";
    report(analytics);  // within the first 10 s of the run
    loop().advance(10001);
    report(analytics);  // kept
    loop().advance(5000);
    report(analytics);  // too soon
    report("https://server/api/v3/me/refresh");  // another request: always kept
    loop().advance(10000);
    report(analytics);  // one is still queued
    // The timer is off, so this forced event is what empties the queue and lets a later report
    // through.
    tracking().trackEvent("flush", Value(), true);
    loop().advance(10001);
    report(analytics);  // none queued any more
    tracking().trackEvent("flush", Value(), true);

    std::vector<std::string> urls;
    for (const auto& record : records()) urls.push_back(record["url"].toText());
    // The flush events have no url and read as empty text, which marks where each batch ends.
    EXPECT_EQ(urls, (Names{analytics, "https://server/api/v3/me/refresh", "", analytics, ""}));
}

TEST_F(TrackingServiceTest, InstallIdFromTheGivenIdTheStoredOneOrANewOne) {
    const std::string key(TrackingService::INSTALL_ID);
    const std::regex fresh("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}Quavix");
    const struct {
        const char* name;
        std::optional<std::string> stored;  // "garbage" writes unreadable bytes
        std::optional<std::string> given;
        std::optional<std::string> expected;  // none: a new one
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt},
        {"unreadable file", "garbage", std::nullopt, std::nullopt},
        {"stored", "stored-id", std::nullopt, "stored-id"},
        {"given differs", "stored-id", "given-id", "given-id"},
        {"given with nothing stored", std::nullopt, "given-id", "given-id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Each case starts without a stored id, whatever the one before it has saved.
        storage->remove(key);
        if (c.stored == "garbage") {
            // Written straight to the file, past the storage's own encoding, so that reading it
            // back fails. The service must then make a new id as if nothing were stored.
            std::ofstream(dir / StorageManager::relativePathOf(key), std::ios::binary) << "\x7f\x01not an encoding";
        } else if (c.stored) {
            storage->storeText(key, *c.stored);
        }

        tracking().preInitConfig(c.given);
        const std::string id = tracking().installId().value_or("");
        if (c.expected)
            EXPECT_EQ(id, *c.expected);
        else
            EXPECT_TRUE(std::regex_match(id, fresh)) << id;
        // Whichever source wins is written back, so the next run finds the same id; a given id
        // replaces a different stored one.
        EXPECT_EQ(storage->loadText(key), id);

        tracking().preInitConfig(std::string("later"));  // settled once per run
        EXPECT_EQ(tracking().installId(), id);
        EXPECT_EQ(storage->loadText(key), id);
    }
}

// Existing keys are kept, except that "sessionId" is overwritten. Brand and scale are set only
// where the device has them: a null in the table means the key must be missing, not present with a
// null value.
TEST_F(TrackingServiceTest, SessionStartParamsDescribeTheDevice) {
    configure();
    tracking().trackEvent("start");
    fakes.deviceUtil->model = "-Model";
    const struct {
        const char* device;
        const char* os;
        const char* model;
        Value brand;
        Value scale;
    } cases[] = {
        {"iphone", "iOS", "FakeMachine", "Apple", 2.0},
        {"android", "Android", "FakeMachine", Value(), Value()},
        {"desktop", "Simulator", "Simulator", "Simulator", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Must stay alive through the checks, since the expected device type is read from the
        // current profile as well.
        DeviceProfileScope device(c.device);
        Value params = Value::object({{"sessionId", "old"}, {"other", 1}});
        tracking().applySessionStartParams(params);
        EXPECT_EQ(params["sessionId"].text(), *tracking().sessionId());
        EXPECT_EQ(params["other"].toInt(), 1);
        EXPECT_EQ(params["installId"].text(), installId());
        EXPECT_EQ(params["deviceType"].text(), DeviceProfile::current().manufacturer + "-Model");
        EXPECT_EQ(params["deviceOSVersion"].text(), "14.4.1");
        EXPECT_EQ(params["deviceModel"].text(), c.model);
        EXPECT_EQ(params["clientType"].text(), "qx2_dev");
        EXPECT_EQ(params["deviceOS"].text(), c.os);
        EXPECT_EQ(params.has("deviceBrand"), !c.brand.isNull());
        EXPECT_EQ(params["deviceBrand"], c.brand);
        EXPECT_EQ(params.has("nativeScale"), !c.scale.isNull());
        EXPECT_EQ(params["nativeScale"], c.scale);
    }
}

// The factory is replaced by one that records the checkpoint lists, so no real sampler is needed
// and a null stage will do. The second call must not reach it: its missing list is ignored and a
// warning is logged.
TEST_F(TrackingServiceTest, ThePerformanceSamplerIsMadeOncePerRun) {
    std::vector<std::optional<std::vector<double>>> made;
    auto previous = TrackingService::setPerformanceMeasureFactory(
        [&made](Stage*, std::shared_ptr<IStorageManager>, const std::optional<std::vector<double>>& seconds) {
            made.push_back(seconds);
            return std::make_shared<int>(0);
        });
    tracking().startPerformanceMeasureService(nullptr, storage, std::vector<double>{5, 10});
    tracking().startPerformanceMeasureService(nullptr, storage);
    // Put back before the assertions, because ASSERT_EQ leaves the test on failure, and the
    // replacement refers to the local `made`.
    TrackingService::setPerformanceMeasureFactory(std::move(previous));

    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], (std::vector<double>{5, 10}));
    ASSERT_EQ(sdkLogs.size(), 1u);
    EXPECT_EQ(sdkLogs[0].level, VonoLogger::WARN);
    EXPECT_EQ(sdkLogs[0].title, "TrackingService");
    EXPECT_EQ(sdkLogs[0].details, "Performance measure service already started");
}

// Code may keep the pointer from before configuration, as configuring fills in the same object.
// Only events() is null until then.
TEST_F(TrackingServiceTest, TheHooksGiveTheOneServiceBeforeAndAfterConfiguration) {
    TrackingService* before = Vono::tracking();
    EXPECT_EQ(before, &TrackingService::instance());
    EXPECT_EQ(before->events(), nullptr);
    configure();
    EXPECT_EQ(Vono::tracking(), before);
    ASSERT_NE(tracking().events(), nullptr);
    EXPECT_TRUE(tracking().installId().has_value());
}

}  // namespace
}  // namespace qx
