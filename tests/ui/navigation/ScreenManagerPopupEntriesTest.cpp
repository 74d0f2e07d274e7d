#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/NativeServiceRegistry.h"
#include "server/IPlaylistInformation.h"
#include "support/FakeNativeServices.h"
#include "support/FakeShopController.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/IPlaylistQuizStarter.h"
#include "ui/navigation/ISongSummary.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx::test {
namespace {

constexpr int SCREEN_MANAGER_POPUP_ENTRIES_CUT = ScreenAnimator::TRANSITION_CUT;
constexpr int PUSH = ScreenAnimator::TRANSITION_PUSH;

Value record(const std::string& displayClass) {
    return Value::object({{"id", Value("r1")}, {"displayClass", Value(displayClass)}});
}

// The spelling has to be the one the manager asks for, including the mix of PopUp and Popup. An
// entry whose class is not registered logs an error and shows nothing, so a new popup entry needs
// its name added here.
const std::vector<std::string> POPUP_CLASSES = {
    "FreePowerUpsPopUp", "PowerupPackPopUp", "GDPRConsentPopUp", "AgeGenderPopUp", "USAConsentPopUp",
    "GDPRAdConsentPopUp", "DeclineVipOfferPopUp", "DeclineMasteryOfferPopUp", "NoVideosAvailablePopUp",
    "YouAreVipPopUp", "GotFreeTicketPopUp", "ThankYouBadgeTicketsPopup", "ThankYouBadgeCoinsPopup",
    "GlobalPackThankYouPopUp", "GrandWinnerPartyPopUp", "PartyEnterRoundsPopup", "PartyRedoRoundsPopUp",
    "PartyRoundsNotEnoughPopup", "PartyNewLeaguePopUp", "FirstTimeLeaguePopup", "PartyBadgeCraftingPopup",
    "PartyPackThankYouPopUp", "YouTubePopUp", "InviteFriendPopUp", "BlockUserPopup", "PartyLevelRewardPopup"};
// The name decides more than the lookup: the fixture gives the interstitial base type to each name
// containing "Interstitial". PartyPackInterstitialScreen gets it and PartyDetailsScreen does not.
// TestOtherScreen serves as a neutral screen to start from.
const std::vector<std::string> SCREEN_CLASSES = {
    "TestInterstitialA", "PowerupPackSaleInterstitial", "GlobalPackInterstitial", "VipVsShuffleInterstitial",
    "VipVsBuyAccessInterstitial", "VipVsAdsInterstitial", "VipVsDeleteGamesInterstitial", "PartyListScreen",
    "PartyFTUEScreen", "PartyQuizScreen", "PartyNotificationSettingsScreen", "SpecialPartyInterstitial",
    "PartyPackInterstitialScreen", "PartyDetailsScreen", "PartySongsScreen", "TestOtherScreen"};

// The shop popups' owner, making recording popups and keeping what it was asked.
class ShopPopupsStandIn : public Object, public IShopPopupController {
public:
    void refreshCoins(const Value&) override {}
    void refreshTickets(const Value&) override {}
    void refreshPowerups(const Value&) override {}
    DisplayObjectPtr getCoinPopup(const FuturePtr& future, const Value& purchase, const std::string& source) override {
        return made("coins", future, source, {purchase});
    }
    DisplayObjectPtr getPromoCoinPopup(const FuturePtr& future, const Value& purchase, const Value& pack,
                                       const std::string& source, std::function<void()>) override {
        return made("promo", future, source, {purchase, pack});
    }
    DisplayObjectPtr getPowerupPopup(const FuturePtr& future, const std::string& source) override {
        return made("powerups", future, source, {});
    }
    DisplayObjectPtr getTicketPopup(const FuturePtr& future, const std::string& source) override {
        return made("tickets", future, source, {});
    }
    // Keeps the latest request alone, so a test has to check it before asking for another popup.
    // The Future is stored and not settled here, and the source is not passed on to the popup.
    DisplayObjectPtr made(const std::string& kind, const FuturePtr& future, const std::string& source,
                          std::vector<Value> args) {
        lastKind = kind;
        lastFuture = future;
        lastSource = source;
        return std::make_shared<RecordingPopup>(kind, std::move(args));
    }
    std::string lastKind;
    FuturePtr lastFuture;
    std::string lastSource;
    // Does not own the controller: it points to the latest one the factory in registerShop made,
    // and it is set when the manager first asks for the class, not when the class is registered.
    static inline ShopPopupsStandIn* last = nullptr;
};

class PopupEntriesTest : public ScreenManagerFixture {
protected:
    PopupEntriesTest() {
        auto* interstitialBase = screenStandIns.marker("InterstitialScreen");
        for (const auto& name : POPUP_CLASSES) standIns.popup(name);
        for (const auto& name : SCREEN_CLASSES)
            standIns.screen(name, name.find("Interstitial") != std::string::npos
                                      ? std::vector<const std::type_info*>{interstitialBase}
                                      : std::vector<const std::type_info*>{});
        services.emplace();
        registry = services->registry();
        // With home current before the test body runs, the first screen a test opens puts home
        // into the history, which is why many of the counts below start from one.
        manager->setCurrentScreen(std::make_shared<TestHomeScreen>());
        home = manager->getCurrentScreen();
    }

