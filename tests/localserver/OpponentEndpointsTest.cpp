#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// Ann (signed up) and Bob, another player with a username: how a challenge names its opponent,
// what a block between them keeps from both, and what every reply says of the other player.
class OpponentEndpointsTest : public SignedUpServerTest {
protected:
    OpponentEndpointsTest() {
        const Session session = signUp({{"email", "bob@example.com"}, {"username", "BobTheBuilder"}});
        bob = session.userId;
        bobToken = session.token;
    }
    Json asBob(const std::string& path, Fields fields) { return postAs({bob, bobToken}, path, std::move(fields)); }
    std::size_t challenges() const { return server->state()["challenges"].size(); }

    std::string bob;
    std::string bobToken;
};

TEST_F(OpponentEndpointsTest, AChallengeNamesItsOpponentByIdAddressOrUsernameAsTheSearchFoundThem) {
    struct Case {
        const char* name;
        Fields fields;
        const char* error;  // nullptr: Bob is the opponent
    };
    const std::vector<Case> cases = {
        {"by address, as the search sends it", {{"opponentEmail", "bob@example.com"}}, nullptr},
        {"by address in other case", {{"opponentEmail", "Bob@Example.COM"}}, nullptr},
        {"by username, lower-cased by the search", {{"opponentLogin", "bobthebuilder"}}, nullptr},
        {"by id", {{"opponentId", bob}}, nullptr},
        {"an address nobody has", {{"opponentEmail", "nobody@example.com"}}, "UnkownOpponent"},
        {"a username nobody has", {{"opponentLogin", "nobody"}}, "UnkownOpponent"},
        {"the player's own address", {{"opponentEmail", "ann@example.com"}}, "CantPlayYourself"},
        {"no opponent", {}, "INVALID_INPUT"},
    };
    std::string pvpId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json reply = post("api/v3/pvp/quiz/get/", c.fields);
        if (c.error) {
            EXPECT_EQ(reply["error"], c.error) << last.body;
            continue;
        }
        ASSERT_FALSE(reply.contains("error")) << last.body;
        EXPECT_EQ(reply["opponentId"], bob);
        EXPECT_EQ(reply["opponentName"], "BobTheBuilder");
        if (pvpId.empty()) pvpId = reply["pvpId"];
        EXPECT_EQ(reply["pvpId"], pvpId) << "one challenge between the two";
    }
    EXPECT_EQ(challenges(), 1u);
    // Bob sees Ann's challenge on his next refresh.
    const Json refreshed = asBob("api/v3/me/refresh", {});
    ASSERT_EQ(refreshed["pvp"].size(), 1u);
    EXPECT_EQ(refreshed["pvp"][0]["pvpId"], pvpId);
}

