#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "support/QtTextInputDriver.h"
#include "ui/INativeText.h"
#include "ui/MobileStageText.h"
#include "ftue/SpecialEventScreenController.h"
#include "home/HomeScreen.h"
#include "home/ListElementDefinition.h"
#include "playlists/FTUEPickPlaylistOverlay.h"
#include "playlists/PickAPlaylistScreen.h"
#include "practice/PracticeModeMachine.h"
#include "results/ResultScreen.h"
#include "ui/navigation/InterstitialScreen.h"
#include "interstitials/screens/Qx1Interstitial.h"
#include "home/carousel/CarouselDailyBonus.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "pvp/PvPStatus.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "welcome/CredentialField.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// A new player's first games in the app as scripts/run-app.sh starts it with the bundled server.
class FirstGamesFlowTest : public LocalServerFixture {
protected:
    // The games that the home list shows, by the opponent's id.
    static std::vector<std::string> homeGames() {
        std::vector<std::string> out;
        auto* screens = currentScreenManager();
        auto home = screens ? std::dynamic_pointer_cast<HomeScreen>(screens->getCurrentScreen()) : nullptr;
        if (home && home->pvpList())
            for (const auto& cell : home->pvpList()->listDefinitions())
                if (cell.pvpStatus) out.push_back(cell.pvpStatus->getOpponentId());
        return out;
    }
    static std::string joined(const std::vector<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
        return out;
    }
    // The challenges the server holds for the player.
    std::size_t serverGames() const {
        const std::string me = signedInId();
        std::size_t n = 0;
        for (const auto& [id, challenge] : serverState()["challenges"].items())
            n += challenge.value("aId", "") == me || challenge.value("bId", "") == me ? 1 : 0;
        return n;
    }
    // On the result screen once its buttons are in: its picture, then home by its home button, or
    // on by its one button.
    void leaveTheResult(const std::string& shot) {
        const std::shared_ptr<ResultScreen> result = untilResultButtons();
        ASSERT_TRUE(result) << currentScreenName();
        run(1500);
        screenshot(shotName(shot));
        auto content = result->bottomContent();
        DisplayObjectPtr home = content ? content->getChildByName("homeButton") : nullptr;
        ASSERT_TRUE(press(home && home->visible() ? home : result->bottomClip()))
            << "bottom set " << static_cast<int>(result->bottomSet());
    }
    // Home, as a player gets there: each interstitial on the way closed once, and one that comes
    // over home soon after.
    void comeHome() {
        ASSERT_NO_FATAL_FAILURE(untilHome());
        run(3000);
        if (currentScreenName() != "HomeScreen") { ASSERT_NO_FATAL_FAILURE(untilHome()); }
    }
    void untilHome() {
        ASSERT_TRUE(pressPastInterstitialsToHome()) << currentScreenName() << " due: " << arrivalInterstitialDue() << " popup: "
                   << (currentScreenManager()->getCurrentPopUp() ? screenName(*currentScreenManager()->getCurrentPopUp()) : "none");
    }
    // From home: New game, that entry, then the game as playThePickedGame.
    void playFromNewGame(const std::string& entry, const std::string& shot) {
        ASSERT_TRUE(press(onScreen("homeGirl"))) << currentScreenName();
        ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
        run(1000);
        screenshot(shotName(shot + "-new-game"));
        ASSERT_TRUE(press(onScreen(entry)));
        ASSERT_NO_FATAL_FAILURE(playThePickedGame(entry == "creategame_ListButtonPractice", shot));
    }
    // From home: the first game of the lists by its play button, then the game as
    // playThePickedGame.
    void playFromTheList(const std::string& shot) {
        std::shared_ptr<NewPvpListElement> row;
        ASSERT_TRUE(until([&] {
            auto home = current<HomeScreen>();
            const ListElementDefinition* first = home && home->pvpList() ? home->pvpList()->getFirstElement() : nullptr;
            row = first ? first->elementSprite : nullptr;
            return row && row->stage();
        })) << currentScreenName();
        DisplayObjectPtr play = row->child("actionButtonName");
        ASSERT_TRUE(play);
        const Rectangle box = play->getBounds(stage.get());
        const Point centre{box.x + box.width / 2, box.y + box.height / 2};
        bool reaches = false;
        for (DisplayObject* node = stage->pointerTargetAt(centre).get(); node && !reaches; node = node->parent())
            reaches = node == row.get();
        ASSERT_TRUE(reaches) << "the row's play button takes the touch";
        windowStep(clickStep(play));
        stage->pointerDown(centre);
        stage->pointerUp(centre);
        ASSERT_NO_FATAL_FAILURE(playThePickedGame(false, shot));
    }
    // On the way to a game's playlist choice: the first playlist offered, the round with every
    // answer right, its result, then home.
    void playThePickedGame(bool practiceGame, const std::string& shot) {
        std::shared_ptr<PickAPlaylistScreen> pick;
        ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
            << currentScreenName() << " " << stateName() << "\n" << heard();
        run(1500);
        screenshot(shotName(shot + "-pick"));
        // The try-a-new-playlist overlay, when it comes over the choice, skipped.
        if (const auto overlay = pick->overlay(); overlay && overlay->stage() && overlay->skip()) {
            ASSERT_TRUE(press(overlay->skip())) << "the overlay's skip takes the touch";
            ASSERT_TRUE(until([&] { return !pick->overlay() || !pick->overlay()->stage(); }));
            run(500);
        }
        const std::size_t resultsBefore = serverState().value("results", localserver::Json::array()).size();
        ASSERT_TRUE(press(pick->listItems().front())) << "the first playlist offered takes the touch";
        if (practiceGame) {
            ASSERT_NO_FATAL_FAILURE(followPracticeRound());
        } else {
            ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        }
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
        ASSERT_NO_FATAL_FAILURE(answerTheFollowedRound(shotName(shot + "-round")));
        // The server scores the round as the app does.
        ASSERT_TRUE(until([&] { return serverState()["results"].size() > resultsBefore; })) << heard();
        EXPECT_EQ(serverState()["results"].back()["score"].get<int>(), driver->presenter->userQuizScore()) << shot;
        ASSERT_NO_FATAL_FAILURE(leaveTheResult(shot + "-result"));
        driver.reset();
        ASSERT_NO_FATAL_FAILURE(comeHome());
        run(2000);
        screenshot(shotName(shot + "-home"));
    }
};

