/*
 * Checks how a pool of suggested friends is built, handed out and forgotten. The rotation tests
 * inject a pool and a start index directly, so they exercise windowing and reshuffling with no
 * session behind them. The fixture tests go through refresh(): session friends and standing
 * challenges go in, the pool either fills at once or waits for a scripted server reply, and a
 * counter on completed() shows whether a pool was announced. Since a request and its reply need
 * the loop to run, those tests advance it before looking at either.
 */
#include "opponents/SuggestedOpponentService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "pvp/PvPControllerFixture.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;

// Names left out are derived from the id, so "7" becomes "F7 L7". Distinct ids therefore get
// distinct full names, and a friend matches a challenge by name only where a test arranges it.
FacebookFriendPtr friendOf(const std::string& id, const std::string& first = "", const std::string& last = "",
                           bool playing = true) {
    auto f = std::make_shared<FacebookFriend>(id);
    f->setNames(first.empty() ? "F" + id : first, last.empty() ? "L" + id : last);
    f->setIsPlaying(playing);
    return f;
}

// A null entry becomes "-", which keeps holes visible and positions intact when pools are
// compared.
Ids idsOf(const std::vector<FacebookFriendPtr>& friends) {
    Ids out;
    for (const auto& f : friends) out.push_back(f ? f->getFacebookId() : "-");
    return out;
}

// A pool of friends "0" .. "n-1" in that order, holes where asked.
std::vector<FacebookFriendPtr> poolOf(int n, std::set<int> holes = {}) {
    std::vector<FacebookFriendPtr> pool;
    for (int i = 0; i < n; ++i) pool.push_back(holes.count(i) ? nullptr : friendOf(std::to_string(i)));
    return pool;
}

Ids range(int from, int to) {
    Ids out;
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST(SuggestedOpponentRotation, HandsOutWindowsAndReshufflesPastTheEnd) {
    RandomScope random(7);
    SuggestedOpponentService service;
    // Pool 23, limit 10: 0-9, 10-19, then a reshuffle and the first 10 of the new order.
    service.setPoolForTesting(poolOf(23), 0);
    EXPECT_EQ(idsOf(service.getRotatedFriends(10)), range(0, 10));
    EXPECT_EQ(idsOf(service.getRotatedFriends(10)), range(10, 20));
    const Ids third = idsOf(service.getRotatedFriends(10));
    // The pool is read after the third call, so these ids are in the reshuffled order. The window
    // must be the head of that order, which is why the index below is 10 and not 30.
    Ids firstOfNewOrder = idsOf(service.pool());
    firstOfNewOrder.resize(10);
    EXPECT_EQ(third, firstOfNewOrder);
    // A shuffle may in principle return the order it was given, so this inequality depends on the
    // random sequence in use.
    EXPECT_NE(idsOf(service.pool()), range(0, 23));
    EXPECT_EQ(service.rotationIndex(), 10u);

    // Pool 20: an end equal to the size does not reshuffle; the third call does.
    service.setPoolForTesting(poolOf(20), 0);
    EXPECT_EQ(idsOf(service.getRotatedFriends(10)), range(0, 10));
    EXPECT_EQ(idsOf(service.getRotatedFriends(10)), range(10, 20));
    EXPECT_EQ(idsOf(service.pool()), range(0, 20));
    service.getRotatedFriends(10);
    EXPECT_NE(idsOf(service.pool()), range(0, 20));

    // Pool 5: every call reshuffles and gives all 5.
    service.setPoolForTesting(poolOf(5), 0);
    for (int call = 0; call < 3; ++call) {
        // The order differs from call to call, so the ids are sorted to check membership alone.
        Ids got = idsOf(service.getRotatedFriends(10));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, range(0, 5));
    }
}

TEST(SuggestedOpponentRotation, EmptyEntriesWidenTheWindowAndNoFriendComesTwice) {
    SuggestedOpponentService service;
    service.setPoolForTesting(poolOf(10, {0, 3}), 0);
    // Entries 0 and 3 are holes, so finding four friends takes entries 0 to 5. The index then
    // stands at 6, counting entries passed and not friends returned.
    EXPECT_EQ(idsOf(service.getRotatedFriends(4)), (Ids{"1", "2", "4", "5"}));
    EXPECT_EQ(service.rotationIndex(), 6u);

    // The same object sits at positions 0 and 2. A plain window of three would give 7, 8, 7; the
    // repeat is passed over and 9 takes its place.
    auto twice = friendOf("7");
    service.setPoolForTesting({twice, friendOf("8"), twice, friendOf("9"), friendOf("10")}, 0);
    EXPECT_EQ(idsOf(service.getRotatedFriends(3)), (Ids{"7", "8", "9"}));

    // With nothing to hand out, the start index of 4 has to survive the call unchanged.
    service.setPoolForTesting({}, 4);
    EXPECT_TRUE(service.getRotatedFriends(10).empty());
    EXPECT_EQ(service.rotationIndex(), 4u);
}