// Bob blocked Ann at the end of their challenge: no new challenge between the two, however it
// names the other, with the refusal of an opponent who cannot take one; nothing is charged, no
// challenge is made, and neither is offered to the other.
TEST_F(OpponentEndpointsTest, ABlockKeepsBothFromANewChallengeAndFromEachOthersOffers) {
    ASSERT_FALSE(post("api/v3/pvp/quiz/get/", {{"opponentId", bob}}).contains("error")) << last.body;
    ASSERT_EQ(asBob("api/v3/pvp/quiz/delete", {{"opponentId", userId}, {"blockUser", "true"}})["success"], true);
    const Json before = server->state();

    for (const Fields& named : std::vector<Fields>{{{"opponentId", bob}},
                                                   {{"opponentEmail", "bob@example.com"}},
                                                   {{"opponentLogin", "bobthebuilder"}},
                                                   {{"opponentId", bob}, {"genreId", "101"}}}) {
        EXPECT_EQ(post("api/v3/pvp/quiz/get/", named)["error"], "OpponentTooManyOpponents") << named[0].second;
    }
    EXPECT_EQ(asBob("api/v3/pvp/quiz/get/", {{"opponentId", userId}})["error"], "OpponentTooManyOpponents");
    EXPECT_EQ(server->state(), before) << "nothing charged, no challenge made";

    // Bob's page tells Ann he cannot be challenged, and not why.
    const Json page = post("api/v3/profile/details", {{"profileId", bob}})["data"];
    EXPECT_EQ(page["canBeChallenged"], false);
    EXPECT_EQ(page["isBlockedByUser"], false);
    // Neither the best matches nor a random opponent is the other.
    const Json annMatches = post("api/v3/pvp/match/best-matches/matches", {});
    const Json bobMatches = asBob("api/v3/pvp/match/best-matches/matches", {});
    for (const Json& entry : annMatches["details"]) EXPECT_NE(entry["id"], bob);
    for (const Json& entry : bobMatches["details"]) EXPECT_NE(entry["id"], userId);
    // Past every existing player, new bots: never the other.
    std::set<std::string> drawn;
    const std::size_t accounts = server->state()["accounts"].size();
    for (std::size_t n = 0; n < accounts + 3; ++n) {
        const Json random = post("api/v3/pvp/quiz/get/", {{"random", "1"}});
        ASSERT_FALSE(random.contains("error")) << last.body;
        drawn.insert(random["opponentId"].get<std::string>());
    }
    EXPECT_EQ(drawn.size(), accounts + 3) << "a new opponent each time";
    EXPECT_FALSE(drawn.contains(bob));
}

// The best matches, a profile's opponents, the previous opponents, the game in the refresh and the
// profile page give one figure of the music match and one online status of a player, as the
// player who asks sees them; the best matches list the player's most mastered playlists.
TEST_F(OpponentEndpointsTest, EveryDescriptionOfAPlayerGivesTheSameMatchOnlineStatusAndPlaylists) {
    editState([&](Json& state) {
        state["players"][userId]["genres"] = Json{{"101", {{"level", 500}}}, {"102", {{"level", 0}}}, {"103", {{"level", 0}}}};
        state["players"][bob]["genres"] = Json{{"102", {{"level", 100}}}, {"101", {{"level", 2400}}}};
    });
    ASSERT_FALSE(post("api/v3/pvp/quiz/get/", {{"opponentId", bob}}).contains("error")) << last.body;
    const double bobSeen = clock.nowSeconds();
    asBob("api/v3/me/refresh", {});
    clock.advance(90 * 1000.0);
    post("api/v3/pvp/match/best-matches/matches", {});

    const auto described = [&] {
        const Json page = post("api/v3/profile/details", {{"profileId", bob}})["data"];
        const Json listed = post("api/v3/pvp/match/best-matches/details", {{"opponentIds", Json::array({bob}).dump()}});
        const Json opponents = post("api/v3/profile/opponent/details", {{"profileId", userId}})["opponents"];
        const Json previous = post("api/v3/pvp/opponents/previous", {{"listStart", "0"}, {"listLength", "20"}});
        const Json game = post("api/v3/me/refresh", {})["pvp"];
        EXPECT_EQ(game.size(), 1u);
        EXPECT_EQ(opponents.size(), 1u);
        EXPECT_EQ(previous.size(), 1u);
        struct Facts {
            std::vector<Json> match, online, lastOnline;
            Json playlists;
        } facts;
        facts.match = {page["musicCompatibility"], listed["details"][0]["musicCompatibility"], opponents[0]["musicCompatibility"]};
        facts.online = {page["onlineStatus"]["isOnline"], listed["details"][0]["isOnline"], opponents[0]["online"],
                        previous[0]["presence"]["isOnline"], game[0]["opponentOnline"]};
        facts.lastOnline = {page["onlineStatus"]["lastOnline"], listed["details"][0]["lastConnection"],
                            previous[0]["user"]["lastOnline"]};
        facts.playlists = listed["details"][0]["playlists"];
        return facts;
    };
    auto facts = described();
    // Both own 101 and 102 of the three playlists either has: two thirds.
    EXPECT_EQ(facts.match, std::vector<Json>(3, Json(100 * 2 / 3)));
    EXPECT_EQ(facts.online, std::vector<Json>(5, Json(true))) << "Bob was heard from a minute and a half ago";
    EXPECT_EQ(facts.lastOnline, std::vector<Json>(3, Json(static_cast<std::int64_t>(bobSeen))));
    ASSERT_EQ(facts.playlists.size(), 2u);
    EXPECT_EQ(facts.playlists[0]["genreId"], "101") << "the most mastered first";
    EXPECT_EQ(facts.playlists[0]["level"], 2400);
    EXPECT_TRUE(facts.playlists[0].contains("genreName"));

    clock.advance(10 * 60 * 1000.0);
    facts = described();
    EXPECT_EQ(facts.online, std::vector<Json>(5, Json(false))) << "not heard from in ten minutes";
    EXPECT_EQ(facts.lastOnline, std::vector<Json>(3, Json(static_cast<std::int64_t>(bobSeen))));
}

