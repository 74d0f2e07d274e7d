/*
 * Drives the ways into a new game from the client's side: a best match, a random opponent and a
 * challenge received from another player. The tests share a setup that creates the players on the
 * local server, and each then signs in and moves through the real screens by clicks or controller
 * calls. Server replies arrive while the loop runs, so the tests wait on a condition before they
 * read a screen, a list or the server's state. The last test also plays the challenge and follows
 * the game back to the home list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "opponents/BestMatchesScreen.h"
#include "opponents/CreateGameScreen.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpListElementStates.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Quiz.h"
#include "quiz/screen/QuizScreen.h"
#include "support/QuizFlowDriver.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The new-game screens in the app against the local server.
class NewGameFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        // Of Ann only the id is kept, to name her as an opponent. Bob is kept whole, because
        // requests are later sent in his name.
        ann = createPlayer("ann@example.com").id;
        // More players than the three proposed, so that a shuffle finds a new one.
        bob = createPlayer("bob@example.com", "bob");
        createPlayer("cy@example.com", "cy");
    }
    // The home row of the game with that pvp id, when on the stage.
    NewPvpListElementPtr homeRow(const std::string& pvpId) const {
        // Null stands for every case of "not yet": home is not the current screen, its list is not
        // built, or no cell with both a sprite and a status has that id. That lets it serve
        // directly as a wait condition.
        auto home = current<HomeScreen>();
        if (!home || !home->pvpList()) return nullptr;
        for (const auto& cell : home->pvpList()->listDefinitions())
            if (cell.elementSprite && cell.pvpStatus && cell.pvpStatus->getPvpId() == pvpId) return cell.elementSprite;
        return nullptr;
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        standIns().screen("PickAPlaylistScreen");
        standIns().screen("VipPickAPlaylistScreen");
    }

    std::string ann;
    Player bob;
};

// Opens the middle one of three matches, shuffles it, and checks that its neighbours and the page
// stay as they were.
TEST_F(NewGameFlowTest, AShuffleRedrawsThatPanelOnlyOnTheSamePage) {
    signIn();
    ASSERT_TRUE(until([&] { return PvPController::instance()->getBestMatchInfo().size() == 3; }))
        << "the session fetched the best matches";
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    ASSERT_EQ(current<CreateGameScreen>()->slots().size(), 3u);
    PvPController::instance()->showBestMatchesScreen(current<CreateGameScreen>()->slots()[1].second);
    ASSERT_TRUE(until([&] { return current<BestMatchesScreen>() != nullptr; }));
    auto screen = current<BestMatchesScreen>();
    run(500);
    // Pages count from 0, so the entry of slots()[1] opens page 1, the middle one.
    ASSERT_EQ(screen->page(), 1);
    // This is a copy, so it keeps the old entries when the screen's own list changes.
    const auto before = screen->list();
    screen->panels()[1]->getChildByName("shuffleButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The count shows that the server has answered, and the index going back to -1 shows that the
    // screen has finished with the shuffle. The list is compared only after both.
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/match/best-matches/shuffle") == 1; }));
    ASSERT_TRUE(until([&] { return screen->pendingShuffleIndex() == -1; }));
    ASSERT_EQ(screen->list().size(), 3u);
    EXPECT_EQ(screen->list()[0], before[0]);
    EXPECT_NE(screen->list()[1], before[1]) << "the shuffled panel has a new player";
    EXPECT_EQ(screen->list()[2], before[2]);
    EXPECT_EQ(screen->page(), 1);
}

// Follows the random button as far as the state that prepares the shop, without choosing a
// playlist.
TEST_F(NewGameFlowTest, RandomStartsAChallengeThatGoesOnToThePlaylistChoice) {
    signIn();
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    run(500);
    ASSERT_TRUE(tap("creategame_ListButtonRandom"));
    auto machine = std::dynamic_pointer_cast<PvpMachine>(QuizController::instance()->stateMachine());
    // The cast gives null if the active machine is of another kind, so both it and its model are
    // checked before the request data is read.
    ASSERT_TRUE(machine && machine->pvpModel());
    EXPECT_EQ(machine->pvpModel()->quizRequestData.get("random").toInt(), 1);
    // The catalogue and the player's own playlists come first, then the playlist choice.
    ASSERT_TRUE(until([&] { return machine->currentState() && machine->currentState()->getStateName() == "PvpStatePrepareShop"; }));
    // Cancelling here ends the game that the tap began, and the controller must then report that
    // nothing is active.
    machine->handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
    EXPECT_TRUE(until([&] { return !QuizController::instance()->isActive(); }));
}

TEST_F(NewGameFlowTest, ABestMatchSlotOpensTheBestMatchesScreenOnItsOwnPage) {
    signIn();
    ASSERT_TRUE(until([&] { return PvPController::instance()->getBestMatchInfo().size() == 3; }));
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    run(500);
    auto screen = current<CreateGameScreen>();
    ASSERT_EQ(screen->slots().size(), 3u);
    // The pair holds the clickable slot and the match it stands for. The match is kept to compare
    // its opponent with the one shown on the page that opens.
    const auto [slot, entry] = screen->slots()[2];
    ASSERT_TRUE(entry);
    slot->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return current<BestMatchesScreen>() != nullptr; })) << currentScreenName();
    run(500);
    auto matches = current<BestMatchesScreen>();
    // The last slot, index 2, must select page 2. The list entry, the dot and the pager are
    // checked as well, since each could point to a different page.
    EXPECT_EQ(matches->page(), 2);
    ASSERT_EQ(matches->list().size(), 3u);
    EXPECT_EQ(matches->list()[2]->getOpponentId(), entry->getOpponentId());
    ASSERT_EQ(matches->dots().size(), 3u);
    EXPECT_EQ(matches->dots()[2]->alpha(), 1);
    EXPECT_EQ(matches->pager()->currentPage().x, 2) << "the pager shows the third page";
}

// Bob's round waits for Ann: tapped on her home it opens the received-challenge screen; accepted,
// it is played on the quiz screen and sent, and home lists the game again.
TEST_F(NewGameFlowTest, AReceivedChallengeTappedOnHomeIsAcceptedPlayedAndSent) {
    // Bob's half is played by plain requests before Ann signs in, so the challenge is already
    // waiting when her app loads its games.
    const localserver::Json round = call(bob, "api/v3/pvp/quiz/get/", {{"opponentId", ann}});
    ASSERT_TRUE(round.contains("quiz")) << round.dump();
    const std::string pvpId = round["pvpId"];
    // One answer is built for each question in the reply, each with index -1 and a time of 2000.
    // The array is then sent as dumped text in a single field, not as nested JSON.
    localserver::Json answers = localserver::Json::array();
    for (std::size_t i = 0; i < round["quiz"]["questions"].size(); ++i)
        answers.push_back({{"answerTime", 2000}, {"answerIndex", -1}});
    ASSERT_FALSE(call(bob, "api/v3/pvp/quiz/finish", {{"pvpId", pvpId}, {"answers", answers.dump()}}).contains("error"));
    signIn();
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());

    ASSERT_TRUE(until([&] { return homeRow(pvpId) != nullptr; })) << currentScreenName();
    run(1000);
    auto row = homeRow(pvpId);
    EXPECT_EQ(row->state(), PvpListElementStates::ACCEPT_STATE);
    // The point lies 100 units inside the row's action zone, in the row's own coordinates, and is
    // converted to stage coordinates because the pointer events go to the stage. Unlike a click
    // sent to the row, this also tests which zone the touch hits.
    const Point button = row->localToGlobal({NewPvpListElement::ACTION_ZONE_START + 100, 0});
    UIUtils::stage()->pointerDown(button);
    UIUtils::stage()->pointerUp(button);
    ASSERT_TRUE(until([&] { return current<NewChallengeDetailsScreen>() != nullptr; })) << stateName() << " " << currentScreenName();
    auto details = current<NewChallengeDetailsScreen>();
    EXPECT_EQ(details->card()->getDescendantAs<TextField>("nameText")->text(), "bob");
    run(2000);
    auto accept = details->card()->getDescendant("bottomButtonsAnimation.acceptButton");
    ASSERT_TRUE(accept);
    accept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));

    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    // The server's answer comes first, then the client's own flag must clear. Only then is the
    // sending over on both sides.
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; }));
    ASSERT_TRUE(until([&] {
        return !QuizController::instance()->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent;
    }));
    // The last entry of rounds is the newest, so this checks the round Ann has just finished.
    EXPECT_EQ(serverState()["challenges"][pvpId]["rounds"].back()["quiz"]["currentState"], "completed");

    Game::current()->showMainScreen();
    // Home is opened again, so the row is looked up anew here and below, and the one held from
    // before the game is not used.
    ASSERT_TRUE(until([&] { return current<HomeScreen>() != nullptr && homeRow(pvpId) != nullptr; })) << currentScreenName();
    run(1000);
    // Bob's round answered, Ann opens the next one: the row leaves its accept state for play and
    // stays on her side until she has sent her own round.
    const PvPStatusPtr listed = PvPController::instance()->getPvpStatusFromPvPId(pvpId);
    ASSERT_TRUE(listed && listed->getQuiz());
    EXPECT_EQ(listed->getQuiz()->getCurrentState(), "completed");
    EXPECT_FALSE(listed->isFirstChallenge());
    auto home = current<HomeScreen>();
    EXPECT_EQ(homeRow(pvpId)->state(), PvpListElementStates::PLAY_STATE);
    // Both containers are checked, so a row left in the wrong one, or in both, would fail.
    EXPECT_TRUE(home->yourTurnContainer()->contains(homeRow(pvpId)));
    EXPECT_FALSE(home->theirTurnContainer()->contains(homeRow(pvpId)));
}

}  // namespace
}  // namespace qx::test
