#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "core/value/ClassName.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "home/PvpListNotification.h"
#include "opponents/CreateGameScreen.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpListElementStates.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/QuizStateShowResults.h"
#include "quiz/screen/QuizScreen.h"
#include "server/ProfileService.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

using States = PvpListElementStates;

// The home screen's top bar and buttons, the app against the local server.
class HomeTopButtonsFlowTest : public LocalServerFixture {
protected:
    std::shared_ptr<HomeScreen> home() const { return current<HomeScreen>(); }
    std::string coins() const {
        auto h = home();
        auto field = h ? h->topAnchor()->getDescendantAs<TextField>("userCoinAmount") : nullptr;
        return field ? field->text() : "<none>";
    }
    // The home section that lists the game with that opponent: "yours", "theirs" or "none".
    std::string sectionOf(const std::string& opponentId) const {
        auto h = home();
        if (!h || !h->pvpList()) return "none";
        for (const auto& cell : h->pvpList()->listDefinitions()) {
            if (!cell.pvpStatus || cell.pvpStatus->getOpponentId() != opponentId) continue;
            if (cell.container && cell.container == h->yourTurnContainer()) return "yours";
            if (cell.container && cell.container == h->theirTurnContainer()) return "theirs";
            return "elsewhere";
        }
        return "none";
    }
    // An account made on the server directly, which opens a challenge to opponentId and plays
    // its first round.
    std::string challengeFromNewPlayer(const std::string& email, const std::string& opponentId) {
        const Player player = createPlayer(email);
        const auto round = call(player, "api/v3/pvp/quiz/get/", {{"opponentId", opponentId}, {"genreId", "101"}});
        localserver::Json answers = localserver::Json::array();
        for (const auto& question : round["quiz"]["questions"])
            answers.push_back({{"answerTime", 2000}, {"answerIndex", question.value("answerIndex", 0)}});
        const auto done = call(player, "api/v3/pvp/quiz/finish", {{"pvpId", round.value("pvpId", "")}, {"answers", answers.dump()}});
        EXPECT_FALSE(done.contains("error")) << done.dump();
        return player.id;
    }
    // Plays the round on the quiz screen, every answer right, and leaves its result the way
    // that goes home; returns once home shows again.
    void playAndGoHome() {
        ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
        ASSERT_TRUE(until([&] { return stateName() == "PvpStatePostPlayQuiz"; })) << stateName();
        ASSERT_TRUE(until([&] { return currentScreenName() == "ResultScreen"; })) << currentScreenName();
        current<RecordingScreen>()->dispatchEvent(QuizStateShowResults::RETURN_TO_HOME_SCREEN);
        ASSERT_TRUE(until([&] { return home() != nullptr && !QuizController::instance()->isActive(); }))
            << currentScreenName() << " " << stateName();
        driver.reset();
    }
};

TEST_F(HomeTopButtonsFlowTest, AfterSignUpTheNewGameButtonOpensTheCreateGameScreenAndTheRevealOpensHomeAtTheNextStart) {
    ASSERT_TRUE(startApp());
    // The create-game screen under its registered name, a stand-in while none is linked.
    if (!ClassName::isRegistered("CreateGameScreen")) standIns().screen("CreateGameScreen");
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("top@example.com"));
    const std::string userId = ProfileService::me()->id().value_or("");
    run(1000);
    const std::string cash = std::to_string(serverState()["players"][userId]["cash"].get<int>());
    EXPECT_TRUE(until([&] { return coins() == cash; })) << coins() << " coins shown, the server has " << cash;
    // A new player has never opened the party hub: the server's flags say so.
    EXPECT_FALSE(serverState()["players"][userId]["flags"].contains("PartyButtonHit"));
    EXPECT_TRUE(home()->newNotification().isPlaying());

    ASSERT_TRUE(tap("homeGirl"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return home() != nullptr; })) << currentScreenName();
    EXPECT_EQ(coins(), cash);

    // The next start shows home from the stored player behind the intro's reveal.
    run(2000);
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return home() && !home()->transition().isTransitionPending(); })) << currentScreenName();
    EXPECT_FALSE(home()->transition().introAnimationForeground()) << "the black cover is gone";
    EXPECT_EQ(home()->mask(), nullptr);
    ASSERT_TRUE(until([&] { return coins() == cash; })) << coins() << "\n" << heard();
}