// The road of the run command's new player, on a phone and on a tablet: the first-edition
// notice left by its try button, a new account by e-mail, the onboarding and its first round,
// home; with QX_WINDOW_STEPS set it writes the real window's click script of the road.
class FirstGamesRoadTest : public FirstGamesFlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The first-edition notice of this run, left by its try button.
    void passTheNotice() {
        const DisplayObjectPtr tryButton = untilFirstEditionNoticeTryButton();
        ASSERT_TRUE(tryButton) << currentScreenName();
        run(500);
        screenshot(std::string(GetParam()) + "-notice");
        ASSERT_TRUE(press(tryButton));
        ASSERT_TRUE(until([&] { return current<Qx1Interstitial>() == nullptr; })) << currentScreenName();
    }
    // The road's start: the first-edition notice, a new account by e-mail, the onboarding and
    // its first round, the shop and home tips and the first game, a bot's, from its row; home.
    // The test holds the device profile of GetParam().
    void playTheFirstGame() {
        const std::string profile = GetParam();
        passFirstEditionNotice = false;
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(passTheNotice());
        EXPECT_EQ(firstEditionNoticeOver, std::vector<std::string>{"WelcomeScreen"}) << "the notice greets the run";

        // A new account: the address typed, "Sign in", then "Create account".
        std::shared_ptr<WelcomeScreen> welcome;
        ASSERT_TRUE(until([&] { return (welcome = current<WelcomeScreen>()) != nullptr; }))
            << currentScreenName();
        run(1000);
        screenshot(profile + "-welcome");
        // The address typed into the field as the window's player types it: a click into the field
        // (on Android the screen then scrolls it up above the keyboard), then the keys.
        windowStep(clickStep(welcome->emailField()->clip()));
        windowStep("type first@example.com");
        auto email = std::dynamic_pointer_cast<MobileStageText>(welcome->emailField()->input()->stageText());
        ASSERT_TRUE(email && email->nativeInput());
        QtTextInputDriver::focusIn(*email->nativeInput(), true);
        run(1000);
        QtTextInputDriver::type(*email->nativeInput(), "first@example.com");
        run(500);
        ASSERT_TRUE(press(onScreen("emailLoginButton")));
        ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; }))
            << currentScreenName();
        run(1000);
        screenshot(profile + "-sign-up");
        ASSERT_TRUE(press(onScreen("confirmButton")));

        // The onboarding, its first round and its result: the player owns the playlists it granted.
        std::string picked;
        ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound(&picked));
        const auto user = SessionProxy::instance().getUser();
        ASSERT_TRUE(user);
        const auto owned = user->getUserPlaylistIds();
        EXPECT_NE(std::find(owned.begin(), owned.end(), picked), owned.end()) << picked << " is the player's";
        // Home, under the shop tip, with the first game: a bot of the server challenged the player.
        SpecialEventScreenController* events = SpecialEventScreenController::instance();
        ASSERT_TRUE(events);
        EXPECT_EQ(events->ftueCurrentStateName(), "FTUEStateHomeScreenShopTip");
        ASSERT_EQ(serverGames(), 1u);
        const auto& challenge = serverState()["challenges"].begin().value();
        const std::string bot = challenge["aId"] == signedInId() ? challenge["bId"] : challenge["aId"];
        EXPECT_TRUE(serverState()["accounts"][bot].value("bot", false)) << bot;
        EXPECT_EQ(homeGames(), std::vector<std::string>{bot});
        run(1000);
        screenshot(profile + "-shop-tip");
        ASSERT_TRUE(press(onScreen("continueButton")));
        // The home tip points at that game.
        ASSERT_TRUE(until([&] { return events->ftueCurrentStateName() != "FTUEStateHomeScreenShopTip"; }))
            << events->ftueCurrentStateName();
        EXPECT_EQ(events->ftueCurrentStateName(), "FTUEStateHomeScreenTip");
        run(2000);
        EXPECT_EQ(events->ftueCurrentStateName(), "FTUEStateHomeScreenTip") << "the tip waits for the player";
        screenshot(profile + "-home-tip");

        // The first game from its row, as the tip says; home lists it once.
        ASSERT_NO_FATAL_FAILURE(playFromTheList("first-challenge"));
        EXPECT_NE(events->ftueCurrentStateName(), "FTUEStateHomeScreenTip");
        EXPECT_EQ(serverGames(), 1u);
        EXPECT_EQ(homeGames(), std::vector<std::string>{bot});
    }
};

