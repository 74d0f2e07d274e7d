/*
 * Drives a whole LocalGameServer in-process, without a network: accounts, sessions, profiles,
 * rounds against bots and players, best matches, counters and clips. Each test gets its own
 * temporary data folder and a manual clock, and the fixture builds the server on the first
 * request. Most tests sign up one or two players, pass the returned id and token along as form
 * fields, and then check the reply, server().state() or the text of state.json. Dropping the
 * server with restart() and posting again makes a new one load the same folder, which is how
 * persistence is tested and how prepared states are put in place.
 */
#include "localserver/LocalGameServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The passwordHash that signUp() sends. It is 64 characters long, as is the wrong one tried in the
// login test, so that login is refused for its value and not for its length.
const std::string LOCAL_GAME_SERVER_HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// Reads the file byte for byte. A file that cannot be opened gives an empty text, so two reads of
// a missing file would compare as equal.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One server on a data folder, on a manual clock.
class LocalGameServerTest : public ::testing::Test {
protected:
    // Builds the server on first use and again on the first use after restart(), each time on the
    // same folder and clock. The fixed seed makes its random choices repeatable from run to run.
    LocalGameServer& server() {
        if (!_server) {
            LocalGameServer::Options options;
            options.dataFolder = data.path();
            options.clock = &clock;
            options.seed = 7;
            _server = std::make_unique<LocalGameServer>(options);
            // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
            // so cannot stand in a function that returns one.
            EXPECT_EQ(_server->startError(), "");
        }
        return *_server;
    }
    // Only destroys the server; the next server() or post() call creates the new one. Between the
    // two, a test can rewrite state.json without a running server holding older data.
    void restart() { _server.reset(); }
    // Sends one form request and keeps the raw reply in last for checks of status and body. A body
    // that is not JSON gives a discarded value instead of an exception, so the test's own checks
    // report it.
    Json post(const std::string& path, const Fields& fields) {
        last = server().handle(ApiRequest::form(path, fields));
        return Json::parse(last.body, nullptr, false);
    }
    // A signed-up player with a password: its id and token.
    std::pair<std::string, std::string> signUp(const std::string& email = "ann@example.com") {
        // Each address can sign up once, so a test with two players must name another address for
        // the second.
        const Json reply = post("api/v3/account/create", {{"email", email}, {"passwordHash", LOCAL_GAME_SERVER_HASH}});
        return {reply["meData"]["userId"], reply["meData"]["authToken"]};
    }
    std::string stateFile() const { return fileText(data.path() + "/state.json"); }

    // The folder and the clock are declared before the server, and members are destroyed in
    // reverse order, so the server goes first while what its options refer to still exists.
    qx::test::TempDirectory data;
    ManualServerClock clock;
    // Set by post() only. Tests that call server().handle() directly must look at the reply it
    // returns.
    ApiReply last;

private:
    std::unique_ptr<LocalGameServer> _server;
};

TEST_F(LocalGameServerTest, SignUpLoginAndLogoutFollowThePlayerWithoutAClearPassword) {
    const auto [userId, token] = signUp();
    // Addresses are compared without regard to case: ANN@ is the same account as ann@.
    EXPECT_EQ(post("api/v3/account/email/check", {{"email", "ANN@example.com"}})["error"], "EMAIL_TAKEN");
    EXPECT_EQ(post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", std::string(64, 'a')}})["error"],
              "INVALID_PASSWORD");
    // A login adds a session beside the one from the sign-up. The rest of the test depends on both
    // tokens being valid at once.
    const Json me = post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", LOCAL_GAME_SERVER_HASH}});
    ASSERT_EQ(me["userId"], userId);
    const std::string second = me["authToken"];
    EXPECT_NE(second, token);
    // The token alone identifies the player here; no userId is sent.
    const Json start = post("api/v3/account/start", {{"token", second}});
    EXPECT_EQ(start["user"]["cash"], GameState::START_CASH);
    EXPECT_EQ(start["meData"]["authToken"], second);

    // Logs out the second session only. The two refreshes that follow show that its token is dead
    // while the first one still works.
    post("api/v3/account/logout", {{"userId", userId}, {"authToken", second}});
    EXPECT_FALSE(last.isError);
    EXPECT_EQ(post("api/v3/me/refresh", {{"userId", userId}, {"authToken", second}})["error"], "AUTHENTICATION_FAILED");
    EXPECT_FALSE(post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}}).contains("error"));
    // The hash is kept as sent; nothing else of the password exists.
    EXPECT_NE(stateFile().find(LOCAL_GAME_SERVER_HASH), std::string::npos);
}

