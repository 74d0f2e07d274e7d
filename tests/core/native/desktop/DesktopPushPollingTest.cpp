#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/native/desktop/DesktopPushNotificationBridge.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"

namespace qx {
namespace {

using PushBridge = DesktopPushNotificationBridge;
using PollConnection = test::FakeHttpTransport::Connection;

// The scripted transport, noting on the virtual clock when each poll left.
class TimedPollTransport : public test::FakeHttpTransport {
public:
    ~TimedPollTransport() override = default;
    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override {
        sentAt.push_back(Loop::current().now());
        return FakeHttpTransport::send(request, std::move(handlers));
    }
    std::vector<TimeMs> sentAt;
};

// The pushes a push address keeps for the player, as the local server keeps them: the last id
// given and those not yet taken.
struct PushBox {
    std::int64_t last = 0;
    std::vector<std::pair<std::int64_t, std::string>> waiting;

    void add(const std::string& type) { waiting.emplace_back(++last, type); }
    // The reply to a poll; with nothing to give, none while it may still be held.
    std::optional<std::string> reply(const HttpRequest& request, bool mayHold) {
        const std::optional<std::string> after = test::FakeHttpTransport::field(request, "after");
        if (!after) {
            waiting.clear();
            return R"({"pushes": [], "last": )" + std::to_string(last) + "}";
        }
        const std::int64_t from = std::stoll(*after);
        std::erase_if(waiting, [&](const auto& push) { return push.first <= from; });
        if (waiting.empty() && mayHold) return std::nullopt;
        std::string pushes;
        for (const auto& [id, type] : waiting)
            pushes += std::string(pushes.empty() ? "" : ", ") + R"({"id": )" + std::to_string(id) + R"(, "payload": {"type": ")" +
                      type + R"("}})";
        return R"({"pushes": [)" + pushes + R"(], "last": )" + std::to_string(last) + "}";
    }
};

// A push address on virtual time: it answers a poll it has held for heldMs, or leaves it open
// (false).
using PushAddress = std::function<bool(PollConnection& poll, TimeMs heldMs)>;

// The desktop push stand-in polling a scripted push address for one signed-in player.
class DesktopPushPollingTest : public test::CoreFixture {
public:
    static constexpr TimeMs STEP_MS = 50;
    static constexpr TimeMs MINUTE_MS = 60000;
    // A harness that sends more than this has no pause between polls.
    static constexpr std::size_t POLL_LIMIT = 20000;

    // Ends the bridge and forgets its polls.
    void forget() {
        bridge.reset();
        transport.sent.clear();
        transport.sentAt.clear();
        _firstOpen = 0;
        box = {};
        received.clear();
        refusals.clear();
    }
    void start() {
        bridge = std::make_unique<PushBridge>(PushBridge::PushSource{
            "http://push.test", [this] { return session; },
            [this](const std::string& error) { refusals.push_back(error); }});
        bridge->registerForNotifications("1", {});
        bridge->notificationReceived.add([this](const Value& payload) { received.push_back(payload.get("type").toText()); });
    }
    // Runs ms of virtual time, the push address answering the polls as they come.
    void serve(TimeMs ms, const PushAddress& address) {
        const TimeMs end = loop().now() + ms;
        for (;;) {
            for (std::size_t i = _firstOpen; i < transport.sent.size(); ++i) {
                PollConnection& poll = transport.at(i);
                if (poll.isOpen()) address(poll, loop().now() - transport.sentAt.at(i));
            }
            while (_firstOpen < transport.sent.size() && !transport.at(_firstOpen).isOpen()) ++_firstOpen;
            ASSERT_LT(transport.sent.size(), POLL_LIMIT) << "polls without a pause";
            if (loop().now() >= end) return;
            loop().advance(std::min(STEP_MS, end - loop().now()));
        }
    }
    // The polls sent in [from, from + ms).
    std::size_t pollsBetween(TimeMs from, TimeMs ms) const {
        return static_cast<std::size_t>(std::count_if(transport.sentAt.begin(), transport.sentAt.end(),
                                                      [&](TimeMs t) { return t >= from && t < from + ms; }));
    }
    // The waits between the polls sent, from the index'th on.
    std::vector<TimeMs> waitsFrom(std::size_t index) const {
        std::vector<TimeMs> waits;
        for (std::size_t i = index + 1; i < transport.sentAt.size(); ++i)
            waits.push_back(transport.sentAt[i] - transport.sentAt[i - 1]);
        return waits;
    }
    std::optional<std::string> lastAfter() const { return test::FakeHttpTransport::field(transport.sent.back()->request, "after"); }