TEST_P(FirstGamesRoadTest, ARunCommandStartPlaysTheFirstGames) {
    const std::string profile = GetParam();
    ASSERT_EQ(DeviceProfile::named(profile).name, profile) << "no device profile of that name";
    DeviceProfileScope device(profile);
    ASSERT_NO_FATAL_FAILURE(playTheFirstGame());
    const auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(user);

    // Another game against a random opponent, then a practice game.
    ASSERT_NO_FATAL_FAILURE(playFromNewGame("creategame_ListButtonRandom", "random"));
    EXPECT_EQ(serverGames(), 2u);
    EXPECT_EQ(homeGames().size(), serverGames()) << joined(homeGames());
    ASSERT_NO_FATAL_FAILURE(playFromNewGame("creategame_ListButtonPractice", "practice"));

    // A restart lands on home with the same balance and games.
    const int cash = user->cash();
    std::vector<std::string> games = homeGames();
    std::sort(games.begin(), games.end());
    EXPECT_EQ(cash, serverState()["players"][user->getUserId()]["cash"].get<int>());
    windowStep("restart");
    application->exit();
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(passTheNotice());
    ASSERT_NO_FATAL_FAILURE(comeHome());
    run(2000);
    screenshot(profile + "-home-after-restart");
    std::vector<std::string> after = homeGames();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, games);
    EXPECT_EQ(SessionProxy::instance().getUser()->cash(), cash);
}

