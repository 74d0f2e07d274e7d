/*
 * Drives the privacy and ad-consent popups by taps, the back key and simulated time, and checks
 * what they leave behind: device consent records, player flags, tracked actions, host calls and
 * the future the manager returned. The tests show a popup through the manager, run 40 frames so
 * that it arrives, and then tap children of its clip by name. The ad tests build on the same
 * helpers and follow the path after agreeing, from loading screen to interstitial to main screen.
 * Accepted marks and the waiting state are read through static functions, so they can outlast a
 * popup, and tests that loop clear the fakes' lists between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/IGDPRConsentPopUp.h"
#include "server/IUSAConsentPopUp.h"
#include "server/UserStatusService.h"
#include "settings/popups/ConsentPopUpsFixture.h"
#include "settings/popups/GDPRAdConsentPopUp.h"
#include "settings/popups/GDPRConsentPopUp.h"
#include "settings/popups/USAConsentPopUp.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Handles both privacy popups through their common base class; the europe flag picks the manager
// call and the class whose mark is read.
class ConsentPopUpsTest : public test::ConsentPopUpsFixture {
public:
    // Public because the table KINDS, outside the class, names this type.
    struct Kind {
        const char* name;
        bool europe;
    };

protected:
    // Shows the EU or the US privacy popup and lets it arrive.
    std::shared_ptr<PrivacyConsentPopUp> showPrivacy(bool europe, FuturePtr* removed = nullptr) {
        // The future is handed out through removed as soon as the popup is requested, so a test
        // can look at it after the popup has gone.
        FuturePtr f = europe ? manager->showGDPRConsentPopUp() : manager->showUSAConsentPopUp();
        if (removed) *removed = f;
        runFrames(40);
        return popup<PrivacyConsentPopUp>();
    }
    static bool acceptEnabled(const std::shared_ptr<PrivacyConsentPopUp>& p) {
        return !ButtonHelper::getDisabled(p->clip()->getChildByName("button").get());
    }
    // The class's mark, which server code reads through its interface.
    static bool accepted(bool europe) {
        const bool mark = europe ? GDPRConsentPopUp::wasDisplayedAndAccepted() : USAConsentPopUp::wasDisplayedAndAccepted();
        const bool read = europe ? IGDPRConsentPopUp::installed()->wasDisplayedAndAccepted()
                                 : IUSAConsentPopUp::installed()->wasDisplayedAndAccepted();
        // A mismatch is reported without stopping, since gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_EQ(mark, read);
        return mark;
    }
};

const ConsentPopUpsTest::Kind KINDS[] = {{"gdpr consent popup", true}, {"usa consent popup", false}};

TEST_F(ConsentPopUpsTest, AcceptIsEnabledOnlyWhileTheAgeBoxIsChecked) {
    for (const auto& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        records("promoAction");
        auto p = showPrivacy(kind.europe);
        ASSERT_TRUE(p);
        EXPECT_EQ(frameOf(p->clip(), "topGraphic"), "protectPrivacy");
        EXPECT_EQ(textOf(p->clip(), "reportUser.textfield"), "I_AM_OLD_ENOUGH_TEXT");
        EXPECT_FALSE(acceptEnabled(p));
        // The click goes straight to the button although it is disabled, so the popup itself has
        // to ignore it.
        tap(p->clip()->getChildByName("button"));
        EXPECT_EQ(popup<PrivacyConsentPopUp>(), p) << "a disabled accept does nothing";
        tap(p->clip()->getChildByName("reportUser"));
        EXPECT_EQ(frameOf(p->clip(), "reportUser"), "checkedLong");
        EXPECT_TRUE(acceptEnabled(p));
        tap(p->clip()->getChildByName("reportUser"));
        EXPECT_FALSE(acceptEnabled(p));
        tapOverlay();
        runFrames(30);
        EXPECT_EQ(popup<PrivacyConsentPopUp>(), p) << "the overlay ignores taps";
        manager->removePopup();
    }
    // Only the EU popup tracks its checkbox.
    EXPECT_EQ(promoActions(), (Strings{"gdpr consent popup/click/checked accept", "gdpr consent popup/click/unchecked accept"}));
}

TEST_F(ConsentPopUpsTest, AcceptRecordsByTheSignInStateAndMarksItsClassOnly) {
    // The signed-out cases come first because nothing here signs the player out again. A null flag
    // means that no user flag is checked.
    const struct {
        bool europe;
        bool signedIn;
        Strings deviceSets;
        const char* flag;
    } cases[] = {{true, false, {"GDPRPrivacy"}, nullptr},
                 {false, false, {"USAPrivacy"}, nullptr},
                 {true, true, {"GDPRPrivacy"}, "didAcceptGDPRPrivacy"},
                 {false, true, {"USAPrivacy"}, "didAcceptUSAPrivacy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.europe ? "eu" : "us") + (c.signedIn ? " signed in" : " signed out"));
        consent.sets.clear();
        if (c.signedIn) signInPlayer();
        FuturePtr removed;
        auto p = showPrivacy(c.europe, &removed);
        ASSERT_TRUE(p);
        // In the third case the EU mark is still true from the first one, so this holds only
        // because showing a new popup clears the mark of its class. The fourth case does the same
        // for the US mark.
        EXPECT_FALSE(accepted(c.europe));
        tap(p->clip()->getChildByName("reportUser"));
        tap(p->clip()->getChildByName("button"));
        runFrames(30);
        EXPECT_EQ(outcome(removed), "success");
        EXPECT_EQ(consent.sets, c.deviceSets);
        EXPECT_TRUE(accepted(c.europe));
        if (c.flag) { EXPECT_TRUE(SessionProxy::instance().currentUser()->hasFlag(c.flag)); }
    }
    // A new EU popup clears the EU mark only.
    showPrivacy(true);
    // Both marks were true at the end of the loop; the EU popup just shown has reset its own and
    // left the other.
    EXPECT_FALSE(accepted(true));
    EXPECT_TRUE(accepted(false));
}

TEST_F(ConsentPopUpsTest, TheBackKeyRecordsNothingAndSettlesTheFuture) {
    FuturePtr removed;
    auto p = showPrivacy(true, &removed);
    ASSERT_TRUE(p);
    // The box is checked first, so accept is enabled when the back key comes and the missing
    // record is due to the key alone.
    tap(p->clip()->getChildByName("reportUser"));
    pressBack();
    runFrames(30);
    // Success means that the popup was removed, not that the player agreed; the answer has to be
    // read from accepted().
    EXPECT_EQ(outcome(removed), "success");
    EXPECT_TRUE(consent.sets.empty());
    EXPECT_FALSE(accepted(true));
    for (const std::string& action : promoActions()) EXPECT_EQ(action.find("/close"), std::string::npos) << action;
}

TEST_F(ConsentPopUpsTest, LearnHowOpensTheArticleWithTheSignedDataAndStays) {
    auto p = showPrivacy(false);
    ASSERT_TRUE(p);
    tap(p->clip()->getChildByName("learnHow"));
    ASSERT_EQ(fakes.deviceCapabilities->actions.size(), 1u);
    const std::string& opened = fakes.deviceCapabilities->actions.back();
    // rfind with position 0 can match only at the start, so this is a prefix test. The value after
    // data= is not compared.
    EXPECT_EQ(opened.rfind("openURL https://", 0), 0u) << opened;
    EXPECT_NE(opened.find("/hc/en-us/articles/360003066392?data="), std::string::npos) << opened;
    EXPECT_EQ(popup<PrivacyConsentPopUp>(), p);
}

class AdConsentPopUpTest : public ConsentPopUpsTest {
protected:
    // With agreeOnly the popup has a single acceptButton; without it, getVIPButton and
    // agreeButton.
    std::shared_ptr<GDPRAdConsentPopUp> showAd(bool agreeOnly, FuturePtr* removed = nullptr) {
        FuturePtr f = manager->showGDPRAdConsentPopUp(agreeOnly);
        if (removed) *removed = f;
        runFrames(40);
        return popup<GDPRAdConsentPopUp>();
    }
    // A missing child counts as not shown, so a false result does not tell hidden from absent.
    static bool shown(const std::shared_ptr<GDPRAdConsentPopUp>& p, const char* name) {
        auto child = p->clip()->getChildByName(name);
        return child && child->visible();
    }
    int hostCalls(const std::string& call) const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call)); }
};

TEST_F(AdConsentPopUpTest, BothLayoutsAndTheShorterVipVersion) {
    auto both = showAd(false);
    ASSERT_TRUE(both);
    EXPECT_TRUE(shown(both, "getVIPButton") && shown(both, "agreeButton"));
    EXPECT_FALSE(shown(both, "acceptButton"));
    EXPECT_EQ(textOf(both->clip(), "text"), "ABOUT_AD_PRIVACY_TEXT");
    // Measured before the popup is removed, as the reference for the VIP version below.
    const double height = both->clip()->getChildByName("background")->height();
    const double agreeY = both->clip()->getChildByName("agreeButton")->y();
    manager->removePopup();

    host.currentUserVip = true;
    auto one = showAd(true);
    ASSERT_TRUE(one);
    EXPECT_TRUE(shown(one, "acceptButton"));
    EXPECT_FALSE(shown(one, "getVIPButton") || shown(one, "agreeButton"));
    EXPECT_EQ(textOf(one->clip(), "text"), "ABOUT_AD_PRIVACY_TEXT_VIP");
    // The shorter text takes 180 off the background, and the single button moves up by the same
    // 180 from where agreeButton stood.
    EXPECT_DOUBLE_EQ(one->clip()->getChildByName("background")->height(), height - 180);
    EXPECT_DOUBLE_EQ(one->clip()->getChildByName("acceptButton")->y(), agreeY - 180);
}

TEST_F(AdConsentPopUpTest, TheNetworksPhrasesAreFoundOnceEachAndAMissingOneIsLeftOut) {
    using Ranges = std::vector<std::pair<int, int>>;
    // Ranges are start and end, with the end excluded. "Ads by " is 7 characters and "Ad Network"
    // 10, giving 7 to 17; " and the " adds 9, so the 19 characters of "Ad Network Partners" run
    // from 26 to 45. The last "Ad Network" repeats a phrase already found and gets no range.
    EXPECT_EQ(GDPRAdConsentPopUp::linkRanges("Ads by Ad Network and the Ad Network Partners, Ad Network."),
              (Ranges{{7, 17}, {26, 45}}));
    EXPECT_EQ(GDPRAdConsentPopUp::linkRanges("Ads by Ad Network only."), (Ranges{{7, 17}}));
    EXPECT_TRUE(GDPRAdConsentPopUp::linkRanges("Nothing to link.").empty());
}

TEST_F(AdConsentPopUpTest, AgreeingOnAQuietPageOnlyRecords) {
    // On these pages agreeing must not interrupt the player with a loading screen, even for a
    // non-VIP.
    for (const char* page : {"home", "vip 2.12 promo", "shop coin", "daily bonus"}) {
        SCOPED_TRACE(page);
        showPage(page);
        host.calls.clear();
        FuturePtr removed;
        auto p = showAd(false, &removed);
        ASSERT_TRUE(p);
        tap(p->clip()->getChildByName("agreeButton"));
        // 200 frames leave time for a delayed loading screen to turn up before the checks that
        // there is none.
        runFrames(200);
        EXPECT_EQ(outcome(removed), "success");
        EXPECT_TRUE(fakes.adManager->consent);
        EXPECT_EQ(consent.sets.back(), "GDPRAds");
        EXPECT_FALSE(GDPRAdConsentPopUp::isWaitingForAd());
        EXPECT_EQ(hostCalls("loadingScreen"), 0);
    }
}

TEST_F(AdConsentPopUpTest, ElsewhereANonVipWaitsForAnAdWithACloseButtonAfterTwoSeconds) {
    showPage("vip vs ads");
    auto p = showAd(true);
    ASSERT_TRUE(p);
    tap(p->clip()->getChildByName("acceptButton"));
    // No frames run between the tap and these checks: the loading screen and the ad request start
    // within the tap itself.
    EXPECT_EQ(hostCalls("loadingScreen"), 1);
    EXPECT_EQ(fakes.adManager->interstitialLoads, 1);
    // 1999 ms and then 1 more pin the limit: the close button is absent just before 2000 ms and
    // there at 2000.
    loop().advance(1999);
    EXPECT_FALSE(GDPRAdConsentPopUp::isCloseButtonShown());
    loop().advance(1);
    EXPECT_TRUE(GDPRAdConsentPopUp::isCloseButtonShown());
    // While waiting, the back key ends the wait, takes the loading screen away, goes to the main
    // screen and is tracked as a close. The tracked ref is empty, hence the trailing slash.
    pressBack();
    EXPECT_FALSE(GDPRAdConsentPopUp::isWaitingForAd());
    EXPECT_EQ(hostCalls("removeLoadingScreen"), 1);
    EXPECT_EQ(hostCalls("mainScreen"), 1);
    EXPECT_EQ(promoActions().back(), "gdpr ad consent popup/close/");
    fakes.adManager->onInterstitialLoadResult().dispatch(true);
    EXPECT_EQ(fakes.adManager->interstitialShows, 0) << "a late result is not waited for";
}

TEST_F(AdConsentPopUpTest, ALoadResultWithinTwoSecondsShowsNoCloseButton) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        showPage("vip vs ads");
        host.calls.clear();
        auto p = showAd(false);
        ASSERT_TRUE(p);
        tap(p->clip()->getChildByName("agreeButton"));
        // The result comes at 1500 ms, before the limit, and the next 3000 ms carry the clock well
        // past it. The button staying away shows that the result called it off.
        loop().advance(1500);
        fakes.adManager->onInterstitialLoadResult().dispatch(loaded);
        loop().advance(3000);
        EXPECT_FALSE(GDPRAdConsentPopUp::isCloseButtonShown());
        EXPECT_EQ(hostCalls("removeLoadingScreen"), 1);
        // A loaded ad delays the main screen until its show completes; a failed load goes there at
        // once. Either way it is opened exactly once.
        if (loaded) {
            EXPECT_EQ(hostCalls("mainScreen"), 0) << "home after the ad";
            fakes.adManager->interstitialShow->complete();
        }
        EXPECT_EQ(hostCalls("mainScreen"), 1);
    }
}

TEST_F(AdConsentPopUpTest, AVipAgreeingAnywhereStartsNoAdAndGetVipRecordsNothing) {
    host.currentUserVip = true;
    showPage("vip vs ads");
    auto p = showAd(true);
    ASSERT_TRUE(p);
    tap(p->clip()->getChildByName("acceptButton"));
    // The same page makes a non-VIP wait for an ad, so the VIP state is what prevents it here.
    EXPECT_FALSE(GDPRAdConsentPopUp::isWaitingForAd());
    host.currentUserVip = false;
    // Accepting above has already recorded consent; the list is emptied so that only a record made
    // by the VIP button could fill it.
    consent.sets.clear();
    auto choice = showAd(false);
    ASSERT_TRUE(choice);
    tap(choice->clip()->getChildByName("getVIPButton"));
    EXPECT_TRUE(consent.sets.empty());
    EXPECT_EQ(promoActions().back(), "gdpr ad consent popup/vip/");
}

}  // namespace
}  // namespace qx