// The player data's configuration describes every badge: the built-in ones as permanent, the
// rare ones as rare with their names.
TEST_F(LocalGameServerTest, TheConfigurationDescribesTheBuiltInAndRareBadges) {
    const auto [userId, token] = signUp();
    const Json refresh = post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}});
    const Json& badges = refresh["config"]["availableBadges"];
    // The checks below go by position, so the length is asserted first: a badge added or moved
    // shifts the index of vip-gold, 33 at present.
    ASSERT_EQ(badges.size(), 36u);
    EXPECT_EQ(badges[0]["token"], "pre50");
    EXPECT_EQ(badges[0]["permanent"], true);
    EXPECT_EQ(badges[33]["token"], "vip-gold");
    EXPECT_EQ(badges[33]["vip"], true);
    EXPECT_EQ(badges[33]["translations"][0]["translation"], "VIP Gold");
}

// Refused requests answer the error form with a clear message, and the state file stays as it was.
TEST_F(LocalGameServerTest, RefusedRequestsLeaveTheStateFileUnchanged) {
    const auto [userId, token] = signUp();
    // One refused request and its expected error key. The status defaults to 200 because refusals
    // are ordinary answers with an error in the body; the unknown path is the one case here with
    // 404.
    struct Case {
        std::string path;
        Fields fields;
        std::string error;
        int status = 200;
    };
    // The cases share one player who has no challenge yet. That is why finishing against bot-ava
    // gives NotUserTurn, and deleting or nudging gives PvpDeleted. A case that succeeded would
    // change the state the later ones rely on.
    const std::vector<Case> cases = {
        {"api/v3/account/create", {}, "INVALID_INPUT"},
        {"api/v3/account/create", {{"email", "not an address"}}, "INVALID_EMAIL"},
        {"api/v3/account/create", {{"email", "ann@example.com"}}, "EMAIL_TAKEN"},
        {"api/v3/me/refresh", {{"userId", userId}, {"authToken", "wrong"}}, "AUTHENTICATION_FAILED"},
        {"api/v3/me/refresh", {}, "AUTHENTICATION_FAILED"},
        {"api/v3/me/flags/update", {{"userId", userId}, {"authToken", token}, {"flags", "{not json"}}, "INVALID_INPUT"},
        {"api/v3/me/flags/update", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/quiz/finish", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}, {"answers", "[]"}},
         "NotUserTurn"},
        {"api/v3/analytics/events", {{"eventData", "[1,"}}, "INVALID_INPUT"},
        {"api/v3/pvp/quiz/delete", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}}, "PvpDeleted"},
        {"api/v3/pvp/quiz/delete", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/nudge", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}}, "PvpDeleted"},
        {"api/v3/pvp/nudge", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/pvp/nudge", {{"opponentId", "bot-ava"}}, "AUTHENTICATION_FAILED"},
        {"api/v3/pvp/match/best-matches/shuffle", {{"userId", userId}, {"authToken", token}, {"opponentId", "nobody"}},
         "NotABestMatch"},
        {"api/v3/pvp/match/best-matches/shuffle", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", "nobody"}}, "UnknownUser"},
        {"api/v3/profile/details", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/profile/details", {{"profileId", "bot-ava"}}, "AUTHENTICATION_FAILED"},
        {"api/v3/party/leaderboard", {{"userId", userId}, {"authToken", token}, {"eventId", "daily-1"}}, "EVENT_NOT_FOUND"},
        {"api/v3/party/leaderboard", {{"userId", userId}, {"authToken", token}}, "INVALID_INPUT"},
        {"api/v3/analytics/song/playback", {{"events", "[1]"}}, "INVALID_INPUT"},
        {"api/v3/analytics/song/playback", {}, "INVALID_INPUT"},
        {"api/v3/analytics/counter/increment", {}, "INVALID_INPUT"},
        {"api/v3/no/such/path", {}, "NOT_FOUND", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + ApiRequest::encodeForm(c.fields));
        // Read anew for each case, so that a change is blamed on the request that made it and not
        // on all those after it.
        const std::string before = stateFile();
        const Json reply = post(c.path, c.fields);
        EXPECT_EQ(last.status, c.status);
        EXPECT_EQ(reply["error"], c.error);
        // A missing message falls back to the empty text and fails here as well.
        EXPECT_FALSE(reply.value("message", "").empty());
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(LocalGameServerTest, ProfileDetailsNameThePlayerUnderDataWithTheBadgesAndEmptyLists) {
    const auto [userId, token] = signUp();
    const Json bot = post("api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", "bot-ava"}});
    ASSERT_FALSE(bot.contains("error")) << last.body;
    EXPECT_EQ(bot["data"]["id"], "bot-ava");
    EXPECT_EQ(bot["data"]["name"], "Ava");
    EXPECT_EQ(bot["data"]["canBeChallenged"], true);
    EXPECT_TRUE(bot["data"]["playlists"].is_array());
    const std::string picture = bot["data"]["pictureUrl"];
    EXPECT_NE(picture.find("api/v3/profile/bot-ava/picture"), std::string::npos) << picture;
    // The same request with the player's own id as profileId.
    const Json mine = post("api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", userId}});
    EXPECT_EQ(mine["data"]["canBeChallenged"], false) << "the player's own page offers no challenge";
}

