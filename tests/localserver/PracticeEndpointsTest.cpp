/*
 * Plays practice games against a local server and checks coins, rewards, scores and race
 * standings. A game is a pair of requests: GET takes a coin and returns a round that the server
 * keeps, and FINISH scores the answers against that round. The answers helper builds them from the
 * round's own answerIndex values, so a test chooses how many are right. Scores are read from the
 * last entry of the server's stored results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

constexpr const char* GET = "api/v3/pvp/quiz/bots/get";
constexpr const char* FINISH = "api/v3/pvp/quiz/bots/finish";

// Practice games of a signed-up player (200 coins) on a server with a data folder.
class PracticeEndpointsTest : public test::SignedUpServerTest {
protected:
    // The answers to the kept round: the first `right` right, the others wrong.
    std::string answers(const Json& reply, int right) const {
        Json list = Json::array();
        int q = 0;
        for (const Json& question : reply["quizDatas"]["questions"]) {
            // A wrong answer is the next index, wrapping from 3 to 0, so it stays one of the four
            // choices and is never the right one.
            const int index = question["answerIndex"].get<int>();
            list.push_back(Json{{"answerTime", 1200}, {"answerIndex", q++ < right ? index : (index + 1) % 4}, {"usedPowerUp", false}});
        }
        return list.dump();
    }
};

TEST_F(PracticeEndpointsTest, TheEntryTakesACoinAndARewardFollowsAGoodResult) {
    int cash = player()["cash"].get<int>();
    // 3 right answers are the fewest that earn the reward and 2 just miss it. From 200 coins the
    // balance goes 199 and 201, then 200 and 202, then 201 with nothing added.
    for (const int right : {5, 3, 2}) {
        SCOPED_TRACE(right);
        const Json round = post(GET, {{"genreId", "102"}});
        ASSERT_FALSE(last.isError) << last.body;
        EXPECT_EQ(round["userCash"], cash - 1);
        EXPECT_EQ(player()["cash"], cash - 1);
        EXPECT_EQ(round["quizDatas"]["genreId"], "102");
        ASSERT_EQ(round["quizDatas"]["questions"].size(), 5u);
        const Json& first = round["quizDatas"]["questions"][0];
        EXPECT_EQ(first["songs"].size(), 4u);
        EXPECT_FALSE(first["songs"][0].value("m4aUrl", "").empty()) << "the clips' addresses";
        EXPECT_FALSE(first.contains("firstUserAnswer")) << "the device's bot answers";

        const Json result = post(FINISH, {{"answers", answers(round, right)},
                                          {"genreId", "102"},
                                          {"questions", round["quizDatas"]["questions"].dump()}});
        ASSERT_FALSE(last.isError) << last.body;
        const int reward = right >= 3 ? 2 : 0;
        EXPECT_EQ(result["cash"], cash - 1 + reward);
        EXPECT_EQ(player()["cash"], cash - 1 + reward);
        EXPECT_TRUE(result.contains("powerups"));
        cash = player()["cash"].get<int>();
    }
    // Each finish above used up its round, so there is none left for this one.
    post(FINISH, {{"answers", "[]"}, {"genreId", "102"}});
    EXPECT_TRUE(last.isError) << "no game left to finish";
}

TEST_F(PracticeEndpointsTest, EveryScoredRoundCountsTowardsTheBestOfTheWeekAndOfAllTimeNotTheirSum) {
    // Reads the same best from two replies: the week's from the refresh and from the profile, then
    // the all-time one from the profile.
    const auto best = [&] {
        const Json refreshed = post("api/v3/me/refresh", {});
        const Json details = post("api/v3/profile/details", {{"profileId", userId}});
        return std::vector<int>{refreshed["user"]["bestWeeklyScore"].get<int>(), details["data"]["weeklyHighScore"].get<int>(),
                                details["data"]["highScore"].get<int>()};
    };
    EXPECT_EQ(best(), (std::vector<int>{0, 0, 0}));
    // A practice game of five right answers, then a challenge round of one.
    const Json practice = post(GET, {{"genreId", "102"}});
    post(FINISH, {{"answers", answers(practice, 5)}, {"genreId", "102"}});
    ASSERT_FALSE(last.isError) << last.body;
    const int practiceScore = server->state()["results"].back()["score"].get<int>();
    ASSERT_GT(practiceScore, 0);
    EXPECT_EQ(best(), (std::vector<int>{practiceScore, practiceScore, practiceScore})) << "the practice game counts";

    const Json round = post("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_FALSE(last.isError) << last.body;
    Json given = Json::array();
    // given is empty only at the first question, so that one is answered right and the others get
    // -1, no choice at all.
    for (const Json& question : round["quiz"]["questions"])
        given.push_back(Json{{"answerTime", 1000}, {"answerIndex", given.empty() ? question["answerIndex"].get<int>() : -1},
                             {"usedPowerUp", false}});
    post("api/v3/pvp/quiz/finish", {{"opponentId", "bot-ava"}, {"answers", given.dump()}});
    ASSERT_FALSE(last.isError) << last.body;
    const int roundScore = server->state()["results"].back()["score"].get<int>();
    ASSERT_GT(roundScore, 0);
    // The later round must score lower; otherwise the check below could not tell the best round
    // from the latest one.
    ASSERT_LT(roundScore, practiceScore);
    EXPECT_EQ(best(), (std::vector<int>{practiceScore, practiceScore, practiceScore})) << "the best round, not the sum";
}

// A round is scored as the client scores it: the time curve, the streak bonus, the last answer of
// a streak of four doubled; a wrong answer breaks the streak, an unanswered one neither scores
// nor breaks it.
TEST_F(PracticeEndpointsTest, ARoundIsScoredByTheTimeCurveAndTheStreakBonus) {
    // Markers outside the range of real times, turned into an answer further down.
    constexpr int WRONG = -1, NONE = -2;
    struct Case {
        const char* name;
        std::vector<int> times;  // ms of a right answer, or WRONG or NONE
        int score;
    };
    // At 1.0 s an answer is worth 3277. The second and third right in a row add 400 and the fourth
    // 800; the fifth is doubled before its 800 is added. Up to 0.5 s an answer is worth 3600, so
    // five give 3600 + 4000 + 4000 + 4400 + 8000 = 24000. With one question unanswered, the last
    // right answer is only the fourth of its streak: 4400, not doubled.
    const std::vector<Case> cases = {
        {"five right at 1.0 s", {1000, 1000, 1000, 1000, 1000}, 3277 + 3677 + 3677 + 4077 + 3277 * 2 + 800},
        {"right, right, wrong, right, right", {1200, 400, WRONG, 5000, 2000}, 3148 + 4000 + 0 + 1471 + 2632 + 400},
        {"five right within 0.5 s", {300, 0, 500, 100, 200}, 24000},
        {"an unanswered question keeps the streak", {300, NONE, 300, 300, 300}, 3600 + 4000 + 4000 + 4400},
        {"at 20 s the curve's last point", {300, 300, 300, 20000, 11800}, 3600 + 4000 + 4000 + 100 + 800 + 849 * 2 + 800},
        {"past 20 s only the streak bonus", {300, 300, 300, 25000, 300}, 3600 + 4000 + 4000 + 0 + 800 + 3600 * 2 + 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json round = post(GET, {{"genreId", "102"}});
        ASSERT_FALSE(last.isError) << last.body;
        Json list = Json::array();
        std::size_t q = 0;
        for (const Json& question : round["quizDatas"]["questions"]) {
            const int index = question["answerIndex"].get<int>();
            const int time = c.times[q++];
            // An unanswered question is marked by the time -1 alone: its answerIndex below is
            // still the right one, so scoring by the index would give it points.
            list.push_back(Json{{"answerTime", time == NONE ? -1 : time == WRONG ? 1000 : time},
                                {"answerIndex", time == WRONG ? (index + 1) % 4 : index},
                                {"usedPowerUp", false}});
        }
        post(FINISH, {{"answers", list.dump()}, {"genreId", "102"}});
        ASSERT_FALSE(last.isError) << last.body;
        EXPECT_EQ(server->state()["results"].back()["score"], c.score);
    }
}

TEST_F(PracticeEndpointsTest, AJoinedRaceAddsTheStandingAndPaysItsPowerUpsOnce) {
    // The purchase and the reset come before the balance is read, so the differences checked below
    // come from the race alone.
    post("api/v3/shop/powerups/list", {});
    post("api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
    post("api/v3/playlist/mastery/reset", {{"playlistId", "103"}});
    ASSERT_FALSE(last.isError) << last.body;
    const int powerups = player()["powerups"].get<int>();
    auto play = [&](const std::string& genre) {
        const Json round = post(GET, {{"genreId", genre}});
        return post(FINISH, {{"answers", answers(round, 5)}, {"genreId", genre}});
    };
    EXPECT_FALSE(play("102").contains("race")) << "no race on a playlist not re-released";
    // paid is the total since the balance was read, not the amount of one round: after the second
    // round it is still 3.
    const struct {
        int round, paid;
    } cases[] = {{1, 3}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        const Json reply = play("103");
        ASSERT_FALSE(last.isError) << last.body;
        ASSERT_TRUE(reply.contains("race"));
        const Json& race = reply["race"];
        EXPECT_EQ(race["user"]["roundCount"], c.round);
        EXPECT_GT(race["user"]["averageScore"].get<int>(), 0);
        EXPECT_GE(race["user"]["rank"].get<int>(), 1);
        EXPECT_EQ(race["masteredCount"], 1);
        const Json& board = race["global"]["leaderboard"];
        ASSERT_FALSE(board.empty());
        // Ranks count from 1 and the board from 0, so rank 1 is the entry at index 0.
        EXPECT_EQ(board[static_cast<std::size_t>(race["user"]["rank"].get<int>() - 1)]["userId"], userId);
        EXPECT_FALSE(race["global"]["leaderboardRewardTable"].empty());
        EXPECT_EQ(reply["powerups"], powerups + c.paid) << "the score band pays once per race";
        EXPECT_EQ(player()["powerups"], reply["powerups"]);
    }
}

TEST_F(PracticeEndpointsTest, RefusedPracticeRequestsChangeNothing) {
    const Json round = post(GET, {{"genreId", "102"}});
    ASSERT_FALSE(last.isError) << last.body;
    // These answers fit the kept round of playlist 102; they are refused below because they are
    // sent for 101.
    const std::string wrongPlaylist = answers(round, 5);
    struct Case {
        std::string name;
        std::string path;
        Fields fields;
    };
    const std::vector<Case> cases = {
        {"unknown playlist", GET, {{"genreId", "nope"}}},
        {"too few answers", FINISH, {{"answers", R"([{"answerTime":1,"answerIndex":0}])"}, {"genreId", "102"}}},
        {"answers not JSON", FINISH, {{"answers", "[{"}, {"genreId", "102"}}},
        {"another playlist", FINISH, {{"answers", wrongPlaylist}, {"genreId", "101"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken for each case after the round was fetched, so the file already holds the round and
        // the coin it cost.
        const std::string before = stateFile();
        post(c.path, c.fields);
        EXPECT_TRUE(last.isError) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
    // Without coins there is no practice game.
    for (int i = 0; i < 300; ++i)
        if (post(GET, {{"genreId", "102"}}); last.isError) break;
    // The loop's 300 tries are only a bound. One coin went to the round above, so 199 more games
    // can be paid from the starting 200 and the next is refused; without a refusal the loop ends
    // and this check fails.
    ASSERT_TRUE(last.isError);
    EXPECT_NE(last.body.find("NOT_ENOUGH_CASH"), std::string::npos) << last.body;
    // Exactly 0: unfinished games were charged one by one, and the refused one took nothing.
    EXPECT_EQ(player()["cash"], 0);
}

}  // namespace
}  // namespace qx::localserver