    // The push address of box, holding each poll with nothing to give for holdMs.
    PushAddress boxAddress(TimeMs holdMs) {
        return [this, holdMs](PollConnection& poll, TimeMs held) {
            const std::optional<std::string> body = box.reply(poll.request, held < holdMs);
            if (body) poll.respond(*body);
            return body.has_value();
        };
    }
    // A push address that answers every poll at once with body.
    static PushAddress answering(std::string body) {
        return [body](PollConnection& poll, TimeMs) {
            poll.respond(body);
            return true;
        };
    }

    TimedPollTransport transport;
    PushBox box;
    std::optional<PushBridge::Session> session = PushBridge::Session{"u1", "token-1"};
    std::unique_ptr<PushBridge> bridge;
    std::vector<std::string> received;
    std::vector<std::string> refusals;

private:
    std::size_t _firstOpen = 0;
};

// The polls of a virtual minute from the start, and of an hour once the waits have settled,
// against push addresses that hold, answer at once, fail or refuse.
TEST_F(DesktopPushPollingTest, ThePollsOfAMinuteAndOfAnHourStayBounded) {
    struct Case {
        const char* name;
        std::function<PushAddress(DesktopPushPollingTest&)> address;
        std::size_t firstMinuteMin, firstMinuteMax;
        std::size_t laterHourMin, laterHourMax;
    };
    const auto dropping = [](DesktopPushPollingTest&) -> PushAddress {
        return [](PollConnection& poll, TimeMs) {
            poll.ioError("connection refused");
            return true;
        };
    };
    const Case cases[] = {
        // The learning poll, then every 20 s.
        {"held", [](DesktopPushPollingTest& t) { return t.boxAddress(20000); }, 4, 4, 179, 181},
        // 0, 0, 1, 3, 7, 15, 31, 63 s (each wait within 20 %), then every 48 to 72 s.
        {"empty at once", [](DesktopPushPollingTest& t) { return t.boxAddress(0); }, 6, 8, 49, 76},
        // 0, 5, 15, 35, 75 s, ..., then every 240 to 360 s.
        {"refused", [](DesktopPushPollingTest&) { return answering(R"({"error": "SERVER_ERROR", "message": "down"})"); }, 4, 5, 9, 16},
        {"not JSON", [](DesktopPushPollingTest&) { return answering("<html>gateway</html>"); }, 4, 5, 9, 16},
        {"no server", dropping, 4, 5, 9, 16},
        // The session's credentials refused: one poll, never another with them.
        {"session refused", [](DesktopPushPollingTest&) { return answering(R"({"error": "AUTHENTICATION_FAILED"})"); }, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        const PushAddress address = c.address(*this);
        const TimeMs begin = loop().now();
        start();
        ASSERT_NO_FATAL_FAILURE(serve(2 * 60 * MINUTE_MS, address));
        const std::size_t firstMinute = pollsBetween(begin, MINUTE_MS);
        const std::size_t laterHour = pollsBetween(begin + 60 * MINUTE_MS, 60 * MINUTE_MS);
        EXPECT_GE(firstMinute, c.firstMinuteMin);
        EXPECT_LE(firstMinute, c.firstMinuteMax);
        EXPECT_GE(laterHour, c.laterHourMin);
        EXPECT_LE(laterHour, c.laterHourMax);
    }
}

// Each wait is its length within 20 % either side; the lengths double up to their ceiling, and
// the waits at the ceiling are spread.
TEST_F(DesktopPushPollingTest, TheWaitsDoubleUpToTheirCeilingWithJitter) {
    struct Case {
        const char* name;
        std::function<PushAddress(DesktopPushPollingTest&)> address;
        // The poll after which the waits start.
        std::size_t firstWaitAfter;
        TimeMs base, ceiling;
        TimeMs run;
    };
    const Case cases[] = {
        {"empty at once", [](DesktopPushPollingTest& t) { return t.boxAddress(0); }, 1, PushBridge::QUICK_BACKOFF_MS,
         PushBridge::QUICK_BACKOFF_MAX_MS, 30 * MINUTE_MS},
        {"refused", [](DesktopPushPollingTest&) { return answering(R"({"error": "SERVER_ERROR"})"); }, 0,
         PushBridge::ERROR_BACKOFF_MS, PushBridge::ERROR_BACKOFF_MAX_MS, 150 * MINUTE_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        const PushAddress address = c.address(*this);
        start();
        ASSERT_NO_FATAL_FAILURE(serve(c.run, address));
        const std::vector<TimeMs> waits = waitsFrom(c.firstWaitAfter);
        ASSERT_GE(waits.size(), 20u);
        std::set<TimeMs> atCeiling;
        TimeMs length = c.base;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            EXPECT_GE(waits[i], static_cast<TimeMs>(0.8 * static_cast<double>(length))) << "wait " << i;
            EXPECT_LE(waits[i], static_cast<TimeMs>(1.2 * static_cast<double>(length)) + STEP_MS) << "wait " << i;
            if (length == c.ceiling) atCeiling.insert(waits[i]);
            length = std::min(2 * length, c.ceiling);
        }
        ASSERT_GE(atCeiling.size(), 10u);
        EXPECT_LT(*atCeiling.begin(), static_cast<TimeMs>(0.95 * static_cast<double>(c.ceiling)));
        EXPECT_GT(*atCeiling.rbegin(), static_cast<TimeMs>(1.05 * static_cast<double>(c.ceiling)));
    }
}

// A reply that brings pushes brings the next poll at once, and the waits after quick empty
// replies start again from their first length.
TEST_F(DesktopPushPollingTest, AReplyWithPushesBringsTheNextPollAtOnceAndEndsTheWaits) {
    start();
    ASSERT_NO_FATAL_FAILURE(serve(40000, boxAddress(0)));
    ASSERT_GE(transport.sent.size(), 5u) << "waits of 1, 2, 4, 8 and 16 s";
    box.add("chat");
    const std::size_t before = transport.sent.size();
    ASSERT_NO_FATAL_FAILURE(serve(40000, boxAddress(0)));
    ASSERT_GE(transport.sent.size(), before + 3);
    EXPECT_EQ(received, std::vector<std::string>{"chat"});
    const TimeMs gotPush = transport.sentAt[before];
    EXPECT_LE(transport.sentAt[before + 1] - gotPush, STEP_MS) << "the poll after the push at once";
    const TimeMs wait = transport.sentAt[before + 2] - transport.sentAt[before + 1];
    EXPECT_GE(wait, 800);
    EXPECT_LE(wait, 1200 + STEP_MS) << "the first wait again";
}

// Where the server's push ids start again below the cursor, the cursor starts again from its
// last; pushes come once however often a reply repeats.
TEST_F(DesktopPushPollingTest, TheCursorStartsAgainFromTheServersLastAndEachPushComesOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;
        std::vector<std::string> delivered;
        std::string nextAfter;
    };
    const std::string twoPushes = R"({"pushes": [{"id": 8, "payload": {"type": "chat"}}, {"id": 9, "payload": {"type": "party"}}], "last": 9})";
    const std::string restartWithPush = R"({"pushes": [{"id": 1, "payload": {"type": "chat"}}], "last": 1})";
    const Case cases[] = {
        {"ids start again, nothing waiting", {R"({"pushes": [], "last": 2})"}, {}, "2"},
        {"ids start again with a push", {restartWithPush}, {"chat"}, "1"},
        {"a restart repeated", {restartWithPush, restartWithPush}, {"chat"}, "1"},
        {"a reply repeated", {twoPushes, twoPushes}, {"chat", "party"}, "9"},
        {"a stale reply after newer pushes", {twoPushes, R"({"pushes": [{"id": 8, "payload": {"type": "chat"}}], "last": 9})"},
         {"chat", "party"}, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        std::vector<std::string> replies = c.replies;
        replies.insert(replies.begin(), R"({"pushes": [], "last": 7})");
        std::size_t next = 0;
        start();
        ASSERT_NO_FATAL_FAILURE(serve(2 * MINUTE_MS, [&](PollConnection& poll, TimeMs) {
            if (next == replies.size()) return false;
            poll.respond(replies[next++]);
            return true;
        }));
        ASSERT_EQ(next, replies.size());
        EXPECT_EQ(received, c.delivered);
        EXPECT_EQ(lastAfter(), std::optional<std::string>(c.nextAfter)) << "the poll after them";
        // A push of the new numbering comes.
        ASSERT_TRUE(transport.last().isOpen());
        transport.last().respond(R"({"pushes": [{"id": )" + std::to_string(std::stoll(c.nextAfter) + 1) +
                                 R"(, "payload": {"type": "next"}}], "last": )" + std::to_string(std::stoll(c.nextAfter) + 1) + "}");
        loop().flush();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), "next");
    }
}