// Another player's page carries what the music-compatibility page compares: the viewer's own
// playlists and likes, how often each side chose each playlist in their games, and the match.
TEST_F(LocalGameServerTest, AnotherPlayersDetailsCompareThemWithTheViewer) {
    const auto [userId, token] = signUp();
    // Without a genreId the bot opens the round and picks the playlist. The comparison below needs
    // this one round as its data.
    const Json round = post("api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}});
    ASSERT_FALSE(round.contains("error")) << last.body;
    const std::string genreId = round["quiz"]["genreId"];
    const Json other = post("api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", "bot-ava"}});
    ASSERT_FALSE(other.contains("error")) << last.body;
    const Json& data = other["data"];
    // Counts the rounds the profile's player created, by playlist. The bot created one and the
    // viewer none, so the counts are {genreId: 1} here and an empty object for the viewer.
    EXPECT_EQ(data["sentPlaylists"], (Json{{genreId, 1}})) << "the bot created the first round";
    EXPECT_EQ(data["userSentPlaylists"], Json::object());
    EXPECT_TRUE(data["userPlaylists"].is_array());
    EXPECT_TRUE(data["userLikes"].is_array());
    ASSERT_TRUE(data["musicCompatibility"].is_number_integer());
    EXPECT_GE(data["musicCompatibility"].get<int>(), 0);
    EXPECT_LE(data["musicCompatibility"].get<int>(), 100);
    const Json mine = post("api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", userId}});
    // On the player's own page there is nobody to compare with, so the key is left out altogether.
    EXPECT_FALSE(mine["data"].contains("musicCompatibility"));
}

// The profile page says whether the viewer blocked the player (no challenge then), when the
// player was last online and with whom they play; an unblock makes the page challengeable again.
TEST_F(LocalGameServerTest, AProfilePageTellsOfTheViewersBlockTheOnlineStatusAndTheOpponents) {
    const auto [userId, token] = signUp();
    // Opens a challenge first, because the opponents on the player's page come from the
    // challenges.
    const Json round = post("api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}});
    ASSERT_FALSE(round.contains("error")) << last.body;
    // userId and token are structured bindings, which a C++17 lambda cannot capture by name alone,
    // so they are copied into captures of the same names.
    const auto page = [&, userId = userId, token = token](const std::string& id) {
        return post("api/v3/profile/details", {{"userId", userId}, {"authToken", token}, {"profileId", id}})["data"];
    };
    Json bot = page("bot-ava");
    EXPECT_EQ(bot["isBlockedByUser"], false);
    EXPECT_EQ(bot["canBeChallenged"], true);
    EXPECT_EQ(bot["onlineStatus"]["isOnline"], true) << "bots are always online";
    ASSERT_TRUE(bot["onlineStatus"]["lastOnline"].is_number_integer());
    Json own = page(userId);
    ASSERT_EQ(own["opponents"].size(), 1u);
    EXPECT_EQ(own["opponents"][0]["id"], "bot-ava");

    // With blockUser the request does two things: it ends the challenge and blocks the opponent.
    // The page is then fetched again, since the earlier reply is only a snapshot.
    const Json ended = post("api/v3/pvp/quiz/delete",
                            {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}, {"blockUser", "true"}});
    ASSERT_FALSE(ended.contains("error")) << last.body;
    bot = page("bot-ava");
    EXPECT_EQ(bot["isBlockedByUser"], true);
    EXPECT_EQ(bot["canBeChallenged"], false);

    // Lifts the block only; the page offers a challenge again although the old one stays ended.
    const Json unblocked = post("api/v3/me/block/unblock", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}});
    ASSERT_FALSE(unblocked.contains("error")) << last.body;
    bot = page("bot-ava");
    EXPECT_EQ(bot["isBlockedByUser"], false);
    EXPECT_EQ(bot["canBeChallenged"], true);
}

