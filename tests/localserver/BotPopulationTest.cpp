#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "localserver/Pictures.h"
#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// The bots players meet: random opponents that never run out, the best matches and their
// replacements, all without a standing game with the player.
class BotPopulationTest : public SignedUpServerTest {
protected:
    // A random challenge on the first playlist, the player's round answered at once unless
    // left; the opponent's id.
    std::string playRandomGame(bool answered = true) {
        const Json round = post("api/v3/pvp/quiz/get/", {{"random", "1"}, {"genreId", "101"}});
        EXPECT_FALSE(last.isError) << last.body;
        if (!answered) return round.value("opponentId", "");
        Json answers = Json::array();
        for (const Json& question : round["quiz"]["questions"])
            answers.push_back(Json{{"answerTime", 1500}, {"answerIndex", question["answerIndex"]}});
        post("api/v3/pvp/quiz/finish", {{"pvpId", round["pvpId"]}, {"answers", answers.dump()}});
        EXPECT_FALSE(last.isError) << last.body;
        return round.value("opponentId", "");
    }
    std::set<std::string> standingOpponents() const {
        std::set<std::string> out;
        for (const auto& [id, challenge] : server->state()["challenges"].items())
            if (!challenge.contains("deleterId") && (challenge["aId"] == userId || challenge["bId"] == userId))
                out.insert((challenge["aId"] == userId ? challenge["bId"] : challenge["aId"]).get<std::string>());
        return out;
    }
    std::vector<std::string> bestMatches() {
        std::vector<std::string> ids;
        const Json reply = post("api/v3/pvp/match/best-matches/matches", {});
        EXPECT_FALSE(last.isError) << last.body;
        for (const Json& entry : reply["details"]) ids.push_back(entry["id"].get<std::string>());
        return ids;
    }
};

// Once every player has a standing game with the player, each random game brings a new bot, made
// with the catalogue: a name of its list, a picture of its own, tastes of two genres with levels,
// and answers of its own times, given at once.
TEST_F(BotPopulationTest, RandomGamesNeverRunOutAndEachNewBotIsMadeWithTheCatalogue) {
    const std::size_t accounts = server->state()["accounts"].size();
    std::set<std::string> opponents;
    const std::size_t added = 3;
    for (std::size_t i = 0; i + 1 < accounts + added; ++i) {
        // The rounds with the new bots answered, for their turns.
        const std::string opponent = playRandomGame(i + 1 >= accounts);
        ASSERT_FALSE(opponent.empty()) << "game " << i;
        ASSERT_TRUE(opponents.insert(opponent).second) << opponent << " again, game " << i;
    }
    EXPECT_EQ(standingOpponents(), opponents);
    const Json& state = server->state();
    EXPECT_EQ(state["accounts"].size(), accounts + added) << "a bot is added only when none is left";
    ASSERT_EQ(state["bots"].size(), added);

    std::set<std::string> names;
    for (const auto& [id, bot] : state["bots"].items()) {
        SCOPED_TRACE(id);
        const Json& account = state["accounts"][id];
        EXPECT_TRUE(account["bot"].get<bool>());
        const std::vector<std::string>& list = server->catalogue().botNames();
        const std::string name = account["username"];
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
        EXPECT_TRUE(names.insert(name).second) << "a name of its own";
        // Tastes: two of each of two genres, with mastery levels.
        const Json& tastes = state["players"][id]["genres"];
        ASSERT_EQ(tastes.size(), 4u);
        std::set<std::string> genres;
        for (const auto& [genreId, taste] : tastes.items()) {
            genres.insert(Catalogue::categoryOf(*server->catalogue().playlist(genreId)));
            EXPECT_GT(taste["level"].get<int>(), 0);
        }
        EXPECT_EQ(genres.size(), 2u);
        // It answered its turn at once, in its own time, and opened the next round.
        const int fastest = bot["answerTimeMs"][0].get<int>(), slowest = bot["answerTimeMs"][1].get<int>();
        bool played = false;
        for (const auto& [pvpId, challenge] : state["challenges"].items()) {
            if (challenge["bId"] != id) continue;
            played = true;
            const Json& round = challenge["rounds"][0];
            EXPECT_EQ(round["quiz"]["currentState"], "completed");
            for (const Json& question : round["quiz"]["questions"]) {
                const int time = question["secondUserAnswer"]["answerTime"].get<int>();
                EXPECT_GE(time, fastest);
                EXPECT_LE(time, slowest);
            }
            ASSERT_EQ(challenge["rounds"].size(), 2u);
            EXPECT_EQ(challenge["rounds"][1]["quiz"]["createdBy"], id);
        }
        EXPECT_TRUE(played);
    }
    // Its picture: a figure of its own.
    const std::string bot = state["bots"].begin().key();
    ApiRequest picture;
    picture.method = "GET";
    picture.path = "api/v3/profile/" + bot + "/picture";
    EXPECT_EQ(server->handle(picture).body, avatarPicture(bot, 128));
}