// The road runs on the phone and the tablet; with QX_WINDOW_PROFILE set, on that profile only,
// to write its window script (tests/window/README.md).
std::vector<const char*> roadProfiles() {
    if (const char* profile = std::getenv("QX_WINDOW_PROFILE"); profile && *profile) return {profile};
    return {"iphone", "ipad"};
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstGamesRoadTest, ::testing::ValuesIn(roadProfiles()));

// After the first games, five random games in a row from New game, as the run command's new
// player plays them: five opponents, none of them the first game's, and no error on the way;
// with QX_WINDOW_STEPS set it writes the window's click script of the road
// (tests/window/random-games.iphone.steps).
class RandomGamesRoadTest : public FirstGamesRoadTest {};

TEST_P(RandomGamesRoadTest, FiveRandomGamesInARowFindFiveOpponents) {
    DeviceProfileScope device(GetParam());
    ASSERT_NO_FATAL_FAILURE(playTheFirstGame());
    const auto opponents = [&] {
        std::set<std::string> out;
        const std::string me = signedInId();
        for (const auto& [id, challenge] : serverState()["challenges"].items())
            out.insert(challenge.value("aId", "") == me ? challenge.value("bId", "") : challenge.value("aId", ""));
        return out;
    };
    const std::set<std::string> first = opponents();
    for (int game = 1; game <= 5; ++game) {
        SCOPED_TRACE("random game " + std::to_string(game));
        ASSERT_NO_FATAL_FAILURE(playFromNewGame("creategame_ListButtonRandom", "random" + std::to_string(game)));
        EXPECT_EQ(opponents().size(), first.size() + static_cast<std::size_t>(game)) << "a new opponent";
        EXPECT_FALSE(currentScreenManager()->getCurrentPopUp()) << "no popup over home";
    }
    EXPECT_EQ(homeGames().size(), serverGames()) << joined(homeGames());
}

// The phone only; with QX_WINDOW_PROFILE set, that profile.
std::vector<const char*> randomRoadProfiles() {
    if (const char* profile = std::getenv("QX_WINDOW_PROFILE"); profile && *profile) return {profile};
    return {"iphone"};
}

INSTANTIATE_TEST_SUITE_P(Devices, RandomGamesRoadTest, ::testing::ValuesIn(randomRoadProfiles()));

TEST_F(FirstGamesFlowTest, ASignInClosedAtOnceIsKeptForTheNextStart) {
    const Player ann = createPlayer("ann@example.com");
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_EQ(signedInId(), ann.id);
    // The app ended at once, without a word to it (no exit, no background) and without a
    // moment of its clock passing: what sign-in gave is on the device already.
    stopApp();
    const std::size_t before = serverLog.size();
    ASSERT_TRUE(startApp());
    EXPECT_EQ(signedInId(), ann.id) << currentScreenName();
    EXPECT_FALSE(current<WelcomeScreen>()) << "the next start is signed in";
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    bool refreshed = false;
    for (std::size_t i = before; i < serverLog.size(); ++i)
        refreshed = refreshed || serverLog[i].rfind("POST api/v3/me/refresh -> 200", 0) == 0;
    EXPECT_TRUE(refreshed) << heard();
}

