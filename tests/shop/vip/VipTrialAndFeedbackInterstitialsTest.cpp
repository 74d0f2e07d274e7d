/*
 * Checks the trial offer, the fifteenth day offer and the feedback question as the screen
 * manager's interstitial slot shows them, on a phone and on a tablet. A test opens its screen with
 * slot, lets virtual time pass with wait or runFrames, taps a button, and compares the logged shop
 * and flow calls, the host calls and the tracked promo actions. The offers hold their main buttons
 * back for two seconds, so tests that tap them wait longer than that first. The layout tests
 * repeat the screen in several languages and measure labels against icons and button faces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/ProfileService.h"
#include "shop/vip/Vip15thDayInterstitial.h"
#include "shop/vip/VipFeedbackInterstitial.h"
#include "shop/vip/VipFeedbackScreen.h"
#include "shop/vip/VipTrialOfferInterstitial.h"
#include "shop/vip/VipUpsellFixture.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

class VipTrialAndFeedbackTest : public VipUpsellFixture {
protected:
    // The device is chosen at construction, so another device needs a derived fixture, such as the
    // tablet one below.
    explicit VipTrialAndFeedbackTest(const std::string& device = "iphone") : VipUpsellFixture(device) {}
    // Shown by the slot after a game screen: the screen under it is not kept.
    template <class T>
    std::shared_ptr<T> slot(const std::string& id, const std::string& className) {
        manager->showScreen("OpenerScreen");
        runFrames(30);
        // The cast gives null when the manager made a screen of another class, which is what the
        // ASSERT_TRUE on the result catches.
        auto screen = std::dynamic_pointer_cast<T>(manager->showInterstitial(record(id, className)));
        runFrames(5);
        // Drops what opening the screens logged, so the tests compare just what follows from their
        // own taps and waits. Promo actions are not cleared here.
        calls.clear();
        host.calls.clear();
        return screen;
    }
    void withFreeTrial(bool available) {
        // Goes through the profile service, so a test must call this before slot for the screen to
        // be built with the new answer.
        ProfileService::instance().processProfileData(
            Value::object({{"userId", "me"}, {"authToken", "token-me"},
                           {"vip", Value::object({{"isActive", false}, {"canUseTrial", available}})}}),
            true);
    }
};

TEST_F(VipTrialAndFeedbackTest, TheMainButtonsAppearAfterTwoSecondsAndTheBackKeyDoesNothing) {
    EXPECT_TRUE(typeid(VipTrialOfferInterstitial) != typeid(Vip15thDayInterstitial));
    struct Case {
        const char* id;
        const char* className;
        Strings buttons;
    };
    // The two offers name their decline and accept buttons differently but keep the same timing.
    const Case cases[] = {{"vipTrialOffer", "VipTrialOfferInterstitial", {"noVipButton", "tryVipButton"}},
                          {"vip15thDay", "Vip15thDayInterstitial", {"declineButton", "acceptButton"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cast to the common base class, since the loop handles both offers; the content is then
        // found by its name.
        auto screen = slot<InterstitialScreen>(c.id, c.className);
        ASSERT_TRUE(screen);
        auto content = std::dynamic_pointer_cast<MovieClip>(screen->getChildByName("content"));
        ASSERT_TRUE(content);
        EXPECT_EQ(stage->color(), 0xFFFFFFu);
        EXPECT_FALSE(screen->getChildByName("closeButton"));
        for (const auto& name : c.buttons) EXPECT_FALSE(child(content, name)->visible()) << name;
        pressBackKey();
        // Together with the five frames run by slot this stays short of two seconds, and the 110
        // ms further down go past it.
        wait(1900);
        for (const auto& name : c.buttons) EXPECT_FALSE(child(content, name)->visible()) << name;
        wait(110);
        for (const auto& name : c.buttons) EXPECT_TRUE(child(content, name)->visible()) << name;
        // The back key is pressed again now that the buttons are visible, because it must be
        // ignored in both states. The same screen staying current and both logs staying empty show
        // that it was.
        pressBackKey();
        runFrames(30);
        EXPECT_EQ(manager->getCurrentScreen(), screen);
        EXPECT_EQ(calls, Strings{});
        EXPECT_EQ(host.calls, Strings{});
    }
}

TEST_F(VipTrialAndFeedbackTest, TheTrialOfferTracksItsChoicesAndOpensTheShopWithoutTabsOrGoesHome) {
    // The first two buttons lead to the shop and the third declines, so the expectations below
    // depend only on declines.
    for (const char* button : {"tryVipButton", "morePerksButton", "noVipButton"}) {
        SCOPED_TRACE(button);
        auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
        ASSERT_TRUE(screen);
        EXPECT_EQ(textOf(screen->content(), "title"), text("VIP_TRIAL_OFFER_TITLE"));
        EXPECT_EQ(textOf(screen->content(), "tryVipButton.text2"), text("VIP_TRIAL_OFFER_GET_VIP_BUTTON2"));
        // The buttons are hidden for the first two seconds.
        wait(2100);
        tap(child(screen->content(), button));
        const bool declines = std::string(button) == "noVipButton";
        // Declining cancels the quiz and asks the host for the main screen. The other buttons open
        // the shop with its tabs disabled and leave the host alone.
        EXPECT_EQ(calls, declines ? Strings{"quizCancelled"} : Strings{"ShopController.openVipShop:ftue vip offer interstitial,disableTabs"});
        EXPECT_EQ(host.calls, declines ? Strings{"mainScreen"} : Strings{});
        // Just the last action is compared, as earlier ones may be in the list.
        EXPECT_EQ(promoActions().back(), declines ? "vipTrialOffer/declined/vipTrialOffer" : "vipTrialOffer/goToVIPShop/vipTrialOffer");
    }
}

TEST_F(VipTrialAndFeedbackTest, TheTryButtonsLabelAndThePlaylistLineStandClearOfTheirIconsInEveryLanguage) {
    for (const char* language : {"en", "ru", "pl", "de", "fr", "es", "pt"}) {
        SCOPED_TRACE(language);
        // Imported before the screen is made, so its labels are set and laid out in this language.
        TranslationManager::instance().importTextForLocale(language);
        auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
        ASSERT_TRUE(screen);
        auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(child(screen->content(), "tryVipButton"));
        ASSERT_TRUE(button);
        auto label = button->getDescendantAs<TextField>("text1");
        // Measured in the button's own coordinates, the same ones as the label's x and y, so the
        // two can be compared directly.
        const Rectangle crown = button->getChildByName("vipIcon")->getBounds(button.get());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), text("VIP_TRIAL_OFFER_GET_VIP_BUTTON1"));
        // Right of the crown, or under it where the crown went up to the button's corner.
        const double labelTop = label->y() + TextEngine::GUTTER;
        if (crown.bottom() > labelTop) {
            // The label is centred, so its visible start is the field's x plus half the unused
            // width. A field at 100, 200 wide, with a text 120 wide starts at 100 + 40 = 140.
            EXPECT_GE(label->x() + (label->width() - label->textWidth()) / 2, crown.right()) << label->text();
        }
        // The crown stays on its button, clear of the label's line.
        const Rectangle face = button->getChildAt(1)->getBounds(button.get());
        EXPECT_GE(crown.x, face.x) << label->text();
        EXPECT_GE(crown.y, face.y) << label->text();
        EXPECT_LE(crown.right(), label->x() + (label->width() - label->textWidth()) / 2) << label->text();
        EXPECT_GE(label->getTextFormat().size.value_or(0), VipTrialOfferInterstitial::LABEL_LEAST_SHARE * label->defaultTextFormat().size.value_or(0))
            << label->text();
        // Pressed and released, the label and the crown stay where the layout put them.
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(button)) {
            // Frame changes in a movie clip can put children back where the timeline has them, so
            // the positions are noted first and compared after each change.
            const double labelX = label->x(), crownX = crown.x;
            clip->gotoAndStop("clicked");
            EXPECT_DOUBLE_EQ(label->x(), labelX) << "pressed";
            clip->gotoAndStop("normal");
            EXPECT_DOUBLE_EQ(label->x(), labelX) << "released";
            EXPECT_DOUBLE_EQ(button->getChildByName("vipIcon")->getBounds(button.get()).x, crownX);
        }
        // It keeps most of its style's size, as the decline button's label beside it does.
        EXPECT_GE(label->getTextFormat().size.value_or(0), 0.75 * label->defaultTextFormat().size.value_or(0)) << label->text();
        EXPECT_LE(label->x() + label->width(), button->getChildAt(0)->getBounds(button.get()).right() + 1) << label->text();
        // The benefit lines: their checks in one column, their texts in one, each text a gap
        // right of its check.
        auto noAds = screen->content()->getDescendantAs<TextField>("noAdsFeature");
        auto line = screen->content()->getDescendantAs<TextField>("playlistsFeature");
        const DisplayObjectPtr lineIcon = screen->content()->getDescendant("playlistIcon");
        ASSERT_TRUE(noAds && line && lineIcon);
        // This icon is found by its place in the display list, directly before its text, so
        // reordering the clip's children would make the test measure something else.
        const DisplayObjectPtr noAdsIcon = screen->content()->getChildAt(screen->content()->getChildIndex(noAds) - 1);
        const Rectangle icon = lineIcon->getBounds(screen->content().get());
        // The gutter is added because the letters begin that far inside the field.
        EXPECT_GE(line->x() + TextEngine::GUTTER - icon.right(), VipTrialOfferInterstitial::LABEL_ICON_GAP) << line->text();
        EXPECT_DOUBLE_EQ(noAdsIcon->x(), lineIcon->x()) << line->text();
        EXPECT_DOUBLE_EQ(noAds->x(), line->x()) << line->text();
        // A field needs a gutter on both sides of its text. The half pixel allows for rounding.
        EXPECT_LE(line->textWidth() + 2 * TextEngine::GUTTER, line->width() + 0.5) << line->text();
    }
}

// A label longer than its half of the row (the Portuguese try label, the Indonesian decline
// label) takes room from the other button: both stay at their styles' sizes (a point under where
// the two fill the row), the row keeps its ends and its gap, each label within its button.
TEST_F(VipTrialAndFeedbackTest, OnAPhoneTheButtonsShareTheirRowByTheirLabels) {
    for (const char* language : {"en", "pt", "ru", "id", "tr"}) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
        ASSERT_TRUE(screen);
        auto decline = std::dynamic_pointer_cast<DisplayObjectContainer>(child(screen->content(), "noVipButton"));
        auto tryVip = std::dynamic_pointer_cast<DisplayObjectContainer>(child(screen->content(), "tryVipButton"));
        ASSERT_TRUE(decline && tryVip);
        // Both faces are measured in the content's coordinates, so that they can be compared as
        // parts of one row. The row is 618 - 22 = 596 wide, and without the gap of 16 the buttons
        // share 580; an even split would give each 290.
        const Rectangle left = decline->getChildAt(1)->getBounds(screen->content().get());
        const Rectangle right = tryVip->getChildAt(1)->getBounds(screen->content().get());
        // The art's row: from 22 to 618, 16 between the buttons.
        EXPECT_NEAR(left.left(), 22, 0.5);
        EXPECT_NEAR(right.right(), 618, 0.5);
        EXPECT_NEAR(right.left() - left.right(), 16, 0.5);
        for (const auto& button : {decline, tryVip}) {
            auto label = button->getDescendantAs<TextField>("text1");
            ASSERT_TRUE(label);
            // At its style's size, or a point under it where the two labels' widths fill the row.
            EXPECT_GE(label->getTextFormat().size.value_or(0), label->defaultTextFormat().size.value_or(0) - 1) << label->text();
            // A label that wrapped could keep its size and still fit its button's width, so a
            // single line is required as well.
            EXPECT_EQ(label->numLines(), 1) << label->text();
            // Taken again in the button's coordinates, because the label's position is relative to
            // the button.
            const Rectangle face = button->getChildAt(1)->getBounds(button.get());
            const double start = label->x() + (label->width() - label->textWidth()) / 2;
            EXPECT_GE(start, face.left()) << label->text();
            EXPECT_LE(start + label->textWidth(), face.right()) << label->text();
        }
    }
}

TEST_F(VipTrialAndFeedbackTest, OnAPhoneTheTrialClipWaitsOnItsFirstFrameThenPlaysToItsLast) {
    auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
    // Still inside the two seconds before the buttons appear; the clip must not have started.
    wait(1900);
    EXPECT_EQ(screen->content()->currentFrame(), 1);
    // Long enough for the clip to run through, after which it must rest on its last frame and not
    // loop.
    wait(3000);
    EXPECT_EQ(screen->content()->currentFrame(), screen->content()->totalFrames());
}

TEST_F(VipTrialAndFeedbackTest, LeavingBeforeTwoSecondsNeverShowsTheButtons) {
    auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
    // Held here so that the button can still be examined after its screen has been left.
    auto tryVip = child(screen->content(), "tryVipButton");
    manager->showScreen("OpenerScreen");
    runFrames(30);
    // Goes well past the two seconds, so a delayed step that outlived the screen would have shown
    // the button by now.
    wait(3000);
    EXPECT_FALSE(tryVip->visible());
}

class VipTrialOnTabletTest : public VipTrialAndFeedbackTest {
protected:
    // Runs the inherited helpers with the tablet layout.
    VipTrialOnTabletTest() : VipTrialAndFeedbackTest("ipad") {}
};

TEST_F(VipTrialOnTabletTest, TheButtonsSlideInAtTheBottomAndTheClipStaysOnItsFirstFrame) {
    auto screen = slot<VipTrialOfferInterstitial>("vipTrialOffer", "VipTrialOfferInterstitial");
    // On the tablet the buttons are looked up on the screen itself, not in its content, where the
    // phone tests find them.
    auto no = std::dynamic_pointer_cast<MovieClip>(screen->getChildByName("noVipButton"));
    auto yes = std::dynamic_pointer_cast<MovieClip>(screen->getChildByName("tryVipButton"));
    ASSERT_TRUE(no && yes) << "moved onto the screen";
    EXPECT_GE(no->y(), stage->stageHeight()) << "parked below the stage";
    // Covers the two second delay and the slide that follows, so the positions below are the final
    // ones.
    wait(2700);
    EXPECT_EQ(screen->content()->currentFrame(), 1);
    EXPECT_TRUE(no->visible() && yes->visible());
    // Margins are given in the art's units and scaled with the content: at a scale of 2, the 15
    // become 30 on the stage.
    EXPECT_NEAR(no->y() + no->height(), stage->stageHeight() - 15 * screen->content()->scaleX(), 1);
    const double unit = screen->content()->scaleX();
    EXPECT_NEAR(no->x(), 15 * unit, 1) << "no first";
    // The gap between the buttons equals the left margin, and the line below checks that the pair
    // still fits the stage's width.
    EXPECT_NEAR(yes->x() - (no->x() + no->width()), 15 * unit, 1);
    EXPECT_LE(yes->x() + yes->width(), stage->stageWidth());
}

TEST_F(VipTrialAndFeedbackTest, TheFifteenthDayAcceptButtonReadsTheFreeMonthOnlyWithAFreeTrial) {
    for (bool trial : {true, false}) {
        SCOPED_TRACE(trial);
        // Set before the screen is opened. Frame label and second text line must then agree:
        // "free" goes with ACCEPT2, "normal" with ACCEPT3.
        withFreeTrial(trial);
        auto screen = slot<Vip15thDayInterstitial>("vip15thDay", "Vip15thDayInterstitial");
        auto accept = child(screen->content(), "acceptButton");
        EXPECT_EQ(accept->currentFrameLabel(), trial ? "free" : "normal");
        EXPECT_EQ(textOf(screen->content(), "acceptButton.text2"),
                  text(trial ? "VIP_15TH_DAY_INTERSTITIAL_ACCEPT2" : "VIP_15TH_DAY_INTERSTITIAL_ACCEPT3"));
    }
}

TEST_F(VipTrialAndFeedbackTest, TheFifteenthDayAcceptsIntoTheShopAndDeclinesHomeUntracked) {
    for (const char* button : {"acceptButton", "buyPlaylistButton", "declineButton"}) {
        SCOPED_TRACE(button);
        auto screen = slot<Vip15thDayInterstitial>("vip15thDay", "Vip15thDayInterstitial");
        // Counted before the tap, because actions from the earlier rounds stay in the list.
        // Accepting must add exactly one and declining none.
        const auto tracked = promoActions().size();
        wait(2100);
        tap(child(screen->content(), button));
        const bool declines = std::string(button) == "declineButton";
        // Unlike the trial offer, this one opens the shop without asking for its tabs to be
        // disabled.
        EXPECT_EQ(calls, declines ? Strings{"quizCancelled"} : Strings{"ShopController.openVipShop:ftue vip offer interstitial"});
        EXPECT_EQ(host.calls, declines ? Strings{"mainScreen"} : Strings{});
        const auto actions = promoActions();
        EXPECT_EQ(actions.size(), tracked + (declines ? 0 : 1));
        // The last action belongs to this tap just when the tap tracked something, so it is not
        // read after a decline.
        if (!declines) { EXPECT_EQ(actions.back(), "vip15thDay/VIP/vip15thDay"); }
    }
}

TEST_F(VipTrialAndFeedbackTest, DidntLikeOpensTheFeedbackScreenAtOnceWithoutTheFlowGoingOn) {
    auto screen = slot<VipFeedbackInterstitial>("vipFeedback", "VipFeedbackInterstitial");
    ASSERT_TRUE(screen);
    EXPECT_EQ(textOf(screen->content(), "title"), text("VIP_EXPERIENCE_QUESTION"));
    EXPECT_EQ(textOf(screen->content(), "likedIt.textfield"), text("LIKED_IT"));
    // Tapped without a wait, since these answers are not held back as the offers' buttons are.
    tap(child(screen->content(), "didntLike"));
    EXPECT_EQ(child(screen->content(), "didntLike")->currentFrame(), 2);
    runFrames(40);
    EXPECT_TRUE(std::dynamic_pointer_cast<VipFeedbackScreen>(manager->getCurrentScreen()));
    EXPECT_EQ(manager->historySize(), 1u) << "home only";
    // Longer than the second after which the other answer lets the flow go on, so a late
    // continuation would show up here.
    wait(2000);
    EXPECT_FALSE(has("flowGoesOn"));
    EXPECT_EQ(promoActions(), (Strings{"vipFeedback/click/dontlike"}));
}

TEST_F(VipTrialAndFeedbackTest, LikedItClosesAndOpensTheVipTabAfterItsAnimation) {
    auto screen = slot<VipFeedbackInterstitial>("vipFeedback", "VipFeedbackInterstitial");
    tap(child(screen->content(), "likedIt"));
    // The second answer must be ignored: the tracked actions at the end hold the like alone.
    tap(child(screen->content(), "didntLike"));
    wait(990);
    EXPECT_EQ(calls, Strings{}) << "one answer; nothing before the fade ends";
    // Brings the time since the tap from 990 to 1020 ms, across the end of the fade. The flow must
    // go on before the shop opens, and the comparison of the log checks that order.
    wait(30);
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "ShopController.openVipShop:interstitial"}));
    EXPECT_EQ(promoActions(), (Strings{"vipFeedback/click/like"}));
}

}  // namespace
}  // namespace qx::test