// The pool over the session's friends and challenges, with the scripted transport.
class SuggestedOpponentServiceTest : public test::PvPControllerFixture {
protected:
    SuggestedOpponentServiceTest() {
        service.completed().add([this] { ++completions; });
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
    }
    void setFriends(const std::vector<FacebookFriendPtr>& friends) {
        Value::List items;
        for (const auto& f : friends) items.emplace_back(f);
        proxy().setFriendsArray(Value::list(std::move(items)));
    }
    Ids sortedPool() const {
        Ids ids = idsOf(service.pool());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool logged(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static std::vector<FacebookFriendPtr> playingFriends(int n) {
        std::vector<FacebookFriendPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(friendOf("fb" + std::to_string(i)));
        return out;
    }
    static constexpr const char* SUGGEST = "api/v3/pvp/opponents/suggest";

    SuggestedOpponentService service;
    int completions = 0;
};

TEST_F(SuggestedOpponentServiceTest, LeavesOutTheOpponentsOfStandingChallengesByIdAndByFullName) {
    // The first challenge rules out fb1 by id. The second carries just a name, which equals fb2's
    // first and last name joined by a space. The friend with an empty id is dropped too, leaving
    // fb3, and so short a list is settled without a request.
    setList({challengeWith("p1", "7", {{"opponentFuid", "fb1"}}),
             challengeWith("p2", "8", {{"opponentFbName", "Ann Lee"}})});
    setFriends({friendOf("fb1"), friendOf("fb2", "Ann", "Lee"), friendOf("fb3"), friendOf("")});
    service.refresh();
    EXPECT_EQ(sortedPool(), (Ids{"fb3"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(requestsTo(SUGGEST), 0);
}

TEST_F(SuggestedOpponentServiceTest, MoreThanFiftyFriendsAskTheServerOnce) {
    setFriends(playingFriends(60));
    service.refresh();
    loop().advance(10);
    ASSERT_EQ(requestsTo(SUGGEST), 1);
    EXPECT_EQ(fieldOf(SUGGEST, "limit"), "50");
    EXPECT_EQ(fieldOf(SUGGEST, "userId"), ME);
    const Either sent = Json::parse(fieldOf(SUGGEST, "playingFriends").value_or(""));
    // Asserted, not expected, because getRight() below is meaningful only for a successful parse.
    ASSERT_TRUE(sent.isRight());
    EXPECT_EQ(sent.getRight().size(), 60u);
    EXPECT_EQ(sent.getRight()[0].text(), "fb0");
    EXPECT_TRUE(service.pool().empty());
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(respond(SUGGEST, Value::object({{"user", Value::list({Value::object({{"fuid", "fb5"}}),
                                                                      Value::object({{"fuid", "fb9"}}),
                                                                      Value::object({{"fuid", "stranger"}})})}})));
    loop().advance(10);
    // The "-" is the stranger: an id from the server that matches no session friend leaves a hole
    // in the pool. The rotation below skips it and returns the two real friends.
    EXPECT_EQ(sortedPool(), (Ids{"-", "fb5", "fb9"}));
    EXPECT_EQ(completions, 1);
    Ids handed = idsOf(service.getRotatedFriends(10));
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (Ids{"fb5", "fb9"}));
}

TEST_F(SuggestedOpponentServiceTest, AReplyWithoutUsersOrAFailureWarnsAndBuildsNoPool) {
    // 51 is the smallest count above the limit of fifty, so this refresh has to go to the server.
    setFriends(playingFriends(51));
    service.refresh();
    loop().advance(10);
    ASSERT_TRUE(respond(SUGGEST, Value::object({{"other", 1}})));
    loop().advance(10);
    EXPECT_TRUE(logged("[SuggestedOpponentService.onRefreshSuccess] no response data - "));
    EXPECT_TRUE(service.pool().empty());
    EXPECT_EQ(completions, 0);

    service.refresh();
    loop().advance(10);
    // Every attempt of the request fails.
    for (int step = 0; step < 50; ++step) {
        // Each round breaks the connections still open, then moves the clock one second so that a
        // retry can open the next. The error is reported once the attempts run out, well within
        // the fifty rounds.
        for (auto& connection : http.sent)
            if (connection->isOpen()) connection->ioError();
        loop().advance(1000);
    }
    EXPECT_TRUE(logged("[SuggestedOpponentService.onRefreshError] "));
    EXPECT_EQ(completions, 0);
}

TEST_F(SuggestedOpponentServiceTest, LogoutForgetsThePoolAndDropsALateReply) {
    setFriends(playingFriends(3));
    // Three friends complete without the server, which accounts for the single completion expected
    // at the end. Taking one friend moves the index off 0, so the reset by purge() can be seen.
    service.refresh();
    service.getRotatedFriends(1);
    setFriends(playingFriends(55));
    service.refresh();
    loop().advance(10);
    service.purge();
    EXPECT_TRUE(service.pool().empty());
    EXPECT_EQ(service.rotationIndex(), 0u);
    // The former player's reply arrives after the logout: no friend of theirs is suggested.
    setFriends({friendOf("fb5")});
    // fb5 is a friend in the session again, so a reply that was still honoured would put an entry
    // in the pool and raise the completion count to 2.
    ASSERT_TRUE(respond(SUGGEST, Value::object({{"user", Value::list({Value::object({{"fuid", "fb5"}})})}})));
    loop().advance(10);
    EXPECT_TRUE(service.pool().empty());
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qx