// Ann's round, which her opponent ends and she wins, is paid when she looks at its result before
// the next round; a game that ends first, with a block or not, by either side, pays it then, once.
TEST_F(OpponentEndpointsTest, AWonRoundIsPaidOnceWhenTheGameEndsBeforeItsResultIsSeen) {
    struct Case {
        const char* name;
        bool nextRoundOpened;
        bool annEnds;
        bool block;
    };
    const Case cases[] = {
        {"blocked after the opponent's next round", true, false, true},
        {"blocked before it", false, false, true},
        {"ended by the opponent", true, false, false},
        {"ended by Ann", true, true, false},
        {"blocked by Ann", false, true, true},
    };
    const auto play = [&](const Session& who, const std::string& opponent, bool right) {
        const Json round = postAs(who, "api/v3/pvp/quiz/get/", {{"opponentId", opponent}});
        ASSERT_TRUE(round.contains("quiz")) << last.body;
        Json answers = Json::array();
        for (const Json& question : round["quiz"]["questions"]) {
            const int index = question.value("answerIndex", 0);
            answers.push_back({{"answerTime", 2000}, {"answerIndex", right ? index : (index + 1) % 4}});
        }
        postAs(who, "api/v3/pvp/quiz/finish", {{"pvpId", round["pvpId"]}, {"answers", answers.dump()}});
        ASSERT_FALSE(Json::parse(last.body).contains("error")) << last.body;
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Session other = signUp({{"email", "other" + std::to_string(++number) + "@example.com"}});
        const Session ann{userId, token};
        ASSERT_NO_FATAL_FAILURE(play(ann, other.userId, true));
        ASSERT_NO_FATAL_FAILURE(play(other, userId, false));
        if (c.nextRoundOpened) {
            ASSERT_NO_FATAL_FAILURE(play(other, userId, true));
        }
        const int before = player()["cash"].get<int>();
        Fields end{{"opponentId", c.annEnds ? other.userId : userId}};
        if (c.block) end.emplace_back("blockUser", "true");
        postAs(c.annEnds ? ann : other, "api/v3/pvp/quiz/delete", end);
        ASSERT_EQ(Json::parse(last.body)["success"], true) << last.body;
        EXPECT_EQ(player()["cash"].get<int>(), before + 3);

        // The other side's end of the ended game pays nothing more.
        std::string pvpId;
        for (const auto& [id, challenge] : server->state()["challenges"].items())
            if (challenge.value("bId", "") == other.userId) pvpId = id;
        postAs(c.annEnds ? other : ann, "api/v3/pvp/quiz/delete", {{"pvpId", pvpId}});
        ASSERT_EQ(Json::parse(last.body)["success"], true) << last.body;
        EXPECT_EQ(player()["cash"].get<int>(), before + 3);
    }
}

}  // namespace
}  // namespace qx::localserver::test
