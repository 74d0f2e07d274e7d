/*
 * Drives the challenge state machine through the quiz controller and checks which states it
 * passes, then checks the game model on its own. The machine tests put challenges in the
 * controller's list, start one, send triggers, and read the state name together with what the
 * host, log, tracker and signal recorders caught. The model tests build a PvPModel from a request
 * object and look at its ids, its request data and the challenge it finds or creates. Finding a
 * challenge also makes it the controller's active one, so model and controller are checked
 * together there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "party/badges/PartyBadge.h"
#include "pvp/PvPStateQuizCancelled.h"
#include "pvp/PvpStateDestroy.h"
#include "pvp/PvpStateFinished.h"
#include "pvp/PvpStateInit.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/PvpStatePickAPlaylist.h"
#include "pvp/PvpStatePlayQuiz.h"
#include "pvp/PvpStatePostPlayQuiz.h"
#include "pvp/PvpStatePrepareQuiz.h"
#include "pvp/PvpStatePrepareShop.h"
#include "pvp/PvpStateResumePrepareQuiz.h"
#include "pvp/PvpStateShowPreviousResults.h"
#include "pvp/QuizControllerFixture.h"
#include "shop/FeaturedPlaylist.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// A round of a challenge: created by creator, in that state.
Value roundData(const std::string& creator, const std::string& state) {
    // The genre name turns up again as the model's playlistName once the challenge is found, which
    // is where "Hits" comes from in the model tests.
    return Value::object({{"createdBy", creator},
                          {"currentState", state},
                          {"createdAt", test::SessionFixture::NOW - 100},
                          {"genreName", "Hits"}});
}

// Adds a way to bring the held machine into a given state and to filter the host's recorded calls.
// The state is reached by sending triggers, not by setting it, so the states on the way are
// entered as well.
class PvpMachineTest : public test::QuizControllerFixture {
protected:
    // Starts the held challenge machine with the opponent o1 and drives it to the state.
    void reach(const std::string& state) {
        setList({challengeWith("p1", "o1")});
        // With the flag set, the machine starts in PvpStatePrepareShop, from which the roads below
        // lead on. PvpStatePrepareQuiz is opened without the flag, because this challenge then
        // routes there by itself and needs no trigger.
        quizController.playChallengeWithUserId("o1", state != "PvpStatePrepareQuiz");
        auto machine = pvpMachine();
        // Each road lists the triggers to send after the start, in order. PvpStatePostPlayQuiz
        // takes four: from PrepareShop to PickAPlaylist, PrepareQuiz, PlayQuiz and PostPlayQuiz. A
        // state that is not a key here makes at() throw std::out_of_range, so a new target needs a
        // row.
        const std::map<std::string, Strings> roads = {
            {"PvpStatePrepareShop", {}},
            {"PvpStatePickAPlaylist", {PvpMachine::TRIGGER_PICK_A_PLAYLIST}},
            {"PvpStatePrepareQuiz", {}},
            {"PvpStatePostPlayQuiz", {PvpMachine::TRIGGER_PICK_A_PLAYLIST, PvpMachine::TRIGGER_PREPARE_QUIZ,
                                      PvpMachine::TRIGGER_PLAY_QUIZ, PvpMachine::TRIGGER_GO_TO_POST_PLAY_QUIZ}},
        };
        for (const std::string& trigger : roads.at(state)) machine->handleTrigger(trigger);
        // A failed assertion leaves this helper but not the test that called it; a caller that
        // depends on the state has to compare stateName() itself.
        ASSERT_EQ(stateName(), state);
    }
    // rfind at position 0 matches the start of a call, so calls recorded with arguments behind
    // their name are found too. The order of the calls is kept.
    std::vector<std::string> callsTo(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : host.calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
};

// Asks each of the 12 states for its target under each of the 10 triggers, 120 questions, and
// expects exactly 19 answers. A transition that is added, dropped or redirected in the machine
// changes the list and fails the comparison.
TEST_F(PvpMachineTest, TheMachineHasExactlyTheTablesTransitions) {
    setList({challengeWith("p1", "o1")});
    quizController.playChallengeWithUserId("o1");
    auto m = pvpMachine();
    // The order of these rows and of the triggers below fixes the order of the expected list: by
    // state first, then by trigger. Moving a row here means moving its lines there.
    const std::vector<std::pair<State*, std::string>> states = {
        {m->stateInit(), "Init"},
        {m->stateNewChallengeScreen(), "NewChallengeScreen"},
        {m->statePrepareShop(), "PrepareShop"},
        {m->statePickAPlaylist(), "PickAPlaylist"},
        {m->statePrepareQuiz(), "PrepareQuiz"},
        {m->stateShowPreviousResults(), "ShowPreviousResults"},
        {m->stateResumePrepareQuiz(), "ResumePrepareQuiz"},
        {m->statePlayQuiz(), "PlayQuiz"},
        {m->statePostPlayQuiz(), "PostPlayQuiz"},
        {m->stateQuizCancelled(), "QuizCancelled"},
        {m->stateFinished(), "Finished"},
        {m->stateDestroy(), "Destroy"},
    };
    // Written out as plain strings, so the names of the triggers are held fixed along with the
    // transitions.
    const Strings triggers = {"showNewChallengeScreen", "prepareQuiz", "showPreviousResults", "resumePrepareQuiz",
                              "pickAPlaylist", "doPlayQuiz", "goToPostPlayQuiz", "quizCancelled", "finished",
                              "readyForDestruction"};
    Strings roads;
    for (const auto& [state, name] : states)
        for (const std::string& trigger : triggers)
            if (State* target = state->getTargetState(trigger)) {
                // The result is used without a comparison with end(), so each state that a
                // transition can lead to has to be listed in states.
                const auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.first == target; });
                roads.push_back(name + " " + trigger + " " + it->second);
            }
    // From PrepareQuiz up to PostPlayQuiz there is no quizCancelled row, and Destroy has no row at
    // all, which makes it the end of the machine.
    EXPECT_EQ(roads, (Strings{
                         "Init showNewChallengeScreen NewChallengeScreen",
                         "Init prepareQuiz PrepareQuiz",
                         "Init pickAPlaylist PrepareShop",
                         "NewChallengeScreen prepareQuiz PrepareQuiz",
                         "NewChallengeScreen quizCancelled QuizCancelled",
                         "PrepareShop pickAPlaylist PickAPlaylist",
                         "PrepareShop quizCancelled QuizCancelled",
                         "PickAPlaylist prepareQuiz PrepareQuiz",
                         "PickAPlaylist quizCancelled QuizCancelled",
                         "PrepareQuiz showPreviousResults ShowPreviousResults",
                         "PrepareQuiz doPlayQuiz PlayQuiz",
                         "ShowPreviousResults resumePrepareQuiz ResumePrepareQuiz",
                         "ResumePrepareQuiz doPlayQuiz PlayQuiz",
                         "PlayQuiz goToPostPlayQuiz PostPlayQuiz",
                         "PostPlayQuiz prepareQuiz PrepareQuiz",
                         "PostPlayQuiz pickAPlaylist PickAPlaylist",
                         "PostPlayQuiz finished Finished",
                         "QuizCancelled finished Finished",
                         "Finished readyForDestruction Destroy",
                     }));
    // The challenge started in PrepareQuiz, so doPlayQuiz is accepted and leads to PlayQuiz.
    // PlayQuiz has no quizCancelled row, so the second trigger leaves the state as it is.
    m->handleTrigger("doPlayQuiz");
    m->handleTrigger("quizCancelled");
    EXPECT_EQ(stateName(), "PvpStatePlayQuiz") << "a trigger without a row does nothing";
}

// The caller's flag and the challenge that is found choose the first state. The flag wins over an
// existing challenge. Without it, a received first challenge with an opponent opens the new
// challenge screen, an open round goes straight to preparing, and a completed round, no round or
// no challenge goes to the shop step.
TEST_F(PvpMachineTest, TheFirstStateRoutesByTheFlagAndTheChallengesRound) {
    struct Case {
        std::string name;
        std::function<void(QuizController&)> start;
        std::string expected;
    };
    auto received = challengeWith("p1", "o1");
    received->setIsFirstChallenge(true);
    // It has no opponent id, so its case opens it by pvpId. It is marked as a first challenge like
    // the one above, and the missing opponent alone sends it past the new challenge screen.
    auto receivedWithoutOpponent = challengeWith("p2", "");
    receivedWithoutOpponent->setIsFirstChallenge(true);
    auto mine = challengeWith("p3", "o3", {{"quiz", roundData(ME, "init")}});
    auto theirs = challengeWith("p4", "o4", {{"quiz", roundData("o4", "secondPlayerTurn")}});
    auto completed = challengeWith("p5", "o5", {{"quiz", roundData("o5", "completed")}});
    auto noRound = std::make_shared<PvPStatus>();
    // The object has no "quiz" key, so this challenge exists without a round, unlike the completed
    // one.
    noRound->initWithObject(Value::object({{"pvpId", "p6"}, {"aId", ME}, {"bId", "o6"}, {"opponentName", "Six"}}), true);
    controller.addPreviousBlockedPvp(noRound);
    setList({received, receivedWithoutOpponent, mine, theirs, completed});
    const std::vector<Case> cases = {
        {"new flag with an existing challenge", [](QuizController& q) { q.playChallengeWithUserId("o1", true); },
         "PvpStatePrepareShop"},
        {"a received first challenge", [](QuizController& q) { q.playChallengeWithUserId("o1"); },
         "PvpStateNewChallengeScreen"},
        {"a received first challenge without opponent", [](QuizController& q) { q.playChallengeWithPvpId("p2"); },
         "PvpStatePrepareQuiz"},
        {"the player's own new round", [](QuizController& q) { q.playChallengeWithUserId("o3"); }, "PvpStatePrepareQuiz"},
        {"the opponent's round", [](QuizController& q) { q.playChallengeWithUserId("o4"); }, "PvpStatePrepareQuiz"},
        {"a completed round", [](QuizController& q) { q.playChallengeWithUserId("o5"); }, "PvpStatePrepareShop"},
        {"no round", [](QuizController& q) { q.playChallengeWithUserId("o6"); }, "PvpStatePrepareShop"},
        {"no challenge", [](QuizController& q) { q.playChallengeWithPvpId("unknown"); }, "PvpStatePrepareShop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the id first makes the check below prove that this very start set one. The
        // previous case's game is not cancelled, so each start also has to replace the one before
        // it.
        tracker.resetGameId();
        c.start(quizController);
        EXPECT_EQ(stateName(), c.expected);
        EXPECT_TRUE(tracker.getGameId()) << "a new game id";
    }
}

// One trigger has to run the whole chain of QuizCancelled, Finished and Destroy before
// handleTrigger returns, as no send is waiting. On the way the screen goes back, the rotation and
// the active challenge are dropped, and the shop and the game id are cleared.
TEST_F(PvpMachineTest, ACancelInACancellableStateGoesBackClearsAndDestroysAtOnce) {
    for (const std::string state : {"PvpStateNewChallengeScreen", "PvpStatePrepareShop", "PvpStatePickAPlaylist"}) {
        SCOPED_TRACE(state);
        // reach() has no road to the new challenge screen, so this state is opened with a received
        // first challenge.
        if (state == "PvpStateNewChallengeScreen") {
            auto received = challengeWith("p1", "o1");
            received->setIsFirstChallenge(true);
            setList({received});
            quizController.playChallengeWithUserId("o1");
        } else {
            reach(state);
        }
        ASSERT_EQ(stateName(), state);
        auto machine = pvpMachine();
        EXPECT_TRUE(controller.hasActivePvpStatus());
        EXPECT_TRUE(quizController.rotation());
        // The empty listener is there to be removed: a count of 0 after the cancel shows that the
        // signal was cleared and did not merely start out empty.
        quizController.userHasClosedInterstitial.add([] {});
        // Drops what the start recorded, so the lists and counts below hold the effects of the
        // cancel alone.
        host.calls.clear();
        log.clear();
        heard.clear();

        machine->handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
        EXPECT_EQ(callsTo("previousScreen"), Strings{"previousScreen"});
        EXPECT_EQ(quizController.rotation(), nullptr);
        EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u);
        EXPECT_FALSE(controller.hasActivePvpStatus());
        EXPECT_EQ(logged("ShopController.clear"), Strings{"ShopController.clear"});
        EXPECT_FALSE(tracker.getGameId());
        EXPECT_EQ(stateName(), "PvpStateDestroy");
        EXPECT_EQ(machine->pvpModel(), nullptr);
        EXPECT_FALSE(quizController.isActive());
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "machineFinished"), 1);
    }
}

// Finished holds the machine back while waitingForAllAsyncCalls has not ended and lets it go on
// success and on failure alike. Without a future it passes straight through to Destroy.
TEST_F(PvpMachineTest, TheFinishedStateWaitsForAnOpenSendWhateverItsOutcome) {
    struct Case {
        std::string name;
        std::function<void(const TriggerFuturePtr&)> end;
    };
    const std::vector<Case> cases = {
        {"none sent", nullptr},
        {"a send that succeeds", [](const TriggerFuturePtr& f) { f->complete(); }},
        {"a send that fails", [](const TriggerFuturePtr& f) { f->fail(Value("IOError")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reach("PvpStatePostPlayQuiz");
        auto machine = pvpMachine();
        auto sending = std::make_shared<TriggerFuture>();
        // The case without an end function leaves the future null, which means that nothing is
        // being sent.
        if (c.end) machine->waitingForAllAsyncCalls = sending;
        heard.clear();
        machine->handleTrigger(PvpMachine::TRIGGER_FINISHED);
        // Until the future ends, the machine rests in Finished and the controller still counts as
        // active. Ending the future is all it takes to move on; no further trigger is sent.
        if (c.end) {
            EXPECT_EQ(stateName(), "PvpStateFinished");
            EXPECT_TRUE(quizController.isActive());
            c.end(sending);
        }
        EXPECT_EQ(stateName(), "PvpStateDestroy");
        EXPECT_EQ(machine->waitingForAllAsyncCalls, nullptr);
        EXPECT_FALSE(quizController.isActive());
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "machineFinished"), 1);
        machine->handleTrigger(PvpMachine::TRIGGER_PREPARE_QUIZ);
        EXPECT_EQ(stateName(), "PvpStateDestroy") << "a destroyed machine ignores every trigger";
    }
}

// The game model alone.
class PvPModelTest : public test::QuizControllerFixture {};

// The opponent id goes before the challenge id: with both "o1" and "p1" the result is "oppId_o1".
// A practice game takes the bot's own id without a prefix, even though its request names "o1" as
// well. Empty ids count as absent, and a login alone gives no id.
TEST_F(PvPModelTest, TheLoaderIdNamesTheOpponentTheChallengeOrThePracticeBot) {
    auto bot = std::make_shared<PvPStatus>();
    bot->initWithOpponentData(Value::object({{"opponentId", "bot-1"}, {"opponentName", "Cadence R."}}));
    struct Case {
        std::string name;
        Value request;
        std::optional<std::string> loaderId;
    };
    const std::vector<Case> cases = {
        {"opponent", Value::object({{"opponentId", "o1"}, {"pvpId", "p1"}}), "oppId_o1"},
        {"challenge id only", Value::object({{"pvpId", "p1"}}), "pvpId_p1"},
        {"practice", Value::object({{"pvpStatus", Value(bot)}, {"opponentId", "o1"}, {"isPractice", true}}), "bot-1"},
        {"neither", Value::object({{"opponentLogin", "leo"}}), std::nullopt},
        {"empty ids", Value::object({{"opponentId", ""}, {"pvpId", ""}}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PvPModel model(c.request);
        EXPECT_EQ(model.getLoaderId(), c.loaderId);
    }
    // The rows are picked by position: 2 is the practice request and 0 the plain opponent, so
    // reordering the cases above changes what is checked here.
    EXPECT_TRUE(PvPModel(cases[2].request).getIsPractice());
    EXPECT_FALSE(PvPModel(cases[0].request).getIsPractice());
}

// The install id in the request is overwritten, while a user id is added only where none is given.
// The comparison is made on JSON text, so key order counts: "installId" keeps its place when
// replaced, and new keys go to the end.
TEST_F(PvPModelTest, TheRequestKeepsAGivenUserIdAndAlwaysTakesTheInstallId) {
    PvPModel own(Value::object({{"opponentId", "o1"}, {"installId", "old"}}));
    EXPECT_EQ(Json::stringify(own.prepareQuizRequestData()), R"({"opponentId":"o1","installId":"install-1","userId":"42"})");
    PvPModel given(Value::object({{"userId", "someone"}}));
    // Preparing twice shows that a second call neither repeats keys nor alters the values of the
    // first.
    given.prepareQuizRequestData();
    EXPECT_EQ(Json::stringify(given.prepareQuizRequestData()), R"({"userId":"someone","installId":"install-1"})");
}

// Before init() the model knows no challenge and shows "?" as the name. init() looks the challenge
// up in the controller's list, copies the opponent and playlist from it and makes it the active
// one.
TEST_F(PvPModelTest, TheChallengeIsFoundAndMadeActiveWithItsOpponent) {
    auto standing = challengeWith("p1", "o1", {{"quiz", roundData("o1", "secondPlayerTurn")}});
    setList({standing});
    PvPModel byOpponent(Value::object({{"opponentId", "o1"}}));
    EXPECT_EQ(byOpponent.opponentName, "?");
    byOpponent.init();
    EXPECT_EQ(byOpponent.pvpStatus, standing);
    EXPECT_EQ(byOpponent.opponentName, "name-o1");
    EXPECT_EQ(byOpponent.opponentId, "o1");
    EXPECT_EQ(byOpponent.playlistName, "Hits");
    EXPECT_EQ(controller.getActivePvpStatus(), standing);

    // A lookup that finds nothing also takes away the active challenge set by the model above, so
    // an unsuccessful init() does not leave the old one in place.
    PvPModel none(Value::object({{"pvpId", "unknown"}}));
    none.init();
    EXPECT_EQ(none.pvpStatus, nullptr);
    EXPECT_EQ(none.opponentName, "?");
    EXPECT_FALSE(controller.hasActivePvpStatus());
}

// The reply is read in three steps: one creates the challenge, one brings rounds that are already
// parsed, and one has to build its previous round from the reply. The challenge object stays the
// same from the first reply on, so others that hold it see the new round.
TEST_F(PvPModelTest, TheFirstReplyCreatesTheChallengeAndTheNextOnlyReplacesItsRound) {
    PvPModel model(Value::object({{"opponentLogin", "leo"}}));
    model.init();
    const Value reply = Value::object({{"opponentId", "o7"},
                                       {"opponentName", "Leo"},
                                       {"pvpId", "p7"},
                                       {"chatStatus", Value::object({{"state", "Allowed"}})},
                                       {"quiz", roundData(ME, "init")}});
    model.processQuizDataFromServer(reply, nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.pvpStatus);
    const PvPStatusPtr created = model.pvpStatus;
    EXPECT_EQ(created->getPvpId(), "p7");
    EXPECT_EQ(model.opponentName, "Leo");
    EXPECT_EQ(created->getQuiz(), model.currentQuiz);
    EXPECT_EQ(model.previousQuiz, nullptr) << "no previous round in the reply";
    EXPECT_EQ(controller.getActivePvpStatus(), created);

    auto parsed = std::make_shared<Quiz>(roundData("o7", "secondPlayerTurn"));
    auto previous = std::make_shared<Quiz>(roundData(ME, "completed"));
    // The reply's own round has the creator "x", but the parsed round passed beside it is the one
    // that ends up in the challenge. A ready object goes before the reply's data.
    model.processQuizDataFromServer(Value::object({{"opponentId", "o7"}, {"quiz", roundData("x", "init")}}), parsed, previous, nullptr);
    EXPECT_EQ(model.pvpStatus, created) << "the challenge found first stays";
    EXPECT_EQ(created->getQuiz(), parsed);
    EXPECT_EQ(model.previousQuiz, previous);

    model.processQuizDataFromServer(Value::object({{"opponentId", "o7"}, {"quiz", roundData("o7", "init")},
                                                   {"previousQuiz", roundData(ME, "completed")}}),
                                    nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.previousQuiz);
    EXPECT_EQ(model.previousQuiz->getCreator(), ME) << "built from the reply's previousQuiz";
}

// Without a featured entry the playlist's name comes from the catalogue, here "Disco" for g5. With
// one, both the name and the reference come from the entry; g6 is not added to the catalogue here.
TEST_F(PvPModelTest, APickedPlaylistGoesIntoTheRequest) {
    PvPModel model(Value::object({{"opponentId", "o1"}}));
    catalogue.playlists["g5"] = Playlist::fromObject(Value::object({{"id", "g5"}, {"name", "Disco"}}));
    model.updateWithSelectedPlaylist("g5", nullptr);
    EXPECT_EQ(model.quizRequestData["genreId"].text(), "g5");
    EXPECT_EQ(model.playlistName, "Disco");
    auto featured = std::make_shared<FeaturedPlaylist>(
        Value::object({{"type", "free"}, {"name", "Featured"}, {"id", "g6"}, {"ref", "promo-1"}}));
    model.updateWithSelectedPlaylist("g6", featured);
    EXPECT_EQ(model.quizRequestData["genreId"].text(), "g6");
    EXPECT_EQ(model.quizRequestData["featuredRef"].text(), "promo-1");
    EXPECT_EQ(model.playlistName, "Featured");
}

}  // namespace
}  // namespace qx
