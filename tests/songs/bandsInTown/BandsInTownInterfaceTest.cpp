/*
 * Plays the concert server for a lookup and checks what the lookup tells its listeners and keeps
 * as results. A test sends with findEvent, then either answers the open request or moves the fake
 * loop's time forward, and compares the recorded events with the expected ones. Events of single
 * artists and the closing "all" go into one list, so their order is checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "support/SessionFixture.h"

namespace qx::test {
namespace {

constexpr const char* CONCERTS = "api/v3/songs/bandsintown";

// A lookup over the scripted transport; its events recorded as "artist:count" or "artist:none".
class BandsInTownInterfaceTest : public SessionFixture {
protected:
    BandsInTownInterfaceTest() {
        lookup.callOver.add([this](const std::string& artist, std::optional<int> count) {
            events.push_back(artist + ":" + (count ? std::to_string(*count) : "none"));
        });
        lookup.allCallsOver.add([this] { events.push_back("all"); });
    }
    // Replies to the oldest request that is still open and skips finished ones, so two lookups in
    // flight are answered in the order they were sent. With nothing open the test fails instead of
    // passing quietly.
    void answer(const std::string& reply) {
        for (auto& c : http.sent)
            if (c->isOpen() && c->request.url.find(CONCERTS) != std::string::npos) {
                c->respond(reply);
                return;
            }
        ADD_FAILURE() << "no open lookup";
    }

    BandsInTownInterface lookup;
    std::vector<std::string> events;
};

TEST_F(BandsInTownInterfaceTest, OneRequestPerLookupAndOneEventPerArtistWhateverTheReply) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<std::string> events;
        int countOfA;
    };
    // The events follow the order in which the artists were asked for, not the reply. With only B
    // in the reply, A:none still comes first and B:1 second. A null entry, a missing one and an
    // unreadable reply all count as no concert.
    const Case cases[] = {
        {"a concert for A only", R"({"data":{"A":{"id":"1"},"B":null}})", {"A:1", "B:none"}, 1},
        {"an artist missing", R"({"data":{"B":{"id":"2"}}})", {"A:none", "B:1"}, 0},
        {"an error", R"({"error":"UNKNOWN"})", {"A:none", "B:none"}, 0},
        {"no data", R"({"other":1})", {"A:none", "B:none"}, 0},
        {"not JSON", "<html>", {"A:none", "B:none"}, 0},
        {"empty", "", {"A:none", "B:none"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new lookup is made for each case, so its stored results start empty. The transport is
        // shared by the cases, which is why the request count is compared with the one taken just
        // before.
        BandsInTownInterface one;
        std::vector<std::string> seen;
        one.callOver.add([&](const std::string& artist, std::optional<int> count) {
            seen.push_back(artist + ":" + (count ? std::to_string(*count) : "none"));
        });
        const int before = requestsTo(CONCERTS);
        one.findEvent({"A", "B"});
        ASSERT_EQ(requestsTo(CONCERTS), before + 1);
        EXPECT_EQ(one.getResultsForArtist("A").count(), 0) << "nothing before the reply";
        answer(c.reply);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(one.getResultsForArtist("A").count(), c.countOfA);
        // A failed or empty reply is stored as well: one call makes one result, however many
        // artists it asked for.
        EXPECT_EQ(one.getNumResults(), 1);
    }
}

TEST_F(BandsInTownInterfaceTest, ArtistsGoAsOneJsonListAndNamesMatchExactly) {
    lookup.findEvent({"A", "The B's"});
    ASSERT_EQ(requestsTo(CONCERTS), 1);
    std::string artists;
    // If the field is not there, artists stays empty and the comparison below fails.
    for (const auto& [key, value] : lastTo(CONCERTS)->fields)
        if (key == "artists") artists = value;
    EXPECT_EQ(artists, R"(["A","The B's"])");
    answer(R"({"data":{"A":{"id":"1"}}})");
    EXPECT_EQ(lookup.getResultsForArtist("A").count(), 1);
    // Case matters: "a" does not find the concert stored under "A". An unknown name gives an empty
    // result, so count() can be called on it directly.
    EXPECT_EQ(lookup.getResultsForArtist("a").count(), 0);
    ASSERT_NE(lookup.getResultsForArtist("A").getResultAt(0), nullptr);
    EXPECT_EQ(lookup.getResultsForArtist("A").getResultAt(0)->id(), "1");
    EXPECT_EQ(lookup.getResultsForArtist("A").getResultAt(1), nullptr);
}

TEST_F(BandsInTownInterfaceTest, AllCallsOverFollowsTheCallThatReachesTheExpectedNumber) {
    lookup.findEvent({"A"});
    answer(R"({"data":{}})");
    EXPECT_EQ(events, std::vector<std::string>{"A:none"}) << "never with the expected number left at 0";
    events.clear();
    // The call for A is already over when the number is set, and it still counts. B makes two and
    // C makes three, so "all" comes once, after C's own event.
    lookup.expectedNumCalls = 3;
    lookup.findEvent({"B"});
    lookup.findEvent({"C"});
    answer(R"({"data":{"B":{"id":"1"}}})");
    answer(R"({"data":{}})");
    EXPECT_EQ(events, (std::vector<std::string>{"B:1", "C:none", "all"}));
}

TEST_F(BandsInTownInterfaceTest, ASilentServerEndsTheCallEmptyAfterFourAttempts) {
    lookup.findEvent({"A"});
    // Turn n expects n requests and still no event. Each timeout sends the next attempt, except
    // the last one, which ends the call with A:none.
    for (int attempt = 1; attempt <= BandsInTownAPICall::MAX_ATTEMPTS; ++attempt) {
        EXPECT_EQ(requestsTo(CONCERTS), attempt);
        EXPECT_TRUE(events.empty());
        loop().advance(BandsInTownAPICall::ATTEMPT_TIMEOUT_MS);
    }
    EXPECT_EQ(requestsTo(CONCERTS), BandsInTownAPICall::MAX_ATTEMPTS);
    EXPECT_EQ(events, std::vector<std::string>{"A:none"});
    EXPECT_EQ(lookup.getNumResults(), 1);
    loop().advance(10 * BandsInTownAPICall::ATTEMPT_TIMEOUT_MS);
    EXPECT_EQ(requestsTo(CONCERTS), BandsInTownAPICall::MAX_ATTEMPTS) << "nothing after the end";
}

TEST_F(BandsInTownInterfaceTest, AReplyToAnAttemptGivenUpIsDropped) {
    lookup.findEvent({"A"});
    loop().advance(BandsInTownAPICall::ATTEMPT_TIMEOUT_MS);
    ASSERT_EQ(requestsTo(CONCERTS), 2);
    // This loop takes the first request whether it is open or not, since answer would pass over an
    // attempt that was given up.
    for (auto& c : http.sent)
        if (c->request.url.find(CONCERTS) != std::string::npos) {
            c->respond(R"({"data":{"A":{"id":"late"}}})");
            break;
        }
    EXPECT_TRUE(events.empty()) << "the first attempt was given up";
    answer(R"({"data":{"A":{"id":"2"}}})");
    EXPECT_EQ(events, std::vector<std::string>{"A:1"});
    // The id shows which reply was kept: "2" from the second attempt and not "late" from the
    // first.
    EXPECT_EQ(lookup.getResultsForArtist("A").getResultAt(0)->id(), "2");
    loop().advance(5 * BandsInTownAPICall::ATTEMPT_TIMEOUT_MS);
    EXPECT_EQ(requestsTo(CONCERTS), 2) << "a finished call sends no more";
}

TEST_F(BandsInTownInterfaceTest, ALookupDroppedBeforeTheReplyIsNeverCalledBack) {
    auto dropped = std::make_unique<BandsInTownInterface>();
    bool called = false;
    dropped->callOver.add([&](const std::string&, std::optional<int>) { called = true; });
    dropped->findEvent({"A"});
    // The lookup is destroyed while its request is in flight. The answer below still needs an open
    // request to succeed, and the reply must then find no listener.
    dropped.reset();
    answer(R"({"data":{"A":{"id":"1"}}})");
    // Five timeouts pass to show that the dropped lookup sends no further attempt either.
    loop().advance(5 * BandsInTownAPICall::ATTEMPT_TIMEOUT_MS);
    EXPECT_FALSE(called);
    EXPECT_EQ(requestsTo(CONCERTS), 1);
}

}  // namespace
}  // namespace qx::test