// The mastered playlists of a page: owned ones of 2000 XP or more and those mastered without
// owning them, each with the place on its board among the players.
TEST_F(LocalGameServerTest, ProfileDetailsCountAndRankTheMasteredPlaylists) {
    const auto [ann, token] = signUp();
    const std::string bob = signUp("bob@example.com").first;
    // The server must be gone before the file is edited, so that the next request starts a new one
    // which loads the prepared state.
    restart();
    Json state = Json::parse(stateFile());
    // Values on both sides of the limit of 2000: playlist 101 with 2500 counts and 102 with 1999
    // just misses. Of the unowned ones below, 103 with 2200 counts and 104 with 100 does not,
    // which makes two mastered playlists.
    state["players"][ann]["genres"] = {{"101", {{"level", 2500}, {"activated", true}}}, {"102", {{"level", 1999}, {"activated", true}}}};
    state["players"][ann]["unownedMastered"] = {{"103", 2200}, {"104", 100}};
    state["players"][bob]["genres"] = {{"101", {{"level", 5000}, {"activated", true}}}};
    state["players"][bob]["unownedMastered"] = {{"103", 2200}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next request reads it.
    std::ofstream(data.path() + "/state.json") << state.dump();
    const Json mine = post("api/v3/profile/details", {{"userId", ann}, {"authToken", token}, {"profileId", ann}});
    ASSERT_FALSE(mine.contains("error")) << last.body;
    EXPECT_EQ(mine["data"]["masteredPlaylistsCount"], 2);
    EXPECT_EQ(mine["data"]["unownedMasteredPlaylists"], (Json{{"103", 2200}}));
    // On 101 Bob's 5000 beats Ann's 2500, so she is second. On 103 both have 2200, so each is
    // first; Bob's page below shows the same from his side.
    EXPECT_EQ(mine["data"]["masteredPlaylistsRank"], (Json{{"101", 2}, {"103", 1}})) << "a tie shares the better place";
    const Json theirs = post("api/v3/profile/details", {{"userId", ann}, {"authToken", token}, {"profileId", bob}});
    EXPECT_EQ(theirs["data"]["masteredPlaylistsRank"], (Json{{"101", 1}, {"103", 1}}));
}

TEST_F(LocalGameServerTest, ARoundAgainstABotKeepsItsResultCoinsAndWeeklyScoreAcrossARestart) {
    const auto [userId, token] = signUp();
    const Json round = post("api/v3/pvp/quiz/get/", {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}});
    ASSERT_FALSE(round.contains("error")) << last.body;
    const Json& quiz = round["quiz"];
    EXPECT_EQ(quiz["createdBy"], "bot-ava");
    // The bot has already played its turn, which is why each question below carries a
    // firstUserAnswer and the player answers second.
    EXPECT_EQ(quiz["currentState"], "secondPlayerTurn");
    ASSERT_EQ(quiz["questions"].size(), 5u);
    Json answers = Json::array();
    for (const Json& question : quiz["questions"]) {
        EXPECT_EQ(question["songs"].size(), 4u);
        EXPECT_TRUE(question.contains("firstUserAnswer"));
        const std::string clip = question["songs"][0]["m4aUrl"];
        EXPECT_NE(clip.find("content/clips/"), std::string::npos);
        // Takes the right index from the question itself, so every answer is correct, each after
        // 1000 ms. The weekly score checked further down rests on exactly these times.
        answers.push_back(Json{{"answerTime", 1000}, {"answerIndex", question["answerIndex"]}, {"usedPowerUp", false}});
    }
    const Json done = post("api/v3/pvp/quiz/finish",
                           {{"userId", userId}, {"authToken", token}, {"opponentId", "bot-ava"}, {"answers", answers.dump()}});
    ASSERT_FALSE(done.contains("error")) << last.body;
    // The player's turn completes the round, and a completed round pays coins.
    EXPECT_GT(done["cash"].get<int>(), GameState::START_CASH);

    // From here on a new server answers, so everything checked below must have come from the data
    // folder. The old token still works, so sessions are kept as well.
    restart();
    const Json refreshed = post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}});
    ASSERT_FALSE(refreshed.contains("error")) << last.body;
    EXPECT_EQ(refreshed["user"]["cash"], done["cash"]);
    EXPECT_EQ(refreshed["user"]["bestWeeklyScore"], 22062) << "five right answers at 1.0 s";
    ASSERT_EQ(refreshed["pvp"].size(), 1u);
    EXPECT_EQ(refreshed["pvp"][0]["quiz"]["currentState"], "completed");
    EXPECT_EQ(server().state()["results"].size(), 1u);
    // The finished round is logged once, with the answers just as they were sent.
    EXPECT_EQ(server().state()["results"][0]["answers"], answers);
}

