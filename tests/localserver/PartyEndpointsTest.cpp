/*
 * Sends party, badge, power-up and pack purchase requests to a local game server in the same
 * process and checks the replies, the balances and the saved state. A request goes from post into
 * LocalGameServer::handle; the raw reply stays in last and the parsed one is returned. Situations
 * that would take long to play out are written into state.json by editState, which stops the
 * server, and the next request starts a new one on the same folder and clock. Refused requests are
 * checked by comparing the state file from before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/LocalGameServer.h"
#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

const std::string PARTY_ENDPOINTS_HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// A signed-up player on a server with a data folder and a manual clock at 1700000000 s, which
// is 80000 s into UTC day 19675 (a "country" day).
class PartyEndpointsTest : public ::testing::Test {
protected:
    // Signs up before the test body runs. post adds userId and token here too, while both are
    // still empty; the reply fills them for the later requests.
    PartyEndpointsTest() {
        const Json reply = post("api/v3/account/create", {{"email", "ann@example.com"}, {"passwordHash", PARTY_ENDPOINTS_HASH}});
        userId = reply["meData"]["userId"];
        token = reply["meData"]["authToken"];
    }
    // Builds the server on first use, so after editState has reset it the next request starts a
    // fresh one from the same data folder. A start error is reported with EXPECT, because ASSERT
    // does not compile in a function that returns a value.
    LocalGameServer& server() {
        if (!_server) {
            LocalGameServer::Options options;
            options.dataFolder = data.path();
            options.clock = &clock;
            options.trustDeviceStoreReceipts = true;
            _server = std::make_unique<LocalGameServer>(options);
            EXPECT_EQ(_server->startError(), "");
        }
        return *_server;
    }
    // Takes the fields by value, so the sign-in pair goes into a copy and callers can reuse their
    // lists. A body that is not JSON gives a discarded value instead of an exception; last still
    // holds its text.
    Json post(const std::string& path, Fields fields, bool signedIn = true) {
        if (signedIn) {
            fields.emplace_back("userId", userId);
            fields.emplace_back("authToken", token);
        }
        last = server().handle(ApiRequest::form(path, fields));
        return Json::parse(last.body, nullptr, false);
    }
    // Changes the stored state while the server is down.
    void editState(const std::function<void(Json&)>& edit) {
        // Asked first so that whatever a listing stores is in the file before the edit: the band
        // tests change single entries of a daily party and need the rest of it there.
        post("api/v3/party/current", {});
        // The server has to be gone before the file is read. It holds the state in memory, and a
        // later write of its own would replace the edit.
        _server.reset();
        const std::string path = data.path() + "/state.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // Parsed with exceptions on, unlike in post, so a missing or broken state file ends the
        // test here.
        Json state = Json::parse(text.str());
        edit(state);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the next server reads it.
        std::ofstream(path) << state.dump();
    }
    std::string stateFile() const {
        std::ifstream in(data.path() + "/state.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Works on the parsed state handed to an edit, not on the running server's. Indexing creates
    // missing keys, so a mistyped one adds an entry instead of failing.
    Json& player(Json& state) { return state["players"][userId]; }

    // Declared before _server. Members are destroyed in reverse order, so the folder and the clock
    // outlive the server that uses them.
    qx::test::TempDirectory data;
    ManualServerClock clock;
    ApiReply last;
    std::string userId;
    std::string token;

private:
    std::unique_ptr<LocalGameServer> _server;
};

TEST_F(PartyEndpointsTest, TheCurrentDailyPartyIsListedWithTheBalancesAndTheComingOnesAsSummaries) {
    const Json parties = post("api/v3/party/current", {{"currency", "USD"}, {"deviceType", "Canvas"}});
    ASSERT_FALSE(parties.contains("error")) << last.body;
    ASSERT_EQ(parties["event"].size(), 1u);
    const Json& daily = parties["event"]["daily-19675"];
    EXPECT_EQ(daily["badgeId"], "country");
    // The day's end is 19676 * 86400 = 1700006400, which is 6400 s after the clock's start.
    EXPECT_EQ(daily["endTime"], 19676 * 86400);
    EXPECT_EQ(daily["myRank"], -1);
    EXPECT_EQ(daily["claimReward"], false);
    EXPECT_EQ(parties["coins"], GameState::START_CASH);
    EXPECT_EQ(parties["powerUps"], GameState::START_POWERUPS);
    EXPECT_EQ(parties["tickets"], 10);
    EXPECT_EQ(parties["experience"]["level"], 1);
    EXPECT_EQ(parties["serverTimestamp"], 1700000000);

    const Json coming = post("api/v3/party/future", {});
    EXPECT_EQ(coming["shortEvent"].size(), 2u);
    EXPECT_EQ(coming["shortEvent"]["daily-19676"]["badgeId"], "rnb");
    // post returns a modifiable temporary, so a missing error key reads as null and the comparison
    // simply fails.
    EXPECT_EQ(post("api/v3/party/current", {}, false)["error"], "AUTHENTICATION_FAILED");
}

TEST_F(PartyEndpointsTest, AnEnteredPartyWaitsForItsCollectWhichPaysItsBandOnce) {
    editState([&](Json& state) {
        // Writing the entry directly fixes the rank at 2, which playing against the bots would
        // not. The band to be paid is then known: 500 coins and a country badge.
        player(state)["party"]["events"]["daily-19675"] = Json{{"myRank", 2}, {"myScore", 900}, {"roundsPlayed", 3}};
    });
    // The party has 6400 s left, so 7000 s lands 600 s into day 19676.
    clock.advance(7000 * 1000.0);  // past the end and the results
    Json parties = post("api/v3/party/current", {});
    // The ended party stays listed beside the new one while its reward is uncollected; the collect
    // takes it off the list.
    ASSERT_TRUE(parties["event"].contains("daily-19675"));
    EXPECT_EQ(parties["event"]["daily-19675"]["claimReward"], true);
    EXPECT_EQ(parties["event"]["daily-19675"]["myRank"], 2);
    EXPECT_TRUE(parties["event"].contains("daily-19676")) << "the next day's party runs";

    const Json reward = post("api/v3/party/collect", {{"eventId", "daily-19675"}});
    ASSERT_FALSE(reward.contains("error")) << last.body;
    EXPECT_EQ(reward["coins"], GameState::START_CASH + 500);
    EXPECT_EQ(reward["badges"]["country"]["levels"]["1"], 1);
    EXPECT_EQ(reward["event"]["daily-19675"]["users"][userId]["score"], 900);
    EXPECT_FALSE(post("api/v3/party/current", {})["event"].contains("daily-19675"));
    // The repeat gets an ordinary reply with the same balance, not an error.
    EXPECT_EQ(post("api/v3/party/collect", {{"eventId", "daily-19675"}})["coins"], GameState::START_CASH + 500)
        << "a second collect pays nothing";
}

// Ten answers as the client sends them: right ones at that time, the rest wrong.
Json answersOf(int right, double time) {
    Json answers = Json::array();
    // The score sent is 0, yet ten right answers at 600 ms bring 990 points below, so the points
    // come from isRight and time. answersOf(3, 900) gives three right answers and then seven wrong
    // ones, each at 900 ms.
    for (int i = 0; i < 10; ++i) answers.push_back(Json{{"isRight", i < right}, {"time", time}, {"score", 0}});
    return answers;
}

TEST_F(PartyEndpointsTest, ARoundIsFetchedStartedAndFinishedAndRanksThePlayerOnTheBoard) {
    const std::string party = "daily-19675";
    const Json fetched = post("api/v3/party/quiz/fetch", {{"eventId", party}});
    ASSERT_FALSE(fetched.contains("error")) << last.body;
    const Json& quiz = fetched["quiz"];
    ASSERT_EQ(quiz["questions"].size(), 10u);
    EXPECT_EQ(quiz["questions"][0]["wrongAnswers"].size(), 3u);
    const std::string clip = quiz["questions"][0]["correctAnswer"]["songUrl"];
    EXPECT_NE(clip.find("content/clips/"), std::string::npos) << clip;
    EXPECT_FALSE(quiz["opponents"].empty());
    for (const auto& [id, opponent] : quiz["opponents"].items()) EXPECT_EQ(opponent["answers"].size(), 10u) << id;
    EXPECT_EQ(post("api/v3/party/quiz/fetch", {{"eventId", party}})["quiz"], quiz) << "the same round until it starts";

    const Json started = post("api/v3/party/quiz/start",
                              {{"eventId", party}, {"quiz", quiz.dump()}, {"quizMods", "[]"}, {"currency", "USD"}});
    ASSERT_FALSE(started.contains("error")) << last.body;
    // The finish names the round by this id from the start's reply, not by the party.
    const std::string quizId = started["quiz"]["id"];
    EXPECT_EQ(started["tickets"], 9) << "the round's ticket is paid";
    EXPECT_TRUE(started["event"][party]["users"].is_object());

    struct Refused {
        Fields fields;
        std::string error;
    };
    // Taken after the start and used for each refusal: none may change the file, and the round
    // stays open for the valid finish after the loop.
    const std::string before = stateFile();
    // In order: an id no start gave out, no answers for ten questions, a single answer without
    // isRight, and no answers field at all. A missing field and a malformed one are different
    // errors.
    for (const Refused& r : std::vector<Refused>{{{{"quizId", "pq-99"}, {"answers", answersOf(10, 600).dump()}}, "INVALID_QUIZ_ID"},
                                                 {{{"quizId", quizId}, {"answers", "[]"}}, "INVALID_ANSWERS"},
                                                 {{{"quizId", quizId}, {"answers", R"([{"time": 5}])"}}, "INVALID_ANSWERS"},
                                                 {{{"quizId", quizId}}, "INVALID_INPUT"}}) {
        EXPECT_EQ(post("api/v3/party/quiz/finish", r.fields)["error"], r.error) << last.body;
        EXPECT_EQ(stateFile(), before);
    }

    // Ten right answers at 600 ms score 990; no bot answers all ten that fast, so rank 1 adds 1000.
    const Json finished = post("api/v3/party/quiz/finish", {{"quizId", quizId}, {"answers", answersOf(10, 600).dump()}});
    ASSERT_FALSE(finished.contains("error")) << last.body;
    EXPECT_EQ(finished["event"][party]["myScore"], 1990);
    EXPECT_EQ(finished["event"][party]["roundsPlayed"], 1);
    EXPECT_EQ(finished["nextQuiz"]["questions"].size(), 10u);
    EXPECT_EQ(server().state()["partyRounds"][quizId]["answers"], answersOf(10, 600)) << "the round keeps its answers";
    EXPECT_EQ(post("api/v3/party/quiz/finish", {{"quizId", quizId}, {"answers", answersOf(10, 600).dump()}})["error"],
              "ALREADY_ANSWERED");

    const Json board = post("api/v3/party/leaderboard", {{"eventId", party}});
    const Json& users = board["event"][party]["users"];
    ASSERT_TRUE(users.contains(userId));
    EXPECT_EQ(users[userId]["score"], 1990);
    int above = 0;
    // Adds 1 for each row strictly above 1990. The player's own row equals 1990 and is not
    // counted, so two rows above would mean rank 3.
    for (const auto& [id, row] : users.items()) above += row["score"].get<int>() > 1990;
    EXPECT_EQ(finished["event"][party]["myRank"], above + 1);
    EXPECT_EQ(post("api/v3/party/current", {})["event"][party]["myScore"], 1990);
    // The finish has already prepared the next round, and the fetch returns that one instead of
    // drawing another.
    EXPECT_EQ(post("api/v3/party/quiz/fetch", {{"eventId", party}})["quiz"], finished["nextQuiz"]);
    EXPECT_EQ(post("api/v3/party/leaderboard", {{"eventId", "nope"}})["error"], "EVENT_NOT_FOUND");
    // Day 19677 is two days ahead of the clock: its party is known but not open, whereas the id
    // before names no party.
    EXPECT_EQ(post("api/v3/party/quiz/fetch", {{"eventId", "daily-19677"}})["error"], "EVENT_NOT_OPEN_YET");
    // Moved only now, since the requests above need the party open.
    clock.advance(7000 * 1000.0);
    EXPECT_EQ(post("api/v3/party/quiz/fetch", {{"eventId", party}})["error"], "EVENT_CLOSED");
}

// Without a fetched round the start plays the round the client sends: one without questions is
// refused, one without opponents ranks the player first.
TEST_F(PartyEndpointsTest, ARoundSentByTheClientNeedsQuestionsAndMayComeWithoutOpponents) {
    const std::string party = "daily-19675";
    // Listed once before the snapshot, so anything a first listing stores is already in the file
    // and cannot be mistaken for the effect of a refused start.
    post("api/v3/party/current", {});
    const std::string before = stateFile();
    // The questions are missing in the first two and are a text instead of an array in the third.
    for (const char* quiz : {"{}", R"({"opponents":{}})", R"({"questions":"none"})"}) {
        SCOPED_TRACE(quiz);
        EXPECT_EQ(post("api/v3/party/quiz/start", {{"eventId", party}, {"quiz", quiz}})["error"], "INVALID_INPUT") << last.body;
        EXPECT_EQ(stateFile(), before);
    }
    // One empty question is enough to start a round, and the single answer below matches that
    // count.
    const Json started = post("api/v3/party/quiz/start", {{"eventId", party}, {"quiz", R"({"questions":[{}]})"}});
    ASSERT_FALSE(started.contains("error")) << last.body;
    const Json finished = post("api/v3/party/quiz/finish", {{"quizId", started["quiz"]["id"].get<std::string>()},
                                                             {"answers", R"([{"isRight":true,"time":500}])"}});
    ASSERT_FALSE(finished.contains("error")) << last.body;
    EXPECT_EQ(finished["event"][party]["myScore"], 1100) << "100 for the answer, 1000 for the round's first place";
}

// The boosts are paid in power-ups at the start; the tutorial's free boosts are given once.
TEST_F(PartyEndpointsTest, BoostsArePaidAtTheStartAndTheTutorialRoundHasThemFreeOnce) {
    const std::string party = "daily-19675";
    // Held by value: the reply is a temporary, and a reference into it would dangle after this
    // statement.
    const Json listed = post("api/v3/party/current", {})["event"][party]["shop"];
    EXPECT_EQ(listed["preGameDoubleDown"]["cost"], 2);
    EXPECT_EQ(listed["preGameXpBoost"]["cost"], 3);
    // Six power-ups pay for both boosts once, 2 + 3 = 5, and leave 1, too little for either boost
    // afterwards.
    editState([&](Json& state) { player(state)["powerups"] = 6; });
    const std::string both = R"(["preGameDoubleDown","preGameXpBoost"])";
    auto start = [&](const Json& quiz, const std::string& mods, const char* free) {
        return post("api/v3/party/quiz/start",
                    {{"eventId", party}, {"quiz", quiz.dump()}, {"quizMods", mods}, {"freeBoosts", free}, {"currency", "USD"}});
    };
    // The steps share one player, so each starts from the balance and the tutorial flag the
    // earlier ones left; their order matters.
    struct Step {
        const char* name;
        std::string mods;
        const char* free;
        int powerUpsAfter;  // -1: refused
    };
    // Traced from 6: the free round leaves 6, the second ask pays 5 and leaves 1, both boosts (5)
    // and one boost (2) are then refused, and a round without boosts keeps the 1.
    for (const Step& step : {Step{"the tutorial round: free", both, "true", 6}, Step{"a second free ask pays", both, "true", 1},
                             Step{"short of power-ups", both, "false", -1}, Step{"one boost", R"(["preGameDoubleDown"])", "false", -1},
                             Step{"no boost", "[]", "false", 1}}) {
        SCOPED_TRACE(step.name);
        // Fetched before the snapshot, since a fetched round is kept until it starts; a difference
        // afterwards comes from the start.
        const Json quiz = post("api/v3/party/quiz/fetch", {{"eventId", party}})["quiz"];
        const std::string before = stateFile();
        const Json started = start(quiz, step.mods, step.free);
        if (step.powerUpsAfter < 0) {
            EXPECT_EQ(started["error"], "CANT_AFFORD_ENTRY") << last.body;
            // Comparing inside EXPECT_TRUE prints the message on failure rather than two whole
            // state files.
            EXPECT_TRUE(stateFile() == before) << "a refused start changes nothing";
        } else {
            ASSERT_FALSE(started.contains("error")) << last.body;
            EXPECT_EQ(started["powerUps"], step.powerUpsAfter);
        }
    }
    EXPECT_TRUE(server().state()["players"][userId]["flags"].contains("boostTutorialSeen"));
}

// A board nobody played on yet holds the bots, scored once: the standing is kept, also across a
// restart, and the player stands on it only once entered.
TEST_F(PartyEndpointsTest, ALeaderboardKeepsItsStandingsAcrossRequestsAndARestart) {
    const std::string party = "daily-19675";
    const Json first = post("api/v3/party/leaderboard", {{"eventId", party}});
    ASSERT_FALSE(first.contains("error")) << last.body;
    const Json users = first["event"][party]["users"];
    // The count equals the catalogue's bots exactly: asking for the board does not enter the
    // player.
    ASSERT_EQ(users.size(), server().catalogue().bots().size()) << "the catalogue's bots";
    EXPECT_FALSE(users.contains(userId));
    for (const auto& [id, row] : users.items()) {
        EXPECT_TRUE(row["displayName"].is_string()) << id;
        EXPECT_GT(row["score"].get<int>(), 0) << id;
        EXPECT_EQ(row["roundsPlayed"], 1) << id;
    }
    EXPECT_EQ(first["serverTimestamp"], 1700000000);
    // An edit that changes nothing still stops the server, and the next request starts a new one
    // from the file.
    editState([](Json&) {});
    // Compared as a whole, scores included, so bots scored anew would show up here.
    EXPECT_EQ(post("api/v3/party/leaderboard", {{"eventId", party}})["event"][party]["users"], users);
    EXPECT_EQ(post("api/v3/party/leaderboard", {{"eventId", party}}, false)["error"], "AUTHENTICATION_FAILED");
    // Json() is null, so this asks that a party not yet open answers with users as well.
    EXPECT_NE(post("api/v3/party/leaderboard", {{"eventId", "daily-19676"}})["event"]["daily-19676"]["users"], Json())
        << "each party has a board of its own";
}

// A limited party charges its entry fee once for its run of rounds, never a round already paid,
// and its redo fee once all were played (which starts the run over); a party without a limit
// charges its ticket cost a round.
TEST_F(PartyEndpointsTest, ALimitedPartyChargesItsEntryOnceAndItsRedoAfterTheLastRound) {
    const double now = clock.nowSeconds();
    editState([&](Json& state) {
        // A braced list of pairs that start with a text becomes a JSON object. With maxRounds set,
        // ticketCost is not charged: the second round of a run leaves the tickets unchanged in the
        // steps below.
        state["parties"]["limited"] = {{"startTime", now - 3600}, {"endTime", now + 7200}, {"completeTime", now + 7500},
                                       {"name", "Limited Party"}, {"badgeId", "pop"}, {"ticketCost", 1}, {"maxRounds", 2},
                                       {"ticketsToEnter", 2}, {"powerUpsToEnter", 1}, {"ticketsToRedo", 3}};
        // 50 tickets are more than the player's starting 10, so the entry is refused whenever this
        // step runs.
        state["parties"]["poor"] = {{"startTime", now - 3600}, {"endTime", now + 7200}, {"completeTime", now + 7500},
                                    {"name", "Dear Party"}, {"badgeId", "rock"}, {"maxRounds", 3}, {"ticketsToEnter", 50}};
    });
    struct Step {
        const char* name;
        const char* party;
        // Balances and count after the step; the -1 values of a refused step are not read.
        int tickets, powerUps, roundsPlayed;
        // The listing's value once the round is finished. For the limited party it is true after
        // the first of two rounds and false after the last, when the next start charges the redo.
        bool paid;
        const char* error;
    };
    // Traced from 10 tickets and 3 power-ups: the entry takes 2 and 1, leaving 8 and 2; the redo
    // takes 3 and 1, leaving 5 and 1; the daily round takes 1 ticket, leaving 4. The steps share
    // these balances, so they cannot be reordered.
    const std::vector<Step> steps = {
        {"the entry: 2 tickets and a power-up", "limited", 8, 2, 1, true, nullptr},
        {"the second round is paid", "limited", 8, 2, 2, false, nullptr},
        {"the redo: 3 tickets, the entry's power-up", "limited", 5, 1, 1, true, nullptr},
        {"the redo's second round is paid", "limited", 5, 1, 2, false, nullptr},
        {"an entry the player cannot afford", "poor", -1, -1, -1, false, "CANT_AFFORD_ENTRY"},
        {"a daily round costs its ticket", "daily-19675", 4, 1, 1, true, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The fetch succeeds even for the party the player cannot afford; the fee is checked at
        // the start.
        const Json quiz = post("api/v3/party/quiz/fetch", {{"eventId", step.party}})["quiz"];
        ASSERT_FALSE(last.isError) << last.body;
        const std::string before = stateFile();
        const Json started = post("api/v3/party/quiz/start", {{"eventId", step.party}, {"quiz", quiz.dump()}});
        if (step.error) {
            EXPECT_EQ(started["error"], step.error) << last.body;
            EXPECT_EQ(stateFile(), before);
            // A refused start made no round, so there is nothing to finish.
            continue;
        }
        ASSERT_FALSE(last.isError) << last.body;
        EXPECT_EQ(started["tickets"], step.tickets);
        EXPECT_EQ(started["powerUps"], step.powerUps);
        const Json finished = post("api/v3/party/quiz/finish",
                                   {{"quizId", started["quiz"]["id"].get<std::string>()}, {"answers", answersOf(5, 900).dump()}});
        ASSERT_FALSE(last.isError) << last.body;
        EXPECT_EQ(finished["tickets"], step.tickets) << "a finish charges nothing";
        const Json listed = post("api/v3/party/current", {})["event"][step.party];
        // Goes 1, 2, 1, 2 for the limited party, as the redo begins the count again.
        EXPECT_EQ(listed["roundsPlayed"], step.roundsPlayed);
        EXPECT_EQ(listed["paid"], step.paid);
    }
}

// The reward bands list their badges, one entry a badge, as the claim card reads them; a collect
// credits each, also of a band an older build wrote as badge counts.
TEST_F(PartyEndpointsTest, RewardBandsListTheirBadgesAndACollectCreditsEach) {
    const Json listed = post("api/v3/party/current", {})["event"]["daily-19675"];
    // Bands run from the top: indexes 0 to 2 are ranks 1 to 3, and index 3 covers ranks 4 to 10.
    EXPECT_EQ(listed["rewards"][0]["badges"], Json::array({"country"}));
    EXPECT_FALSE(listed["rewards"][3].contains("badges")) << "ranks 4 to 10 win no badge";
    editState([&](Json& state) {
        // Country stands here twice, so a repeated badge has to be credited each time: country 2,
        // rock 1.
        state["parties"]["daily-19675"]["rewards"][0]["badges"] = Json::array({"country", "country", "rock"});
        // The other stored form, a count for each badge. Index 2 is the band of rank 3, the rank
        // the player gets in this party below.
        state["parties"]["daily-19674"]["rewards"][2]["badges"] = Json{{"rock", 2}};
        player(state)["party"]["events"]["daily-19675"] = Json{{"myRank", 1}, {"myScore", 900}, {"roundsPlayed", 1}};
        player(state)["party"]["events"]["daily-19674"] = Json{{"myRank", 3}, {"myScore", 900}, {"roundsPlayed", 1}};
    });
    // Day 19674 ended 80000 s before the clock's start, so its party can be collected at once; the
    // other needs the clock moved past its end.
    Json reward = post("api/v3/party/collect", {{"eventId", "daily-19674"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reward["badges"]["rock"]["levels"]["1"], 2);
    clock.advance(7000 * 1000.0);
    reward = post("api/v3/party/collect", {{"eventId", "daily-19675"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reward["badges"]["country"]["levels"]["1"], 2);
    EXPECT_EQ(reward["badges"]["country"]["timesEarned"], 2);
    // 2 from the party of day 19674 and 1 from this one.
    EXPECT_EQ(reward["badges"]["rock"]["levels"]["1"], 3);
}

// Each place of the podium has a band of its own, the first paying the most, as a real server's
// table does; a daily party an older build made with one band for the whole podium is made again.
TEST_F(PartyEndpointsTest, EachPlaceOfTheDailyPodiumHasItsOwnBand) {
    // Gives the coins of ranks 1 to 4 in order, from the first band that covers each rank, both
    // ends included. A rank without a band adds nothing, so a gap makes the list shorter and the
    // comparison fails.
    const auto coinsByRank = [](const Json& party) {
        std::vector<int> coins;
        for (int rank = 1; rank <= 4; ++rank)
            for (const Json& band : party["rewards"])
                if (band["fromRank"].get<int>() <= rank && rank <= band["toRank"].get<int>()) {
                    coins.push_back(band["coins"].get<int>());
                    break;
                }
        return coins;
    };
    EXPECT_EQ(coinsByRank(post("api/v3/party/current", {})["event"]["daily-19675"]), (std::vector<int>{1000, 500, 250, 100}));
    // The next day's party gets the older shape before it begins. Read as written here, it would
    // give 500, 500, 500, 100.
    editState([&](Json& state) {
        state["parties"]["daily-19676"]["rewards"] = Json::array({Json{{"fromRank", 1}, {"toRank", 3}, {"coins", 500}},
                                                                  Json{{"fromRank", 4}, {"toRank", 10}, {"coins", 100}}});
    });
    // A whole day on, 80000 s into day 19676, when the edited party is the running one.
    clock.advance(86400 * 1000.0);
    EXPECT_EQ(coinsByRank(post("api/v3/party/current", {})["event"]["daily-19676"]), (std::vector<int>{1000, 500, 250, 100}));
}

// Every leaderboard row carries the player's picture: the boards of a round start, of the
// leaderboard and of a collect.
TEST_F(PartyEndpointsTest, LeaderboardRowsCarryThePlayersPictures) {
    const std::string party = "daily-19675";
    const Json quiz = post("api/v3/party/quiz/fetch", {{"eventId", party}})["quiz"];
    const Json started = post("api/v3/party/quiz/start", {{"eventId", party}, {"quiz", quiz.dump()}});
    post("api/v3/party/quiz/finish", {{"quizId", started["quiz"]["id"].get<std::string>()}, {"answers", answersOf(3, 900).dump()}});
    const Json board = post("api/v3/party/leaderboard", {{"eventId", party}})["event"][party]["users"];
    // The round is finished before the clock passes the party's end, and the collect comes after
    // it.
    clock.advance(7000 * 1000.0);
    const Json collected = post("api/v3/party/collect", {{"eventId", party}})["event"][party]["users"];
    for (const Json* users : {&started["event"][party]["users"], &board, &collected}) {
        ASSERT_FALSE(users->empty());
        // The expected address is built from the row's own id, for bots and player alike. A row
        // without pictureUrl reads as an empty text and fails as a mismatch.
        for (const auto& [id, row] : users->items())
            EXPECT_EQ(row.value("pictureUrl", ""), "http://127.0.0.1/api/v3/profile/" + id + "/picture") << id;
    }
    EXPECT_TRUE(collected.contains(userId));
    // Looks at the first stored row: the address is put in when a reply is made and is not part of
    // the saved board.
    EXPECT_FALSE(server().state()["partyBoards"][party].begin().value().contains("pictureUrl")) << "the address is not kept";
}

TEST_F(PartyEndpointsTest, APowerUpSpentGivesTheBalanceLeft) {
    const Json spent = post("api/v3/me/powerup/use", {});
    ASSERT_FALSE(spent.contains("error")) << last.body;
    // The balance comes under two names, and both must hold the same number.
    EXPECT_EQ(spent["powerup"], GameState::START_POWERUPS - 1);
    EXPECT_EQ(spent["powerups"], GameState::START_POWERUPS - 1);
}

TEST_F(PartyEndpointsTest, CraftingMakesTwoBadgesOneOfTheNextLevelForItsPrice) {
    editState([&](Json& state) {
        // The first craft costs 100 and leaves 600. The two badges of level 3 mean that the later
        // refusal for that level can only be about coins.
        player(state)["cash"] = 700;
        player(state)["badges"]["rock"] = Json{{"levels", Json{{"1", 2}, {"3", 2}}}, {"timesEarned", 4}};
    });
    const Json crafted = post("api/v3/me/badges/craft", {{"badgeId", "rock"}, {"badgeLevel", "1"}});
    ASSERT_FALSE(crafted.contains("error")) << last.body;
    EXPECT_EQ(crafted["cash"], 600);
    EXPECT_EQ(crafted["badges"]["rock"]["levels"]["1"], 0);
    EXPECT_EQ(crafted["badges"]["rock"]["levels"]["2"], 1);

    struct Case {
        Fields fields;
        std::string error;
    };
    // The first two depend on the craft above: no level 1 badge is left, and 600 coins do not
    // cover level 3. The others are a level out of range, a missing level and a badge the player
    // does not have.
    const std::vector<Case> refused = {
        {{{"badgeId", "rock"}, {"badgeLevel", "1"}}, "NOT_ENOUGH_BADGES"},
        {{{"badgeId", "rock"}, {"badgeLevel", "3"}}, "NOT_ENOUGH_COINS"},
        {{{"badgeId", "rock"}, {"badgeLevel", "8"}}, "INVALID_LEVEL"},
        {{{"badgeId", "rock"}}, "INVALID_INPUT"},
        {{{"badgeId", "jazz"}, {"badgeLevel", "1"}}, "BADGE_NOT_OWNED"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(ApiRequest::encodeForm(c.fields));
        const std::string before = stateFile();
        EXPECT_EQ(post("api/v3/me/badges/craft", c.fields)["error"], c.error);
        EXPECT_EQ(stateFile(), before);
    }

    const Json shown = post("api/v3/me/update", {{"badgeId", "rock"}});
    EXPECT_EQ(shown["user"]["displayBadgeId"], "rock");
    EXPECT_EQ(post("api/v3/me/update", {{"badgeId", "jazz"}})["error"], "BADGE_NOT_OWNED");
}

}  // namespace
}  // namespace qx::localserver

namespace qx::localserver {
namespace {

TEST_F(PartyEndpointsTest, APartyPackOfferIsListedWhileItRunsAndItsStorePurchaseIsCreditedOnce) {
    const double now = clock.nowSeconds();
    editState([&](Json& state) {
        player(state)["tickets"] = 5;
        player(state)["powerups"] = 2;
        // Offers are kept by user id. The purchase names the productId, while the listing is
        // checked by its globalId.
        state["partyPackOffers"][userId] = {{"productId", "party.pack.unlimited"}, {"globalId", "party.pack.winner"},
                                            {"offerExpiration", now + 7200},
                                            {"items", {{"tickets", 0}, {"powerUps", 10}, {"unlimitedTicketsDuration", 86400}}}};
    });
    EXPECT_EQ(post("api/v3/party/current", {})["currentOffer"]["globalId"], "party.pack.winner");
    const Fields paid{{"productId", "party.pack.unlimited"}, {"transactionId", "t9"}, {"receipt", "receipt-party.pack.unlimited"}};
    Json reply = post("api/v3/shop/purchase/confirm", paid);
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(reply["powerups"], 12);
    EXPECT_EQ(reply["tickets"]["balance"], 5);
    // The duration counts from the purchase, and the clock has not moved since the edit, so the
    // end is one day after now.
    EXPECT_EQ(reply["tickets"]["unlimitedUntil"], now + 86400);
    // Bought: no longer offered; the same transaction again changes nothing.
    EXPECT_FALSE(post("api/v3/party/current", {}).contains("currentOffer"));
    // The same transactionId again: a second credit would show as 22 power-ups.
    reply = post("api/v3/shop/purchase/confirm", paid);
    EXPECT_EQ(reply["powerups"], 12);
    EXPECT_EQ(reply["tickets"]["unlimitedUntil"], now + 86400);
}

TEST_F(PartyEndpointsTest, AnExpiredPartyPackOfferIsNotListed) {
    const double now = clock.nowSeconds();
    editState([&](Json& state) {
        // Expired by one second; the listing then leaves currentOffer out altogether.
        state["partyPackOffers"][userId] = {{"productId", "party.pack.1"}, {"offerExpiration", now - 1}};
    });
    EXPECT_FALSE(post("api/v3/party/current", {}).contains("currentOffer"));
}

}  // namespace
}  // namespace qx::localserver