TEST_F(HomeTopButtonsFlowTest, GamesStartedFromTheCreateGameScreenAndFromARowReturnHomeWithTheListUpdated) {
    // A server that sends new players through no onboarding: its tips over home and the pick
    // screen are not this flow's (FirstGamesFlowTest plays them).
    editServerState([](localserver::Json& state) { state["newPlayerFlags"] = localserver::Json::array(); });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("games@example.com"));
    const std::string userId = ProfileService::me()->id().value_or("");
    standIns().screen("PickAPlaylistScreen");
    standIns().screen("VipPickAPlaylistScreen");
    standIns().screen("NewChallengeDetailsScreen");
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());
    run(1000);
    // Meanwhile another player challenges the new one: home learns of it on the way back.
    const std::string bob = challengeFromNewPlayer("bob@example.com", userId);
    EXPECT_EQ(sectionOf(bob), "none");

    // A random game from the create-game screen, on the free playlist.
    ASSERT_TRUE(tap("homeGirl"));
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("creategame_ListButtonRandom"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "PickAPlaylistScreen"; })) << stateName() << " " << currentScreenName();
    QuizController::instance()->userHasPickedAPlaylist.dispatch("101", nullptr);
    ASSERT_TRUE(until([&] { return machine() && machine()->pvpModel() && !machine()->pvpModel()->opponentId.empty(); }));
    const std::string opponent = machine()->pvpModel()->opponentId;
    ASSERT_NE(opponent, bob) << "a random opponent is one without a standing game";
    ASSERT_NO_FATAL_FAILURE(playAndGoHome());
    ASSERT_TRUE(until([&] { return sectionOf(opponent) != "none" && sectionOf(bob) != "none"; }))
        << sectionOf(opponent) << " " << sectionOf(bob) << "\n" << heard();
    // Played first: the new game waits for its opponent, as far as the device knows; it is
    // listed once.
    EXPECT_EQ(sectionOf(opponent), "theirs");
    int listed = 0;
    for (const auto& cell : home()->pvpList()->listDefinitions())
        listed += cell.pvpStatus && cell.pvpStatus->getOpponentId() == opponent ? 1 : 0;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(sectionOf(bob), "yours");

    // Bob's game from its row's play zone: accepted, played, and on the opponent's side after.
    auto row = [&]() -> NewPvpListElementPtr {
        for (const auto& cell : home()->pvpList()->listDefinitions())
            if (cell.pvpStatus && cell.pvpStatus->getOpponentId() == bob) return cell.elementSprite;
        return nullptr;
    };
    ASSERT_TRUE(until([&] { return row() != nullptr; }));
    EXPECT_EQ(row()->state(), States::ACCEPT_STATE);
    run(1000);
    const Point play = row()->localToGlobal({250, 0});
    UIUtils::stage()->pointerDown(play);
    UIUtils::stage()->pointerUp(play);
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; }))
        << stateName() << " " << currentScreenName();
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    ASSERT_NO_FATAL_FAILURE(playAndGoHome());
    ASSERT_TRUE(until([&] { return row() && row()->state() != States::ACCEPT_STATE; })) << heard();
    EXPECT_EQ(row()->state(), States::PLAY_STATE) << "the round is done: the player picks the next playlist";
    EXPECT_EQ(sectionOf(bob), "yours");
    EXPECT_EQ(sectionOf(opponent), "theirs");
}

}  // namespace
}  // namespace qx::test