// A first game against a bot, then a quarter of an hour: her row opens the round she answered, as
// a round of this week; the all-time scores count rounds won, as the weekly ones do.
TEST_F(FirstGamesFlowTest, AFirstGameWithABotOpensAsARoundOfThisWeekAQuarterOfAnHourLater) {
    const Player ann = createPlayer("ann@example.com");
    editServerState([&ann](localserver::Json& state) {
        state["players"][ann.id]["genres"] = localserver::Json{{"101", {{"level", 0}, {"activated", true}}},
                                                               {"102", {{"level", 0}, {"activated", true}}}};
    });
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(playFromNewGame("creategame_ListButtonRandom", "bot"));
    ASSERT_EQ(serverGames(), 1u);
    loop().advance(15 * 60 * 1000);
    serverClock.set(loop().epochMs());
    pullDownAndLetGo();
    ASSERT_TRUE(until([&] { return answered("api/v3/me/refresh") > 0 && homeGames().size() == 1; })) << heard();
    run(2000);

    std::shared_ptr<PvPStatus> status;
    DisplayObjectPtr row;
    for (const auto& cell : current<HomeScreen>()->pvpList()->listDefinitions())
        if (cell.pvpStatus && cell.elementSprite) {
            status = cell.pvpStatus;
            row = cell.elementSprite;
        }
    ASSERT_TRUE(status && row);
    EXPECT_TRUE(status->getIsUserTurn()) << "the bot answered at once";
    EXPECT_EQ(status->getUserScore() + status->getOpponentScore(), status->getGlobalUserScore() + status->getGlobalOpponentScore())
        << "one round, this week";
    EXPECT_LE(status->getGlobalUserScore() + status->getGlobalOpponentScore(), 2) << "rounds won, not points";

    // Its play zone, where the row says "Play".
    const Point play = row->localToGlobal({NewPvpListElement::ACTION_ZONE_START + 100, 40});
    stage->pointerDown(play);
    stage->pointerUp(play);
    std::shared_ptr<ResultScreen> result;
    ASSERT_TRUE(until([&] {
        return (result = current<ResultScreen>()) && (result->bottomClip() || result->previousWeekAnimator());
    }, 60000)) << currentScreenName();
    run(1500);
    screenshot(shotName("bot-round-later"));
    EXPECT_FALSE(result->isPreviousQuizCountingForThisWeek());
    EXPECT_FALSE(result->previousWeekAnimator()) << "no week has ended";
}

// The carousel moves to the daily-bonus slide by itself, then the player taps its button where
// the screen shows it: the slide on screen takes the tap, on a phone and on a tablet, also when
// the carousel moves on while the finger is down.
class FirstGamesCarouselTest : public FirstGamesFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstGamesCarouselTest, ATapActsOnTheSlideOnScreenAfterTheCarouselMovedByItself) {
    DeviceProfileScope device(GetParam());
    createPlayer("ann@example.com");
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    std::shared_ptr<PvpListScreenCarousel> carousel;
    ASSERT_TRUE(until([&] {
        auto home = current<HomeScreen>();
        carousel = home ? home->carousel() : nullptr;
        return carousel && carousel->isBuilt() && carousel->currentView() && carousel->slides().size() > 1;
    })) << currentScreenName();
    bool hasBonusSlide = false;
    for (const auto& slide : carousel->slides()) hasBonusSlide |= std::dynamic_pointer_cast<CarouselDailyBonus>(slide) != nullptr;
    ASSERT_TRUE(hasBonusSlide);
    for (const bool movesOnMeanwhile : {false, true}) {
        SCOPED_TRACE(movesOnMeanwhile ? "the carousel moves on while the finger is down" : "a tap on the settled slide");
        // Moved by itself onto the daily-bonus slide, and settled there.
        ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<CarouselDailyBonus>(carousel->currentView()) != nullptr; }, 120000));
        run(1500);
        ASSERT_EQ(carousel->currentView()->x(), 0);
        auto check = below(carousel->currentView(), "checkButton");
        ASSERT_TRUE(check);
        const Rectangle box = check->getBounds(stage.get());
        const Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage->pointerDown(centre);
        if (movesOnMeanwhile) {
            // The finger stays down until the next slide has begun to come in.
            Lifetime moves;
            bool started = false;
            carousel->transitionStarted.add([&] { started = true; }, moves);
            ASSERT_TRUE(until([&] { return started; }, 30000));
            run(50);
        }
        stage->pointerUp(centre);
        ASSERT_TRUE(until([&] { return currentScreenName() != "HomeScreen"; })) << currentScreenName();
        EXPECT_EQ(currentScreenName(), "DailyBonusScreen");
        currentScreenManager()->showPreviousScreen();
        ASSERT_TRUE(until([&] { return current<HomeScreen>() != nullptr; })) << currentScreenName();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstGamesCarouselTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
