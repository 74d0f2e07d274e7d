/*
 * Drives the VIP choice screens with taps, back keys and timed waits, then checks how the finish
 * future settles, which calls were recorded and where navigation ends. Typically a test opens a
 * screen over OpenerScreen, empties the shared calls list, makes one choice and compares the
 * outcome. A derived fixture adds helpers for the path that loads and shows an ad. Loops over
 * cases go back to OpenerScreen after each round, because the rounds share one manager, stage and
 * set of fakes. The last test covers the show entries of ScreenManager instead of the choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/EaseRegistry.h"
#include "server/UserStatusService.h"
#include "shop/vip/VipUpsellFixture.h"
#include "shop/vip/VipVsAdsInterstitial.h"
#include "shop/vip/VipVsBuyAccessInterstitial.h"
#include "shop/vip/VipVsChooseInterstitial.h"
#include "shop/vip/VipVsDeleteGamesInterstitial.h"
#include "shop/vip/VipVsMasteryInterstitial.h"
#include "shop/vip/VipVsNormalClipsInterstitial.h"
#include "shop/vip/VipVsShuffleInterstitial.h"
#include "shop/vip/VipVsAllAdsInterstitial.h"
#include "shop/vip/VipVsLimitedPlaylistsInterstitial.h"
#include "shop/vip/VipVsRaceXPInterstitial.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

class VipChoiceInterstitialsTest : public VipUpsellFixture {
protected:
    // Takes only the class name and derives the record id through idOf. The list is emptied after
    // opening, so later checks on calls see just what the choice itself caused.
    std::shared_ptr<VipVsAdsInterstitialBase> openChoice(const std::string& className) {
        auto screen = open<VipVsAdsInterstitialBase>(idOf(className), className);
        calls.clear();
        return screen;
    }
    // Cuts the "Interstitial" suffix and overwrites the first letter: "VipVsAdsInterstitial" has
    // 20 characters, the suffix 12, and the remaining "VipVsAds" becomes "vipVsAds". The name must
    // therefore end in that suffix and start with "Vip"; neither is checked here.
    static std::string idOf(const std::string& className) {
        std::string id = className.substr(0, className.size() - std::string("Interstitial").size());
        id[0] = 'v';
        return id;
    }
    // Cards are looked up inside the survey clip, whereas a close button of the screen is a direct
    // child of the screen.
    void tapCard(const std::shared_ptr<VipVsAdsInterstitialBase>& screen, const std::string& card) {
        tap(child(screen->survey(), card));
    }
    DisplayObjectPtr stageCloseButton() {
        // Only direct children of the stage are searched. The close button of the ad wait is put
        // there and not in the screen, so a lookup on the screen would miss it. Without one the
        // result is null.
        for (int i = 0; i < stage->numChildren(); ++i)
            if (stage->getChildAt(i)->name() == "closeButton") return stage->getChildAt(i);
        return nullptr;
    }
};

// Settling differs by screen: the ads card means failure where the opener asked for something
// else, but success for the clips, mastery and shuffle screens. The expectations are data, so a
// new screen needs a row per way of leaving it.
TEST_F(VipChoiceInterstitialsTest, EachChoiceSettlesFinishAsItsOpenerExpects) {
    struct Case {
        const char* className;
        const char* way;  // "ads" or "vip" card, the "back" key or the "close" button
        const char* finish;
    };
    // "pending" means the future has not settled even after the wait. VipVsAdsInterstitial has
    // only a vip row, since its ads card depends on consent and ad state, which its own fixture
    // sets up below.
    const Case cases[] = {
        {"VipVsChooseInterstitial", "ads", "failure"},       {"VipVsChooseInterstitial", "vip", "success"},
        {"VipVsDeleteGamesInterstitial", "ads", "failure"},  {"VipVsDeleteGamesInterstitial", "vip", "success"},
        {"VipVsBuyAccessInterstitial", "vip", "success"},    {"VipVsBuyAccessInterstitial", "ads", "failure"},
        {"VipVsBuyAccessInterstitial", "back", "failure"},   {"VipVsBuyAccessInterstitial", "close", "pending"},
        {"VipVsAdsInterstitial", "vip", "success"},          {"VipVsNormalClipsInterstitial", "ads", "success"},
        {"VipVsNormalClipsInterstitial", "vip", "success"},  {"VipVsMasteryInterstitial", "ads", "success"},
        {"VipVsMasteryInterstitial", "vip", "success"},      {"VipVsShuffleInterstitial", "ads", "success"},
        {"VipVsShuffleInterstitial", "vip", "success"},
    };
    // Linked into the binary: the classes register their names.
    for (const std::type_info* linked : {&typeid(VipVsAdsInterstitial), &typeid(VipVsBuyAccessInterstitial),
                                         &typeid(VipVsChooseInterstitial), &typeid(VipVsDeleteGamesInterstitial),
                                         &typeid(VipVsMasteryInterstitial), &typeid(VipVsNormalClipsInterstitial),
                                         &typeid(VipVsShuffleInterstitial)})
        EXPECT_TRUE(ClassName::isRegistered(ClassName::fullName(*linked))) << linked->name();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.way);
        auto screen = openChoice(c.className);
        ASSERT_TRUE(screen);
        // The future is taken before the choice, so the same object is judged after the screen has
        // reacted.
        const FuturePtr finish = screen->finish();
        const std::string way = c.way;
        if (way == "ads" || way == "vip") {
            tapCard(screen, way + "Button");
        } else if (way == "back") {
            pressBackKey();
        } else {
            tap(screen->getChildByName("closeButton"));
        }
        // Long enough for both delays pinned down in later tests: the VIP card settles at about
        // 1000 ms and the ads card at about 900 ms.
        wait(1500);
        EXPECT_EQ(outcome(finish), c.finish);
        // One choice per screen: a late tap on the other card changes nothing.
        if (way == "vip" || way == "ads") {
            tapCard(screen, way == "vip" ? "adsButton" : "vipButton");
            wait(1500);
            EXPECT_EQ(outcome(finish), c.finish);
        }
        // The next round opens its screen from OpenerScreen again, and the frames let the change
        // of screen finish first.
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }
}

// The close button and the back key are not interchangeable here. Back settles finish as a failure
// without telling the flow, while close tells the flow and leaves finish pending.
TEST_F(VipChoiceInterstitialsTest, TheBuyAccessCloseButtonLetsTheFlowGoOnAndTheOtherWaysDoNot) {
    for (const char* way : {"close", "back", "ads"}) {
        SCOPED_TRACE(way);
        auto screen = openChoice("VipVsBuyAccessInterstitial");
        ASSERT_TRUE(screen->getChildByName("closeButton")) << "shown from the start";
        if (std::string(way) == "close")
            tap(screen->getChildByName("closeButton"));
        else if (std::string(way) == "back")
            pressBackKey();
        else
            tapCard(screen, "adsButton");
        wait(1500);
        // Compares two booleans, so it demands the call for "close" and equally demands its
        // absence for "back" and "ads".
        EXPECT_EQ(has("flowGoesOn"), std::string(way) == "close");
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }
}

// Covers the order of the VIP path: listeners are dropped at the tap, finish settles a second
// later, and only then does the shop open. Screens with cancels set also cancel the quiz and cut
// the history down to home.
TEST_F(VipChoiceInterstitialsTest, TheVipChoiceSettlesFinishAtOneSecondThenOpensTheVipTabWithoutTheFlowGoingOn) {
    struct Case {
        const char* className;
        bool cancels;
    };
    for (const Case& c : {Case{"VipVsChooseInterstitial", false}, Case{"VipVsShuffleInterstitial", false},
                          Case{"VipVsDeleteGamesInterstitial", true}, Case{"VipVsNormalClipsInterstitial", true},
                          Case{"VipVsMasteryInterstitial", true}, Case{"VipVsBuyAccessInterstitial", true},
                          Case{"VipVsAdsInterstitial", true}}) {
        SCOPED_TRACE(c.className);
        auto screen = openChoice(c.className);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->cancelsQuiz(), c.cancels);
        ASSERT_EQ(manager->historySize(), 2u) << "home and the opener";
        recordFinish(screen->finish());
        // Other listeners of the flow go as well.
        Lifetime other;
        // A second listener beside the flow's own shows that the whole signal is emptied. Removing
        // only the flow's listener would leave a count of one below.
        quizController.userHasClosedInterstitial.add([this] { calls.push_back("otherListener"); }, other);
        tapCard(screen, "vipButton");
        // Checked before any time passes: the listeners must be gone at the tap itself, not when
        // the shop opens.
        EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u);
        // Brackets the one second delay: at 990 ms nothing may have happened, and 20 ms later, at
        // 1010 ms, both finish and the shop call must be there.
        wait(990);
        EXPECT_FALSE(screen->finish()->isComplete());
        EXPECT_FALSE(has("ShopController.openVipShop:" + idOf(c.className)));
        wait(20);
        ASSERT_TRUE(has("finish:success"));
        ASSERT_TRUE(has("ShopController.openVipShop:" + idOf(c.className)));
        // The opener has to learn the result before the shop replaces the screen, so the position
        // in the list matters and not just the presence of both calls.
        EXPECT_LT(indexOf("finish:success"), indexOf("ShopController.openVipShop:" + idOf(c.className)));
        EXPECT_FALSE(has("flowGoesOn") || has("otherListener"));
        EXPECT_EQ(has("quizCancelled"), c.cancels);
        EXPECT_EQ(manager->historySize(), c.cancels ? 1u : 2u) << "cleared to home only when the game is cancelled";
        EXPECT_FALSE(child(screen->survey(), "vipButton")->visible());
        EXPECT_EQ(promoActions().back(), idOf(c.className) + "/VIP/vipVsAds");
        // Back to an opener over home for the next case.
        quizController.userHasClosedInterstitial.add([this] { calls.push_back("flowGoesOn"); }, flow);
        // Going through the play screen first rebuilds the history of two entries that the next
        // round asserts, whether this round left one entry or two.
        manager->showPlayScreen();
        runFrames(30);
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }
}

// The ads card has its own, shorter delay: nothing at 890 ms, everything at 910 ms. Unlike the VIP
// card it keeps the flow's listener and calls it.
TEST_F(VipChoiceInterstitialsTest, TheNonVipChoiceClosesAfterItsAnimationAndLetsTheFlowGoOn) {
    auto screen = openChoice("VipVsChooseInterstitial");
    recordFinish(screen->finish());
    tapCard(screen, "adsButton");
    EXPECT_EQ(child(screen->survey(), "adsButton.circle")->currentFrame(), 2) << "the pressed animation";
    wait(890);
    EXPECT_FALSE(has("flowGoesOn"));
    wait(20);
    // The full list is compared, which fixes the order, flow first and then finish, and also rules
    // out any shop call.
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "finish:failure"}));
    EXPECT_FALSE(child(screen->survey(), "vipButton")->visible());
    EXPECT_FALSE(screen->survey()->getChildByName("title")->visible());
    EXPECT_EQ(promoActions(), (Strings{"vipVsChoose/Ads/vipVsAds"}));
}

TEST_F(VipChoiceInterstitialsTest, TheCardsShowTheirTextsAndTheChooseCardCountsOwnedPlaylists) {
    auto screen = openChoice("VipVsChooseInterstitial");
    EXPECT_EQ(textOf(screen->survey(), "title"), text("CHOICES_TITLE"));
    // The test adds no playlists, so the counted text is expected with num set to 0 rather than
    // with the number left out.
    EXPECT_EQ(textOf(screen->survey(), "adsButton.text"), text("CHOICE_FROM_YOUR_PLAYLISTS", Value::object({{"num", 0}})));
    EXPECT_EQ(textOf(screen->survey(), "vipButton.text"), text("CHOICE_VIP_PICK_ANY"));
    EXPECT_EQ(textOf(screen->survey(), "vipButton.freeMonth.textfield"), text("SEE_VIP_FREE_CHOICE"));
    EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
    // This screen has no close button, in contrast to the buy access screen, where one is there
    // from the start.
    EXPECT_FALSE(screen->getChildByName("closeButton"));
    EXPECT_EQ(calls.empty(), true);
    auto buy = openChoice("VipVsBuyAccessInterstitial");
    EXPECT_EQ(textOf(buy->survey(), "title"), text("WOULD_YOU_LIKE_TO"));
    EXPECT_EQ(textOf(buy->survey(), "adsButton.text"), text("CHOICE_USE_COINS"));
}

// Eases live in a registry keyed by name, so a later registration must win over an earlier one.
// Each curve is sampled at a third and at two thirds as well as at both ends, where any ease has
// to give 0 and 1.
TEST_F(VipChoiceInterstitialsTest, TheNamedEasesReplaceEarlierOnesWithTheirCurves) {
    // A straight line is planted under the same name first. If it survived, a third would give
    // about 0.333 instead of 0.86.
    EaseRegistry::add("popUp", [](double p) { return p; });
    // Creating the screen is the only step between the planted ease and the lookups, so this is
    // what has to register the three curves.
    VipVsNormalClipsInterstitial screen{Value()};
    struct Case {
        const char* name;
        double third;
        double twoThirds;
    };
    // Values above 1 at two thirds are intended: the curves overshoot and come back to exactly 1
    // at the end.
    for (const Case& c : {Case{"popUp", 0.86, 1.008}, Case{"cardFlip", 0.844, 1.016}, Case{"cardCollapse", 0.844, 1.004}}) {
        SCOPED_TRACE(c.name);
        const EaseFunction ease = EaseRegistry::find(c.name);
        ASSERT_TRUE(ease);
        EXPECT_NEAR(ease(1.0 / 3), c.third, 1e-9);
        EXPECT_NEAR(ease(2.0 / 3), c.twoThirds, 1e-9);
        EXPECT_NEAR(ease(1), 1, 1e-9);
        EXPECT_NEAR(ease(0), 0, 1e-9);
    }
}

// --- watching an ad

class VipVsAdsInterstitialTest : public VipChoiceInterstitialsTest {
protected:
    // Recording starts after openChoice has emptied the list, so the "finish:" entry lands among
    // the calls of the choice.
    std::shared_ptr<VipVsAdsInterstitialBase> openAds() {
        auto screen = openChoice("VipVsAdsInterstitial");
        recordFinish(screen->finish());
        return screen;
    }
    // Looks at the current popup only, so the result is 0 or 1. No popup, a popup that is not a
    // RecordingPopup and one of another class all count as 0.
    std::size_t consentPopups() {
        auto popup = std::dynamic_pointer_cast<RecordingPopup>(manager->getCurrentPopUp());
        return popup && popup->className == "GDPRAdConsentPopUp" ? 1 : 0;
    }
};

// The consent question blocks the ad path completely: no load, no show and no settled finish. The
// screen asks again whenever it is returned to, until consent has been accepted.
TEST_F(VipVsAdsInterstitialTest, InTheEuWithoutAdConsentOnlyTheConsentPopupOpensAgainOnTheWayBack) {
    consent.inEU = true;
    auto screen = openAds();
    EXPECT_EQ(screen->getTrackingName(), "vipVsAds");
    tapCard(screen, "adsButton");
    EXPECT_EQ(consentPopups(), 1u);
    EXPECT_EQ(ads().interstitialLoads + ads().interstitialShows, 0);
    EXPECT_EQ(manager->getCurrentScreen(), screen) << "the choice stays under the popup";
    // Longer than the two seconds after which the ad wait offers its close button, so no hidden
    // timer can settle finish behind the popup.
    wait(3000);
    EXPECT_FALSE(screen->finish()->isComplete());
    // The popup's VIP button leads to a screen that keeps this one; back, the popup returns.
    manager->removePopup();
    manager->showScreen("OpenerScreen", {}, true);
    runFrames(30);
    EXPECT_EQ(consentPopups(), 0u);
    manager->showPreviousScreen();
    runFrames(30);
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(consentPopups(), 1u);
    // With consent given meanwhile, no popup on the way back.
    manager->removePopup();
    // Accepted while the screen is already open, so the screen must look the consent up again on
    // its return and not rely on what it saw at the tap.
    consent.accepted.insert("GDPRAds");
    manager->showScreen("OpenerScreen", {}, true);
    runFrames(30);
    manager->showPreviousScreen();
    runFrames(30);
    EXPECT_EQ(consentPopups(), 0u);
}

// With an ad ready there is no loading overlay. The flow, finish and the "was asked" flag all wait
// for the end of the ad, not for the tap.
TEST_F(VipVsAdsInterstitialTest, AReadyAdRunsTheCloseStepWhenItEnds) {
    ads().interstitialReady = true;
    auto screen = openAds();
    tapCard(screen, "adsButton");
    EXPECT_EQ(ads().interstitialShows, 1);
    EXPECT_FALSE(has("flowGoesOn"));
    EXPECT_FALSE(UserStatusService::getUserWasAskedVipVsAds());
    // Ending the ad by hand runs the close step within this call, so the checks follow without a
    // wait.
    ads().interstitialShow->complete();
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "finish:success"}));
    EXPECT_TRUE(UserStatusService::getUserWasAskedVipVsAds());
    EXPECT_EQ(host.calls, Strings{}) << "neither home nor the loading overlay";
    EXPECT_EQ(promoActions(), (Strings{"vipVsAds/Ads/vipVsAds"}));
}

// The way the wait ends decides the rest. A loaded ad is shown and then leads home without the
// close step, a failed load runs the close step, and the close button runs it and goes home too.
TEST_F(VipVsAdsInterstitialTest, WithoutAReadyAdItWaitsForTheLoadWithACloseButtonAfterTwoSeconds) {
    struct Case {
        const char* end;  // what ends the wait
        Strings flow;     // calls after it
        Strings hostCalls;
        int adShows;
    };
    const Case cases[] = {
        {"loaded", {}, {"loadingScreen", "removeLoadingScreen"}, 1},
        {"failed", {"flowGoesOn", "finish:success"}, {"loadingScreen", "removeLoadingScreen"}, 0},
        {"close", {"flowGoesOn", "finish:success"}, {"loadingScreen", "removeLoadingScreen", "mainScreen"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        // Host calls and the show counter would add up over the rounds, while the expected values
        // are per round.
        host.calls.clear();
        ads().interstitialShows = 0;
        auto screen = openAds();
        tapCard(screen, "adsButton");
        EXPECT_EQ(ads().interstitialLoads > 0, true);
        EXPECT_EQ(host.calls, Strings{"loadingScreen"});
        // Brackets the two seconds: no button at 1990 ms, a button at 2010 ms.
        wait(1990);
        EXPECT_FALSE(stageCloseButton());
        wait(20);
        auto close = stageCloseButton();
        ASSERT_TRUE(close) << "on the stage";
        // The button has to lie above the loading layer, or the overlay would cover it.
        EXPECT_GT(stage->getChildIndex(close.get()), stage->getChildIndex(manager->loadingScreenLayer().get()));
        const std::string end = c.end;
        if (end == "close")
            tap(close);
        else
            ads().onInterstitialLoadResult().dispatch(end == "loaded");
        EXPECT_FALSE(stageCloseButton());
        EXPECT_EQ(calls, c.flow);
        EXPECT_EQ(ads().interstitialShows, c.adShows);
        // Only the "loaded" round gets here. The show is still running at this point, so its end
        // is triggered by hand and the trip home comes after it.
        if (c.adShows) {
            ads().interstitialShow->complete();
            EXPECT_EQ(host.calls.back(), "mainScreen") << "home after the ad";
            EXPECT_FALSE(screen->finish()->isComplete()) << "the close step is skipped";
            EXPECT_FALSE(has("flowGoesOn"));
        }
        const Strings afterAd{"loadingScreen", "removeLoadingScreen", "mainScreen"};
        EXPECT_EQ(host.calls, c.adShows ? afterAd : c.hostCalls);
        // A late load result finds no listener.
        ads().onInterstitialLoadResult().dispatch(true);
        EXPECT_EQ(ads().interstitialShows, c.adShows);
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }
}

// VIP status is set before the screen opens. The tap then goes straight to the close step, with no
// ad loaded or shown and no delay.
TEST_F(VipVsAdsInterstitialTest, AVipMemberClosesAtOnce) {
    host.currentUserVip = true;
    auto screen = openAds();
    tapCard(screen, "adsButton");
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "finish:success"}));
    EXPECT_EQ(ads().interstitialLoads + ads().interstitialShows, 0);
}

// The button belongs to the stage and not to the screen, so it would outlive the screen if leaving
// did not remove it.
TEST_F(VipVsAdsInterstitialTest, LeavingWhileTheCloseButtonShowsTakesItOffTheStage) {
    auto screen = openAds();
    tapCard(screen, "adsButton");
    wait(2100);
    ASSERT_TRUE(stageCloseButton());
    manager->showScreen("OpenerScreen", {}, true);
    runFrames(30);
    EXPECT_FALSE(stageCloseButton());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

using UpsellEntry = FuturePtr (ScreenManager::*)(const Value&);

// Calls each entry through a member pointer, as they share one signature. The future handed out
// must be the very one the screen settles, otherwise an opener would wait on a future that never
// completes.
TEST_F(VipChoiceInterstitialsTest, TheShowEntriesKeepTheOpenerAndHandOutTheScreensFinish) {
    struct Case {
        const char* className;
        UpsellEntry entry;
    };
    const Case cases[] = {
        {"VipVsChooseInterstitial", &ScreenManager::showVipVsChooseInterstitial},
        {"VipVsDeleteGamesInterstitial", &ScreenManager::showVipVsDeleteGamesInterstitial},
        {"VipVsBuyAccessInterstitial", &ScreenManager::showVipVsBuyAccessInterstitial},
        {"VipVsAdsInterstitial", &ScreenManager::showVipVsAdsInterstitial},
        {"VipVsMasteryInterstitial", &ScreenManager::showVipVsMasteryInterstitial},
        {"VipVsNormalClipsInterstitial", &ScreenManager::showVipVsNormalClipsInterstitial},
        {"VipVsAllAdsInterstitial", &ScreenManager::showVipVsAllAdsInterstitial},
        {"VipVsRaceXPInterstitial", &ScreenManager::showVipVsRaceXPInterstitial},
        {"VipVsLimitedPlaylistsInterstitial", &ScreenManager::showVipVsLimitedPlaylistsInterstitial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const auto opener = manager->getCurrentScreen();
        const std::size_t history = manager->historySize();
        // The future is returned before the frames that bring the screen up, so it is compared
        // with the screen's own only afterwards.
        const FuturePtr finish = ((*manager).*c.entry)(record(idOf(c.className), c.className));
        runFrames(30);
        auto upsell = std::dynamic_pointer_cast<IVipUpsellScreen>(manager->getCurrentScreen());
        ASSERT_TRUE(upsell);
        EXPECT_EQ(upsell->finish(), finish);
        // One more entry means the opener stayed in the history, which is what lets the step back
        // below return to that same object.
        EXPECT_EQ(manager->historySize(), history + 1);
        manager->showPreviousScreen();
        runFrames(30);
        EXPECT_EQ(manager->getCurrentScreen(), opener);
    }
    // Checked apart from the table, by screen type and history alone, without using a returned
    // future.
    manager->showVipVsShuffleInterstitial(record("vipVsShuffle", "VipVsShuffleInterstitial"));
    runFrames(30);
    EXPECT_TRUE(std::dynamic_pointer_cast<VipVsShuffleInterstitial>(manager->getCurrentScreen()));
    EXPECT_EQ(manager->historySize(), 2u) << "the opener kept";
}

}  // namespace
}  // namespace qx::test
