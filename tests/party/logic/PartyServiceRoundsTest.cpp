/*
 * Takes party quiz rounds through PartyService: fetching, starting and finishing a quiz, sending a
 * lost finish again, reading the leaderboard and collecting the reward. The tests play the server
 * by answering posts with a reply, a refusal code or a lost connection, then compare the returned
 * future with what is left in the stores. Two stores matter: the started round of a party and the
 * finished rounds waiting for the server. A round enters the first when it starts, moves to the
 * second with its tenth answer, and leaves that once the server has accepted it or refused it with
 * a code that drops it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "opponents/ICurrencyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyRoundFixture.h"
#include "shop/OffersProxy.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class PartyServiceRoundsTest : public test::PartyRoundFixture {
protected:
    // A round of p1 with that quiz id played to its tenth answer, its answers stored on the
    // device as the round controller stores them (the tenth moves it to the finished rounds).
    PartyQuizPlaythroughPtr playedRound(const std::string& quizId) {
        const Value object = quizObject(10, {{"7", allRight(1500)}}, {{"id", quizId}});
        // The round is stored before the loop because storeQuizPerformance adds its answers to a
        // round already on the device.
        manager.storeQuizData(CachedQuizData("p1", {}, object, static_cast<std::int64_t>(NOW)));
        auto play = std::make_shared<PartyQuizPlaythrough>(quizOf(object));
        for (int i = 0; i < 10; ++i) {
            // A playthrough begins before its first question, so each turn steps forward first and
            // then answers the current question.
            play->incrementQuestion();
            // The values depend on the index so that tests can recognise an answer: index 1 is
            // wrong, took 801 and scored 97; index 2 is right and took 802.
            play->myQuizAnswers()->setAnswer(i, PartyAnswer(i % 2 == 0, 800 + i, 97));
            play->getMyProgress()->answerQuestion(play->currentQuestion());
            manager.storeQuizPerformance(*play->quiz(), *play->myQuizAnswers());
        }
        // One more step after the tenth answer moves the playthrough past its last question, as at
        // the end of a real round.
        play->incrementQuestion();
        return play;
    }
    // A missing round gives the word none, so a comparison fails with readable text where a null
    // pointer would end the test run.
    std::string finishedQuizId() {
        CachedQuizDataPtr finished = manager.getStoredFinishedQuizData();
        return finished ? finished->quizData.get("id").toText() : "none";
    }
    std::string startedQuizId() {
        CachedQuizDataPtr started = manager.getStoredQuizData("p1");
        return started ? started->quizData.get("id").toText() : "none";
    }
    static std::string outcome(const FuturePtr& f) {
        // Completion is checked first because a pending future has no result to read. A failure
        // keeps its error on the left side of the result.
        if (!f->isComplete()) return "pending";
        return f->isSuccess() ? "ok" : ServerError::textOf(f->result()->getLeft());
    }
};

// --- Fetch

TEST_F(PartyServiceRoundsTest, AFetchPostsThePartyAndGivesTheQuizOrNullForAnUnusableOne) {
    FuturePtr fetched = service().getQuiz(stored("p1"));
    EXPECT_EQ(fieldOf("api/v3/party/quiz/fetch", "eventId"), "p1");
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quizObject(10, {{"7", allRight(900)}})}}));
    ASSERT_TRUE(fetched->isSuccess());
    auto quiz = fetched->result()->getRight().as<PartyQuiz>();
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->numQuestions(), 10);

    // Here questions is a text where a list is needed. The future still succeeds but holds null,
    // so a caller has to check the value as well as the outcome.
    FuturePtr unusable = service().getQuiz(stored("p1"));
    respond("api/v3/party/quiz/fetch", Value::object({{"quiz", Value::object({{"questions", "none"}})}}));
    ASSERT_TRUE(unusable->isSuccess()) << "no failure";
    EXPECT_TRUE(unusable->result()->getRight().isNull());
    EXPECT_TRUE(consoleHas("Couldn't create quiz; invalid data"));
}

TEST_F(PartyServiceRoundsTest, APartyMarkedFullFailsAtOnceWithoutAPost) {
    FuturePtr refused = service().getQuiz(stored("p1"));
    refuse("api/v3/party/quiz/fetch", "EVENT_FULL");
    EXPECT_EQ(outcome(refused), "EVENT_FULL");
    EXPECT_TRUE(stored("p1")->isFull()) << "the server's refusal marks the party full";

    // This failure comes from the party's own full mark, set by the refusal above, which is why
    // the future is complete without any reply.
    FuturePtr again = service().getQuiz(stored("p1"));
    EXPECT_EQ(outcome(again), "EVENT_FULL");
    EXPECT_EQ(requestsTo("api/v3/party/quiz/fetch"), 1) << "no second post";
    // A null party gives a failed future, so the caller's normal error path handles it.
    EXPECT_EQ(outcome(service().getQuiz(nullptr)), "party is null");
}

TEST_F(PartyServiceRoundsTest, ARefusedFetchShowsItsPopupOnlyOnThePartyScreensThenThePartyList) {
    loadParties({{"p1", party("p1")}, {"p2", party("p2")}});
    PartyManager::showPartyDetails(stored("p1"));
    // Opening a screen takes time on the loop; without this step the details screen would not be
    // current yet and the popup rule could not be tested.
    loop().advance(1000);
    ASSERT_TRUE(currentScreen());
    ASSERT_EQ(currentScreen()->className, "PartyDetailsScreen");
    FuturePtr refused = service().getQuiz(stored("p1"));
    refuse("api/v3/party/quiz/fetch", "EVENT_CLOSED");
    EXPECT_EQ(outcome(refused), "EVENT_CLOSED");
    EXPECT_FALSE(stored("p1")) << "a closed party leaves the store";
    EXPECT_TRUE(clientLogHas("Error getting party quiz "));
    EXPECT_NE(shownPopup(), "none");
    // The move to the party list hangs on the popup's button, so nothing changes the screen before
    // the press.
    pressPopupButton();
    ASSERT_TRUE(currentScreen());
    EXPECT_NE(currentScreen()->className, "PartyDetailsScreen") << "the party list follows";

    // The first popup has to go, or the check for none below would find it.
    screens->removePopup();
    FuturePtr elsewhere = service().getQuiz(stored("p2"));
    refuse("api/v3/party/quiz/fetch", "SERVER_ERROR");
    EXPECT_EQ(outcome(elsewhere), "SERVER_ERROR");
    EXPECT_EQ(shownPopup(), "none") << "no popup off the party details, boost choice and quiz screens";
    // Unlike EVENT_CLOSED, a general server error leaves the party in the store.
    EXPECT_TRUE(stored("p2"));
}

// --- Start

TEST_F(PartyServiceRoundsTest, AStartIsSentOnceWithItsFieldsAndStoresTheRound) {
    const PartyQuizPtr quiz = quizOf(quizObject(10, {{"7", allRight(900)}}));
    FuturePtr start = service().startQuiz(quiz, {"preGameDoubleDown", "preGameXpBoost"});
    ASSERT_EQ(requestsTo("api/v3/party/quiz/start"), 1);
    EXPECT_EQ(fieldOf("api/v3/party/quiz/start", "eventId"), "p1");
    // The quiz travels as a JSON text. Parsing it and writing it out again puts both sides in the
    // same form before they are compared.
    const Either sentQuiz = Json::parse(sent("api/v3/party/quiz/start", "quiz"));
    ASSERT_TRUE(sentQuiz.isRight());
    EXPECT_EQ(Json::stringify(sentQuiz.getRight()), Json::stringify(quiz->initData())) << "the quiz object sent back whole";
    EXPECT_EQ(sent("api/v3/party/quiz/start", "currency"), ICurrencyManager::currentLocalCurrency());
    EXPECT_EQ(sent("api/v3/party/quiz/start", "deviceType"), OffersProxy::getDeviceTypeForOffers());
    EXPECT_EQ(sent("api/v3/party/quiz/start", "freeBoosts"), "false");
    EXPECT_EQ(sent("api/v3/party/quiz/start", "quizMods"), R"(["preGameDoubleDown","preGameXpBoost"])");
    // At their defaults, redo and unlimitedTicketStartTime are left out of the post altogether,
    // whereas freeBoosts is sent as false.
    EXPECT_EQ(sent("api/v3/party/quiz/start", "redo"), "<none>");
    EXPECT_EQ(sent("api/v3/party/quiz/start", "unlimitedTicketStartTime"), "<none>");

    // A start lost to the network fails after its single post, while a finish in the same position
    // is posted three times. Starting again is left to the caller, as below.
    failOffline("api/v3/party/quiz/start");
    EXPECT_EQ(outcome(start), "NOT_CONNECTED_ERROR");
    EXPECT_EQ(requestsTo("api/v3/party/quiz/start"), 1) << "never repeated";

    FuturePtr again = service().startQuiz(quiz, {"preGameDoubleDown"});
    respond("api/v3/party/quiz/start",
            Value::object({{"quiz", Value::object({{"id", "q7"}})},
                           {"coins", 777},
                           {"event", Value::object({{"p1", Value::object({{"users", Value::object({{ME, Value::object({{"displayName", "me"}, {"score", 40}})}})}})}})}}));
    ASSERT_TRUE(again->isSuccess());
    auto play = again->result()->getRight().as<PartyQuizPlaythrough>();
    ASSERT_TRUE(play);
    // The playthrough holds the very object passed in, and the reply writes the id into it. Its
    // mods are those of this start alone, not the two of the failed one.
    EXPECT_EQ(play->quiz(), quiz);
    EXPECT_EQ(quiz->id(), "q7");
    EXPECT_EQ(quiz->quizMods(), (Strings{"preGameDoubleDown"}));
    EXPECT_EQ(proxy().getUser()->cash(), 777) << "the reply's resources are applied";
    // The reply's board lists only this player, with score 40, hence rank 1.
    EXPECT_EQ(stored("p1")->myRank(), 1) << "and its leaderboard";
    CachedQuizDataPtr round = manager.getStoredQuizData("p1");
    ASSERT_TRUE(round);
    EXPECT_EQ(round->quizData.get("id").toText(), "q7");
    EXPECT_EQ(round->quizMods, (Strings{"preGameDoubleDown"}));
}

TEST_F(PartyServiceRoundsTest, ARedoOnALimitedPartyResetsItsStandingAndSendsTheRedoFields) {
    loadParties({{"p1", party("p1", {{"maxRounds", 3}, {"myScore", 900}, {"roundsPlayed", 3}, {"myRank", 2}})},
                 {"p2", party("p2", {{"myScore", 500}, {"roundsPlayed", 2}})}});
    // The third argument is the unlimited ticket's start time and the last asks for a redo; both
    // now appear in the post.
    FuturePtr redo = service().startQuiz(quizOf(quizObject(10, {})), {}, NOW - 5, false, true);
    EXPECT_EQ(sent("api/v3/party/quiz/start", "redo"), "true");
    // The time is compared as a parsed number, so the way it is written as text does not matter.
    const Either clicked = Json::parse(sent("api/v3/party/quiz/start", "unlimitedTicketStartTime"));
    ASSERT_TRUE(clicked.isRight());
    EXPECT_EQ(clicked.getRight().toNumber(), NOW - 5);
    respond("api/v3/party/quiz/start", Value::object({{"quiz", Value::object({{"id", "q1"}})}}));
    ASSERT_TRUE(redo->isSuccess());
    // A limited party, here with maxRounds 3, starts over once the redo succeeds: it is marked
    // paid, and its score of 900 and 3 rounds go back to 0.
    EXPECT_TRUE(stored("p1")->paid());
    EXPECT_EQ(stored("p1")->myTotalScore(), 0);
    EXPECT_EQ(stored("p1")->roundsPlayed(), 0);

    // This quiz has to belong to p2, so it is built from that party directly; quizOf gives quizzes
    // of p1.
    const PartyQuizPtr unlimited =
        service().processQuizWithCachedUsers(stored("p2"), Value::object({{"quiz", quizObject(10, {})}}));
    // A redo is asked for here too, so the missing round limit is what keeps the score at 500.
    FuturePtr start = service().startQuiz(unlimited, {}, 0, false, true);
    respond("api/v3/party/quiz/start", Value::object({{"quiz", Value::object({{"id", "q2"}})}}));
    ASSERT_TRUE(start->isSuccess());
    EXPECT_FALSE(stored("p2")->paid()) << "a party without a round limit is left as it was";
    EXPECT_EQ(stored("p2")->myTotalScore(), 500);
}

TEST_F(PartyServiceRoundsTest, AFailedStartClearsThePreloaderAndDropsTheStoredRoundsOnlyForTheSetCodes) {
    struct Case {
        const char* code;
        bool dropped;
    };
    for (const Case& c : {Case{"INSUFFICIENT_VIP", false}, Case{"NOT_CONNECTED", false}, Case{"CANT_AFFORD_ENTRY", true}}) {
        SCOPED_TRACE(c.code);
        // Both stores are filled before the start fails. The order matters: q1 has to move to the
        // finished rounds before q2 can take the party's started slot.
        playedRound("q1");
        storeStartedRound(quizObject(10, {}, {{"id", "q2"}}), 3);
        ASSERT_EQ(finishedQuizId(), "q1");
        // The test keeps its own pointer, since the service lets go of the preloader and it could
        // not be asked afterwards whether it was aborted.
        auto preloader = service().getQuizPreloader(stored("p1"));
        FuturePtr start = service().startQuiz(quizOf(quizObject(10, {})), {});
        // The connection case is a lost request and not a reply with that code, so it needs its
        // own way of failing.
        if (std::string(c.code) == "NOT_CONNECTED")
            failOffline("api/v3/party/quiz/start");
        else
            refuse("api/v3/party/quiz/start", c.code);
        EXPECT_TRUE(start->isFailure());
        EXPECT_FALSE(service().quizPreloader());
        EXPECT_TRUE(preloader->isAborted());
        // CANT_AFFORD_ENTRY drops both the started and the finished round of the party; the other
        // two codes leave q2 and q1 where they are.
        EXPECT_EQ(startedQuizId(), c.dropped ? "none" : "q2");
        EXPECT_EQ(finishedQuizId(), c.dropped ? "none" : "q1");
        // Rounds kept by one case would otherwise still be there in the next, as would its
        // requests.
        manager.removeStoredQuizData("p1");
        manager.removeStoredFinishedQuizzesOf("p1");
        http.sent.clear();
    }
}

TEST_F(PartyServiceRoundsTest, AStartReplyWithoutAQuizIdAppliesItsResourcesThenFailsAndStoresNothing) {
    // Created only so that its removal after the failed start can be seen.
    service().getQuizPreloader(stored("p1"));
    const PartyQuizPtr quiz = quizOf(quizObject(10, {}));
    FuturePtr start = service().startQuiz(quiz, {});
    // The quiz object is present but empty. The reply is no error in itself, so the coins are
    // applied before the missing id turns the start into a failure.
    respond("api/v3/party/quiz/start", Value::object({{"coins", 321}, {"quiz", Value::object()}}));
    EXPECT_EQ(outcome(start), "START_WITHOUT_QUIZ_ID");
    EXPECT_EQ(proxy().getUser()->cash(), 321) << "the entry was paid: the balances follow the server";
    EXPECT_FALSE(quiz->hasId());
    EXPECT_EQ(startedQuizId(), "none");
    EXPECT_FALSE(service().quizPreloader());
    EXPECT_TRUE(clientLogHas("a start reply without a quiz id"));
}

// --- Finish and resend

TEST_F(PartyServiceRoundsTest, AFinishIsRetriedTwiceOutsideTheSetAndHandledAsOneSuccess) {
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    auto play = playedRound("q1");
    ASSERT_EQ(finishedQuizId(), "q1");
    int finished = 0;
    Lifetime owner;
    service().partyRoundFinished.add([&](const PartyPtr&) { ++finished; }, owner);
    // Taken as a baseline so that the check below measures only what this finish adds.
    const int roundsBefore = manager.getNumPartyRoundsPlayed(false);

    FuturePtr finish = service().finishQuiz(play->quiz(), play);
    // Two lost posts use up both repeats, and the third post gets the reply.
    ASSERT_TRUE(failOffline("api/v3/party/quiz/finish"));
    ASSERT_TRUE(failOffline("api/v3/party/quiz/finish"));
    respond("api/v3/party/quiz/finish",
            Value::object({{"event", Value::object({{"p1", Value::object({{"myRank", 4}, {"myScore", 1234}, {"roundsPlayed", 1}})}})}}));
    const auto posts = requestsOf("api/v3/party/quiz/finish");
    ASSERT_EQ(posts.size(), 3u);
    // A repeat has to carry the whole round again, so the id and all ten answers are checked in
    // each post.
    for (const HttpRequest* post : posts) {
        EXPECT_EQ(test::FakeHttpTransport::field(*post, "quizId"), "q1");
        const Value answers = answersSent(*post);
        ASSERT_EQ(answers.size(), 10u);
        EXPECT_EQ(answers[1]["isRight"].toBool(), false);
        EXPECT_EQ(answers[1]["time"].toInt(), 801);
        EXPECT_EQ(answers[1]["score"].toInt(), 97);
    }
    EXPECT_TRUE(finish->isSuccess());
    // The listener and the round count react to the one success, not to the three posts.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedQuizId(), "none");
    EXPECT_EQ(stored("p1")->myRank(), 4);
    EXPECT_EQ(stored("p1")->myTotalScore(), 1234);
    EXPECT_EQ(manager.getNumPartyRoundsPlayed(false), roundsBefore + 1);
    EXPECT_EQ(tracked("gameEndTournament").size(), 1u);
}

TEST_F(PartyServiceRoundsTest, AFinishRefusedWithACodeOfTheSetIsSentOnceAndDropsTheStoredRounds) {
    auto play = playedRound("q1");
    // The started round of the same quiz goes; a newer round started meanwhile keeps its answers.
    manager.storeQuizData(CachedQuizData("p1", {}, play->quiz()->initData(), static_cast<std::int64_t>(NOW)));
    FuturePtr finish = service().finishQuiz(play->quiz(), play);
    // A refusal with this code ends the matter after one post, whereas a lost connection is tried
    // again.
    refuse("api/v3/party/quiz/finish", "INVALID_ANSWERS");
    EXPECT_EQ(outcome(finish), "INVALID_ANSWERS");
    EXPECT_EQ(requestsTo("api/v3/party/quiz/finish"), 1);
    EXPECT_EQ(finishedQuizId(), "none");
    EXPECT_EQ(startedQuizId(), "none");
    EXPECT_TRUE(clientLogHas("Error calling quiz/finish:INVALID_ANSWERS"));

    auto second = playedRound("q2");
    // q2 already waits among the finished rounds, so the party's started slot is free for q3.
    storeStartedRound(quizObject(10, {}, {{"id", "q3"}}), 2);
    FuturePtr refused = service().finishQuiz(second->quiz(), second);
    refuse("api/v3/party/quiz/finish", "ALREADY_ANSWERED");
    EXPECT_EQ(finishedQuizId(), "none");
    // The started round is dropped only when its quiz id is that of the refused one; q3 differs
    // from q2 and stays.
    EXPECT_EQ(startedQuizId(), "q3");
}

TEST_F(PartyServiceRoundsTest, AFinishLostToTheNetworkStaysAndTheNextPartyLoadResendsIt) {
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    auto play = playedRound("q1");
    FuturePtr finish = service().finishQuiz(play->quiz(), play);
    // The first post and its two repeats are all lost, after which the finish gives up and the
    // round stays on the device.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(failOffline("api/v3/party/quiz/finish"));
    EXPECT_TRUE(finish->isFailure());
    EXPECT_EQ(requestsTo("api/v3/party/quiz/finish"), 3);
    EXPECT_EQ(finishedQuizId(), "q1") << "kept for a resend";

    const int roundsBefore = manager.getNumPartyRoundsPlayed(false);
    loadParties({{"p1", party("p1")}});
    // Three posts came from the finish itself; the fourth is built from the stored round, not from
    // the playthrough.
    ASSERT_EQ(requestsTo("api/v3/party/quiz/finish"), 4) << "the party reply's processing resends it";
    EXPECT_EQ(fieldOf("api/v3/party/quiz/finish", "quizId"), "q1");
    EXPECT_EQ(answersSent(*lastTo("api/v3/party/quiz/finish")).size(), 10u);
    // The resend is still unanswered at this point, so a second load must not post the same round
    // again.
    loadParties({{"p1", party("p1")}});
    EXPECT_EQ(requestsTo("api/v3/party/quiz/finish"), 4) << "one resend at a time";

    respond("api/v3/party/quiz/finish", Value::object({{"event", Value::object({{"p1", Value::object({{"myScore", 600}})}})}}));
    EXPECT_EQ(finishedQuizId(), "none");
    EXPECT_EQ(stored("p1")->myTotalScore(), 600);
    // An accepted resend counts as a played round just as a direct finish does; only the tracking
    // is left out.
    EXPECT_EQ(manager.getNumPartyRoundsPlayed(false), roundsBefore + 1);
    EXPECT_EQ(tracked("gameEndTournament").size(), 0u) << "a resend tracks nothing";
}

TEST_F(PartyServiceRoundsTest, AResendKeepsTheRoundUnlessTheServerHasItOrKnowsNoSuchQuiz) {
    struct Case {
        const char* code;
        bool kept;
    };
    // INVALID_ANSWERS drops the round after a direct finish but keeps it after a resend, so the
    // two paths need separate sets of codes.
    for (const Case& c : {Case{"INVALID_ANSWERS", true}, Case{"ALREADY_ANSWERED", false}, Case{"INVALID_QUIZ_ID", false}}) {
        SCOPED_TRACE(c.code);
        // The first case leaves q1 in the store, so it is cleared before the next case plays its
        // own round.
        manager.removeStoredFinishedQuizzesOf("p1");
        playedRound("q1");
        http.sent.clear();
        loadParties({{"p1", party("p1")}});
        ASSERT_EQ(requestsTo("api/v3/party/quiz/finish"), 1);
        refuse("api/v3/party/quiz/finish", c.code);
        // Still one post after the refusal: a refused resend is not repeated straight away.
        EXPECT_EQ(requestsTo("api/v3/party/quiz/finish"), 1);
        EXPECT_EQ(finishedQuizId(), c.kept ? "q1" : "none");
        EXPECT_TRUE(clientLogHas(std::string("Error calling quiz/finish on a cached finished quiz: ") + c.code));
    }
}

// --- Leaderboard and collect

TEST_F(PartyServiceRoundsTest, ALeaderboardRanksTiesAtTheBetterPlaceAndOrdersThemByName) {
    FuturePtr board = service().getLeaderboard(stored("p1"));
    EXPECT_EQ(fieldOf("api/v3/party/leaderboard", "eventId"), "p1");
    auto user = [](const char* name, int score) { return Value::object({{"displayName", name}, {"score", score}}); };
    respond("api/v3/party/leaderboard",
            Value::object({{"event", Value::object({{"p1", Value::object({{"users", Value::object({{"1", user("carl", 1000)},
                                                                                                      {"2", user("bob", 1200)},
                                                                                                      {ME, user("me", 300)},
                                                                                                      {"3", user("Alice", 1200)},
                                                                                                      {"4", user("dave", 1000)}})}})}})}}));
    ASSERT_TRUE(board->isSuccess());
    Strings rows;
    for (const Value& row : *board->result()->getRight().asList()) {
        auto entry = row.as<LeaderboardEntry>();
        rows.push_back(entry->displayName() + ":" + std::to_string(entry->rank()));
    }
    // A rank is one more than the number of better scores. Alice and bob with 1200 share 1, carl
    // and dave with 1000 have two above them and share 3, and me with 300 has four above and gets
    // 5.
    EXPECT_EQ(rows, (Strings{"Alice:1", "bob:1", "carl:3", "dave:3", "me:5"}));
    // The player's own row is also written into the stored party, both rank and score.
    EXPECT_EQ(stored("p1")->myRank(), 5);
    EXPECT_EQ(stored("p1")->myTotalScore(), 300);

    // No party with the id old is stored. The rows are still returned, and the log notes that
    // there was no party to update.
    const std::vector<LeaderboardEntry> gone = service().processLeaderboard(
        Value::object({{"event", Value::object({{"old", Value::object({{"users", Value::object({{"1", user("x", 5)}})}})}})}}));
    EXPECT_EQ(gone.size(), 1u);
    EXPECT_TRUE(clientLogHas("[PartyService] got a leaderboard for a party that no longer exists"));
    EXPECT_TRUE(service().processLeaderboard(Value::object()).empty());
}

TEST_F(PartyServiceRoundsTest, ACollectAppliesTheResourcesRemovesThePartyAndGivesTheRanksReward) {
    // A reward band covers its ranks inclusively, from fromRank to toRank.
    auto band = [](int from, int to, int coins) {
        return Value::object({{"fromRank", from}, {"toRank", to}, {"coins", coins}});
    };
    loadParties({{"p1", party("p1", {{"rewards", Value::list({band(1, 1, 500), band(2, 5, 200)})}})},
                 {"p2", party("p2")}});
    // Asked while a party load is in flight: sent once the load has succeeded.
    loop().advance(601000);  // past the kept reply's 600 s
    FuturePtr loading = service().getParties();
    // The collect is held back because the load it overlaps is still unanswered, so no post is
    // counted yet.
    FuturePtr collect = service().collectReward(stored("p1"));
    EXPECT_EQ(requestsTo("api/v3/party/collect"), 0);
    respond("api/v3/party/current", partiesReply({{"p1", party("p1", {{"rewards", Value::list({band(1, 1, 500), band(2, 5, 200)})}})},
                                                  {"p2", party("p2")}}));
    // The load needs both the current and the future list, so the waiting collect goes out only
    // after this second reply.
    respond("api/v3/party/future", Value::object({{"shortEvent", Value::object()}}));
    ASSERT_TRUE(loading->isSuccess());
    ASSERT_EQ(requestsTo("api/v3/party/collect"), 1);
    EXPECT_EQ(fieldOf("api/v3/party/collect", "eventId"), "p1");
    auto user = [](const char* name, int score) { return Value::object({{"displayName", name}, {"score", score}}); };
    // The rank is worked out from the scores in this reply: 600 is behind ann's 900, so rank 2,
    // which falls in the band from 2 to 5 and pays 200, not 500.
    respond("api/v3/party/collect",
            Value::object({{"coins", 1700},
                           {"event", Value::object({{"p1", Value::object({{"users", Value::object({{"7", user("ann", 900)},
                                                                                                      {ME, user("me", 600)}})}})}})}}));
    ASSERT_TRUE(collect->isSuccess());
    auto reward = collect->result()->getRight().as<PartyRewardResult>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->coins(), 200) << "rank 2's reward";
    EXPECT_EQ(proxy().getUser()->cash(), 1700);
    EXPECT_FALSE(stored("p1"));
    EXPECT_EQ(tracked("liveEventsCollectReward").size(), 1u);

    // The party was loaded along with p1 and has no rewards of its own; only the removal after a
    // refusal matters here.
    FuturePtr failed = service().collectReward(stored("p2"));
    refuse("api/v3/party/collect", "SERVER_ERROR");
    EXPECT_EQ(outcome(failed), "SERVER_ERROR");
    EXPECT_FALSE(stored("p2")) << "a failed collect removes the party too";
}

}  // namespace
}  // namespace qx
