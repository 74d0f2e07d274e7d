/*
 * Checks the analytics records that the VIP interstitial variants and the feedback form produce.
 * The tests put a screen straight onto the stage, act on it by a tap or a key, and compare the
 * records the fake server got, flattened to strings by promos. Which variant an interstitial shows
 * depends on the random seed, so tests fix the seed with RandomScope and read the expected id from
 * the content.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"
#include "platform/display/MouseEvent.h"
#include "shop/vip/FancyBecomeVipInterstitial.h"
#include "shop/vip/VipFeedbackScreen.h"
#include "shop/vip/VipInterstitial.h"
#include "platform/display/KeyboardEvent.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

namespace {

// What the VIP interstitial and the feedback form send to analytics.
class VipTrackingTest : public WelcomeFixture {
protected:
    VipTrackingTest() {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(40);
        IStageTextFactory::install(&inputs);
        VipFeedbackScreen::resetInstance();
    }
    // Uninstalls the factory before the member inputs is destroyed.
    ~VipTrackingTest() override { IStageTextFactory::install(nullptr); }

    // "type/name/interaction/ref" of every promoAction, "type/name" of every promoDisplay.
    std::vector<std::string> promos() {
        // Records still waiting in the loop are sent first, or they would be missed. Displays are
        // then listed ahead of actions, whatever order they were sent in.
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("promoDisplay")) out.push_back("display " + r["promoType"].text() + "/" + r["promoName"].text());
        for (const Value& r : records("promoAction"))
            out.push_back("action " + r["promoType"].text() + "/" + r["promoName"].text() + "/" + r["promoInteraction"].text() +
                          "/" + r["promoRef"].text());
        return out;
    }
    std::shared_ptr<VipInterstitial> show() {
        // The id "vip" belongs to the record, not to a variant, which lets the tests tell which of
        // the two was tracked.
        auto screen = std::make_shared<VipInterstitial>(Value::object({{"id", "vip"}, {"displayClass", "VipInterstitial"}}));
        stage->addChild(screen);
        return screen;
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    FakeStageTextFactory inputs;
};

TEST_F(VipTrackingTest, TheDisplayIsTrackedUnderTheVariantsIdAndItsButtonTapToo) {
    std::set<std::string> seen;
    // Tries seeds until three different variants have come up. The bound ends the loop if one
    // never does, and the comparison of seen at the end then fails.
    for (std::uint64_t seed = 1; seen.size() < 3 && seed < 200; ++seed) {
        RandomScope random(seed);
        records("promoDisplay");
        auto screen = show();
        ASSERT_TRUE(screen->content());
        const std::string id = screen->content()->trackingId();
        // Type 4 and variants already tapped are taken off the stage again, so one interstitial at
        // a time is on it.
        if (screen->type() == 4 || seen.count(id)) {
            UIUtils::removeFromParent(screen);
            continue;
        }
        seen.insert(id);
        // Cleared after the display, so that sent holds what this variant sends from here on.
        server->calls.clear();
        runFrames(40);
        tap(screen->content()->content()->getChildByName("button"));
        const auto sent = promos();
        EXPECT_NE(std::find(sent.begin(), sent.end(), "action interstitial/" + id + "/click/upgrade now"), sent.end()) << id;
        UIUtils::removeFromParent(screen);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"vip_becomeVipToday", "vip_playMoreGames", "vip_no3rdPartyAds"}));
}

TEST_F(VipTrackingTest, ADisplayIsTrackedWithTheVariantIdNotTheRecordsId) {
    RandomScope random(5);
    auto screen = show();
    const auto sent = promos();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "display interstitial/" + screen->content()->trackingId()), sent.end());
    // The absence is checked too, since a second display under the record's id would pass the line
    // above.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "display interstitial/vip"), sent.end());
}

TEST_F(VipTrackingTest, SeePerksIsTrackedTheAllPerksButtonIsNot) {
    auto variant = std::make_shared<FancyBecomeVipInterstitial>(nullptr);
    stage->addChild(variant);
    tap(variant->content()->getChildByName("seePerksButton"));
    tap(variant->content()->getChildByName("button"));
    // The whole list is compared, so the tap on "button" must add no entry, and neither must
    // adding the variant to the stage.
    EXPECT_EQ(promos(), std::vector<std::string>{"action interstitial/vip_allVipPerks/click/show perks"});
}

TEST_F(VipTrackingTest, TheCloseIsTrackedUnderTheVariantsId) {
    // The close is made through the back button handler, which is switched on before the screen is
    // shown.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    RandomScope random(7);
    auto screen = show();
    NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    std::vector<std::string> actions;
    // Showing the screen sends a display as well, so just the actions are kept. A close has no
    // ref, which leaves the expected string ending in a slash.
    for (const std::string& p : promos())
        if (p.starts_with("action")) actions.push_back(p);
    EXPECT_EQ(actions, std::vector<std::string>{"action interstitial/" + screen->content()->trackingId() + "/close/"});
}

TEST_F(VipTrackingTest, ASentCommentIsOnePageActionWithItsText) {
    auto screen = std::make_shared<VipFeedbackScreen>();
    stage->addChild(screen);
    inputs.last().type("It could be better");
    tap(screen->form()->getChildByName("sendButton"));
    // The second tap must not send the comment again: one page action is expected for both.
    tap(screen->form()->getChildByName("sendButton"));
    EXPECT_EQ(pageActions(), std::vector<std::string>{"vip feedback/comment/It could be better"});
    // Done in the test body, while the fixture's text input factory is still installed.
    screen->destroy();
}

}  // namespace
}  // namespace qx::test
