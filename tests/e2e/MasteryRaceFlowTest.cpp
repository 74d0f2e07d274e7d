/*
 * Plays one whole practice game against the local server, with the player's stored level set just
 * below mastery so that this round crosses the line. The test compares two sides throughout: what
 * the server's state holds and what the client's screens and user show. Control passes from the
 * quiz driver to the race screen, then through its collect phase and embedded leaderboard to the
 * results. Each step waits for the state the next one needs, so the order of the taps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/QuizController.h"
#include "playlists/MasteryRaceLeaderboardScreen.h"
#include "playlists/MasteryRaceScreen.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/screen/QuizScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/QuizFlowDriver.h"

namespace qx::test {
namespace {

// The local catalogue's re-released playlist.
constexpr const char* RERELEASE = "103";

// A practice game that masters a re-released playlist whose race the player joined, the app
// against the local server: the race result screen shows the server's standing, the rewards
// are collected into the balance the reply brought, and the round goes on to its results.
class MasteryRaceFlowTest : public LocalServerFixture {
protected:
    // The reset request comes before the state is edited, so the level written below is the one
    // the game starts from.
    void SetUp() override {
        me = createPlayer("max@example.com");
        call(me, "api/v3/shop/powerups/list");
        call(me, "api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
        call(me, "api/v3/playlist/mastery/reset", {{"playlistId", RERELEASE}});
        // A few points short of mastering the playlist.
        editServerState([&](localserver::Json& state) {
            state["players"][me.id]["genres"][RERELEASE] = localserver::Json{{"level", 1999}, {"activated", true}};
        });
    }
    // Reads the server's state anew on each call, so values taken before and after the round can
    // be compared.
    int serverPowerUps() const { return serverState()["players"][me.id]["powerups"].get<int>(); }
    // Sends the click straight to the child found by its path, without asking what lies on top at
    // that point. A missing child fails the test but ends only this helper, and the test body runs
    // on.
    static void tapChild(const DisplayObjectPtr& parent, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(parent);
        auto target = container ? container->getDescendant(path) : nullptr;
        ASSERT_TRUE(target) << path;
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, target->localToGlobal({5, 5}), Point{5, 5}));
    }

    Player me;
};

TEST_F(MasteryRaceFlowTest, MasteringARacePlaylistShowsTheStandingAndCollectsTheRewards) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail("max@example.com", "pw"));
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());
    // Taken before the round starts, because the reward is paid with the round's result and would
    // otherwise already be in the number.
    const int before = serverPowerUps();

    QuizController::instance()->playPracticeMode(RERELEASE);
    const auto practice = untilPracticeRound();
    ASSERT_TRUE(practice) << currentScreenName();
    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    driver->follow(practice->quizMachine);
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); }));
    for (int q = 0; q < 5; ++q) {
        // The count is taken before the wait, so only a newly displayed question ends it, not one
        // already answered.
        const auto shownBefore = driver->displayed.size();
        ASSERT_TRUE(QuizFlowDriver::advanceUntil([&] { return driver->displayed.size() > shownBefore; }, 15000)) << q;
        Loop::current().advance(600);
        driver->tapAnswer(driver->rightButton(), 200);
    }
    std::shared_ptr<MasteryRaceScreen> race;
    ASSERT_TRUE(until([&] {
        race = current<MasteryRaceScreen>();
        return race && race->rendered();
    })) << currentScreenName();
    EXPECT_TRUE(driver->presenter->hasMasteredPlaylist);
    // The server's balance is checked first and the client's after it: if before was 5, the server
    // must hold 8 here, and the wait below lets the user object reach the same 8.
    EXPECT_EQ(serverPowerUps(), before + 3) << "the race's score band, paid with the result";
    const auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(until([&] { return user->powerups() == serverPowerUps(); }));
    auto stats = race->statsPanel();
    ASSERT_TRUE(stats);
    EXPECT_EQ(serverState()["players"][me.id]["races"][RERELEASE]["rounds"], 1);
    EXPECT_EQ(stats->getDescendantAs<TextField>("rounds.rounds")->text(), "1");
    run(6000);
    screenshot("masteryRace_flow_reveal");

    // The same button is tapped twice with different effects. The first tap leads to the phase
    // where the rewards can be collected, and the second collects them, so the wait for that phase
    // must stand between the two.
    tapChild(race->footer(), "continueButton");
    ASSERT_TRUE(until([&] { return race->phase() == MasteryRaceScreen::Phase::CollectAvailable; }));
    run(2000);
    tapChild(race->footer(), "continueButton");
    // The header and its text field may both be absent at first, so the wait covers both before
    // the text is read.
    ASSERT_TRUE(until([&] { return race->powerUpHeader() && race->powerUpHeader()->getDescendantAs<TextField>("cashValue"); }));
    run(1500);
    EXPECT_EQ(race->powerUpHeader()->getDescendantAs<TextField>("cashValue")->text(), std::to_string(user->powerups()));
    // The player ranks in the top 100 of the local race: the embedded leaderboard follows.
    ASSERT_TRUE(until([&] { return race->leaderboard() && race->leaderboard()->footer(); }));
    screenshot("masteryRace_flow_leaderboard");
    tapChild(race->leaderboard()->footer(), "continueButton");
    // Leaving the leaderboard must let the round finish: the driver sees its result screen, and
    // that screen is the current one.
    ASSERT_TRUE(until([&] { return driver->resultScreen != nullptr; })) << currentScreenName();
    EXPECT_EQ(currentScreenName(), "ResultScreen");
}

}  // namespace
}  // namespace qx::test
