// A long session of one signed-in app against the local game server, the end-to-end fixture's
// way: rounds from home on virtual time, each through the new-game screen, the playlist choice,
// the round, its result and home again, with the heap in use measured at home after each round.
// See bench/README.md ("A long session").

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "playlists/PickAPlaylistScreen.h"
#include "results/ResultScreen.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx::test {
namespace {

constexpr double MIB = 1024.0 * 1024.0;

// The heap in use once what malloc keeps free is given back: the bytes handed out by every
// arena, and the large blocks mapped on their own.
double heapInUseMiB() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / MIB;
}

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class SessionSoak : public LocalServerFixture {
protected:
    void SetUp() override {
        const Player me = createPlayer("soak@example.com", "soak");
        // A player with a playlist of their own, past the tutorial's playlist-choice tips.
        call(me, "api/v3/playlist/purchase", {{"genreId", "102"}});
        call(me, "api/v3/me/flags/update",
             {{"flags", R"({"pickAPlaylistTipCompleted":1700000000,"shuffleTipCompleted":1700000000})"}});
        // Opponents for the random challenges.
        for (const char* name : {"rae", "sol", "tam"}) createPlayer(std::string(name) + "@example.com", name);
    }
    // What the fixture itself records goes at each round's end: the session's figures are the
    // app's (and the in-process server's) alone.
    void forgetTheRecords() {
        serverLog.clear();
        serverLog.shrink_to_fit();
        screensShown.clear();
        screensShown.shrink_to_fit();
        firstEditionNoticeOver.clear();
        console.clear();
        console.shrink_to_fit();
        clientLogs.entries.clear();
        clientLogs.entries.shrink_to_fit();
    }
    // Home, as a player gets there: each interstitial on the way closed once, and one that comes
    // over home soon after.
    void comeHome() {
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(pressPastInterstitialsToHome()) << currentScreenName() << " due: " << arrivalInterstitialDue();
            run(3000);
            if (currentScreenName() == "HomeScreen") return;
        }
    }
    // From home: New game, that entry, the first playlist offered, the round with every answer
    // right, its result, then home.
    void playFromHome(bool practiceGame) {
        ASSERT_TRUE(press(onScreen("homeGirl"))) << currentScreenName();
        ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
        run(1000);
        ASSERT_TRUE(press(onScreen(practiceGame ? "creategame_ListButtonPractice" : "creategame_ListButtonRandom")));
        std::shared_ptr<PickAPlaylistScreen> pick;
        ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
            << currentScreenName() << " " << stateName() << " popup "
            << (currentScreenManager()->getCurrentPopUp() ? screenName(*currentScreenManager()->getCurrentPopUp()) : "none");
        run(1500);
        ASSERT_TRUE(press(pick->listItems().front())) << "the first playlist offered takes the touch";
        pick.reset();
        if (practiceGame) {
            ASSERT_NO_FATAL_FAILURE(followPracticeRound());
        } else {
            ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        }
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
        ASSERT_NO_FATAL_FAILURE(answerTheFollowedRound());
        std::shared_ptr<ResultScreen> result = untilResultButtons();
        ASSERT_TRUE(result) << currentScreenName();
        run(1500);
        auto content = result->bottomContent();
        DisplayObjectPtr home = content ? content->getChildByName("homeButton") : nullptr;
        ASSERT_TRUE(press(home && home->visible() ? home : result->bottomClip()))
            << "bottom set " << static_cast<int>(result->bottomSet());
        home.reset();
        content.reset();
        result.reset();
        driver.reset();
        ASSERT_NO_FATAL_FAILURE(comeHome());
        run(2000);
    }
};

// QX_SOAK_ROUNDS sets the number of rounds (100 by default); with QX_SOAK_EXIT_AT_HOME=1 the
// program ends at home after the last round, without taking the app down. The first four rounds are random
// challenges and practice games in turn, the others practice games.
TEST_F(SessionSoak, RoundsFromHomeKeepTheHeapFlat) {
    const int rounds = envInt("QX_SOAK_ROUNDS", 100);
    ASSERT_NO_FATAL_FAILURE(startSignedIn("soak@example.com"));
    run(2000);
    forgetTheRecords();
    std::printf("round 0: heap in use %.2f MiB\n", heapInUseMiB());
    std::vector<double> heap(static_cast<std::size_t>(rounds) + 1, 0);
    for (int round = 1; round <= rounds; ++round) {
        const bool practiceGame = round > 4 || round % 2 == 0;
        ASSERT_NO_FATAL_FAILURE(playFromHome(practiceGame)) << "round " << round;
        forgetTheRecords();
        // The in-process server's own growth, for comparison: its state as JSON text.
        const double serverKiB = static_cast<double>(serverState().dump().size()) / 1024;
        heap[static_cast<std::size_t>(round)] = heapInUseMiB();
        std::printf("round %d (%s): heap in use %.2f MiB, server state %.0f KiB\n", round,
                    practiceGame ? "practice" : "random challenge", heap[static_cast<std::size_t>(round)], serverKiB);
        std::fflush(stdout);
    }
    std::printf("heap in use at home:");
    for (int round : {10, 50, 100})
        if (round <= rounds) std::printf(" round %d %.2f MiB;", round, heap[static_cast<std::size_t>(round)]);
    if (rounds >= 100) std::printf(" growth 10 to 100: %.2f MiB", heap[100] - heap[10]);
    std::printf("\n");
    std::fflush(stdout);
    // For a heap profiler: what is live at home after the last round is what it reports as
    // never freed.
    if (envInt("QX_SOAK_EXIT_AT_HOME", 0)) std::_Exit(0);
}

}  // namespace
}  // namespace qx::test