// A held poll whose connection drops is sent again after a wait that grows while the drops go
// on, and starts from the first wait again once a poll went through.
TEST_F(DesktopPushPollingTest, ADroppedHeldPollIsSentAgainAfterAGrowingWait) {
    start();
    ASSERT_NO_FATAL_FAILURE(serve(1000, boxAddress(PushBridge::QUICK_REPLY_MS * 100)));
    ASSERT_EQ(transport.sent.size(), 2u) << "the learning poll, then one held";
    const auto dropNow = [&] {
        EXPECT_TRUE(transport.last().isOpen());
        transport.last().ioError("connection closed");
        return loop().now();
    };
    const auto nextPollAfter = [&](TimeMs since) {
        const std::size_t count = transport.sent.size();
        serve(10 * MINUTE_MS, [&](PollConnection&, TimeMs) { return false; });
        return transport.sent.size() > count ? transport.sentAt[count] - since : TimeMs(-1);
    };
    const auto between = [](TimeMs wait, TimeMs length) {
        return wait >= static_cast<TimeMs>(0.8 * static_cast<double>(length)) &&
               wait <= static_cast<TimeMs>(1.2 * static_cast<double>(length)) + STEP_MS;
    };
    TimeMs wait = nextPollAfter(dropNow());
    EXPECT_TRUE(between(wait, PushBridge::ERROR_BACKOFF_MS)) << wait;
    wait = nextPollAfter(dropNow());
    EXPECT_TRUE(between(wait, 2 * PushBridge::ERROR_BACKOFF_MS)) << wait;
    EXPECT_EQ(lastAfter(), std::optional<std::string>("0")) << "from where it stood";

    box.add("chat");
    const std::size_t count = transport.sent.size();
    ASSERT_NO_FATAL_FAILURE(serve(STEP_MS, boxAddress(PushBridge::QUICK_REPLY_MS * 100)));
    EXPECT_EQ(received, std::vector<std::string>{"chat"});
    ASSERT_EQ(transport.sent.size(), count + 1) << "the next poll at once";
    wait = nextPollAfter(dropNow());
    EXPECT_TRUE(between(wait, PushBridge::ERROR_BACKOFF_MS)) << wait;
}