    // Left to the tests that need it, because the last test depends on ShopPopupController being
    // unknown.
    void registerShop() {
        testScreens.names.add(typeid(ShopPopupsStandIn), "ShopPopupController", "standIn", [] {
            auto made = std::make_shared<ShopPopupsStandIn>();
            ShopPopupsStandIn::last = made.get();
            return std::static_pointer_cast<Object>(made);
        });
    }
    // Gives null both when no popup is showing and when it is not a recording one, so tests assert
    // the result before using it.
    std::shared_ptr<RecordingPopup> popup() { return std::dynamic_pointer_cast<RecordingPopup>(manager->getCurrentPopUp()); }
    std::shared_ptr<RecordingEntryScreen> current() {
        return std::dynamic_pointer_cast<RecordingEntryScreen>(manager->getCurrentScreen());
    }
    // Opens a registered screen directly, without a manager entry. keep says whether the screen
    // being left goes into the history, not whether the new one will.
    std::shared_ptr<RecordingEntryScreen> show(const std::string& className, bool keep = true) {
        auto screen = std::dynamic_pointer_cast<RecordingEntryScreen>(ClassName::create(className, {}));
        manager->setCurrentScreen(screen, keep, SCREEN_MANAGER_POPUP_ENTRIES_CUT);
        return screen;
    }
    // A running total since the fixture was built, so later checks in a test include the earlier
    // requests.
    int videoPreloads() const { return services->videoService->loadRequests; }

