/*
 * Drives a quiz controller through its public calls and checks what comes out: the state of the
 * machine it holds, the signals gathered in `heard`, the order of its rotation and the requests
 * that reach the scripted transport. Tests that start a challenge fill the stored list first,
 * because the start builds the rotation from it. The first states run inside the starting call, so
 * results can be read straight after it, while replies and awaited futures are completed by hand.
 * GoogleTest builds a new fixture for each test, so controller state carries over between the
 * steps of one test but not into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/QuizControllerFixture.h"
#include "server/User.h"
#include "support/RecordingScreen.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class QuizControllerTest : public test::QuizControllerFixture {
protected:
    // Id, name and picture are the same for both kinds of friend, so any difference in the request
    // data comes from the playing flag.
    static FacebookFriendPtr facebookFriend(bool playing) {
        auto f = std::make_shared<FacebookFriend>("fb1");
        f->setNames("Ann", "Lee");
        f->setPictureURL("https://pictures.example/ann.png");
        f->setIsPlaying(playing);
        return f;
    }
    // The opponent ids of the rotation, current first (drained from a copy).
    Strings rotationOpponents() const {
        Strings out;
        // A missing rotation gets its own marker, because an emptied rotation also exists and
        // comes back as an empty list.
        if (!quizController.rotation()) return {"no rotation"};
        // Reading the entries consumes them, so the copy keeps the controller's own rotation
        // intact for the steps that follow.
        CachedPvpList copy = *quizController.rotation();
        while (!copy.isEmpty()) {
            out.push_back(copy.getCurrentPvpStatus()->getOpponentId());
            copy.consumeCurrentPvpStatus();
        }
        return out;
    }
};

// A new challenge is recognised by its first resting state: PvpStatePrepareShop when new,
// PvpStatePrepareQuiz when an existing one goes on. The request data alone does not tell them
// apart: both userId cases send the same opponentId, and only the extra `true` changes the state.
TEST_F(QuizControllerTest, EveryEntryNamesItsOpponentAndSaysWhetherTheChallengeIsNew) {
    setList({challengeWith("p1", "o1")});
    const auto playing = facebookFriend(true);
    const auto invited = facebookFriend(false);
    struct Case {
        std::string entry;
        std::function<void(QuizController&)> start;
        std::string requestData;
        bool isNew;
        FacebookFriendPtr invitableFriend;
    };
    // The two ways of giving no playlists differ: best match with nullopt leaves the
    // forcedPlaylists key out, while profile with a null Value sends the key as null. The friend
    // lambdas capture by reference, so the two friends must outlive this table.
    const std::vector<Case> cases = {
        {"userId", [](QuizController& q) { q.playChallengeWithUserId("o1"); }, R"({"opponentId":"o1"})", false, nullptr},
        {"userId, new quiz", [](QuizController& q) { q.playChallengeWithUserId("o1", true); }, R"({"opponentId":"o1"})", true,
         nullptr},
        {"pvpId", [](QuizController& q) { q.playChallengeWithPvpId("p1"); }, R"({"pvpId":"p1"})", false, nullptr},
        {"friend who plays", [&](QuizController& q) { q.playChallengeWithFacebookFriend(playing); },
         R"({"opponentFuid":"fb1","opponentFbName":"Ann Lee"})", true, nullptr},
        {"friend who does not play", [&](QuizController& q) { q.playChallengeWithFacebookFriend(invited); },
         R"({"inviteData":{"fbName":"Ann Lee","fbPictureUrl":"https://pictures.example/ann.png"}})", true, invited},
        {"suggested friend who plays", [&](QuizController& q) { q.playChallengeWithSuggestedFacebookFriend(playing); },
         R"({"suggestedFriend":1,"opponentFuid":"fb1","opponentFbName":"Ann Lee"})", true, nullptr},
        {"suggested friend who does not play", [&](QuizController& q) { q.playChallengeWithSuggestedFacebookFriend(invited); },
         R"({"suggestedFriend":2,"inviteData":{"fbName":"Ann Lee","fbPictureUrl":"https://pictures.example/ann.png"}})", true,
         invited},
        {"username", [](QuizController& q) { q.playChallengeWithUserName("leo"); }, R"({"opponentLogin":"leo"})", true, nullptr},
        {"e-mail", [](QuizController& q) { q.playChallengeWithEmail("leo@example.com"); },
         R"({"opponentEmail":"leo@example.com"})", true, nullptr},
        {"random", [](QuizController& q) { q.playChallengeWithRandomUser(); }, R"({"random":1})", true, nullptr},
        {"best match without playlists", [](QuizController& q) { q.playChallengeWithBestMatch("o9", std::nullopt); },
         R"({"bestMatch":1,"opponentId":"o9"})", true, nullptr},
        {"best match with playlists",
         [](QuizController& q) { q.playChallengeWithBestMatch("o9", Value::list({Value("g1"), Value("g2")})); },
         R"({"bestMatch":1,"opponentId":"o9","forcedPlaylists":["g1","g2"]})", true, nullptr},
        {"profile", [](QuizController& q) { q.playChallengeFromProfile("o9", Value::list({Value("g3")})); },
         R"({"profile":1,"opponentId":"o9","forcedPlaylists":["g3"]})", true, nullptr},
        {"profile without playlists", [](QuizController& q) { q.playChallengeFromProfile("o9", Value()); },
         R"({"profile":1,"opponentId":"o9","forcedPlaylists":null})", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // One controller serves all the cases without being cleared, so each start also replaces
        // the machine of the case before. The machine is therefore fetched again after every
        // start.
        c.start(quizController);
        const auto machine = pvpMachine();
        ASSERT_TRUE(machine && machine->pvpModel());
        // The entry's keys; the prepare state and the request layer add theirs as the round is asked for.
        Value entryKeys = machine->pvpModel()->quizRequestData.deepCopy();
        for (const char* added : {"userId", "installId", "requestId", "authToken", "clientVersion", "apiVersion",
                                  "timestamp", "sessionId"})
            entryKeys.remove(added);
        // The comparison is on text, so the order of the keys counts as well as their values:
        // suggestedFriend has to come before opponentFuid, for example.
        EXPECT_EQ(Json::stringify(entryKeys), c.requestData);
        EXPECT_EQ(stateName(), c.isNew ? "PvpStatePrepareShop" : "PvpStatePrepareQuiz");
        // Pointers are compared, so the model must hold the very friend passed in, and null for a
        // friend who already plays.
        EXPECT_EQ(machine->pvpModel()->getInvitableFriend(), c.invitableFriend);
        EXPECT_TRUE(quizController.isActive());
    }
}

TEST_F(QuizControllerTest, TheRecordIsReplacedOnlyAfterTheFirstStatesRan) {
    setList({challengeWith("p1", "o1")});
    // Both values are set on the record of the game before the start, so a record replaced too
    // early would show up as false in the prepare state.
    quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent = true;
    quizController.propertiesOfGlobalInterestToBeUsedSparingly().numberCorrectAnswers = 4;
    std::vector<bool> seenInPrepare;
    // The listener has to be added before the start, because the prepare state is entered during
    // the call. The single `true` expected below also shows that it is entered once.
    quizController.stateChanged.add([&](StateMachine*, State*, State* to) {
        if (to->getStateName() == "PvpStatePrepareQuiz")
            seenInPrepare.push_back(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    });
    // Holding the old record keeps it readable after the controller has moved on to a new one.
    const auto before = quizController.propertiesOfCurrentGame();
    quizController.playChallengeWithUserId("o1");
    EXPECT_EQ(seenInPrepare, std::vector<bool>{true}) << "the previous game's answers are still being sent";
    EXPECT_FALSE(quizController.propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent);
    EXPECT_EQ(quizController.propertiesOfGlobalInterestToBeUsedSparingly().numberCorrectAnswers, 0);
    EXPECT_NE(quizController.propertiesOfCurrentGame(), before);
    EXPECT_TRUE(before->areQuizResultsBeingSent) << "the old game keeps writing its own record";
}

// A listener must not take the target of the last notice for the current state: here the last
// notice names PvpStateInit while the machine already stands in PvpStatePrepareQuiz.
TEST_F(QuizControllerTest, TheFirstStatesAreRelayedInTheMachinesOrder) {
    setList({challengeWith("p1", "o1")});
    quizController.playChallengeWithUserId("o1");
    // The notice of entering the first state follows those of the states it led to.
    EXPECT_EQ(heard, (Strings{"stateChanged:PvpMachine:PvpStateInit>PvpStatePrepareQuiz",
                              "stateChanged:PvpMachine:none>PvpStateInit"}));
}

TEST_F(QuizControllerTest, TheRotationIsBuiltOnceAndRebuiltForAChallengeTheServerCreated) {
    // Of the five, p1 waits for the opponent and p2 is deleted, which leaves o0, o3 and o4.
    // Starting with o3 turns that order round to o3, o4, o0.
    setList({challengeWith("p0", "o0"), waitingChallenge("p1", "o1"), deletedChallenge("p2", "o2"), challengeWith("p3", "o3"),
             challengeWith("p4", "o4")});
    quizController.playChallengeWithUserId("o3");
    EXPECT_EQ(rotationOpponents(), (Strings{"o3", "o4", "o0"})) << "the player's turns, not deleted, from the one started";
    // The cached number leaves out the current entry: three in the rotation, less o3, gives 2.
    EXPECT_EQ(quizController.getCachedPendingChallengeNumber(), 2);
    EXPECT_EQ(quizController.getNextPvpChallenge()->getOpponentId(), "o4");

    quizController.playChallengeWithUserId("o0");
    EXPECT_EQ(rotationOpponents(), (Strings{"o3", "o4", "o0"})) << "a second start leaves it";

    auto created = challengeWith("p9", "o9");
    // The new challenge goes to the end of the stored list, yet the rebuilt rotation starts at it
    // and wraps round to o0, o3, o4.
    quizController.updatePvpListAfterCreatingPvpStatus(created);
    EXPECT_EQ(rotationOpponents(), (Strings{"o9", "o0", "o3", "o4"}));
    EXPECT_EQ(listedPvpIds(), (Strings{"p0", "p1", "p2", "p3", "p4", "p9"}));
    // The count covers the whole test so far, so the two starts before added no refresh of their
    // own.
    EXPECT_EQ(suggestions.refreshes, 1);

    // Consuming drops o9 and returns the entry that is now current. o0, o3 and o4 remain, so the
    // cached number is 3 less 1, which is 2.
    EXPECT_EQ(quizController.consumeAndGetNextPvpChallenge()->getOpponentId(), "o0");
    EXPECT_EQ(quizController.getCachedPendingChallengeNumber(), 2);
    // Clearing removes the rotation itself instead of emptying it, and the getters then answer
    // with 0 or null.
    quizController.clear();
    EXPECT_EQ(rotationOpponents(), Strings{"no rotation"});
    EXPECT_EQ(quizController.getCachedPendingChallengeNumber(), 0);
    EXPECT_EQ(quizController.consumeAndGetNextPvpChallenge(), nullptr);
    EXPECT_EQ(quizController.getNextPvpChallenge(), nullptr);
}

TEST_F(QuizControllerTest, ARotationStartsAtTheFirstPendingChallengeWhenTheRequestNamesNone) {
    setList({waitingChallenge("p1", "o1"), challengeWith("p2", "o2")});
    quizController.playChallengeWithRandomUser();
    EXPECT_EQ(rotationOpponents(), Strings{"o2"});
    EXPECT_EQ(quizController.getCachedPendingChallengeNumber(), 0);
    EXPECT_EQ(quizController.consumeAndGetNextPvpChallenge(), nullptr) << "a rotation of one is emptied";
    // The rotation still exists here but has no entries, unlike after clear(). Consuming once more
    // must cope with that and return null.
    EXPECT_EQ(rotationOpponents(), Strings{});
    EXPECT_EQ(quizController.consumeAndGetNextPvpChallenge(), nullptr);
}

// Unlike the cached number, this count is taken from the stored list and needs no rotation. p0, p3
// and p5 are pending; p1 is on the opponent's turn and p2 is deleted, so the base count is 3.
TEST_F(QuizControllerTest, PendingChallengesLeaveOutTheActiveAndTheDeletedOnes) {
    auto noOpponent = challengeWith("p5", "");
    setList({challengeWith("p0", "o0"), waitingChallenge("p1", "o1"), deletedChallenge("p2", "o2"), challengeWith("p3", "o3"),
             noOpponent});
    struct Case {
        std::string name;
        PvPStatusPtr active;
        Strings deletedKeys;
        int expected;
    };
    // The active challenge is matched by opponent as well as by id: px is not in the list, but its
    // opponent o3 takes p3 out. In the last case px takes out p0 through o0 and the key p5 takes
    // out p5, leaving p3 alone.
    const std::vector<Case> cases = {
        {"nothing left out", nullptr, {}, 3},
        {"the active one by opponent", challengeWith("px", "o3"), {}, 2},
        {"the active one by challenge id", noOpponent, {}, 2},
        {"a deleted opponent id", nullptr, {"o0"}, 2},
        {"a deleted challenge id", nullptr, {"p3"}, 2},
        {"both", challengeWith("px", "o0"), {"p5"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are reset for each case, since the same controller is used throughout and
        // a leftover key would lower the next count.
        controller.setActivePvpStatus(c.active);
        controller.deletedPvps().clear();
        // One map holds opponent ids and challenge ids alike, so a key of either kind leaves the
        // challenge out.
        for (const std::string& key : c.deletedKeys) controller.deletedPvps()[key] = static_cast<std::int64_t>(NOW);
        EXPECT_EQ(quizController.getPendingChallengeNumber(), c.expected);
    }
}

TEST_F(QuizControllerTest, AnOldMachineFinishingAfterANewStartIsRelayedButLeavesTheGameActive) {
    setList({challengeWith("p1", "o1"), challengeWith("p2", "o2")});
    quizController.playChallengeWithUserId("o1");
    auto first = pvpMachine();
    first->handleTrigger(PvpMachine::TRIGGER_PLAY_QUIZ);
    first->handleTrigger(PvpMachine::TRIGGER_GO_TO_POST_PLAY_QUIZ);
    auto sending = std::make_shared<TriggerFuture>();
    // The future has to be in place before TRIGGER_FINISHED, as it is what holds the machine in
    // PvpStateFinished. The second machine below is given none and runs through to
    // PvpStateDestroy.
    first->waitingForAllAsyncCalls = sending;
    first->handleTrigger(PvpMachine::TRIGGER_FINISHED);
    EXPECT_EQ(first->currentState()->getStateName(), "PvpStateFinished");
    std::weak_ptr<PvpMachine> firstAlive = first;
    // With the test's own reference dropped, the weak pointer shows whether anything else still
    // keeps the machine alive.
    first.reset();

    // This start makes the controller hold the second machine, so from here the first lives on
    // without it.
    quizController.playChallengeWithUserId("o2");
    loop().advance(100);
    ASSERT_FALSE(firstAlive.expired()) << "a machine waiting for its answers keeps itself";
    heard.clear();
    sending->complete();
    EXPECT_TRUE(firstAlive.expired()) << "destroyed, then let go";
    EXPECT_EQ(heard, Strings{"machineFinished"}) << "its state changes are no longer relayed, its end is";
    // The game stays active because the machine that ended is not the one the controller now
    // holds. The end of the second machine, which it does hold, clears the flag below.
    EXPECT_TRUE(quizController.isActive());

    auto second = pvpMachine();
    second->handleTrigger(PvpMachine::TRIGGER_PLAY_QUIZ);
    second->handleTrigger(PvpMachine::TRIGGER_GO_TO_POST_PLAY_QUIZ);
    second->handleTrigger(PvpMachine::TRIGGER_FINISHED);
    EXPECT_FALSE(quizController.isActive());
    EXPECT_EQ(stateName(), "PvpStateDestroy");
}

TEST_F(QuizControllerTest, CancelQuizEndsTheGameAndLeavesTheMachineToItsStates) {
    setList({challengeWith("p1", "o1")});
    quizController.playChallengeWithUserId("o1");
    heard.clear();
    // The active flag and the machine's state are separate: after this call the machine is still
    // held and unmoved, so its state does not tell whether a game is running.
    quizController.cancelQuiz();
    EXPECT_FALSE(quizController.isActive());
    EXPECT_EQ(heard, Strings{"quizCancelled"});
    EXPECT_EQ(stateName(), "PvpStatePrepareQuiz") << "the prepare state has no way to the cancelled state";
}

TEST_F(QuizControllerTest, APracticeGameWaitsForThePracticeGameBeforeIt) {
    setList({challengeWith("p1", "o1")});
    quizController.playPracticeMode("g7");
    auto first = std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->selectedPlaylistId(), std::optional<std::string>("g7"));
    // This has to be checked before the challenge start further down, because that start builds a
    // rotation.
    EXPECT_EQ(quizController.rotation(), nullptr) << "the practice start leaves the rotation";
    first->waitingForAllAsyncCalls = std::make_shared<TriggerFuture>();
    quizController.playPracticeMode();
    auto second = std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine());
    ASSERT_TRUE(second);
    // The second game is handed the very future of the first, not a copy, so completing that one
    // future is what it waits for.
    EXPECT_EQ(second->previousWaitingCallback, first->waitingForAllAsyncCalls);
    // A challenge machine now stands between the practice games, so the next practice game finds
    // no practice machine before it and gets null.
    quizController.playChallengeWithUserId("o1");
    quizController.playPracticeMode();
    EXPECT_EQ(std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine())->previousWaitingCallback, nullptr)
        << "only a practice machine is handed on";
    EXPECT_TRUE(quizController.isActive());
    quizController.stateMachine()->destroy();
    EXPECT_FALSE(quizController.isActive());
}

// Five calls give two notices. The first resume finds nothing paused, the second pause finds the
// game already paused and the last resume finds it running, so these three are silent. The focus
// argument is passed on with a real change but does not cause one.
TEST_F(QuizControllerTest, PausingAndResumingChangeTheOneFlagOnce) {
    std::vector<std::string> changes;
    quizController.pausedGame().add(
        [&](bool paused, bool focus) { changes.push_back(std::string(paused ? "pause" : "resume") + (focus ? ":focus" : "")); });
    quizController.resumeGame();
    quizController.pauseGame(true);
    quizController.pauseGame();
    quizController.resumeGame();
    quizController.resumeGame(true);
    EXPECT_EQ(changes, (Strings{"pause:focus", "resume"}));
}

TEST_F(QuizControllerTest, APowerUpIsSpentAtOnceAndTheReplySetsTheCount) {
    auto user = proxy().getUser();
    user->setPowerups(3);
    FuturePtr spent = quizController.usePowerUp(Value::object({{"suggestedGenres", Value::list({Value("g1")})}}));
    EXPECT_TRUE(spent->isSuccess()) << "completed before the reply";
    // The count drops from 3 to 2 without waiting for the server. The reply then replaces it with
    // 7 instead of adjusting it.
    EXPECT_EQ(user->powerups(), 2);
    EXPECT_EQ(fieldOf("api/v3/me/powerup/use", "userId"), std::optional<std::string>(ME));
    EXPECT_EQ(fieldOf("api/v3/me/powerup/use", "suggestedGenres"), std::optional<std::string>(R"(["g1"])"));
    ASSERT_TRUE(respond("api/v3/me/powerup/use", Value::object({{"powerup", 7}})));
    EXPECT_EQ(user->powerups(), 7);

    // Spending takes 7 down to 6, and the error reply gives nothing back.
    quizController.usePowerUp();
    ASSERT_TRUE(respond("api/v3/me/powerup/use", Value::object({{"error", "notEnoughPowerUp"}})));
    EXPECT_EQ(user->powerups(), 6) << "a reply without a whole number leaves the count as spent";
}

// With a count of 0 the caller gets the popup's own future, which stays open until the popup
// completes it. Code that waits on the result must therefore not expect it to be complete at once,
// as it is when a power-up is spent.
TEST_F(QuizControllerTest, WithoutPowerUpsThePopupsFutureIsReturnedAndNothingSent) {
    proxy().getUser()->setPowerups(0);
    FuturePtr spent = quizController.usePowerUp();
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 0);
    ASSERT_TRUE(test::RecordingShopPopupController::last);
    EXPECT_EQ(spent, FuturePtr(test::RecordingShopPopupController::last->powerupFuture));
    EXPECT_FALSE(spent->isComplete());
}

TEST_F(QuizControllerTest, PlaybackSamplesGoOutOnlyWhenThereAreAny) {
    // An empty list and a null value are both tried, and neither may cause a request.
    quizController.trackPlaybackSamples(Value::list());
    quizController.trackPlaybackSamples(Value());
    EXPECT_EQ(requestsTo("api/v3/analytics/song/playback"), 0);
    quizController.trackPlaybackSamples(Value::list({Value::object({{"song", "s1"}, {"duration", 4.5}})}));
    ASSERT_EQ(requestsTo("api/v3/analytics/song/playback"), 1);
    EXPECT_EQ(lastTo("api/v3/analytics/song/playback")->method, "GET");
    // The samples travel as JSON text in a single field, although the request is a GET.
    EXPECT_EQ(fieldOf("api/v3/analytics/song/playback", "events"), std::optional<std::string>(R"([{"song":"s1","duration":4.5}])"));
}

TEST_F(QuizControllerTest, TheChatContextIsTheActiveRoundWithCompletedOnceTheOpponentPlayed) {
    EXPECT_TRUE(quizController.getQuizContextForChat("1500").isNull());
    auto received = challengeWith("p1", "o1");  // the opponent's round, on the player's turn
    controller.setActivePvpStatus(received);
    // The date is passed through as the text it was given. The state is rewritten to "completed"
    // for this round, whereas the waiting challenge below keeps its own "secondPlayerTurn".
    EXPECT_EQ(Json::stringify(quizController.getQuizContextForChat("1500")),
              R"({"quiz":{"state":"completed","genreName":"","senderScore":0,"opponentScore":0,"contextQuizDate":"1500"}})");
    controller.setActivePvpStatus(waitingChallenge("p2", "o2"));
    EXPECT_EQ(quizController.getQuizContextForChat("9")["quiz"]["state"].text(), "secondPlayerTurn");
}

TEST_F(QuizControllerTest, TheStoredListTakesTheTurnAfterARound) {
    auto standing = challengeWith("p1", "o1");
    setList({standing});
    // The player's own new round, just played.
    auto played = challengeWith("p1", "o1", {{"quiz", Value::object({{"createdBy", ME}, {"currentState", "init"}, {"createdAt", NOW}})}});
    // The stored challenge is found by opponent id and changed in place, which is why `standing`
    // shows the result without being fetched again.
    quizController.setOpponentTurnForCachedPvp("o1", played);
    EXPECT_EQ(standing->getQuiz(), played->getQuiz()) << "the round played is copied on";
    EXPECT_FALSE(standing->getIsUserTurn());
    // An opponent who is not in the list, together with a null status, has to be accepted; the
    // step checks no more than that the call returns.
    quizController.setOpponentTurnForCachedPvp("nobody", nullptr);

    // A null status is allowed here too: the stored challenge keeps a round, which now reads as
    // completed. The player's score comes before the opponent's, so 4 and 2 must not be swapped.
    quizController.setUserTurnPickPlaylistForCachedPvp("o1", nullptr, 4, 2);
    EXPECT_TRUE(standing->getQuiz()->isQuizCompleted());
    EXPECT_EQ(standing->getUserScore(), 4);
    EXPECT_EQ(standing->getOpponentScore(), 2);
}

// No session at all: no player.
class QuizControllerWithoutPlayerTest : public test::CoreFixture {};

TEST_F(QuizControllerWithoutPlayerTest, PowerUpsAreNoneAndSpendingLogsAnError) {
    QuizController quizController;
    EXPECT_EQ(quizController.getUserPowerUpsCount(), 0);
    // Without a player the future comes back already succeeded, so a caller waiting on it is not
    // held up, unlike the case of a player with no power-ups.
    EXPECT_TRUE(quizController.usePowerUp()->isSuccess());
    Strings errors;
    // Filtering by id keeps other log entries out of the comparison. One entry per call also shows
    // that spending does not go through getUserPowerUpsCount when there is no player, as that
    // would log a third.
    for (const auto& e : clientLogs.entries)
        if (e.errorId == 30000) errors.push_back(e.message);
    EXPECT_EQ(errors, (Strings{"getUserPowerUpsCount :: no user", "usePowerUp :: no user"}));
}

}  // namespace
}  // namespace qx
