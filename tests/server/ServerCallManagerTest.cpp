/*
 * Drives ServerCallManager over a fake transport and a virtual clock, from the fields a call sends
 * to the callback, popup or future that its answer ends in. A test starts a call, answers it
 * through http.last() and, where a retry or a ping is due, advances the loop.
 * ServerCall::CURRENT_CALLS() holds the calls under way, so an empty list shows that a call has
 * ended. The session, the fake network state and the fake game host decide about tokens, retries
 * and popups, so tests set them before the call they matter to.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/async/TriggerFuture.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "server/ServerCall.h"
#include "server/ServerCallManager.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"
#include "tracking/IServerRequestLogReceiver.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using Connection = FakeHttpTransport::Connection;

// The reported server-request logs as "path:level:errorId".
class RecordingLogReceiver : public IServerRequestLogReceiver {
public:
    std::vector<std::string> logs;
    void serverRequestLog(const ServerRequestLog& log) override {
        // A registry call logs its path without the server root, so an entry reads like
        // "api/v3/shop/cash/list:4:20103".
        logs.push_back(log.url() + ":" + std::to_string(log.level()->value()) + ":" + std::to_string(log.errorId()));
    }
};

// Collects what calls hand back in replies and failures, in order of arrival, and what the tracker
// reports in reported. Tests that run several cases clear the lists they compare or work with
// differences.
class ServerCallManagerTest : public test::ServerFixture {
protected:
    ServerCallManagerTest() {
        // Fixes the wall clock, so that the time stamp in the fields and in the error popup can be
        // compared with a known number.
        loop().setEpochMs(1'700'000'000'123.0);
        // Members are constructed before the constructor's body runs, so the receiver already
        // exists when its address is passed on.
        ServerRequestTracker::instance().setReceiver(&reported);
    }

    static std::vector<std::string> fieldNames(const HttpRequest& request) {
        std::vector<std::string> out;
        for (const auto& [k, v] : request.fields) out.push_back(k);
        return out;
    }
    static std::string field(const Connection& c, const std::string& name) {
        return FakeHttpTransport::field(c.request, name).value_or("<absent>");
    }
    // A success callback that records the reply texts.
    ServerCallManager::Callback recordReplies() {
        // Appends instead of overwriting, so a callback that ran twice would show up as a second
        // entry.
        return [this](const ServerCallEventPtr& event) { replies.push_back(event->target.data); };
    }
    // A failure callback that records "type:errorID".
    ServerCallManager::FailureCallback recordFailures() {
        return [this](const ServerCallEventPtr& event) {
            failures.push_back(event->type + ":" + std::to_string(event->errorID));
        };
    }
    std::size_t numSent() const { return http.sent.size(); }

    ServerCallManager& registryCalls() { return ServerCallManager::instance(); }

    FakeHttpTransport http;
    RecordingLogReceiver reported;
    std::vector<std::string> replies;
    std::vector<std::string> failures;
};

TEST_F(ServerCallManagerTest, ACallWithAUserIdGetsTheSessionTokenAndEveryCallTheCommonFields) {
    signIn("A", "token-A");
    // Supplies the session id. Calls made without this step have no sessionId field, as the ping
    // test further down shows.
    TrackingService::instance().sdkConfig(vono_sdk, nullptr, Vono::store(), std::string("session-1"));
    registryCalls().getAchievementsProgress("A", {});
    registryCalls().checkEmailExistence("a@b.test", {});
    // The token is given but null here, while the next call brings one of its own, so the pair
    // covers both ways the key can be present.
    registryCalls().usePowerUp(Value::object({{"userId", "A"}, {"authToken", Value()}, {"powerUp", "skip"}}), {});
    registryCalls().usePowerUp(Value::object({{"userId", "A"}, {"authToken", "own"}}), {});

    // The token follows the userId directly, and the common fields come after the call's own.
    EXPECT_EQ(fieldNames(http.at(0).request),
              (std::vector<std::string>{"userId", "authToken", "v", "clientVersion", "requestId", "sessionId"}));
    EXPECT_EQ(field(http.at(0), "authToken"), "token-A");
    // The clock's 1700000000123 milliseconds, written as a whole number without a decimal point.
    EXPECT_EQ(field(http.at(0), "v"), "1700000000123");
    EXPECT_EQ(field(http.at(0), "clientVersion"), "2.13.05.705");
    EXPECT_EQ(field(http.at(0), "requestId").size(), 36u);
    EXPECT_EQ(field(http.at(0), "sessionId"), "session-1");
    // Without a userId there is no token, signed in or not.
    EXPECT_EQ(fieldNames(http.at(1).request),
              (std::vector<std::string>{"email", "v", "clientVersion", "requestId", "sessionId"}));
    // A null token counts as none; a token of the caller's stays.
    EXPECT_EQ(field(http.at(2), "authToken"), "token-A");
    EXPECT_EQ(field(http.at(3), "authToken"), "own");
    EXPECT_NE(field(http.at(0), "requestId"), field(http.at(1), "requestId"));
}

TEST_F(ServerCallManagerTest, UrlsHaveExactlyOneSlashAfterTheRoot) {
    const struct {
        const char* root;
        const char* path;
    } cases[] = {{"https://h.test/", "api/v3/x"}, {"https://h.test", "api/v3/x"}, {"https://h.test/", "/api/v3/x"},
                 {"https://h.test/root//", "//api/v3/x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " + " + c.path);
        ASSERT_TRUE(GameConfig::setServerUrl(c.root));
        const std::string url = ServerCallManager::getUrlForPath(c.path);
        // The last case is the one whose root has a path, and that path must survive the joining.
        const std::string root = std::string(c.root).find("root") != std::string::npos ? "https://h.test/root/" : "https://h.test/";
        EXPECT_EQ(url, root + "api/v3/x");
    }
}

// A reply that holds an error is still a reply: it goes to the success callback as plain text, and
// reading the error is left to the caller. The same goes for a reply with no text.
TEST_F(ServerCallManagerTest, TheSuccessCallbackGetsEveryReplyAsTheLoadEventsData) {
    registryCalls().getPowerUpsList(recordReplies());
    http.last().respond("{\"powerUps\":[1]}");
    registryCalls().getPowerUpsList(recordReplies());
    http.last().respond("{\"error\":\"NotEnoughtCash\"}");
    registryCalls().getPowerUpsList(recordReplies());
    http.last().respond("");
    EXPECT_EQ(replies, (std::vector<std::string>{"{\"powerUps\":[1]}", "{\"error\":\"NotEnoughtCash\"}", ""}));
    EXPECT_TRUE(ServerCall::CURRENT_CALLS().empty());
}

TEST_F(ServerCallManagerTest, AFirstWrongAnswersFormatReplyIsSentAgainHalfASecondLater) {
    // The answers are sent as a list, and the reply below rejects their format.
    Value data = Value::object({{"userId", "A"}, {"answers", Value::list({1})}});
    registryCalls().sendQuizResult(data, recordReplies(), recordFailures());
    http.last().respond("{\"error\":\"WrongAnswersFormat\"}");
    // The first rejection is held back from the caller because another attempt is coming.
    EXPECT_TRUE(replies.empty());
    // At 499 ms nothing has been sent yet, and one more millisecond brings the second request.
    loop().advance(499);
    EXPECT_EQ(numSent(), 1u);
    loop().advance(1);
    ASSERT_EQ(numSent(), 2u);
    // The repeat keeps the requestId, so it is the same call to the server and not a new one.
    EXPECT_EQ(field(http.at(1), "requestId"), field(http.at(0), "requestId"));
    // The second rejection is final. It reaches the success callback like any other reply, the
    // failure callback stays silent, and a further second brings no third attempt.
    http.last().respond("{\"error\":\"WrongAnswersFormat\"}");
    loop().advance(1000);
    EXPECT_EQ(numSent(), 2u);
    EXPECT_EQ(replies, (std::vector<std::string>{"{\"error\":\"WrongAnswersFormat\"}"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(ServerCallManagerTest, IoErrorsAreSentAgainOnlyWhileOnlineAndWithNothingOrUnexpectedErrorReceived) {
    // sent is the number of requests that one call should lead to: 2 with a retry, 1 without.
    struct Case {
        const char* name;
        bool online;
        std::function<void(Connection&)> fail;
        std::size_t sent;
        const char* failure;
    };
    // A retry needs both a connection and a failure that brought either no body or the text
    // "UnexpectedError". A server that answers with an error of its own, a device without a
    // connection and a server that cannot be verified each get one attempt.
    const Case cases[] = {
        {"nothing received", true, [](Connection& c) { c.ioError(); }, 2, "ioError:2032"},
        {"UnexpectedError", true, [](Connection& c) { c.failWithStatus(500, "UnexpectedError"); }, 2, "ioError:2032"},
        {"another body", true, [](Connection& c) { c.failWithStatus(500, "{\"error\":\"Boom\"}"); }, 1, "ioError:2032"},
        {"offline", false, [](Connection& c) { c.ioError(); }, 1, "ioError:2032"},
        {"unverified server", true, [](Connection& c) { c.securityError(); }, 1, "securityError:2048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.networkInfo->connected = c.online;
        failures.clear();
        // The transport keeps the requests of earlier cases, so the count for this one is a
        // difference.
        const std::size_t before = numSent();
        registryCalls().getCashList("coins", recordReplies(), recordFailures());
        c.fail(http.last());
        loop().advance(500);
        // Where a second attempt was made it fails in the same way, which is what finally ends the
        // call.
        if (numSent() - before == 2) c.fail(http.last());
        // Waits well beyond another retry delay to show that no third attempt follows.
        loop().advance(1000);
        EXPECT_EQ(numSent() - before, c.sent);
        // A single entry, even after two attempts. The errorID is 2032 for I/O errors, whatever
        // the status or body, and 2048 for the security error.
        EXPECT_EQ(failures, (std::vector<std::string>{c.failure}));
    }
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(ServerCall::CURRENT_CALLS().empty());
}

TEST_F(ServerCallManagerTest, WithoutAFailureCallbackAnOfflineFailureShowsTheNoConnectionPopup) {
    test::FakeGameHost host;
    // The connection state decides twice: it rules out a retry, and it selects the popup about the
    // missing connection in place of the server error popup.
    fakes.networkInfo->connected = false;
    registryCalls().getPowerUpsList(recordReplies());
    http.last().ioError();
    loop().advance(1000);
    EXPECT_EQ(numSent(), 1u);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"noInternetPopup"}));
}

TEST_F(ServerCallManagerTest, TheServerErrorPopupShowsTheErrorAndWhereButNeverTheTokenAndLeadsHome) {
    test::FakeGameHost host;
    signIn("A", "secret-token");
    // Puts the token into the URL itself, so the check below fails if the popup shows the query
    // part of the address.
    ASSERT_TRUE(GameConfig::setServerUrl("https://h.test/?authToken=secret-token"));
    registryCalls().getPowerUpsList({});
    http.last().failWithStatus(404, "missing");
    ASSERT_EQ(host.calls.size(), 1u);
    // Position 0 means that the recorded call begins with this text: the title, the error number
    // and the URL up to its path.
    EXPECT_EQ(host.calls[0].find("errorPopup:SERVER_ERROR_POPUP_TITLE/2032 / url = https://h.test/"), 0u) << host.calls[0];
    // The digits come from the clock that the fixture has set.
    EXPECT_NE(host.calls[0].find(" / t = 1700000000"), std::string::npos) << host.calls[0];
    EXPECT_EQ(host.calls[0].find("secret-token"), std::string::npos) << host.calls[0];
    // The way to the main screen opens when the popup is closed, not when it is shown.
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "mainScreen");

    // In production the body is the translated text.
    Vono::setEnvironment("prod");
    registryCalls().getPowerUpsList({});
    // The same failure as before, so the different popup is due to the environment alone.
    http.last().failWithStatus(404, "missing");
    EXPECT_EQ(host.calls.back(), "errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY");
}

TEST_F(ServerCallManagerTest, LoggedFailuresReachNeitherTheCallerNorAPopup) {
    test::FakeGameHost host;
    // This endpoint takes no failure callback, but unlike getPowerUpsList above it deals with the
    // failure itself and shows no popup.
    registryCalls().updateOneTimeOffer("A", "vip", recordReplies());
    http.last().failWithStatus(500, "{\"error\":\"Boom\"}");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(replies.empty());
}

TEST_F(ServerCallManagerTest, EachOutcomeCompletesTheCallsTrackingLogOnce) {
    struct Case {
        const char* name;
        std::function<void(Connection&)> answer;
        const char* reported;  // "" when not reported
    };
    // The log of a call is completed by any of these answers, but not all are reported. An error
    // in the reply is reported as 20103 although the success callback gets the reply, with
    // AuthenticationFailed as the exception. A reply without text gives 20101, and transport
    // failures keep their own numbers, 2032 and 2048.
    const Case cases[] = {
        {"a reply", [](Connection& c) { c.respond("{\"a\":1}"); }, ""},
        {"an error reply", [](Connection& c) { c.respond("{\"error\":\"NotEnoughtCash\"}"); },
         "api/v3/shop/cash/list:4:20103"},
        {"an authentication failure", [](Connection& c) { c.respond("{\"error\":\"AuthenticationFailed\"}"); }, ""},
        {"an empty reply", [](Connection& c) { c.respond(""); }, "api/v3/shop/cash/list:4:20101"},
        {"an I/O error", [](Connection& c) { c.failWithStatus(500, "Boom"); }, "api/v3/shop/cash/list:4:2032"},
        {"a security error", [](Connection& c) { c.securityError(); }, "api/v3/shop/cash/list:4:2048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.logs.clear();
        // The failure callback does nothing but has to be there, because a failure without one
        // would go on to a popup.
        registryCalls().getCashList("coins", {}, [](const ServerCallEventPtr&) {});
        ASSERT_EQ(ServerCall::CURRENT_CALLS().size(), 1u);
        // Taken while the call is still under way, since it leaves the list once it is answered.
        const ServerRequestLogPtr log = ServerCall::CURRENT_CALLS().front()->serverRequestLog();
        c.answer(http.last());
        EXPECT_TRUE(log->isCompleted());
        // The body "Boom" is not one that leads to a retry, so the I/O error counts one attempt
        // like the rest.
        EXPECT_EQ(log->numAttempts(), 1);
        EXPECT_EQ(reported.logs, c.reported[0] ? std::vector<std::string>{c.reported} : std::vector<std::string>{});
    }
    // A failed ping is never logged as a failure.
    signIn("A", "t");
    // Signed in and with no other call under way, one interval is enough for a ping to be sent and
    // left waiting for its answer.
    loop().advance(ServerCallManager::PING_TIME_INTERVAL);
    ASSERT_EQ(ServerCall::CURRENT_CALLS().size(), 1u);
    const ServerRequestLogPtr ping = ServerCall::CURRENT_CALLS().front()->serverRequestLog();
    reported.logs.clear();
    http.last().failWithStatus(500, "Boom");
    // The log of the failed ping stays open, so there is nothing to report.
    EXPECT_FALSE(ping->isCompleted());
    EXPECT_TRUE(reported.logs.empty());
}

// A callback runs in the middle of ending a call. If its exception got through, the call would
// stay in the list of those under way.
TEST_F(ServerCallManagerTest, ACallbackThatThrowsIsReportedAndTheCallStillEnds) {
    registryCalls().getPowerUpsList([](const ServerCallEventPtr&) { throw std::runtime_error("boom"); });
    http.last().respond("{}");
    EXPECT_TRUE(ServerCall::CURRENT_CALLS().empty());
    ASSERT_FALSE(clientLogs.entries.empty());
    // The message is the exception's text, a colon and the URL of the call.
    EXPECT_EQ(clientLogs.entries.back().message, "boom: " + ServerCallManager::getUrlForPath("api/v3/shop/powerups/list"));
}

TEST_F(ServerCallManagerTest, PingsFollowTheLastOtherCallEveryThirtySecondsTenTimes) {
    signIn("A", "token-A");
    // Asking for the manager is enough to start its ticks, so the first ping comes at 30000
    // without an earlier call.
    registryCalls();
    // Advances the loop in steps of one second up to the given time and notes the time at which a
    // request went out. Each ping is answered at once, so none is still under way when the next is
    // due.
    auto pingsAt = [this](TimeMs until) {
        std::vector<TimeMs> at;
        while (loop().now() < until) {
            const std::size_t before = numSent();
            loop().advance(1000);
            if (numSent() > before) {
                EXPECT_EQ(http.last().request.url, ServerCallManager::getUrlForPath("api/v3/me/ping"));
                at.push_back(loop().now());
                http.last().respond("{}");
            }
        }
        return at;
    };
    // Ten pings at multiples of 30000, the last at 300000. The remaining 100 seconds must stay
    // silent, which shows that the count ends the series and not the end of the loop.
    EXPECT_EQ(pingsAt(400000), (std::vector<TimeMs>{30000, 60000, 90000, 120000, 150000, 180000, 210000, 240000,
                                                    270000, 300000}));
    // A ping is a normal signed-in call with the common fields. There is no sessionId, as this
    // test has not configured one.
    EXPECT_EQ(fieldNames(http.last().request),
              (std::vector<std::string>{"userId", "authToken", "v", "clientVersion", "requestId"}));

    // A new call starts the count again, 30 s after it.
    registryCalls().getPowerUpsList({});
    http.last().respond("{}");
    // The loop has not moved since the call was sent and answered, so this is the time of both.
    const TimeMs call = loop().now();
    const auto again = pingsAt(call + 400000);
    ASSERT_EQ(again.size(), 10u);
    EXPECT_EQ(again.front(), call + 30000);

    // Pausing keeps the count: two pings, a pause, then the eight that are left.
    registryCalls().getPowerUpsList({});
    http.last().respond("{}");
    // 60000 ms hold two intervals, which leaves 10 - 2 = 8 pings for later.
    EXPECT_EQ(pingsAt(loop().now() + 60000).size(), 2u);
    registryCalls().pausePing();
    // Four intervals pass during the pause without a ping, and as the last check shows they are
    // not counted either.
    EXPECT_TRUE(pingsAt(loop().now() + 120000).empty());
    registryCalls().resumePing();
    // There is time for thirteen intervals, so the eight pings are limited by the count and not by
    // the time.
    EXPECT_EQ(pingsAt(loop().now() + 400000).size(), 8u);
}

TEST_F(ServerCallManagerTest, SignedOutTheTicksSendNothingButStillCount) {
    registryCalls();
    // 300000 / 30000 gives ten ticks, all of them spent while nobody was signed in.
    loop().advance(300000);
    EXPECT_EQ(numSent(), 0u);
    EXPECT_EQ(registryCalls().pingCount(), 10);
    signIn("A", "token-A");
    // Signing in does not start the count again, so two more intervals pass without a ping.
    loop().advance(60000);
    EXPECT_EQ(numSent(), 0u);
}

// The callback made from the trigger parses the reply text and then completes or fails the
// trigger, so a caller can wait for a value instead of handling events.
TEST_F(ServerCallManagerTest, FutureToCallbackSettlesTheTriggerFromTheReplyText) {
    struct Case {
        const char* reply;
        bool completes;
        const char* outcome;  // JSON of the value or the error
    };
    // The presence of an error key is enough to fail the trigger, even with null or false as its
    // value, which QXVonoServerRequest lets pass as a success. The replies null, false and 0 are
    // valid JSON but count as unreadable here, so they get the same message as "not json".
    const Case cases[] = {
        {"{\"a\":1}", true, "{\"a\":1}"},
        {"[1]", true, "[1]"},
        {"{\"error\":\"PvpDeleted\",\"a\":1}", false, "\"PvpDeleted\""},
        {"{\"error\":null}", false, "null"},
        {"{\"error\":false}", false, "false"},
        {"null", false, "\"Couldn't parse JSON data.\""},
        {"false", false, "\"Couldn't parse JSON data.\""},
        {"0", false, "\"Couldn't parse JSON data.\""},
        {"\"\"", false, "\"Couldn't parse JSON data.\""},
        {"not json", false, "\"Couldn't parse JSON data.\""},
        {"", false, "\"Couldn't parse JSON data.\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto trigger = std::make_shared<TriggerFuture>();
        // The made callback handles replies alone. Transport failures need the second callback, or
        // the trigger would never settle.
        registryCalls().getCashList("coins", ServerCallManager::futureToCallback(trigger),
                                    [trigger](const ServerCallEventPtr& e) { trigger->fail(Value(e)); });
        http.last().respond(c.reply);
        ASSERT_TRUE(trigger->isComplete());
        EXPECT_EQ(trigger->isSuccess(), c.completes);
        // A completed trigger has its value on the right and a failed one its error on the left,
        // so the side to read follows from the expected outcome.
        const Value outcome = c.completes ? trigger->result()->getRight() : trigger->result()->getLeft();
        EXPECT_EQ(Json::stringify(outcome), c.outcome);
    }
    // A transport failure fails it with the error event.
    auto trigger = std::make_shared<TriggerFuture>();
    registryCalls().getCashList("coins", ServerCallManager::futureToCallback(trigger),
                                [trigger](const ServerCallEventPtr& e) { trigger->fail(Value(e)); });
    http.last().failWithStatus(500, "Boom");
    ASSERT_TRUE(trigger->isFailure());
    // The event was wrapped in a Value when the trigger was failed, and as() gives it back with
    // its type.
    auto event = trigger->result()->getLeft().as<ServerCallEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->errorID, 2032);
    // The body of the failed response is still available to the caller as the event's data.
    EXPECT_EQ(event->target.data, "Boom");
}

TEST_F(ServerCallManagerTest, ParsedRepliesReachTheCallbackParsedOrAsNull) {
    std::vector<std::string> parsed;
    for (const char* reply : {"{\"experiments\":[]}", "not json", ""}) {
        // This endpoint parses the reply before the callback sees it, so the callback takes a
        // Value and not an event.
        registryCalls().getExperiments([&](const Value& v) { parsed.push_back(Json::stringify(v)); }, {});
        http.last().respond(reply);
    }
    // An unreadable reply does not count as a failure: the callback still runs and gets null, so
    // callers have to expect that.
    EXPECT_EQ(parsed, (std::vector<std::string>{"{\"experiments\":[]}", "null", "null"}));
    std::vector<std::string> decodeErrors;
    // Picks out the decoding messages, so other entries in the client log do not disturb the
    // comparison.
    for (const auto& entry : clientLogs.entries)
        if (entry.message.find("Can't decode JSON from: ") != std::string::npos) decodeErrors.push_back(entry.message);
    // One message for two unreadable replies: the reply without any text gives null silently.
    EXPECT_EQ(decodeErrors, (std::vector<std::string>{"jsonCallback :: Can't decode JSON from: not json"}));
}

// These endpoints return a future that settles with the event itself, not with parsed JSON, so the
// caller still has to read the text in target.data.
TEST_F(ServerCallManagerTest, TriggerEndpointsCompleteWithTheLoadEventOrFailWithTheErrorEvent) {
    std::vector<std::string> seen;
    // The callback is optional extra: it hears the same event that completes the future.
    auto settings = registryCalls().setAdvancedSettings(Value::object({{"userId", "A"}}),
                                                        [&](const ServerCallEventPtr& e) { seen.push_back(e->target.data); });
    http.last().respond("{\"ok\":true}");
    ASSERT_TRUE(settings->isSuccess());
    EXPECT_EQ(settings->result()->getRight().as<ServerCallEvent>()->target.data, "{\"ok\":true}");
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"ok\":true}"}));

    // Called without a callback, so the future is the one place where the failure shows.
    auto offer = registryCalls().pingPowerupOffer();
    http.last().failWithStatus(500, "Boom");
    ASSERT_TRUE(offer->isFailure());
    EXPECT_EQ(offer->result()->getLeft().as<ServerCallEvent>()->type, "ioError");
}

}  // namespace
}  // namespace qx