    ScreenStandIns screenStandIns;
    PopupStandIns standIns;
    std::optional<FakeNativeServices> services;
    NativeServiceRegistryPtr registry;
    DisplayObjectPtr home;
};

// arguments is the text describeValues gives: values joined by commas, with a record as [object
// Object] and an empty value as null. kept is what is expected when the screen left is not home.
struct ScreenCase {
    const char* entry;
    std::function<void(ScreenManager&)> call;
    const char* className;
    const char* arguments;
    bool kept;
    int transition;
};

TEST_F(PopupEntriesTest, ScreenEntriesBuildTheirClassWithTheirKeepFlagAndTransition) {
    const Value offer = Value::object({{"pack", Value("p1")}});
    const Value party = Value::object({{"id", Value("party7")}});
    // Some rows differ in one point on purpose. The first two build the same class from the same
    // record and differ in kept, and the last two show that showPartyPackInterstitial drops the
    // old screen unless its third argument is true.
    const std::vector<ScreenCase> cases = {
        {"showInterstitial", [](ScreenManager& m) { m.showInterstitial(record("TestInterstitialA")); },
         "TestInterstitialA", "[object Object]", false, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showQX1Interstitial", [](ScreenManager& m) { m.showQX1Interstitial(record("TestInterstitialA")); },
         "TestInterstitialA", "[object Object]", true, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showStandalonePowerupPackSaleInterstitial",
         [](ScreenManager& m) { m.showStandalonePowerupPackSaleInterstitial(Value("i")); },
         "PowerupPackSaleInterstitial", "i", false, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showStandaloneGlobalPackInterstitial",
         [](ScreenManager& m) { m.showStandaloneGlobalPackInterstitial(Value("i")); }, "GlobalPackInterstitial", "i",
         false, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showVipVsShuffleInterstitial", [](ScreenManager& m) { m.showVipVsShuffleInterstitial(Value("i")); },
         "VipVsShuffleInterstitial", "i", true, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showVipVsAdsInterstitial", [](ScreenManager& m) { m.showVipVsAdsInterstitial(Value("i")); },
         "VipVsAdsInterstitial", "i", true, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showPartyFTUEScreen", [](ScreenManager& m) { m.showPartyFTUEScreen(); }, "PartyFTUEScreen", "", false,
         ScreenAnimator::TRANSITION_SLIDE},
        {"setupPartyNotificationSettingsScreen", [](ScreenManager& m) { m.setupPartyNotificationSettingsScreen(); },
         "PartyNotificationSettingsScreen", "", true, PUSH},
        {"showSpecialPartyInterstitial", [&](ScreenManager& m) { m.showSpecialPartyInterstitial(party); },
         "SpecialPartyInterstitial", "[object Object],[object Object]", false, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showPartyPackInterstitial", [&](ScreenManager& m) { m.showPartyPackInterstitial(offer, Value("banner")); },
         "PartyPackInterstitialScreen", "[object Object],banner", false, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
        {"showPartyPackInterstitial(keep)",
         [&](ScreenManager& m) { m.showPartyPackInterstitial(offer, Value(), true); }, "PartyPackInterstitialScreen",
         "[object Object],null", true, SCREEN_MANAGER_POPUP_ENTRIES_CUT},
    };
    for (const auto& c : cases) {
        // Starting from home alone would hide the keep flag, as home goes into the history
        // whatever the flag says. The second start brings it out.
        for (const bool fromHome : {true, false}) {
            SCOPED_TRACE(std::string(c.entry) + (fromHome ? " from home" : " from another screen"));
            // Clears what the previous round kept, so that a history size of one can be put down
            // to the call under test.
            manager->emptyPreviousScreens();
            ScreenManager::ScreenPtr start = std::make_shared<TestHomeScreen>();
            if (!fromHome) start = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create("TestOtherScreen", {}));
            manager->setCurrentScreen(start);
            // Read back from the manager instead of using start, since a change to a screen of the
            // class already showing may be ignored, as the upsell test below demonstrates.
            const auto before = manager->getCurrentScreen();
            ASSERT_TRUE(before);
            c.call(*manager);
            auto built = current();
            ASSERT_TRUE(built && built != before);
            EXPECT_EQ(built->className, c.className);
            EXPECT_EQ(describeValues(built->arguments), c.arguments);
            // Both arguments print as [object Object], so their order can be told from the ids
            // alone: first the special party's record, then the party passed in.
            if (built->className == "SpecialPartyInterstitial") {
                EXPECT_EQ(built->arguments.at(0)["id"].text(), "special_party");
                EXPECT_EQ(built->arguments.at(1)["id"].text(), "party7");
            }
            // Home is always kept by a change away from it.
            const bool kept = manager->historySize() == 1 && manager->getPreviousScreen() == before;
            // For example, showInterstitial has kept false: coming from home the history holds
            // home, and coming from TestOtherScreen it stays empty.
            EXPECT_EQ(kept, c.kept || fromHome);
            EXPECT_EQ(manager->screenAnimator().transition(), c.transition);
        }
    }
}

TEST_F(PopupEntriesTest, TheNineCloseFuturesCompleteOnRemovedAndNeverFail) {
    // These entries return a Future tied to the popup's removal and not to any choice made in it,
    // so the caller learns that it closed and nothing more.
    const std::vector<std::function<FuturePtr(ScreenManager&)>> entries = {
        [](ScreenManager& m) { return m.showFreePowerUpsPopup(Value("pack")); },
        [](ScreenManager& m) { return m.showPowerUpSalePopup(Value("pack")); },
        [](ScreenManager& m) { return m.showGDPRConsentPopUp(); },
        [](ScreenManager& m) { return m.showAgeGenderPopUp(); },
        [](ScreenManager& m) { return m.showUSAConsentPopUp(); },
        [](ScreenManager& m) { return m.showGDPRAdConsentPopUp(true); },
        [](ScreenManager& m) { return m.showDeclineVipOfferPopUp(); },
        [](ScreenManager& m) { return m.showDeclineMasteryOfferPopUp(); },
        [](ScreenManager& m) { return m.showNoDailyBonusVideosPopUp(); },
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        auto future = entries[i](*manager);
        auto shown = popup();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(future->isComplete());
        // Settling the popup's other Futures does not settle this one.
        shown->futures.finished->fail();
        EXPECT_FALSE(future->isComplete());
        // Closing also clears the current popup, so the next round opens its popup without
        // replacing one.
        shown->close();
        EXPECT_TRUE(future->isSuccess());
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    }
}

TEST_F(PopupEntriesTest, AReplacedPopupLeavesItsFuturePendingWhileThePartyDestroyFuturesComplete) {
    auto consent = manager->showGDPRConsentPopUp();
    // Replaces the consent popup. Its Future waits for the popup to be closed, and being replaced
    // does not count as that, so it stays pending to the end of the test.
    auto grandWinner = manager->showGrandWinnerPartyPopup(Value("party"));
    EXPECT_FALSE(consent->isComplete());
    auto league = manager->showNewLeaguePopup(Value("gold"), Value("reward"));
    EXPECT_FALSE(grandWinner->isComplete());
    // Fetched before the next popup replaces it, because popup() gives whatever is current, and
    // the Future's result is compared with this very object.
    auto leaguePopup = popup();
    // Opening the crafting popup destroys the league popup, and that is what completes the league
    // Future. The grand winner's Future did not complete in the same situation, since it is the
    // popup's own outcome and nothing settled it.
    auto crafting = manager->showPartyBadgeCraftingPopup(Value("badge"), Value(3), Value("levels"), 2, nullptr);
    ASSERT_TRUE(league->isSuccess());
    EXPECT_EQ(league->result()->getRight().ref(), leaguePopup);
    auto ftueLeague = manager->showFTUELeaguePopup(Value("bronze"));
    EXPECT_TRUE(crafting->isSuccess());
    // A screen change removes the popup too.
    show("TestOtherScreen");
    // The two Futures checked below are still pending after every later replacement and this
    // screen change, so a caller must not count on them to run its cleanup.
    EXPECT_TRUE(ftueLeague->isSuccess());
    EXPECT_FALSE(consent->isComplete());
    EXPECT_FALSE(grandWinner->isComplete());
}

TEST_F(PopupEntriesTest, ResultFuturesAreThePopupsOwnAndOverlayFollowsTheRow) {
    // overlay says whether the popup comes with a child in the overlay layer. outcome picks which
    // of the popup's two Futures the entry must hand back.
    struct Case {
        std::function<FuturePtr(ScreenManager&)> call;
        const char* className;
        const char* arguments;
        bool overlay;
        bool outcome;  // the popup's future rather than its finished
    };
    // A callback reaches the popup wrapped in a ScreenCallback object, as the first row shows,
    // while a null callback arrives as a null value, as in the global pack row.
    const std::vector<Case> cases = {
        {[](ScreenManager& m) { return m.showYouAreVipPopUp([] {}); }, "YouAreVipPopUp", "[object ScreenCallback]",
         true, false},
        {[](ScreenManager& m) { return m.showGotFreeTicketPopUp(); }, "GotFreeTicketPopUp", "", true, false},
        {[](ScreenManager& m) { return m.showTicketPackThankYouPopUp(3, 10); }, "ThankYouBadgeTicketsPopup", "3,10",
         true, false},
        {[](ScreenManager& m) { return m.showCoinPackThankYouPopUp(50, 500); }, "ThankYouBadgeCoinsPopup", "50,500",
         true, false},
        {[](ScreenManager& m) { return m.showGlobalPackThankYouPopUp(Value("g"), nullptr); },
         "GlobalPackThankYouPopUp", "g,null", false, false},
        {[](ScreenManager& m) { return m.showPartyPackThankYouPopUp(Value("o")); }, "PartyPackThankYouPopUp", "o",
         false, false},
        {[](ScreenManager& m) { return m.showGrandWinnerPartyPopup(Value("p")); }, "GrandWinnerPartyPopUp", "p", true,
         true},
        {[](ScreenManager& m) { return m.showEnterRoundsPopup(Value("p")); }, "PartyEnterRoundsPopup", "p", true,
         true},
        {[](ScreenManager& m) { return m.showRedoRoundsPopup(Value("p")); }, "PartyRedoRoundsPopUp", "p", true, true},
        {[](ScreenManager& m) { return m.showRoundsNotEnoughPopup(Value("p")); }, "PartyRoundsNotEnoughPopup", "p",
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        auto future = c.call(*manager);
        auto shown = popup();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->className, c.className);
        EXPECT_EQ(describeValues(shown->arguments), c.arguments);
        EXPECT_EQ(manager->overlayLayer()->numChildren(), c.overlay ? 1 : 0);
        // Compares the Future objects themselves, not their state: the entry has to pass on the
        // popup's own Future and not a new one that follows it.
        EXPECT_EQ(future, c.outcome ? shown->futures.future : shown->futures.finished);
        // Takes the overlay down with the popup, so the count for the next row starts from zero.
        manager->removePopup();
    }
}

TEST_F(PopupEntriesTest, ShopPopupsTakeTheCurrentScreenAsSourceAndTheGivenFuture) {
    registerShop();
    show("TestOtherScreen");
    auto given = std::make_shared<TriggerFuture>();
    EXPECT_EQ(manager->showBuyTicketsPopUp(given), given);
    ASSERT_TRUE(ShopPopupsStandIn::last);
    // Read after the first request, because that request is what makes the manager create the
    // controller. The later calls are expected to reach this same object.
    auto* shop = ShopPopupsStandIn::last;
    EXPECT_EQ(shop->lastKind, "tickets");
    EXPECT_EQ(shop->lastFuture, given);
    // The source is the current screen in its printed form, which is why the test first moves to a
    // screen with a known class name.
    EXPECT_EQ(shop->lastSource, "[object TestOtherScreen]");
    EXPECT_EQ(manager->showBuyPowerUpsPopUp(given), given);
    // Without a given Future the manager makes one, and the Future it returns must be the one it
    // handed to the shop, or the caller would wait on something the shop never sees.
    auto made = manager->showBuyPowerUpsPopUp();
    EXPECT_NE(made, given);
    EXPECT_EQ(shop->lastFuture, made);
    auto coins = manager->showBuyCoinsPopUp(Value("purchase"));
    EXPECT_EQ(shop->lastKind, "coins");
    EXPECT_EQ(shop->lastFuture, coins);
    EXPECT_EQ(describeValues(popup()->arguments), "purchase");
    // Four shop popups have been opened in turn without closing one by hand, and a single overlay
    // remains, so replacing a popup does not pile up overlays.
    EXPECT_EQ(manager->overlayLayer()->numChildren(), 1);
}

TEST_F(PopupEntriesTest, PartyListIsReusedFromTheHistoryAndEveryCallPreloadsAVideo) {
    // From home with no list below: a new list, pushed forwards.
    auto list = manager->showPartyListScreen();
    ASSERT_TRUE(list);
    EXPECT_EQ(manager->screenAnimator().transition(), PUSH);
    EXPECT_EQ(videoPreloads(), 1);
    // From a party's details with the list below: that same list, returned to.
    show("TestOtherScreen");
    show("PartyDetailsScreen");
    ASSERT_EQ(manager->historySize(), 3u);  // home, list, other
    // The list lies in the middle of the history. Returning to it drops the other screen above it
    // and takes the list out as well, leaving home alone: three entries become one.
    EXPECT_EQ(manager->showPartyListScreen(), list);
    EXPECT_EQ(manager->getCurrentScreen(), list);
    EXPECT_EQ(manager->screenAnimator().transition(), PUSH);
    EXPECT_EQ(manager->historySize(), 1u);  // home; the details are not kept
    EXPECT_EQ(videoPreloads(), 2);
    // Going back to home also discards the list, so it is no longer in the history for the next
    // call to find.
    manager->showPreviousScreen();
    EXPECT_EQ(manager->getCurrentScreen(), home);

    // From the introduction it cuts; from the songs recap a new list plays as a return.
    show("PartyFTUEScreen", false);
    // With no earlier list in the history a new one is built, and its transition depends on the
    // screen it is opened from: a cut here, a push from home.
    auto fromIntro = manager->showPartyListScreen();
    EXPECT_NE(fromIntro, list);
    EXPECT_EQ(manager->screenAnimator().transition(), SCREEN_MANAGER_POPUP_ENTRIES_CUT);
    manager->emptyPreviousScreens();
    // Passing false keeps the current list out of the history just emptied; otherwise
    // showPartyListScreen would return to it instead of building a new one.
    show("PartySongsScreen", false);
    manager->showPartyListScreen();
    EXPECT_EQ(manager->screenAnimator().transition(), PUSH);
    // The method was called four times in this test, and the call that reused the old list counts
    // like the three that built one.
    EXPECT_EQ(videoPreloads(), 4);
}

TEST_F(PopupEntriesTest, PartyQuizClearsTheHistoryToHomeAndGetsTheTournamentId) {
    // After these two steps the history holds home and the other screen, with the details showing.
    // The quiz has to drop both of the later screens and still leave home to go back to.
    show("TestOtherScreen");
    show("PartyDetailsScreen");
    auto quiz = std::dynamic_pointer_cast<RecordingEntryScreen>(
        manager->setupPartyQuizScreen(Value::object({{"id", Value("party7")}})));
    ASSERT_TRUE(quiz);
    EXPECT_EQ(manager->getCurrentScreen(), quiz);
    // The id comes from the record passed in and is set on the screen as a property, so it is
    // checked here and not among the creation arguments.
    EXPECT_EQ(quiz->tournamentId, "party7");
    EXPECT_EQ(manager->historySize(), 1u);
    EXPECT_EQ(manager->getPreviousScreen(), home);
}

TEST_F(PopupEntriesTest, UpsellsReturnTheScreensFinishFuture) {
    auto buyAccess = manager->showVipVsBuyAccessInterstitial(Value("i"));
    auto screen = current();
    ASSERT_TRUE(screen);
    // The caller gets the screen's own finish Future, so whatever the screen settles it with
    // arrives directly.
    EXPECT_EQ(buyAccess, screen->futures.finish);
    auto deleteGames = manager->showVipVsDeleteGamesInterstitial(Value("i"));
    EXPECT_EQ(deleteGames, current()->futures.finish);
    // Home and the first upsell: these entries keep the screen they leave, even when that screen
    // is itself an upsell.
    EXPECT_EQ(manager->historySize(), 2u);
    // A second upsell of the current class is ignored: its Future belongs to an unshown screen.
    const auto shown = manager->getCurrentScreen();
    auto again = manager->showVipVsDeleteGamesInterstitial(Value("j"));
    EXPECT_EQ(manager->getCurrentScreen(), shown);
    EXPECT_NE(again, deleteGames);
    EXPECT_FALSE(again->isComplete());
}

TEST_F(PopupEntriesTest, FTUEScreenReturnsItsButtonFutureAndTheHeaderIsShared) {
    auto clicked = manager->showPartyFTUEScreen();
    EXPECT_EQ(clicked, current()->futures.onButtonClicked);
    // The header's class comes later: until then there is none, and asking again retries.
    ClassNameStandIns noHeader;
    // Taking the name out first makes the starting state certain, whether or not something
    // registered the class before.
    noHeader.remove("PartyHeaderView");
    EXPECT_EQ(manager->getPartyHeader(), nullptr);
    standIns.popup("PartyHeaderView");
    auto header = manager->getPartyHeader();
    ASSERT_TRUE(header);
    // Once made, the header is held and handed out again, so screens that ask for it share one
    // object.
    EXPECT_EQ(manager->getPartyHeader(), header);
}

// A bought playlist as the entries see it.
class BoughtPlaylist : public Object, public IPlaylistInformation {
public:
    // This id turns up as start:g7 in the expected calls below, which shows that the quiz is
    // started with the playlist that was bought.
    std::string id() const override { return "g7"; }
    std::string dynamicPicUrl() const override { return ""; }
};
// Records the games started with a playlist. Installed while it lives.
class RecordingQuizStarter : public IPlaylistQuizStarter {
public:
    // Sets the one installed starter, and the destructor puts null back instead of the previous
    // one, so two of these should not be alive at once.
    explicit RecordingQuizStarter(std::vector<std::string>& into) : log(into) { IPlaylistQuizStarter::install(this); }
    ~RecordingQuizStarter() override { IPlaylistQuizStarter::install(nullptr); }
    void startQuizWithPlaylist(const std::string& playlistId) override { log.push_back("start:" + playlistId); }
    // A reference, so the list has to outlive the starter. The test shares it with the shop
    // controller and the callback, which gives one sequence across all three.
    std::vector<std::string>& log;
};

TEST_F(PopupEntriesTest, ThePlaylistBoughtOfferPlaysTheBoughtPlaylistOrOnlyCallsBack) {
    standIns.popup("PlaylistBoughtPopup");
    standIns.popup("PlayWithBoughtPlaylistPopup");
    std::vector<std::string> calls;
    FakeShopController shop(&calls);
    RecordingQuizStarter starter(calls);
    const Value genre(std::static_pointer_cast<Object>(std::make_shared<BoughtPlaylist>()));
    auto callback = [&calls] { calls.push_back("callback"); };

    // With the third argument false there is no offer to play: the popup gets the playlist, the
    // source and one callback.
    manager->showPlaylistBoughtThankYouPopup(genre, Value("shop"), false, callback);
    ASSERT_EQ(popup()->className, "PlaylistBoughtPopup");
    EXPECT_EQ(describeValues(popup()->arguments), "[object BoughtPlaylist],shop,[object ScreenCallback]");
    // Runs the callback the popup was given, as if the popup had closed itself.
    ScreenCallback::run(popup()->arguments[2]);
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});

    struct Case {
        int argument;  // 2: play, 3: any other close
        std::vector<std::string> calls;
    };
    // Choosing to play must first clear the shop's proposal, then start the quiz, then call back.
    // Any other close goes straight to the callback and leaves the shop alone. The exact lists
    // check the order as well as the calls.
    for (const Case& c : {Case{2, {"ShopController.setProposeToPlayWithTheBoughtPlaylist:false", "start:g7", "callback"}},
                          Case{3, {"callback"}}}) {
        SCOPED_TRACE(c.argument);
        // Drops the calls of the round before, since the lists are compared as a whole.
        calls.clear();
        manager->showPlaylistBoughtThankYouPopup(genre, Value("shop"), true, callback);
        auto offer = popup();
        ASSERT_EQ(offer->className, "PlayWithBoughtPlaylistPopup");
        ASSERT_EQ(offer->arguments.size(), 4u);
        EXPECT_EQ(describeValue(offer->arguments[1]), "shop");
        ScreenCallback::run(offer->arguments[c.argument]);
        EXPECT_EQ(calls, c.calls);
    }
}