// "random" 1 without an opponent: each round goes to another player without a standing
// challenge, never the player; once none is left, to a new bot. A named opponent wins.
TEST_F(LocalGameServerTest, ARandomRoundFindsAPlayerWithoutAStandingChallengeAndOnceNoneIsLeftANewBot) {
    const auto [ann, token] = signUp();
    const auto bob = signUp("bob@example.com").first;
    const Fields session = {{"userId", ann}, {"authToken", token}};
    // Puts the session in front of a request's own fields. It works on a copy, so the session can
    // be used again.
    auto with = [&session](Fields more) {
        Fields all = session;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The named opponent is taken although random is set. This also gives Bob a standing
    // challenge, which rules him out for the random picks that follow.
    const Json named = post("api/v3/pvp/quiz/get/", with({{"random", "1"}, {"opponentId", bob}}));
    ASSERT_FALSE(named.contains("error")) << last.body;
    EXPECT_EQ(named["opponentId"], bob);

    // All accounts except Ann and Bob, so exactly the players a random round can still find. The
    // loop below uses up each of them once.
    const std::size_t others = server().state()["accounts"].size() - 2;
    ASSERT_GT(others, 0u);
    std::set<std::string> picked;
    for (std::size_t i = 0; i < others; ++i) {
        const Json round = post("api/v3/pvp/quiz/get/", with({{"random", "1"}}));
        ASSERT_FALSE(round.contains("error")) << last.body;
        const std::string opponent = round["opponentId"];
        EXPECT_NE(opponent, ann);
        EXPECT_NE(opponent, bob) << "bob has a standing challenge";
        // insert() reports false for an id already in the set, so a second pick of the same
        // opponent fails here.
        EXPECT_TRUE(picked.insert(opponent).second) << opponent << " picked twice";
        EXPECT_EQ(round["quiz"]["questions"].size(), 5u);
    }
    // One challenge for each random pick plus the one with Bob: with 5 others that makes 6.
    EXPECT_EQ(post("api/v3/me/refresh", session)["pvp"].size(), others + 1);
    // Everyone now has a standing challenge with Ann, so each further request has to create its
    // opponent. The set still holds the earlier picks, so these bots must be new ones.
    for (int i = 0; i < 3; ++i) {
        const Json round = post("api/v3/pvp/quiz/get/", with({{"random", "1"}}));
        ASSERT_FALSE(round.contains("error")) << last.body;
        const std::string opponent = round["opponentId"];
        EXPECT_TRUE(picked.insert(opponent).second) << opponent << " picked twice";
        EXPECT_TRUE(server().state()["accounts"][opponent]["bot"].get<bool>()) << "a new bot";
        EXPECT_EQ(round["quiz"]["questions"].size(), 5u);
    }
    // Bob, the others and the three new bots: with 5 others, 1 + 5 + 3 = 9.
    EXPECT_EQ(post("api/v3/me/refresh", session)["pvp"].size(), others + 4);
}

TEST_F(LocalGameServerTest, ABotPlaysBackTheRoundThePlayerPickedAndOpensTheNextOne) {
    const auto [userId, token] = signUp();
    const Fields session = {{"userId", userId}, {"authToken", token}};
    auto with = [&session](Fields more) {
        Fields all = session;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::string genreId = server().catalogue().playlists().front().genreId;
    // Sending a genreId makes the player the creator of the round. Without one, the bot opens it
    // and has already played, as in the restart test above.
    const Json round = post("api/v3/pvp/quiz/get/", with({{"opponentId", "bot-ava"}, {"genreId", genreId}}));
    ASSERT_FALSE(round.contains("error")) << last.body;
    EXPECT_EQ(round["quiz"]["createdBy"], userId) << "the player's pick, the player's round";
    EXPECT_EQ(round["quiz"]["currentState"], "init");
    Json answers = Json::array();
    for (const Json& question : round["quiz"]["questions"]) {
        // Nobody has played yet, so there is no earlier answer to show.
        EXPECT_FALSE(question.contains("firstUserAnswer"));
        answers.push_back(Json{{"answerTime", 500}, {"answerIndex", question["answerIndex"]}, {"usedPowerUp", false}});
    }
    // The challenge is named by its pvpId here; the opponent's id works as well, as the restart
    // test shows.
    const Json done = post("api/v3/pvp/quiz/finish", with({{"pvpId", round["pvpId"]}, {"answers", answers.dump()}}));
    ASSERT_FALSE(done.contains("error")) << last.body;
    EXPECT_EQ(done["cash"], GameState::START_CASH) << "no coins for a first turn";

    // A copy: each request replaces the state.
    const Json rounds = server().state()["challenges"][round["pvpId"].get<std::string>()]["rounds"];
    // Finishing the one round leaves two: the bot answers it within the same request and at once
    // opens the next.
    ASSERT_EQ(rounds.size(), 2u);
    const Json& played = rounds[0];
    EXPECT_EQ(played["quiz"]["currentState"], "completed");
    EXPECT_TRUE(played.contains("completedAt"));
    EXPECT_TRUE(played["scores"].contains("bot-ava"));
    for (const Json& question : played["quiz"]["questions"]) {
        // The player created the round, so the player's answers are the first ones and the bot's
        // the second.
        EXPECT_EQ(question["firstUserAnswer"]["answerIndex"], question["answerIndex"]);
        EXPECT_TRUE(question.contains("secondUserAnswer")) << "the bot's answers";
    }
    EXPECT_EQ(rounds[1]["quiz"]["createdBy"], "bot-ava");
    EXPECT_EQ(rounds[1]["quiz"]["genreId"], genreId);

    const Json listed = post("api/v3/me/refresh", session);
    ASSERT_EQ(listed["pvp"].size(), 1u);
    const Json& entry = listed["pvp"][0];
    // The refresh shows the newest round, which the bot has opened and played, and not the
    // completed one.
    EXPECT_EQ(entry["quiz"]["currentState"], "secondPlayerTurn") << "the player's turn again";
    EXPECT_EQ(entry["isNewChallenge"], false);
    // The expected wins come from the stored scores, because the test does not fix how well the
    // bot plays.
    const int mine = played["scores"][userId], theirs = played["scores"]["bot-ava"];
    // Which of the two players is side a is not assumed: the weekly scores are picked by comparing
    // aId with the player.
    const bool meA = entry["aId"] == userId;
    // With 20000 against 15000 the sides get 1 and 0; with equal scores both comparisons hold and
    // each gets 1.
    EXPECT_EQ(entry[meA ? "aWeeklyScore" : "bWeeklyScore"], mine >= theirs ? 1 : 0);
    EXPECT_EQ(entry[meA ? "bWeeklyScore" : "aWeeklyScore"], theirs >= mine ? 1 : 0) << "a tie counts for both";
}

TEST_F(LocalGameServerTest, AnEndedChallengeLeavesTheRefreshOfThePlayerWhoEndedItOnly) {
    const auto [ann, annToken] = signUp();
    const auto [bob, bobToken] = signUp("bob@example.com");
    const Fields annSession = {{"userId", ann}, {"authToken", annToken}};
    auto with = [&annSession](Fields more) {
        Fields all = annSession;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    ASSERT_FALSE(post("api/v3/pvp/quiz/get/", with({{"opponentId", bob}})).contains("error")) << last.body;
    const Json listed = post("api/v3/me/refresh", annSession);
    ASSERT_EQ(listed["pvp"].size(), 1u);
    // Remembered because the challenge started later with the same opponent has another id, and
    // the checks below must tell the two apart.
    const std::string pvpId = listed["pvp"][0]["pvpId"];
    EXPECT_EQ(listed["pvp"][0]["trackingId"], "t-" + pvpId);

    EXPECT_EQ(post("api/v3/pvp/quiz/delete", with({{"opponentId", bob}, {"blockUser", "true"}}))["success"], true);
    EXPECT_TRUE(post("api/v3/me/refresh", annSession)["pvp"].empty());
    // Bob keeps the ended challenge in his list, marked with who ended it, until he ends his side
    // too.
    const Json seen = post("api/v3/me/refresh", {{"userId", bob}, {"authToken", bobToken}});
    ASSERT_EQ(seen["pvp"].size(), 1u);
    EXPECT_EQ(seen["pvp"][0]["deleterId"], ann);
    // The block is stored with the player who blocked, though the checks below show that it stops
    // new challenges from both directions.
    EXPECT_EQ(server().state()["players"][ann]["blocked"], Json::array({bob}));
    // Ann's previous opponents still list Bob, in the items' form.
    const Json previous = post("api/v3/pvp/opponents/previous", with({{"listStart", "0"}, {"listLength", "20"}}));
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous[0]["user"]["userId"], bob);
    EXPECT_EQ(previous[0]["pvp"]["pvpId"], pvpId);
    EXPECT_TRUE(previous[0].contains("presence") && previous[0].contains("contact"));
    // While the block stands neither starts a new challenge; once Bob is unblocked, a new round
    // with him starts a new challenge, and the ended one cannot be played on.
    EXPECT_EQ(post("api/v3/pvp/quiz/get/", with({{"opponentId", bob}}))["error"], "OpponentTooManyOpponents");
    EXPECT_EQ(post("api/v3/pvp/quiz/get/", {{"userId", bob}, {"authToken", bobToken}, {"opponentId", ann}})["error"],
              "OpponentTooManyOpponents");
    ASSERT_FALSE(post("api/v3/me/block/unblock", with({{"opponentId", bob}})).contains("error")) << last.body;
    const Json again = post("api/v3/pvp/quiz/get/", with({{"opponentId", bob}}));
    ASSERT_FALSE(again.contains("error")) << last.body;
    EXPECT_NE(again["pvpId"], pvpId);
    // The old id is refused as deleted even though a live challenge with the same opponent exists
    // again.
    EXPECT_EQ(post("api/v3/pvp/quiz/finish", with({{"pvpId", pvpId}, {"answers", "[]"}}))["error"], "PvpDeleted");
    // A nudge of Bob in the new challenge reaches the refreshes; the ended one cannot be nudged.
    const Json nudged = post("api/v3/pvp/nudge", with({{"opponentId", bob}}));
    EXPECT_EQ(nudged["success"], true) << last.body;
    const Json afterNudge = post("api/v3/me/refresh", annSession);
    // Ann's list holds the new challenge alone; the one she ended does not come back with it.
    ASSERT_EQ(afterNudge["pvp"].size(), 1u);
    // The clock moves only when a test advances it, so the time of the nudge can be compared
    // exactly. A missing value would read as 0.
    EXPECT_EQ(afterNudge["pvp"][0]["quiz"].value("lastNotification", std::int64_t{0}),
              static_cast<std::int64_t>(clock.nowSeconds()));
    // Bob ends his side by the challenge id: it leaves his refresh too.
    post("api/v3/pvp/quiz/delete", {{"userId", bob}, {"authToken", bobToken}, {"pvpId", pvpId}});
    EXPECT_FALSE(last.isError) << last.body;
    // Before this Bob's list held both the ended challenge and the new one; only the ended one
    // goes.
    EXPECT_EQ(post("api/v3/me/refresh", {{"userId", bob}, {"authToken", bobToken}})["pvp"].size(), 1u) << "the new one";
}

TEST_F(LocalGameServerTest, TheRefreshGivesEachChallengeTheHomeRowsWeeklyWinsNewMarkAndPicture) {
    const auto [ann, annToken] = signUp();
    const auto [bob, bobToken] = signUp("bob@example.com");
    const Fields annSession = {{"userId", ann}, {"authToken", annToken}};
    // One round: who asks for it and answers every question right or none.
    auto play = [&](const std::string& who, const std::string& token, const std::string& opponent, bool right) {
        const Json round = post("api/v3/pvp/quiz/get/", {{"userId", who}, {"authToken", token}, {"opponentId", opponent}});
        // ASSERT is allowed here because the lambda returns nothing, but a failure leaves only the
        // lambda: the test itself runs on.
        ASSERT_FALSE(round.contains("error")) << last.body;
        Json answers = Json::array();
        for (const Json& question : round["quiz"]["questions"])
            answers.push_back(Json{{"answerTime", 1000}, {"answerIndex", right ? question["answerIndex"].get<int>() : -1}});
        post("api/v3/pvp/quiz/finish",
             {{"userId", who}, {"authToken", token}, {"pvpId", round["pvpId"]}, {"answers", answers.dump()}});
        ASSERT_FALSE(last.isError) << last.body;
    };
    // Returns a copy of the one challenge in Ann's refresh, or an empty object if there is none,
    // so that the checks on it fail instead of reading past the end.
    auto annsRow = [&] {
        const Json refreshed = post("api/v3/me/refresh", annSession);
        EXPECT_EQ(refreshed["pvp"].size(), 1u) << last.body;
        return refreshed["pvp"].empty() ? Json::object() : refreshed["pvp"][0];
    };
    // Looks up a player's weekly wins on whichever side they stand. A missing key gives -1, so it
    // cannot pass for a real 0.
    auto winsOf = [](const Json& row, const std::string& who) {
        return row.value(row.value("aId", "") == who ? "aWeeklyScore" : "bWeeklyScore", -1);
    };

    // Bob opens the round and gets every question wrong with the index -1, so Ann is sure to win
    // it later.
    play(bob, bobToken, ann, false);
    Json row = annsRow();
    EXPECT_EQ(row["isNewChallenge"], true) << "bob's round waits for ann";
    // Nobody has won yet: a round counts only once both have played.
    EXPECT_EQ(winsOf(row, ann), 0);
    EXPECT_EQ(winsOf(row, bob), 0);
    EXPECT_EQ(row["opponentPicUrl"], "http://127.0.0.1/api/v3/profile/" + bob + "/picture");
    const Json bobsSide = post("api/v3/me/refresh", {{"userId", bob}, {"authToken", bobToken}})["pvp"][0];
    EXPECT_EQ(bobsSide["isNewChallenge"], false) << "a challenge sent is not one received";

    // Asking for a round with Bob gives Ann the one waiting for her, and her right answers
    // complete it with one win to none.
    play(ann, annToken, bob, true);
    row = annsRow();
    EXPECT_EQ(row["isNewChallenge"], false);
    EXPECT_EQ(winsOf(row, ann), 1);
    EXPECT_EQ(winsOf(row, bob), 0);
    // Wins of an earlier week no longer count.
    clock.advance(8 * 86400 * 1000.0);
    // Eight days are longer than a week, so the win falls in an earlier week whatever weekday the
    // clock started on.
    row = annsRow();
    EXPECT_EQ(winsOf(row, ann), 0);
    EXPECT_EQ(winsOf(row, bob), 0);
}

TEST_F(LocalGameServerTest, BestMatchesLastADayAndAShuffleCostsAPowerUp) {
    const auto [ann, token] = signUp();
    signUp("bob@example.com");
    const Fields session = {{"userId", ann}, {"authToken", token}};
    const Json first = post("api/v3/pvp/match/best-matches/matches", session);
    ASSERT_FALSE(first.contains("error")) << last.body;
    ASSERT_EQ(first["details"].size(), 3u);
    // A proposal stands for 86400 seconds, one day, counted from the request that made it.
    EXPECT_EQ(first["reset"], static_cast<std::int64_t>(clock.nowSeconds()) + 86400);
    for (const Json& d : first["details"]) {
        EXPECT_NE(d["id"], ann);
        EXPECT_TRUE(d.contains("name") && d.contains("vonoPictureUrl"));
    }
    // The whole replies are compared, reset included: asking again neither picks new players nor
    // extends the day.
    EXPECT_EQ(post("api/v3/pvp/match/best-matches/matches", session), first) << "the same proposal within the day";

    Fields shuffle = session;
    // The shuffle names the match to replace, here the first, so the new one is expected in that
    // same place.
    shuffle.emplace_back("opponentId", first["details"][0]["id"].get<std::string>());
    const Json replaced = post("api/v3/pvp/match/best-matches/shuffle", shuffle);
    ASSERT_FALSE(replaced.contains("error")) << last.body;
    // The price is expected whether or not a replacement was found; the two outcomes are told
    // apart below.
    EXPECT_EQ(replaced["powerups"], GameState::START_POWERUPS - 1);
    const Json now = post("api/v3/pvp/match/best-matches/matches", session);
    // With no other player left to propose, the new match is null and the proposal stays as it
    // was. Otherwise only the named place changes.
    if (replaced["newbestmatch"].is_null()) {
        EXPECT_EQ(now, first);
    } else {
        EXPECT_EQ(now["details"][0]["id"], replaced["newbestmatch"]["id"]);
        EXPECT_EQ(now["details"][1], first["details"][1]);
    }
    // Spends the rest: one power-up went on the shuffle, so two uses bring the count to
    // START_POWERUPS - 3, which must be 0 for the third use to be refused.
    EXPECT_EQ(post("api/v3/me/powerup/use", session)["powerups"], GameState::START_POWERUPS - 2);
    EXPECT_EQ(post("api/v3/me/powerup/use", session)["powerup"], GameState::START_POWERUPS - 3);
    EXPECT_EQ(post("api/v3/me/powerup/use", session)["error"], "notEnoughPowerUp");
    EXPECT_EQ(server().state()["players"][ann]["powerups"], 0);

    // Moves exactly to the reset time, which already counts as expired: a proposal made at T
    // resets at T + 86400, and the one fetched now at T + 172800.
    clock.advance(86400 * 1000.0);
    EXPECT_EQ(post("api/v3/pvp/match/best-matches/matches", session)["reset"],
              static_cast<std::int64_t>(clock.nowSeconds()) + 86400);
}

TEST_F(LocalGameServerTest, OpponentDetailsAreGivenInTheOrderAskedAndAnUnknownPlayerIsRefused) {
    const auto [ann, token] = signUp();
    const auto [bob, unused] = signUp("bob@example.com");
    // opponentIds stays the last field on purpose, so that asked.back() can swap in the unknown id
    // further down.
    Fields asked = {{"userId", ann}, {"authToken", token}, {"opponentIds", Json::array({bob}).dump()}};
    const Json reply = post("api/v3/pvp/match/best-matches/details", asked);
    ASSERT_FALSE(reply.contains("error")) << last.body;
    ASSERT_EQ(reply["details"].size(), 1u);
    EXPECT_EQ(reply["details"][0]["id"], bob);
    EXPECT_TRUE(reply["details"][0].contains("name"));
    asked.back().second = Json::array({"nobody"}).dump();
    EXPECT_EQ(post("api/v3/pvp/match/best-matches/details", asked)["error"], "UnkownOpponent");
}

TEST_F(LocalGameServerTest, PlaybackSamplesAndCountersAreCounted) {
    signUp();
    // Built by hand because post() sends form requests only, while the samples arrive as a GET
    // with their list in a field.
    ApiRequest samples = ApiRequest::form("api/v3/analytics/song/playback", {});
    samples.method = "GET";
    samples.fields = {{"events", R"([{"song":"s1","duration":4.5},{"song":"s2","duration":1}])"}};
    EXPECT_FALSE(server().handle(samples).isError);
    post("api/v3/analytics/counter/increment", {{"counter", "bandsintown_detailsScreenOpened"}});
    post("api/v3/analytics/counter/increment", {{"counter", "bandsintown_detailsScreenOpened"}});
    // Samples are counted one by one, so a single request with two entries gives 2. The counter
    // also reaches 2, but by two requests.
    EXPECT_EQ(server().state()["analytics"]["playbackSamples"], 2);
    EXPECT_EQ(server().state()["analytics"]["counters"]["bandsintown_detailsScreenOpened"], 2);
}

TEST_F(LocalGameServerTest, ClipsAreTheBuiltFilesOfTheCatalogueOnly) {
    const ApiReply mp3 = server().handle(ApiRequest::form("content/clips/s10101.mp3", {}));
    EXPECT_EQ(mp3.status, 200);
    EXPECT_EQ(mp3.contentType, "audio/mpeg");
    // The size tells a real sound file from a short error text.
    EXPECT_GT(mp3.body.size(), 1000u);
    const ApiReply other = server().handle(ApiRequest::form("content/clips/s10102.mp3", {}));
    EXPECT_NE(other.body, mp3.body) << "every song has its own tune";
    // Each path fails for its own reason: the first tries to climb out of the clips to the state
    // file, the second names no song, and the third names an existing song with another extension.
    for (const char* path : {"content/clips/../state.json", "content/clips/nope.mp3", "content/clips/s10101.wav"})
        EXPECT_EQ(server().handle(ApiRequest::form(path, {})).status, 404) << path;
}

}  // namespace
}  // namespace qx::localserver
