/*
 * Checks the record that the party manager keeps in local storage: started rounds by party id, a
 * list of finished rounds, the parties seen and the league intro shown. The helpers put parties
 * into the model store, start rounds and build answers, and the tests then compare the manager's
 * own getters with the raw stored object. A round has to be started before a performance is
 * accepted for it, and its tenth answer moves it from the started rounds to the finished ones.
 * Other tests cover the count of rounds played, the first league popup, and what logout and login
 * do to the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/PartyManagerFixture.h"
#include "party/logic/PartyQuiz.h"
#include "server/Counter.h"
#include "server/MobileAuthController.h"
#include "server/UserCounterController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class PartyManagerRecordTest : public test::PartyManagerFixture {
protected:
    // Tests write, read and delete the record under this key directly, so it has to match the key
    // the manager uses.
    static constexpr const char* KEY = "Party.LOCAL_STORED_DATA";

    // Puts the party straight into the model store without a server reply; the extra entries
    // override or add to the fields of the default party object.
    PartyPtr storeParty(const std::string& id, std::initializer_list<ValueObject::Entry> extra = {}) {
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(party(id, extra));
        Vono::store().updateModel(p, true);
        return p;
    }
    // A started round of the party with that quiz id, stored as the start does.
    void startRound(const std::string& partyId, const std::string& quizId) {
        // Only the start is stored here, without a performance, so the manager reports no
        // performance for the party until one is stored.
        manager.storeQuizData(CachedQuizData(partyId, {"preGameXpBoost"}, Value::object({{"id", quizId}}),
                                             static_cast<std::int64_t>(NOW)));
    }
    static MyQuizAnswers answers(int count) {
        std::vector<PartyAnswer> given;
        // The answers are identical because only their number matters: nine leave a round started
        // and ten finish it.
        for (int i = 0; i < count; ++i) given.emplace_back(true, 1200, 800, std::vector<std::string>{});
        return MyQuizAnswers({"preGameXpBoost"}, std::move(given));
    }
    static PartyQuiz quizOf(const PartyPtr& p, const std::string& quizId) {
        PartyQuiz quiz(p, "pl", {}, {}, 0, Value::object({{"id", quizId}}));
        // The id is set on the quiz as well as in its raw object, since a performance is matched
        // to the started round by quiz id.
        quiz.setId(quizId);
        return quiz;
    }
    Value storedRecord() { return fakes.storage->loadObject(KEY); }
    // The quiz ids of the finished rounds in the stored record, in order.
    Strings storedFinishedIds() {
        Strings ids;
        const Value finished = storedRecord().get("storedFinishedQuizzes");
        // The ids come out in list order, so comparing them also checks which round is the oldest.
        for (std::size_t i = 0; i < finished.size(); ++i) ids.push_back(finished[i].get("quizData").get("id").toText());
        return ids;
    }
};

TEST_F(PartyManagerRecordTest, TheTenthAnswerMovesTheRoundToTheFinishedOnesWhichWaitOldestFirst) {
    PartyPtr p1 = storeParty("p1");
    PartyPtr p2 = storeParty("p2");
    startRound("p1", "q1");
    EXPECT_FALSE(manager.hasStoredQuizPerformance("p1")) << "no answers before the start succeeded";
    // Zero answers still create a performance, which is how a round that has begun differs from
    // one that was only stored.
    EXPECT_TRUE(manager.storeQuizPerformance(quizOf(p1, "q1"), answers(0)));
    EXPECT_TRUE(manager.hasStoredQuizPerformance("p1")) << "a performance with no answer counts";
    EXPECT_TRUE(manager.storeQuizPerformance(quizOf(p1, "q1"), answers(9)));
    EXPECT_EQ(storedRecord().get("storedQuizzes").get("p1").get("performance").get("answers").size(), 9u);

    // The tenth answer changes two places in one call: the entry under p1 goes and q1 joins the
    // finished list.
    EXPECT_TRUE(manager.storeQuizPerformance(quizOf(p1, "q1"), answers(10)));
    EXPECT_FALSE(storedRecord().get("storedQuizzes").has("p1"));
    EXPECT_EQ(storedFinishedIds(), Strings{"q1"});

    // A second finished round waits beside the first, which a newer one never replaces.
    startRound("p2", "q2");
    EXPECT_TRUE(manager.storeQuizPerformance(quizOf(p2, "q2"), answers(10)));
    EXPECT_EQ(storedFinishedIds(), (Strings{"q1", "q2"}));
    // Reading the oldest round does not take it out: q1 is still in the list when it is checked
    // again below.
    CachedQuizDataPtr oldest = manager.getStoredFinishedQuizData();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->quizData.get("id").toText(), "q1");
    ASSERT_TRUE(oldest->performance);
    EXPECT_EQ(oldest->performance->answers().size(), 10u);

    // Removal by id reaches a round that is not the oldest; the call without an id then takes the
    // one that is left.
    manager.removeStoredFinishedQuizData(std::string("q2"));
    EXPECT_EQ(storedFinishedIds(), Strings{"q1"});
    manager.removeStoredFinishedQuizData();
    EXPECT_TRUE(storedFinishedIds().empty());
    EXPECT_EQ(manager.getStoredFinishedQuizData(), nullptr);
}

TEST_F(PartyManagerRecordTest, PerformancesWithoutTheirStartedRoundAreRefused) {
    PartyPtr p1 = storeParty("p1");
    // The party exists but has no started round, so the performance has nothing to attach to and
    // false is returned.
    EXPECT_FALSE(manager.storeQuizPerformance(quizOf(p1, "q1"), answers(1)));
    EXPECT_TRUE(consoleHas("No stored quiz data for performance"));
    startRound("p1", "q1");
    // The party matches but the quiz id differs, "other" against "q1". The refused answers must
    // not end up on the started round, which the last check confirms.
    EXPECT_FALSE(manager.storeQuizPerformance(quizOf(p1, "other"), answers(1)));
    EXPECT_TRUE(consoleHas("Stored quiz data is for a different quiz than performance data"));
    EXPECT_FALSE(manager.hasStoredQuizPerformance("p1"));
}

TEST_F(PartyManagerRecordTest, ARecordReadAtStartDropsFinishedRoundsInTheStartedSlotAndMovesAnOlderFinishedOne) {
    storeParty("p1");
    storeParty("p2");
    Value::List given;
    // Ten answers make a round count as finished, whichever slot of the record it was saved in.
    for (int i = 0; i < 10; ++i) given.push_back(Value::object({{"isRight", true}, {"time", 900}, {"score", 700}}));
    const Value tenAnswers = Value::object({{"answers", Value::list(given)}, {"mods", Value::list()}});
    // The record is written before init because init reads it. It holds a finished round for p1
    // among the started ones and a single finished round for p2 under the older key
    // storedFinishedQuiz.
    fakes.storage->storeObject(
        KEY, Value::object({{"storedQuizzes",
                             Value::object({{"p1", Value::object({{"partyId", "p1"},
                                                                   {"quizData", Value::object({{"id", "q1"}})},
                                                                   {"performance", tenAnswers}})}})},
                            {"storedFinishedQuiz", Value::object({{"partyId", "p2"},
                                                                  {"quizData", Value::object({{"id", "old"}})},
                                                                  {"performance", tenAnswers}})},
                            {"seenParties", Value::object({{"p1", true}})}}));
    manager.init();

    // The finished round of p1 is dropped rather than moved, so the finished list below holds
    // "old" alone and not "q1".
    EXPECT_EQ(manager.getStoredQuizData("p1"), nullptr);
    EXPECT_FALSE(storedRecord().get("storedQuizzes").has("p1")) << "the entry is deleted";
    EXPECT_TRUE(manager.hasSeenParty(*stored("p1")));

    CachedQuizDataPtr finished = manager.getStoredFinishedQuizData();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->quizData.get("id").toText(), "old");
    EXPECT_EQ(storedFinishedIds(), Strings{"old"});
    // The single entry is removed once its round is in the list, so that it cannot be moved a
    // second time at the next start.
    EXPECT_FALSE(storedRecord().has("storedFinishedQuiz"));

    // Its party gone, the finished round is dropped when read.
    service().removeParty(stored("p2"));
    // The getter itself deletes the entry of a missing party, so the stored list has to be checked
    // after this call.
    EXPECT_EQ(manager.getStoredFinishedQuizData(), nullptr);
    EXPECT_TRUE(storedFinishedIds().empty());
}

TEST_F(PartyManagerRecordTest, PartyUpdatesDropStartedRoundsOfPartiesGoneOrNoLongerCurrent) {
    manager.init();
    // The first reply makes three parties known; "unknown" is in neither reply, though a round is
    // started for it below.
    ASSERT_TRUE(respond("api/v3/party/current",
                        partiesReply({{"current", party("current")},
                                      {"ended", party("ended", {{"endTime", NOW - 5}, {"myRank", 3}})},
                                      {"gone", party("gone")}})));
    startRound("current", "q1");
    startRound("ended", "q2");
    startRound("gone", "q3");
    startRound("unknown", "q4");

    // 601 000 ms is just over ten minutes, after which getParties sends a new request for the
    // second reply to answer.
    loop().advance(601'000);
    service().getParties();
    ASSERT_TRUE(respond("api/v3/party/current",
                        partiesReply({{"current", party("current", {{"endTime", NOW + 9000}})},
                                      {"ended", party("ended", {{"endTime", NOW - 5}, {"myRank", 3}})}})));
    // Of four started rounds one stays: "ended" is still in the reply but its end time has passed,
    // "gone" has left the reply, and "unknown" was never in it.
    EXPECT_EQ(storedRecord().get("storedQuizzes").keys(), Strings{"current"});
}

TEST_F(PartyManagerRecordTest, RoundsPlayedAreTheLargestOfFlagCounterAndStoredParties) {
    for (int i = 0; i < 3; ++i) UserCounterController::instance().incrementCounter(Counter::NUM_PARTY_QUIZZES_PLAYED);
    storeParty("a", {{"roundsPlayed", 2}});
    storeParty("b", {{"roundsPlayed", 3}});
    // The flag is unset, the counter is 3 and the stored parties add up to 2 + 3 = 5, so the
    // largest is 5. Passing false only reads and leaves the flag unset.
    EXPECT_EQ(manager.getNumPartyRoundsPlayed(false), 5);
    EXPECT_FALSE(proxy().currentUser()->hasFlag("numPartyQuizzesPlayed"));
    // Called without an argument, the same count is also written to the flag.
    EXPECT_EQ(manager.getNumPartyRoundsPlayed(), 5);
    EXPECT_EQ(proxy().currentUser()->getFlagValue("numPartyQuizzesPlayed").toInt(), 5);

    // flag 4, counter 2, stored 4: the flag becomes 5.
    UserCounterController::instance().resetCounter(Counter::NUM_PARTY_QUIZZES_PLAYED);
    for (int i = 0; i < 2; ++i) UserCounterController::instance().incrementCounter(Counter::NUM_PARTY_QUIZZES_PLAYED);
    // The flag held 5 from the check above and is put back to 4; left at 5 it would win and the
    // increment would give 6.
    UserFlagsController::instance().setFlag("numPartyQuizzesPlayed", 4);
    // Party a has to go, or the stored sum would be 2 + 4 = 6 instead of 4.
    service().removeParty(stored("a"));
    storeParty("b", {{"roundsPlayed", 4}});
    manager.incrementNumPartyRoundsPlayed();
    EXPECT_EQ(proxy().currentUser()->getFlagValue("numPartyQuizzesPlayed").toInt(), 5);
}

TEST_F(PartyManagerRecordTest, TheFirstTimeLeaguePopupComesOnceAboveBronze) {
    // Level 4 is still in the bronze league, so no popup shows and the flag stays unset, which
    // keeps the single showing for the first higher league.
    service().processLevelAndXP(Value::object({{"level", 4}}));
    EXPECT_FALSE(manager.showFirstTimeLeaguePopupIfNecessary());
    EXPECT_FALSE(proxy().currentUser()->hasFlag("seenLeaguePopup"));
    EXPECT_TRUE(manager.hasSeenCurrentLeague()) << "bronze counts as seen";

    // Level 7 is in the silver league, which the record does not yet hold as displayed.
    service().processLevelAndXP(Value::object({{"level", 7}}));
    EXPECT_FALSE(manager.hasSeenCurrentLeague());
    EXPECT_TRUE(manager.showFirstTimeLeaguePopupIfNecessary());
    ASSERT_TRUE(recordingPopup());
    EXPECT_EQ(recordingPopup()->className, "FirstTimeLeaguePopup");
    EXPECT_EQ(recordingPopup()->arguments.at(0).toText(), "SILVER_LEAGUE");
    EXPECT_TRUE(proxy().currentUser()->hasFlag("seenLeaguePopup"));
    EXPECT_TRUE(manager.hasSeenCurrentLeague()) << "so the party list shows no league animation";
    EXPECT_EQ(storedRecord().get("leagueIntroDisplayed").toText(), "SILVER_LEAGUE");
    // The flag set by the first showing blocks this call, although the level is unchanged and
    // still above bronze.
    EXPECT_FALSE(manager.showFirstTimeLeaguePopupIfNecessary());
}

TEST_F(PartyManagerRecordTest, SeenPartiesAreRewrittenOnlyWhenTheSetChanges) {
    storeParty("p1");
    storeParty("p2");
    manager.setCurrentPartiesSeen();
    EXPECT_EQ(storedRecord().get("seenParties").keys(), (Strings{"p1", "p2"}));

    // Deleting the record behind the manager's back makes a write visible: if the second call
    // stored anything, the key would exist again.
    fakes.storage->remove(KEY);
    manager.setCurrentPartiesSeen();
    EXPECT_FALSE(fakes.storage->exists(KEY)) << "the same parties write nothing";

    // A party that leaves changes the set too, so the record is written again with p1 alone.
    service().removeParty(stored("p2"));
    manager.setCurrentPartiesSeen();
    EXPECT_EQ(storedRecord().get("seenParties").keys(), Strings{"p1"});
}

TEST_F(PartyManagerRecordTest, LogoutDeletesTheRecordAndTheNextLoginStartsAgain) {
    // Init comes first so that logout has a running party mode to end, and the seen party gives
    // the record something to lose.
    manager.init();
    storeParty("p1");
    manager.setCurrentPartiesSeen();
    ASSERT_TRUE(fakes.storage->exists(KEY));

    manager.onLoggedOut();
    // The second logout must not add another login handler, or the login below would send two
    // requests.
    manager.onLoggedOut();
    EXPECT_FALSE(fakes.storage->exists(KEY));
    // The party is still in the model store; only the manager's memory of having seen it is gone,
    // along with the record.
    EXPECT_FALSE(manager.hasSeenParty(*stored("p1")));

    // Counted before the login, because init above may already have sent requests of its own.
    const int before = requestsTo("api/v3/party/current");
    MobileAuthController::instance().loggedIn.dispatch(ProfileService::me());
    EXPECT_EQ(requestsTo("api/v3/party/current"), before + 1) << "started once, however often it was ended";
}

}  // namespace
}  // namespace qx