// A song as the video entry reads it.
class TitledSong : public ISongSummary {
public:
    const std::string& getArtist() const override { return artist; }
    const std::string& getTitle() const override { return title; }
    std::string artist = "A";
    std::string title = "T";
};

TEST_F(PopupEntriesTest, RemoveYoutubeVideoClosesOnlyTheVideoPopup) {
    manager->showInviteFriendPopUp();
    auto invite = popup();
    // With another popup showing this must do nothing at all: the popup stays current and none of
    // its methods is called.
    manager->removeYoutubeVideo();
    EXPECT_EQ(manager->getCurrentPopUp(), invite);
    EXPECT_TRUE(invite->calls.empty());
    // The popup receives the song's artist and title and the callback; the value u is not among
    // its arguments.
    manager->showYouTubeVideo(std::make_shared<TitledSong>(), Value("u"), [] {});
    auto video = popup();
    EXPECT_EQ(describeValues(video->arguments), "A,T,[object ScreenCallback]");
    manager->removeYoutubeVideo();
    // The popup is asked to close its video, and it is also gone from the manager afterwards.
    EXPECT_EQ(video->calls, std::vector<std::string>{"closeVideo"});
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
}

TEST_F(PopupEntriesTest, UnregisteredClassesLogChangeNothingAndFail) {
    // Together with NoSuchInterstitial and the shop controller, neither of which this test
    // registers, this gives four unknown classes, one for each of the calls below.
    for (const char* name : {"VipVsMasteryInterstitial", "TooManyChallengesPopUp"})
        testScreens.names.remove(name);
    Logger::setClientLogSink(&clientLogs);
    // Puts up a popup that the failing calls must leave alone. A call that cleared the current
    // popup or changed the screen before looking up its class would show in the comparisons below.
    manager->showInviteFriendPopUp();
    const auto shownPopup = manager->getCurrentPopUp();
    const auto shownScreen = manager->getCurrentScreen();
    // This entry returns a screen, so failure is a null pointer. The entries that return a Future
    // give one that has already failed instead, and callers do not have to test it for null.
    EXPECT_EQ(manager->showInterstitial(record("NoSuchInterstitial")), nullptr);
    auto mastery = manager->showVipVsMasteryInterstitial(Value("i"));
    ASSERT_TRUE(mastery->isFailure());
    // The Future's error carries the same text that is logged, so a caller can report it without
    // reading the log.
    EXPECT_EQ(mastery->result()->getLeft().text(), "no screen registered for VipVsMasteryInterstitial");
    manager->showTooManyChallengesPopUp();
    EXPECT_TRUE(manager->showBuyTicketsPopUp()->isFailure());
    EXPECT_EQ(manager->getCurrentPopUp(), shownPopup);
    EXPECT_EQ(manager->getCurrentScreen(), shownScreen);
    EXPECT_EQ(manager->historySize(), 0u);
    // Guards the indexing below. More entries are allowed, but the first four must follow the
    // order of the calls.
    ASSERT_GE(clientLogs.entries.size(), 4u);
    EXPECT_EQ(clientLogs.entries[0].message, "no screen registered for NoSuchInterstitial");
    EXPECT_EQ(clientLogs.entries[1].message, "no screen registered for VipVsMasteryInterstitial");
    EXPECT_EQ(clientLogs.entries[2].message, "no screen registered for TooManyChallengesPopUp");
    EXPECT_EQ(clientLogs.entries[3].message, "no screen registered for ShopPopupController");
}

}  // namespace
}  // namespace qx::test