// A refusal of the session's credentials goes to the session once, and that session is polled
// no more; another session is polled again. A refusal for a session that has gone meanwhile is
// not the player's.
TEST_F(DesktopPushPollingTest, ARefusedSessionIsToldToTheSessionAndPolledNoMore) {
    struct Case {
        const char* name;
        std::string error;
        bool sessionChangesOnTheWay;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"refused", "AUTHENTICATION_FAILED", false, {"AUTHENTICATION_FAILED"}},
        {"refused, the server's spelling", "AuthenticationFailed", false, {"AuthenticationFailed"}},
        {"refused after the player signed in again", "AUTHENTICATION_FAILED", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        session = PushBridge::Session{"u1", "token-1"};
        start();
        ASSERT_NO_FATAL_FAILURE(serve(STEP_MS, [](PollConnection&, TimeMs) { return false; }));
        ASSERT_EQ(transport.sent.size(), 1u);
        if (c.sessionChangesOnTheWay) session = PushBridge::Session{"u1", "token-2"};
        transport.last().respond(R"({"error": ")" + c.error + R"(", "message": "no live session has that token"})");
        ASSERT_NO_FATAL_FAILURE(serve(10 * MINUTE_MS, [](PollConnection&, TimeMs) { return false; }));
        EXPECT_EQ(refusals, c.told);
        if (!c.sessionChangesOnTheWay) {
            EXPECT_EQ(transport.sent.size(), 1u) << "no poll with the refused session";
            session = PushBridge::Session{"u1", "token-2"};
            ASSERT_NO_FATAL_FAILURE(serve(PushBridge::IDLE_MS + STEP_MS, [](PollConnection&, TimeMs) { return false; }));
        }
        ASSERT_EQ(transport.sent.size(), 2u) << "the new session polled";
        EXPECT_EQ(test::FakeHttpTransport::field(transport.last().request, "authToken"), std::optional<std::string>("token-2"));
        EXPECT_EQ(refusals, c.told) << "told once";
    }
}

}  // namespace
}  // namespace qx