// The list of names taken, they come again with a number.
TEST_F(BotPopulationTest, OnceEveryNameIsTakenTheNamesComeAgainNumbered) {
    // Copied: the server's catalogue ends with the restart.
    const std::vector<std::string> names = server->catalogue().botNames();
    ASSERT_FALSE(names.empty());
    editState([&names](Json& state) { state["counters"]["bot"] = names.size(); });
    for (std::size_t i = 0; i + 1 < server->state()["accounts"].size(); ++i) playRandomGame(false);
    const std::string opponent = playRandomGame(false);
    EXPECT_EQ(server->state()["accounts"][opponent]["username"], names.front() + "2");
}

// The population stays bounded: beyond a VIP's limit of standing games, no bot is added and the
// random game is refused as the app reads it.
TEST_F(BotPopulationTest, BeyondThreeHundredStandingGamesARandomGameIsRefused) {
    editState([this](Json& state) {
        std::vector<std::string> ids;
        for (const auto& [id, account] : state["accounts"].items())
            if (id != userId) ids.push_back(id);
        for (std::size_t i = ids.size(); i < 300; ++i) {
            const std::string id = "x" + std::to_string(i);
            state["accounts"][id] = Json{{"userId", id}, {"username", id}, {"bot", false}};
            ids.push_back(id);
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string pvpId = "c" + std::to_string(i);
            state["challenges"][pvpId] = Json{{"pvpId", pvpId}, {"aId", userId}, {"bId", ids[i]}, {"rounds", Json::array()}};
        }
    });
    const std::string before = stateFile();
    EXPECT_EQ(post("api/v3/pvp/quiz/get/", {{"random", "1"}, {"genreId", "101"}})["error"], "TooManyOpponents");
    EXPECT_EQ(stateFile(), before);
    // One game ended: a random one finds that player again.
    post("api/v3/pvp/quiz/delete", {{"pvpId", "c0"}});
    ASSERT_FALSE(last.isError) << last.body;
    const Json again = post("api/v3/pvp/quiz/get/", {{"random", "1"}, {"genreId", "101"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(again["opponentId"], server->state()["challenges"]["c0"]["bId"]);
}

// The best matches are players without a standing game: one with whom a game starts is replaced,
// and when none is left new bots come, three at all times.
TEST_F(BotPopulationTest, TheBestMatchesAreAlwaysThreePlayersWithoutAStandingGame) {
    std::vector<std::string> matches = bestMatches();
    ASSERT_EQ(matches.size(), 3u);
    post("api/v3/pvp/quiz/get/", {{"opponentId", matches[1]}, {"genreId", "101"}});
    ASSERT_FALSE(last.isError) << last.body;
    const std::vector<std::string> after = bestMatches();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], matches[0]);
    EXPECT_EQ(after[1], matches[2]);
    EXPECT_EQ(std::count(after.begin(), after.end(), matches[1]), 0) << "a game with that one started";

    const std::size_t accounts = server->state()["accounts"].size();
    for (std::size_t i = 0; i + 2 < accounts; ++i) playRandomGame();
    ASSERT_EQ(standingOpponents().size(), accounts - 1) << "a standing game with everyone";
    matches = bestMatches();
    ASSERT_EQ(matches.size(), 3u);
    for (const std::string& id : matches) {
        EXPECT_FALSE(standingOpponents().contains(id)) << id;
        EXPECT_TRUE(server->state()["bots"].contains(id)) << id << " is a new bot";
    }
    // A shuffle too finds one without a standing game.
    const Json shuffled = post("api/v3/pvp/match/best-matches/shuffle", {{"opponentId", matches[0]}});
    ASSERT_FALSE(last.isError) << last.body;
    ASSERT_TRUE(shuffled["newbestmatch"].is_object());
    const std::string fresh = shuffled["newbestmatch"]["id"];
    EXPECT_FALSE(standingOpponents().contains(fresh));
    EXPECT_EQ(std::count(matches.begin(), matches.end(), fresh), 0);
}

}  // namespace
}  // namespace qx::localserver::test
