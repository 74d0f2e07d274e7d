/*
 * Drives the home screen's top bar and its row of buttons, and reads the effects from fakes that
 * record the calls they get. A test sets the state of the sale, party, playlist or tutorial fakes,
 * calls show(), and later uses relayout() or a dispatched signal to make the screen take up a
 * change. Badges, list headings and the row's bitmap cache depend on one another: a playing badge
 * hides the heading beneath it and keeps the row from being cached. Timed steps are counted in
 * frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/HomeRowsFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "home/PvpListNotification.h"
#include "party/hub/PartyTipFirstTime.h"
#include "party/logic/Party.h"
#include "platform/display/TextField.h"
#include "server/UserConfig.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "support/FakePackSaleController.h"
#include "support/FakePartyManager.h"
#include "support/FakePartyService.h"
#include "support/FakeShopController.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// The home screen's top bar and buttons with the services they reach faked: sales, shop, party
// hub and service, the tutorial's step.
class HomeTopBarTest : public test::HomeRowsFixture {
protected:
    // Set by default so that the party state's own badge can play; tests about a first visit
    // delete the flag again.
    HomeTopBarTest() { user->setFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG, true); }

    DisplayObjectPtr button(const std::string& name) const { return home->topButtons()->getDescendant(name); }
    bool shown(const std::string& name) const {
        // A name that isn't in the row counts as not shown instead of failing.
        auto b = button(name);
        return b && b->visible();
    }
    // The shown ones of the shop, sale and party buttons and labels, in that order.
    Strings shownButtons() const {
        // The fixed order lets the results be compared as whole lists, and it puts the shop or
        // sale button in front, which the sale test relies on.
        Strings out;
        for (const char* name : {"shopBtn", "shopBtnCoinSale", "shopBtnPowerUpSale", "shopBtnTicketSale",
                                 "shopBtnPlaylistsSale", "shop", "sale", "partyBtn", "partyNotificationBtn",
                                 "partyRewardBtn", "PartyTicketNewRequests"})
            if (shown(name)) out.push_back(name);
        return out;
    }
    // The y is fixed at 40, as the bar tells its actions apart by x.
    void tapTopBar(double x) { tap(home->topAnchor()->localToGlobal({x, 40})); }
    // Presses at the button's origin and leaves the finger down, so the caller has to release it.
    // The name must exist, because the pointer is used unchecked.
    void pressButton(const std::string& name) { press(button(name)->localToGlobal({0, 0})); }
    std::shared_ptr<Party> party(const std::string& name = "Summer hits") {
        auto p = std::make_shared<Party>("p1");
        // The fields go in through the same update call that takes a data object, with the id
        // repeated to match the constructor's.
        p->updateWithObject(Value::object({{"id", "p1"}, {"name", name}, {"badgeId", "b_summer"}}));
        return p;
    }
    std::shared_ptr<TextField> heading(bool left) const {
        // The cast gives null when there is no list of your games, and heading() then returns null
        // as well. With left set it returns the title, which the shop badge covers; otherwise the
        // game count, which the party badge covers.
        auto yours = std::dynamic_pointer_cast<PvpListContainer>(home->yourTurnContainer());
        return yours ? (left ? yours->title() : yours->gamesAmount()) : nullptr;
    }
    int logsOf(int id) const {
        int n = 0;
        for (const auto& e : clientLogs.entries) n += e.errorId == id ? 1 : 0;
        return n;
    }
    std::string lastLogOf(int id) const {
        // Searched from the end, so the newest entry with that id is returned, or an empty text if
        // there is none.
        for (auto it = clientLogs.entries.rbegin(); it != clientLogs.entries.rend(); ++it)
            if (it->errorId == id) return it->message;
        return "";
    }
    void newPlaylists(int n) {
        Value ids = Value::list();
        // newPlaylists(3) makes pl-0, pl-1 and pl-2.
        for (int i = 0; i < n; ++i) ids.push(Value("pl-" + std::to_string(i)));
        proxy().getUserConfig()->ingest(Value::object({{"newPlaylistIds", ids}}));
    }
    // Settles the page: a relayout and its badges on the next frame.
    void relayout() {
        home->onDataUpdated();
        frames(2);
    }

    test::FakePackSaleController sales;
    test::FakeShopController shop;
    test::FakePartyManager partyManager;
    test::FakePartyService partyService;
    test::FakeSpecialEventScreenController events;
};

TEST_F(HomeTopBarTest, TheShopOrSaleButtonFollowsTheSale) {
    // One state of the sale and the buttons it should lead to; an empty percentage stands for no
    // sale button.
    struct Case {
        const char* what;
        bool started, coin, coinEnded, powerup, ticket, playlist;
        Strings shown;
        std::string percentage;
    };
    // The first case has coins on offer but no started sale, so the start decides. In the second
    // and third the used-up coins make way for the playlists. In the fourth nothing is left to
    // sell, and the plain shop button returns although the sale is still marked as started.
    const std::vector<Case> cases = {
        {"no sale", false, true, false, false, false, false, {"shopBtn", "shop", "partyBtn"}, ""},
        {"coins left", true, true, false, false, false, false, {"shopBtnCoinSale", "sale", "partyBtn"}, "-40%"},
        {"coins used up, playlists too", true, true, true, false, false, true, {"shopBtnPlaylistsSale", "sale", "partyBtn"}, "-25%"},
        {"its only part ran out", true, true, true, false, false, false, {"shopBtn", "shop", "partyBtn"}, ""},
        {"power-ups", true, false, true, true, false, false, {"shopBtnPowerUpSale", "sale", "partyBtn"}, "-50%"},
    };
    setGames(games(2, 1));
    show();
    for (const Case& c : cases) {
        sales.saleStarted = c.started, sales.coinSale = c.coin, sales.coinsEnded = c.coinEnded;
        // The power-up part counts as ended whenever the case has none, so it can't stand in for a
        // part that ran out.
        sales.powerupSale = c.powerup, sales.powerUpsEnded = !c.powerup, sales.ticketSale = c.ticket;
        // Just the coin percentage is set here; the 25 and 50 expected above are the fake's own
        // values.
        sales.playlistSale = c.playlist, sales.coinsOff = 40;
        relayout();
        EXPECT_EQ(shownButtons(), c.shown) << c.what;
        // Without a sale there is no hand to look into, so the remaining checks are skipped.
        if (c.percentage.empty()) continue;
        // The sale button is the first name in the list, and its hand carries the percentage and
        // the sale's colour.
        auto sale = std::dynamic_pointer_cast<DisplayObjectContainer>(button(c.shown.front()));
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->getDescendantAs<TextField>("hand.percentage")->text(), c.percentage) << c.what;
        EXPECT_EQ(sale->getDescendant("hand.background")->colorTransform(), sales.getSaleColor()) << c.what;
        EXPECT_EQ(button("sale")->colorTransform(), sales.getSaleColor()) << c.what;
    }
}

TEST_F(HomeTopBarTest, ButtonTapsOpenTheirScreens) {
    test::ScreenStandIns standIns;
    standIns.screen("CreateGameScreen");
    show();
    // The click is dispatched on the button itself, so hidden buttons can be tested without first
    // bringing about the state that shows them.
    for (const char* name : {"shopBtn", "shopBtnCoinSale", "shopBtnPowerUpSale", "shopBtnTicketSale",
                             "shopBtnPlaylistsSale", "partyRewardBtn", "PartyTicketNewRequests"})
        button(name)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The plain shop button and the playlist sale button both lead to the playlist shop, hence the
    // same entry at both ends.
    EXPECT_EQ(shop.calls, (Strings{"ShopController.openPlaylistShop:home", "ShopController.openCashShop:home",
                                   "ShopController.openPowerupShop:home", "ShopController.openTicketShop:home",
                                   "ShopController.openPlaylistShop:home"}));
    EXPECT_EQ(partyManager.partyListsOpened, (std::vector<bool>{true, true}));
    // One click sound for each of the seven buttons: five for the shop and two for the party list.
    EXPECT_EQ(clicks(), 7);
    // During the shop tip the shop button opens the VIP shop, tabs off.
    events.ftueState = HomeScreen::SHOP_TIP_STATE;
    // Cleared so that the next comparison sees the VIP call alone.
    shop.calls.clear();
    button("shopBtn")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(shop.calls, (Strings{"ShopController.openVipShop:home,disableTabs"}));
    // The new-game button opens the create-game screen, sliding over home.
    button("homeGirl")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    frames(60);
    EXPECT_TRUE(std::dynamic_pointer_cast<test::RecordingScreen>(manager->getCurrentScreen()));
}

// Taps at 50 and 600 act, on the coins and the profile, while 100, 300 and 530 between them do
// nothing. The two areas therefore end somewhere between 50 and 100 and begin between 530 and 600.
TEST_F(HomeTopBarTest, TheTopBarActsByTheXOfTheTouch) {
    show();
    tapTopBar(50);
    EXPECT_EQ(shop.calls, (Strings{"ShopController.openCashShop:home"}));
    tapTopBar(300);
    tapTopBar(100);
    tapTopBar(530);
    // The count is still 1 from the tap at 50, so the three taps in the middle opened nothing.
    EXPECT_EQ(shop.calls.size(), 1u);
    EXPECT_EQ(profiles.ownProfileShown, 0);
    tapTopBar(600);
    EXPECT_EQ(profiles.ownProfileShown, 1);
    // Just the two taps that did something made a sound.
    EXPECT_EQ(clicks(), 2);
    // Pressed ends dim until the release.
    press(home->topAnchor()->localToGlobal({50, 40}));
    EXPECT_DOUBLE_EQ(home->topAnchor()->getDescendant("coinsIcon")->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(home->topAnchor()->getDescendant("userCoinAmount")->alpha(), 0.6);
    // The other end of the bar keeps its full alpha, as the dimming belongs to the pressed end.
    EXPECT_DOUBLE_EQ(home->topAnchor()->getDescendant("settingsIcon")->alpha(), 1);
    release(home->topAnchor()->localToGlobal({50, 40}));
    EXPECT_DOUBLE_EQ(home->topAnchor()->getDescendant("coinsIcon")->alpha(), 1);
}

TEST_F(HomeTopBarTest, APressOnAPartyButtonTintsAllFourUntilAReleaseAnywhere) {
    show();
    const ColorTransform pressed = ColorTransform::tint(0xFFFFFF, 0.4);
    // Made visible by hand, since the party state normally shows one party button at a time.
    for (const char* name : {"partyNotificationBtn", "partyRewardBtn", "PartyTicketNewRequests"}) button(name)->setVisible(true);
    pressButton("partyBtn");
    for (const char* name : {"partyBtn", "partyNotificationBtn", "partyRewardBtn", "PartyTicketNewRequests"})
        EXPECT_EQ(button(name)->colorTransform(), pressed) << name;
    EXPECT_NE(button("shopBtn")->colorTransform(), pressed);
    // Changed on purpose, so that the check after the release proves that alpha is put back to 1
    // along with the tint.
    button("partyBtn")->setAlpha(0.3);
    // Far from the pressed button: the release has to be noticed wherever the finger is lifted, or
    // the buttons would stay tinted.
    release({5, 5});
    // The resting state is a white tint of strength 0, and shopBtn, which was not pressed, has it
    // too.
    for (const char* name : {"partyBtn", "partyNotificationBtn", "shopBtn"}) EXPECT_EQ(button(name)->colorTransform(), ColorTransform::tint(0xFFFFFF, 0)) << name;
    EXPECT_DOUBLE_EQ(button("partyBtn")->alpha(), 1);
    // Another button tints alone.
    pressButton("homeGirl");
    EXPECT_EQ(button("homeGirl")->colorTransform(), pressed);
    EXPECT_NE(button("partyBtn")->colorTransform(), pressed);
    release({5, 5});
    EXPECT_EQ(button("homeGirl")->colorTransform(), ColorTransform::tint(0xFFFFFF, 0));
}

TEST_F(HomeTopBarTest, PartyStatesAndTheirBadge) {
    // The party data and flag going in, with the state, buttons and badges coming out.
    struct Case {
        int rewards;
        bool interest;
        bool partyButtonHit;
        std::string state;
        Strings shown;
        bool newBadge, stateBadge;
    };
    // Rewards go before a party of interest, as the third case has both and gives "reward". The
    // last two differ in the flag alone: once the party button has been hit the state's badge
    // plays, before that the new badge does.
    const std::vector<Case> cases = {
        {0, false, true, "default", {"shopBtn", "shop", "partyBtn"}, false, false},
        {0, true, true, "pref", {"shopBtn", "shop", "partyNotificationBtn"}, false, true},
        {2, true, true, "reward", {"shopBtn", "shop", "partyRewardBtn"}, false, true},
        {2, true, false, "reward", {"shopBtn", "shop", "partyRewardBtn"}, true, false},
    };
    setGames(games(2, 2));
    show();
    for (const Case& c : cases) {
        partyService.rewardsToClaim = c.rewards;
        partyService.partyOfInterest = c.interest ? party() : nullptr;
        // Both branches are needed because the user is shared by the cases of this loop, so a flag
        // deleted for one case would carry over to the next.
        if (c.partyButtonHit)
            user->setFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG, true);
        else
            user->deleteFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG);
        relayout();
        // The layout has already run at this point; the signal makes the screen look at the party
        // service's current values as well.
        partyService.partiesUpdated.dispatch();
        EXPECT_EQ(home->partyState(), c.state);
        EXPECT_EQ(shownButtons(), c.shown) << c.state;
        EXPECT_EQ(home->newNotification().isPlaying(), c.newBadge) << c.state;
        EXPECT_EQ(home->partyNotification().isPlaying(), c.stateBadge) << c.state;
        if (c.stateBadge) {
            const std::string text = home->partyNotification().tooltip()->getDescendantAs<TextField>("textfield")->text();
            EXPECT_EQ(text, c.state == "reward" ? "REWARD" : "PLAY");
            EXPECT_FALSE(heading(false)->visible()) << "the game count hides under the party badge";
        }
        // The row is one picture exactly while nothing on it animates.
        EXPECT_EQ(home->topButtons()->cacheAsBitmap(), !c.newBadge && !c.stateBadge && c.state != "reward") << c.state;
    }
}

TEST_F(HomeTopBarTest, ThePartyBadgeHidesTheGameCountOnlyWhileItShows) {
    setGames(games(2, 2));
    show();
    partyService.partyOfInterest = party();
    user->setFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG, true);
    relayout();
    partyService.partiesUpdated.dispatch();
    ASSERT_TRUE(home->partyNotification().isPlaying());
    EXPECT_FALSE(heading(false)->visible());
    EXPECT_TRUE(heading(true)->visible()) << "the badge covers only the count's side";
    // Its 5.5 s and its fading out over, the count is back.
    frames(60 * 7);
    // Seven seconds cover the 5.5 of the badge and its fade, so it has ended without a call from
    // the test.
    EXPECT_FALSE(home->partyNotification().isPlaying());
    ASSERT_TRUE(heading(false)->visible());
    // The count is visible before it is opaque, so it gets two more seconds to fade in fully.
    frames(60 * 2);
    EXPECT_DOUBLE_EQ(heading(false)->alpha(), 1);
}

TEST_F(HomeTopBarTest, TheShopBadgeHidesTheHeadingUntilItEndsThenFadesItIn) {
    setGames(games(2, 2));
    // Set before show(), so that the badge starts with the screen's first layouts.
    newPlaylists(3);
    show();
    ASSERT_TRUE(home->shopNotification().isPlaying());
    EXPECT_EQ(home->shopNotification().tooltip()->getDescendantAs<TextField>("textfield")->text(), "3 new playlists!");
    // A cached bitmap would freeze the badge's animation, so the row is drawn live while it plays.
    EXPECT_FALSE(home->topButtons()->cacheAsBitmap());
    EXPECT_FALSE(heading(true)->visible());
    relayout();  // a rebuild keeps it hidden
    EXPECT_FALSE(heading(true)->visible());
    // Seen in the shop: the next layout clears the badge, and the heading fades in.
    user->updatePlaylistIdsSeenInShop();
    // The list is replaced by an empty one, so no id is left that could start the badge again.
    proxy().getUserConfig()->ingest(Value::object({{"newPlaylistIds", Value::list()}}));
    relayout();
    EXPECT_FALSE(home->shopNotification().isPlaying());
    ASSERT_TRUE(heading(true)->visible());
    // Shown but still transparent: the heading takes part in the layout at once, and the fade
    // begins from 0.
    EXPECT_DOUBLE_EQ(heading(true)->alpha(), 0);
    frames(24);  // the 0.4 s delay
    // 24 frames at 60 a second are the 0.4 s, so the fade has barely begun.
    EXPECT_LT(heading(true)->alpha(), 0.05);
    frames(60);
    EXPECT_DOUBLE_EQ(heading(true)->alpha(), 1);
    // With the badge gone nothing in the row moves, and it can be cached as one picture again.
    EXPECT_TRUE(home->topButtons()->cacheAsBitmap());
}

TEST_F(HomeTopBarTest, TheFirstPartyTipShowsOncePerStayAndLetsTheTapThrough) {
    // The tip needs several things together: the flag missing, the tutorial completed, a party of
    // interest and enough games played.
    user->deleteFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG);
    user->setFlag(UserStatusService::FLAG_FTUE_COMPLETED, true);
    partyService.partyOfInterest = party("Disco night");
    // Stops one short of the limit: with 4 games the tip must stay away, and the fifth one,
    // counted below, brings it at the next layout.
    for (int i = 0; i < 4; ++i) UserCounterController::instance().incrementCounter(HomeScreen::PLAYED_COUNTER);
    show();
    EXPECT_FALSE(home->partyTip()) << "4 games are not enough";
    UserCounterController::instance().incrementCounter(HomeScreen::PLAYED_COUNTER);
    relayout();
    auto shownTip = std::dynamic_pointer_cast<PartyTipFirstTime>(home->partyTip());
    ASSERT_TRUE(shownTip);
    EXPECT_TRUE(shownTip->stage());
    EXPECT_EQ(shownTip->art()->getDescendantAs<TextField>("textAnimation.textfield")->text(),
              "Let's party! Join your first party: Disco night");
    // The carousel stands still while the tip is up.
    EXPECT_FALSE(home->carousel()->isAutoScrolling());
    // The tap on the party button goes through the tip.
    tap(button("partyBtn")->localToGlobal({0, 0}));
    // A single entry shows that the list was opened once by that tap.
    EXPECT_EQ(partyManager.partyListsOpened, (std::vector<bool>{true}));
    // Once per stay: the tip removed by hand does not come back until the next stay.
    const DisplayObjectPtr tip = home->partyTip();
    relayout();
    EXPECT_EQ(home->partyTip(), tip);
}

// --- The tip hooks

TEST_F(HomeTopBarTest, TheHomeTipCutsOutTheFirstRowAndCompletesWhenItsGameStarts) {
    setGames(games(3, 2));
    // New playlists would normally make the shop badge play, which gives the checks on hidden
    // badges something to suppress.
    newPlaylists(2);
    show();
    const std::string state = "FTUEStateHomeScreenTip";
    const std::optional<Rectangle> cutout = home->getCutoutRectangle(state);
    // The rectangle is optional, so it has to exist before its fields are read.
    ASSERT_TRUE(cutout);
    EXPECT_DOUBLE_EQ(cutout->x, 0);
    EXPECT_DOUBLE_EQ(cutout->width, stage->stageWidth());
    // The opening runs from 10 stage pixels above the heading down to half a cell below the first
    // row's origin, across the whole width.
    EXPECT_NEAR(cutout->y, heading(true)->getBounds(stage.get()).y - 10, 1e-6);
    EXPECT_NEAR(cutout->y + cutout->height, row("pvp-0")->localToGlobal({0, PvpList::CELL_HEIGHT / 2}).y, 1e-6);
    const std::optional<Rectangle> touchable = home->getMouseEnabledRectangle(state);
    ASSERT_TRUE(touchable);
    // Touches pass through the right half alone: with a stage 640 wide, from 320 on for another
    // 320.
    EXPECT_DOUBLE_EQ(touchable->x, cutout->width / 2);
    EXPECT_DOUBLE_EQ(touchable->width, cutout->width / 2);
    EXPECT_EQ(*home->getTipPositionGlobal(state), (Point{cutout->x + cutout->width, cutout->y + cutout->height}));
    // While it shows no badge plays.
    FuturePtr done = home->getTipCompleted(state);
    home->onShowTip(state);
    EXPECT_FALSE(home->shopNotification().isPlaying());
    // A layout would normally start the badge again, so this shows that the tip holds it back for
    // as long as it is up.
    relayout();
    EXPECT_FALSE(home->shopNotification().isPlaying());
    EXPECT_TRUE(heading(true)->visible());
    // Still open here, so the completion further down must come from the tap on the row.
    EXPECT_FALSE(done->isComplete());
    // The row's play zone starts the game, which completes the tip.
    tap(at(*row("pvp-0"), 250));
    EXPECT_TRUE(done->isComplete());
    // Removed: badges come back and the layout signal is dropped.
    home->onRemoveTip(state);
    EXPECT_EQ(home->tipNeedsUpdateLayout(), nullptr);
    relayout();
    // The playlists are still unseen, so the next layout after the tip brings the badge back.
    EXPECT_TRUE(home->shopNotification().isPlaying());
}

// With games(2, 0) no game waits for the player, so there is no row to point at. The tip must then
// complete by itself, or whoever waits on its future would wait for a tap that can't come.
TEST_F(HomeTopBarTest, AHomeTipOverGamesOfTheOpponentsTurnCompletesAtOnce) {
    setGames(games(2, 0));
    show();
    FuturePtr done = home->getTipCompleted("FTUEStateHomeScreenTip");
    home->onShowTip("FTUEStateHomeScreenTip");
    EXPECT_TRUE(done->isComplete());
    // The reason is logged once under 30108, which tells this case apart from a tip that was
    // really used.
    EXPECT_EQ(logsOf(30108), 1);
    EXPECT_EQ(lastLogOf(30108), "there are pvps, but not in My Turn state");
    // A tip that ended at once must not leave the badges hidden.
    EXPECT_FALSE(home->badgesHidden());
}

TEST_F(HomeTopBarTest, AShopTapBeforeTheShopTipLeavesItsFutureComplete) {
    show();
    // The tap comes before anyone has asked for the future, so the screen has to remember it.
    button("shopBtn")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(home->getShopTipCompleted()->isComplete());
    // Repeated calls hand out the same future, so a completion is seen by all who hold it.
    EXPECT_EQ(home->getShopTipCompleted(), home->getShopTipCompleted());
}

}  // namespace
}  // namespace qx
