/*
 * Draws every VIP upsell interstitial named below at chosen moments and checks that its buttons
 * lie inside the stage. Each picture takes the same path: an opener screen comes first, the
 * interstitial is built from a record, time runs in 10 ms frames, and the whole stage is captured
 * under a name starting with "vip_". The tests are parameterized by device, and the parameter
 * reaches the fixture's constructor, so the stage is already that device's when the screens are
 * built. Profile and playlist data are fed in through shared classes, which makes the order of
 * steps inside a test matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "shop/MusicShopController.h"
#include "shop/vip/Vip15thDayInterstitial.h"
#include "shop/vip/VipFeedbackInterstitial.h"
#include "shop/vip/VipTrialOfferInterstitial.h"
#include "shop/vip/VipUpsellFixture.h"
#include "shop/vip/VipVsAdsInterstitial.h"
#include "shop/vip/VipVsAllAdsInterstitial.h"
#include "shop/vip/VipVsBuyAccessInterstitial.h"
#include "shop/vip/VipVsChooseInterstitial.h"
#include "shop/vip/VipVsDeleteGamesInterstitial.h"
#include "shop/vip/VipVsLimitedPlaylistsInterstitial.h"
#include "shop/vip/VipVsMasteryInterstitial.h"
#include "shop/vip/VipVsNormalClipsInterstitial.h"
#include "shop/vip/VipVsRaceXPInterstitial.h"
#include "shop/vip/VipVsShuffleInterstitial.h"

namespace qx::test {
namespace {

// The VIP upsell interstitials drawn headless with the English texts on a phone and a tablet,
// each after its intro; with QX_SCREENSHOT_DIR set the pictures are written there for review.
class VipUpsellPicturesTest : public VipUpsellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    VipUpsellPicturesTest() : VipUpsellFixture(GetParam()) {}

    // Shows the class with its record after a game screen, lets it play and draws it.
    std::shared_ptr<InterstitialScreen> draw(const std::string& id, const std::string& className, int afterMs = 2500) {
        // The opener takes over from whatever the previous picture left on display, so several
        // draws in one test all start from the same screen.
        manager->showScreen("OpenerScreen");
        runFrames(30);
        // EXPECT is used because a fatal gtest assertion cannot leave a function that returns a
        // value. A null screen therefore goes back to the caller, which stops the test with its
        // own ASSERT on the narrower type.
        auto screen = std::dynamic_pointer_cast<InterstitialScreen>(manager->showInterstitial(record(id, className)));
        EXPECT_TRUE(screen) << className;
        wait(afterMs);
        shot(id);
        return screen;
    }
    void shot(const std::string& name) {
        const Rectangle all{0, 0, static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())};
        // The bound is exclusive: a result of 8 already fails.
        EXPECT_GT(picture("vip_" + name, all), 8u) << name << " shows little";
    }
};

TEST_P(VipUpsellPicturesTest, TheChoiceScreens) {
    for (const char* className : {"VipVsAdsInterstitial", "VipVsNormalClipsInterstitial", "VipVsMasteryInterstitial",
                                  "VipVsChooseInterstitial", "VipVsShuffleInterstitial", "VipVsDeleteGamesInterstitial",
                                  "VipVsBuyAccessInterstitial"}) {
        // Drops the 12 letters of "Interstitial" and lowers the first one: "VipVsAdsInterstitial"
        // has 20 letters, the first 8 give "VipVsAds", and the id becomes "vipVsAds".
        std::string id = std::string(className).substr(0, std::string(className).size() - 12);
        id[0] = 'v';
        auto screen = std::dynamic_pointer_cast<VipVsAdsInterstitialBase>(draw(id, className, 500));
        ASSERT_TRUE(screen) << className;
        for (const char* card : {"adsButton", "vipButton"}) within(child(screen->survey(), card), id + " " + card);
    }
    // The ad wait: the loading overlay with the close button above it.
    manager->showScreen("OpenerScreen");
    runFrames(30);
    auto waiting = std::dynamic_pointer_cast<VipVsAdsInterstitialBase>(
        manager->showInterstitial(record("vipVsAds", "VipVsAdsInterstitial")));
    wait(500);
    tap(child(waiting->survey(), "adsButton"));
    // The game host is a recording fake, so the tap brings up no overlay by itself; the test has
    // to show it after the tap.
    manager->showLoadingScreen();  // what the game host does when asked
    wait(2100);
    shot("vipVsAds_waitingForAd");
    // The VIP choice half-way.
    manager->showScreen("OpenerScreen");
    runFrames(30);
    auto chosen = std::dynamic_pointer_cast<VipVsAdsInterstitialBase>(
        manager->showInterstitial(record("vipVsMastery", "VipVsMasteryInterstitial")));
    wait(500);
    tap(child(chosen->survey(), "vipButton"));
    wait(400);
    shot("vipVsMastery_vipChosen");
}

TEST_P(VipUpsellPicturesTest, TheSingleOffers) {
    // Twelve playlists, "p0" to "p11", are processed before any of the offers is built.
    for (int i = 0; i < 12; ++i) MusicShopController::processPlaylistData(Value::object({{"genreId", "p" + std::to_string(i)}}));
    for (const char* id : {"vipVsRaceXP", "vipVsAllAds", "vipVsLimitedPlaylists"}) {
        // The reverse of the choice screens' naming: "vipVsRaceXP" gives
        // "VipVsRaceXPInterstitial".
        std::string className = std::string(id) + "Interstitial";
        className[0] = 'V';
        auto screen = std::dynamic_pointer_cast<VipOfferInterstitialBase>(draw(id, className));
        ASSERT_TRUE(screen) << id;
        // A part that is missing fails inside within under its own name, and the loop still goes
        // on to the other parts.
        for (const char* part : {"tryVIP", "noThanks", "title"}) within(screen->content()->getChildByName(part), std::string(id) + " " + part);
    }
}

TEST_P(VipUpsellPicturesTest, TheTrialFifteenthDayAndFeedbackScreens) {
    auto trial = std::dynamic_pointer_cast<VipTrialOfferInterstitial>(draw("vipTrialOffer", "VipTrialOfferInterstitial", 3500));
    ASSERT_TRUE(trial);
    for (const char* b : {"noVipButton", "tryVipButton"}) {
        // The button is looked for under the content first. If no movie clip is found there, it is
        // taken as a direct child of the screen, so either placement passes.
        auto button = std::dynamic_pointer_cast<DisplayObject>(child(trial->content(), b));
        if (!button) button = trial->getChildByName(b);
        within(button, b);
    }
    auto day = std::dynamic_pointer_cast<Vip15thDayInterstitial>(draw("vip15thDay", "Vip15thDayInterstitial", 3500));
    ASSERT_TRUE(day);
    within(child(day->content(), "acceptButton"), "acceptButton");
    // The profile service is a shared instance, so the ordinary 15th-day picture has to be drawn
    // before this record takes the trial away. The screen is then built anew to pick the change
    // up.
    ProfileService::instance().processProfileData(
        Value::object({{"userId", "me"}, {"authToken", "token-me"}, {"vip", Value::object({{"canUseTrial", false}})}}), true);
    draw("vip15thDay_noTrial", "Vip15thDayInterstitial", 3500);
    auto feedback = std::dynamic_pointer_cast<VipFeedbackInterstitial>(draw("vipFeedback", "VipFeedbackInterstitial", 500));
    ASSERT_TRUE(feedback);
    for (const char* b : {"likedIt", "didntLike"}) within(child(feedback->content(), b), b);
}

// Runs each of the three tests once per device, six runs in all.
INSTANTIATE_TEST_SUITE_P(Devices, VipUpsellPicturesTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
