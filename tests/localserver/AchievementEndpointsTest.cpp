/*
 * Plays practice games and a challenge round against the local server and checks the achievements
 * in its replies. A game is fetched, answered from the answerIndex values in its own questions and
 * sent back; the finish reply lists newly reached levels, and the progress request lists them all
 * with their state. The helpers build answers with a chosen number right and pick entries out of
 * the lists. Requests act for the player in userId and token, which the last test swaps to compare
 * two players.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

constexpr const char* PROGRESS = "api/v3/me/achievement/progress";

// Achievements of a signed-up player, reached by practice games and challenge rounds.
class AchievementEndpointsTest : public test::SignedUpServerTest {
protected:
    // Answers to the round's questions: the first `right` right, quickly.
    static std::string answers(const Json& questions, int right) {
        Json list = Json::array();
        int q = 0;
        for (const Json& question : questions) {
            const int index = question["answerIndex"].get<int>();
            // A wrong answer is the next index, wrapped at four: 1 becomes 2 and 3 becomes 0, so
            // it stays a valid choice and never hits the right one. With right at 0 every answer
            // is wrong.
            list.push_back(Json{{"answerTime", 1200}, {"answerIndex", q++ < right ? index : (index + 1) % 4}, {"usedPowerUp", false}});
        }
        return list.dump();
    }
    // Both requests name the same genre, and the answers come from the round just fetched, so the
    // finish matches the game that was opened. The reply to the finish is returned.
    Json practice(int right) {
        const Json round = post("api/v3/pvp/quiz/bots/get", {{"genreId", "102"}});
        return post("api/v3/pvp/quiz/bots/finish", {{"answers", answers(round["quizDatas"]["questions"], right)}, {"genreId", "102"}});
    }
    static std::vector<std::string> titles(const Json& list) {
        std::vector<std::string> out;
        // Name and level joined, as in "ACHIEVEMENT_DUEL:0", so that one comparison covers which
        // levels came and in what order.
        for (const Json& a : list) out.push_back(a["name"].get<std::string>() + ":" + std::to_string(a["level"].get<int>()));
        return out;
    }
    // The listed entry of a goal's level.
    static Json entry(const Json& list, const std::string& name, int level) {
        for (const Json& a : list)
            if (a["name"] == name && a["level"] == level) return a;
        // Null when the list has no such level, so a missing entry cannot pass for one with the
        // expected values.
        return nullptr;
    }
};

// One strong game reaches six levels at once, four of them of the high score; a weak second game
// then shows how counts and best values differ in the progress.
TEST_F(AchievementEndpointsTest, AFirstGameReachesLevelsThatTheProgressThenLists) {
    const Json before = post(PROGRESS, {});
    ASSERT_FALSE(last.isError) << last.body;
    ASSERT_EQ(before["achievements"].size(), 15u) << "five levels of three goals";
    EXPECT_EQ(entry(before["achievements"], "ACHIEVEMENT_DUEL", 0)["started"], false);

    // Five right answers in 1.2 s score 21,288.
    const Json first = practice(5);
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(titles(first["newAchievements"]),
              (std::vector<std::string>{"ACHIEVEMENT_DUEL:0", "ACHIEVEMENT_NAME_THAT_TUNE:0", "ACHIEVEMENT_HIGHSCORE:0",
                                        "ACHIEVEMENT_HIGHSCORE:1", "ACHIEVEMENT_HIGHSCORE:2", "ACHIEVEMENT_HIGHSCORE:3"}));
    // Refers into first, which must stay alive while duel is read.
    const Json& duel = first["newAchievements"][0];
    EXPECT_EQ(duel["image"], "duel1.png");
    EXPECT_EQ(duel["completed"], true);
    EXPECT_EQ(duel["description"], "ACHIEVEMENT_DUEL_DESC");
    EXPECT_EQ(duel["value"], 1);

    const Json second = practice(1);
    EXPECT_TRUE(second["newAchievements"].empty()) << "nothing new: an empty list";

    const Json list = post(PROGRESS, {})["achievements"];
    const Json next = entry(list, "ACHIEVEMENT_DUEL", 1);
    EXPECT_EQ(next["completed"], false);
    EXPECT_EQ(next["started"], true);
    // Two games played out of the ten that this level asks for.
    EXPECT_EQ(next["progress"], 2);
    EXPECT_EQ(next["goal"], 10);
    EXPECT_EQ(next["maxType"], true);
    EXPECT_EQ(entry(list, "ACHIEVEMENT_DUEL", 2)["started"], false) << "only the next level shows progress";
    // Right answers add up over the games: five from the first and one from the second.
    EXPECT_EQ(entry(list, "ACHIEVEMENT_NAME_THAT_TUNE", 1)["progress"], 6);
    const Json best = entry(list, "ACHIEVEMENT_HIGHSCORE", 4);
    EXPECT_EQ(best["maxType"], false);
    // The best single score, not a sum: the weaker second game leaves it as it was.
    EXPECT_EQ(best["progress"], 21288);
    EXPECT_EQ(best["started"], true);
    EXPECT_EQ(player()["achievements"]["gamesPlayed"], 2) << "kept in the player's record";
}

// A round with no right answer still counts as a game played, so the first duel level is the one
// achievement it brings.
TEST_F(AchievementEndpointsTest, AChallengeRoundCountsAndProgressIsKeptPerPlayer) {
    const Json round = post("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_FALSE(last.isError) << last.body;
    const Json done = post("api/v3/pvp/quiz/finish",
                           {{"opponentId", "bot-ava"}, {"answers", answers(round["quiz"]["questions"], 0)}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(titles(done["newAchievements"]), std::vector<std::string>{"ACHIEVEMENT_DUEL:0"});
    EXPECT_EQ(post("api/v3/profile/details", {{"profileId", userId}})["data"]["achievements"],
              post(PROGRESS, {})["achievements"])
        << "the profile lists the same";

    // The first player's identity is kept, because the requests that follow are made as the second
    // one.
    const std::string annId = userId, annToken = token;
    const Json bob = post("api/v3/account/create", {{"email", "bob@example.com"}, {"passwordHash", HASH}}, false);
    userId = bob["meData"]["userId"];
    token = bob["meData"]["authToken"];
    // A new account starts with nothing reached, although the first player has this level already.
    EXPECT_EQ(entry(post(PROGRESS, {})["achievements"], "ACHIEVEMENT_DUEL", 0)["completed"], false);
    // Switching back shows that the second player's requests left the first one's progress alone.
    userId = annId;
    token = annToken;
    EXPECT_EQ(entry(post(PROGRESS, {})["achievements"], "ACHIEVEMENT_DUEL", 0)["completed"], true);
}

}  // namespace
}  // namespace qx::localserver
