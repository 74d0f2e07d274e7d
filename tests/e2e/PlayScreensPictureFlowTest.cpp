/*
 * Walks a signed-in player through the shop, the party pages, a party round and two solo rounds,
 * asking for a screenshot at each step and checking a few layout and reward facts on the way. The
 * fixture picks the device from the test parameter before the app starts, then signs in, and turns
 * the stage afterwards if the parameter asks for it. The tests move by waiting for a condition
 * with until, giving animations time with run, and then calling shot. A solo round must be
 * followed before playToResult, which needs the driver and drops it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "e2e/LocalServerFixture.h"
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyListItemView.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PartyRewardListScreen.h"
#include "party/round/PostgameView.h"
#include "party/round/PregameView.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "playlists/PickAPlaylistScreen.h"
#include "practice/PracticeModeMachine.h"
#include "quiz/MobileSongPlayerManager.h"
#include "results/FastResultAnimator.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "ui/UIUtils.h"
#include "ui/navigation/BaseShopScreen.h"

namespace qx::test {
namespace {

constexpr const char* TURNED = "-landscape";

// The shop, the party pages, a party round and a round's result as a signed-in player meets
// them against the local server, on a phone, a tablet and the tablet on its side; with
// QX_SCREENSHOT_DIR set each step's picture is written there, named by the parameter.
class PlayScreensPictureTest : public LocalServerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // For "ipad-landscape" find gives 4 and substr keeps "ipad". For "iphone" find gives npos, and
    // substr(0, npos) keeps the whole name. The device is set here, in the constructor, so it is
    // in place before SetUp starts the app.
    PlayScreensPictureTest() : device(std::string(GetParam()).substr(0, std::string(GetParam()).find(TURNED))) {}

    void SetUp() override {
        me = createPlayer("ann@example.com");
        // A player who owns the catalogue's three playlists.
        editServerState([this](localserver::Json& state) {
            for (const char* genre : {"101", "102", "103"})
                state["players"][me.id]["genres"][genre] = localserver::Json{{"level", 10}, {"activated", true}};
        });
        // The genres are written to the server before this sign-in, so the app meets a player who
        // already owns them. The macro is needed because an ASSERT inside a helper returns from
        // that helper alone; without it SetUp would carry on after a failed start.
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        if (std::string(GetParam()).find(TURNED) != std::string::npos) turn();
        songs = std::make_shared<MobileSongPlayerManager>();
        // install receives a bare pointer, so songs, which outlives this method, has to keep the
        // manager alive.
        SongPlayerManager::install(songs.get());
        auto user = SessionProxy::instance().currentUser();
        for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"}) user->setFlag(flag, true);
        user->updatePartyTypesToNotifyAndDisplay(user->partyTypesToNotify(),
                                                 {"rock", "pop", "80s", "dance", "90s", "country", "rnb"}, true);
    }
    // The app starts standing (its preloader waits for a portrait stage); the player then turns
    // the tablet on its side.
    void turn() {
        DeviceProfile p = DeviceProfile::current();
        // Works on a copy of the current profile: 768 by 1024 would become 1024 by 768, with the
        // other fields unchanged.
        std::swap(p.screenWidth, p.screenHeight);
        turned = std::make_unique<DeviceProfileScope>(p);
        stage->setSize(p.screenWidth, p.screenHeight);
        // Dispatched last, so that listeners which read the profile or the stage size find the
        // turned values. The run then gives them time to lay out again.
        OrientationChangeListener::orientationChanged().dispatch();
        run(1000);
    }
    // The parameter leads the name, as in "ipad-landscape-shop-coins", so the devices don't
    // overwrite each other's pictures.
    void shot(const std::string& step) { screenshot(std::string(GetParam()) + "-" + step); }
    // Waits until the current screen is a T, then lets its entry settle.
    template <class T>
    std::shared_ptr<T> settled(double ms = 1500) {
        std::shared_ptr<T> screen;
        // The condition also stores the screen it finds. On a timeout this records a failure and
        // goes on, as ASSERT can't be used in a function that returns a value; the result is then
        // null, so callers assert on it.
        EXPECT_TRUE(until([&] { return (screen = current<T>()) != nullptr; })) << currentScreenName();
        run(ms);
        return screen;
    }
    // Answers the followed round's questions right (a picture of the first), then takes pictures
    // of the result as it comes in, and once it has settled.
    void playToResult(const std::string& name) {
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
        ASSERT_NO_FATAL_FAILURE(answerTheFollowedRound(std::string(GetParam()) + "-" + name + "-question-1"));
        ASSERT_TRUE(until([&] { return current<ResultScreen>() != nullptr; }, 60000)) << currentScreenName();
        // The waits add up: the pictures are taken about 300, 1000, 2000 and 3500 ms after the
        // result appears, while each name carries its own wait.
        for (const int ms : {300, 700, 1000, 1500}) {
            run(ms);
            shot(name + "-result-after-" + std::to_string(ms));
        }
        const std::shared_ptr<ResultScreen> result = untilResultButtons();
        ASSERT_TRUE(result) << currentScreenName();
        run(3000);
        shot(name + "-result");
        // The outcome's words stand clear of the first song row.
        const MovieClipPtr banner = result->fastResultAnimator() ? result->fastResultAnimator()->headerAnimation() : nullptr;
        // A banner that is absent or already off the stage leaves words null, and the overlap
        // check below is then skipped rather than failed.
        auto words = banner && banner->stage() ? below(banner, "youWon") : nullptr;
        if (words && !result->songInfoPanels().empty()) {
            const Rectangle text = words->getBounds(stage.get());
            const Rectangle row = result->songInfoPanels().front()->getBounds(stage.get());
            // Both boxes are in stage coordinates, so they can be compared. One unit of overlap is
            // allowed: words ending at 140 pass with a row at 139 and fail with a row at 138.
            EXPECT_LE(text.y + text.height, row.y + 1) << "the outcome lies under the first row";
        }
        // Drops the finished round's driver, so that the clips it heard can't satisfy the first
        // wait of the next round.
        driver.reset();
    }

    DeviceProfileScope device;
    // Declared after device, so it is destroyed first and the two profile scopes end in the
    // reverse of the order they began.
    std::unique_ptr<DeviceProfileScope> turned;
    Player me;
};

TEST_P(PlayScreensPictureTest, TheShopTabs) {
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    shop->openCashShop("home");
    ASSERT_TRUE(settled<BaseShopScreen>(2500));
    shot("shop-coins");
    shop->openPowerupShop("home");
    run(2500);
    shot("shop-powerups");
    shop->openTicketShop("home");
    run(2500);
    shot("shop-tickets");
    shop->openPlaylistShop("home");
    std::shared_ptr<ShopPlaylistScreen> playlists;
    // The tab can be current before its rows exist, so the wait covers both; the null check must
    // come first in the condition.
    ASSERT_TRUE(until([&] { return (playlists = current<ShopPlaylistScreen>()) && !playlists->rows().empty(); }))
        << currentScreenName();
    run(2500);
    shot("shop-playlists");
    shop->openVipShop("home");
    run(2500);
    shot("shop-vip");
}

TEST_P(PlayScreensPictureTest, ThePartyPages) {
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    currentScreenManager()->showPartyListScreen();
    std::shared_ptr<PartyListScreen> list;
    // Rows present and loading finished are separate conditions, and both must hold before the
    // picture and the search for the daily row.
    ASSERT_TRUE(until([&] { return (list = current<PartyListScreen>()) && !list->rows().empty() && !list->loading(); }));
    run(2000);
    shot("party-list");
    // The daily party's row, as a player taps it.
    DisplayObjectPtr row;
    for (const auto& view : list->rows())
        if (view->party() && view->party()->id() == dailyPartyId()) row = view->sprite();
    ASSERT_TRUE(row);
    ASSERT_TRUE(press(row));
    std::shared_ptr<PartyDetailsScreen> details = settled<PartyDetailsScreen>(2500);
    ASSERT_TRUE(details);
    shot("party-page");
    // The rewards' title lies inside the scroll window, below the band.
    const auto& container = details->scrollContainer();
    auto title = below(container, "rewardSection.titleText");
    ASSERT_TRUE(title && container->scrollRect());
    const Rectangle box = title->getBounds(container.get());
    // The title's box is taken in the container's own coordinates, the same ones its scrollRect
    // uses.
    EXPECT_GE(box.y, container->scrollRect()->y) << "the title is cut at the window's top";
    // Here the comparison is on the stage, so the header height is scaled and moved down by the
    // top offset. With a height of 200, a ratio of 2 and an offset of 40, the title may start no
    // higher than 199 * 2 + 40 = 438.
    EXPECT_GE(title->getBounds(stage.get()).y,
              (PartyDetailsScreen::getHeaderHeight(*dailyParty()) - 1) * UIUtils::widthScaleRatio + MobileDeviceUtil::getPossibleTopOffset())
        << "the title is under the band";
    // The podium's places show rewards of their own.
    const auto coins = [&](const char* row) { return textOf(below(container, row), "rewardAmount"); };
    EXPECT_NE(coins("reward_1"), coins("reward_2"));
    EXPECT_NE(coins("reward_2"), coins("reward_3"));
    PartyManager::showPartyDetailsRewards(dailyParty());
    ASSERT_TRUE(settled<PartyRewardListScreen>(2000));
    shot("party-reward-table");
}

TEST_P(PlayScreensPictureTest, APartyRound) {
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    std::shared_ptr<PartyQuizScreen> screen;
    ASSERT_TRUE(until([&] { return (screen = current<PartyQuizScreen>()) != nullptr; }));
    ASSERT_TRUE(until([&] { return screen->pregameView() && screen->pregameView()->flipped(); }, 60000));
    shot("party-pregame");
    for (int q = 0; q < 10; ++q) {
        // q counts from 0, so the pictures are of the first and sixth questions, named 1 and 6.
        // Waiting until presses are listened for makes sure the question is fully presented.
        if (q == 0 || q == 5) {
            ASSERT_TRUE(until([&] { return screen->gameplayView() && screen->gameplayView()->listeningForPresses(); }, 60000));
            run(500);
            shot("party-question-" + std::to_string(q + 1));
        }
        ASSERT_TRUE(answerPartyQuestion(*screen)) << "question " << q + 1;
    }
    ASSERT_TRUE(until([&] { return screen->postgameView() && screen->postgameView()->sprite()->visible(); }, 60000));
    // These waits add up too: the pictures fall at about 500, 1500, 3000 and 6000 ms.
    for (const int ms : {500, 1000, 1500, 3000}) {
        run(ms);
        shot("party-end-after-" + std::to_string(ms));
    }
    // The next button is part of the footer, so the test waits until the footer has been shown
    // before pressing it.
    ASSERT_TRUE(until([&] { return screen->postgameView()->footerShownCount() > 0; }, 60000));
    run(1000);
    shot("party-end");
    const MovieClipPtr& footer = screen->postgameView()->footer();
    ASSERT_TRUE(footer && footer->getChildByName("nextButton"));
    footer->getChildByName("nextButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return currentScreenName() == "PartySongsScreen"; }));
    run(2000);
    shot("party-songs");
    PartyManager::showPartyDetails(dailyParty());
    ASSERT_TRUE(settled<PartyDetailsScreen>(2500));
    shot("party-page-entered");
}

TEST_P(PlayScreensPictureTest, AChallengeRoundAndAPracticeRoundEndOnTheirResults) {
    // Both passes begin on the home screen; the second relies on arriveHome at the end of the
    // first.
    for (const char* entry : {"creategame_ListButtonRandom", "creategame_ListButtonPractice"}) {
        // One side is made a std::string so that the text is compared; two const char pointers
        // would compare addresses.
        const std::string name = entry == std::string("creategame_ListButtonRandom") ? "challenge" : "practice";
        run(1000);
        shot(name + "-home");
        click(onScreen("homeGirl"));
        ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
        run(1000);
        click(onScreen(entry));
        std::shared_ptr<PickAPlaylistScreen> pick;
        ASSERT_TRUE(until([&] { return (pick = current<PickAPlaylistScreen>()) && !pick->listItems().empty(); }))
            << currentScreenName();
        run(1500);
        click(pick->listItems().front());
        if (name == "practice") {
            ASSERT_NO_FATAL_FAILURE(followPracticeRound());
        } else {
            ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        }
        ASSERT_NO_FATAL_FAILURE(playToResult(name));
        auto result = current<ResultScreen>();
        auto content = result->bottomContent();
        DisplayObjectPtr home = content ? content->getChildByName("homeButton") : nullptr;
        // When the home button is missing or hidden, the press goes to the bottom clip instead.
        ASSERT_TRUE(press(home && home->visible() ? home : result->bottomClip()));
        ASSERT_TRUE(arriveHome()) << currentScreenName();
    }
}

// Four tests on three devices make twelve runs, each with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Devices, PlayScreensPictureTest, ::testing::Values("iphone", "ipad", "ipad-landscape"));

}  // namespace
}  // namespace qx::test
