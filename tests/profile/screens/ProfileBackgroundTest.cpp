/*
 * Puts one profile background on a simulated stage and checks which art it holds, which VIP panel
 * is visible, what the texts say and how mask, height and alpha respond. The fixture listens for
 * the shop event and counts it, and the tests switch the same object between its regular and VIP
 * forms and read named parts of the current art back. Converting replaces the art, so parts have
 * to be looked up again after each conversion. A second fixture repeats the set-up on a tablet,
 * where the layout must also span a wider display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/ProfileBackground.h"
#include "server/ProfileService.h"

namespace qx::test {
namespace {

class ProfileBackgroundTest : public BlockReportFixture {
protected:
    // The base class is constructed first, so the device is already chosen and the stage exists
    // when the background is created here.
    explicit ProfileBackgroundTest(const char* device = "iphone") : BlockReportFixture(device) {
        background = std::make_shared<ProfileBackground>();
        stage->addChild(background);
        background->addEventListener(ProfileBackground::SHOP_CLICK, [this] { ++shopClicks; });
    }
    // Returns a marker instead of dereferencing null, so a wrong path or missing art shows up as a
    // readable text mismatch, such as "<missing notVIP.perk0>".
    std::string textOf(const std::string& path) const {
        auto field = background->art() ? background->art()->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<missing " + path + ">";
    }
    // Unlike textOf(), this dereferences art() unchecked; call it only after a conversion has
    // produced art.
    DisplayObjectPtr part(const std::string& path) const { return background->art()->getDescendant(path); }

    std::shared_ptr<ProfileBackground> background;
    int shopClicks = 0;
};

TEST_F(ProfileBackgroundTest, TheMaskIsAChildFromTheStartAndTheRegularBandIsNotMasked) {
    EXPECT_EQ(background->maskShape()->parent(), background.get());
    EXPECT_DOUBLE_EQ(background->maskShape()->width(), 640);
    background->convertToRegularBackground();
    ASSERT_TRUE(background->art());
    EXPECT_FALSE(background->isVip());
    EXPECT_EQ(background->art()->mask(), nullptr);
    EXPECT_EQ(background->visiblePanel(), nullptr);
}

// One row gives the state passed in, the single panel expected to be visible, a text field inside
// that panel and the key of its localized text.
struct VipStateCase {
    const char* state;
    const char* panel;
    const char* textPath;
    const char* key;
};

TEST_F(ProfileBackgroundTest, EachStateShowsOnlyItsPanel) {
    // The last row is a state that matches no constant and expects the same panel as
    // ONLY_PROFILE_VIP_STATE, so an unknown state falls back to notVIP.
    const std::vector<VipStateCase> cases = {
        {ProfileBackground::BOTH_VIP_STATE, "bothVIP", "bothVIP.youVIP", "YOU_RE_BOTH_VIP"},
        {ProfileBackground::CURRENT_USER_VIP_STATE, "youVIP", "youVIP.youVIP", "YOU_RE_VIP"},
        {ProfileBackground::ONLY_PROFILE_VIP_STATE, "notVIP", "notVIP.header", "SOME_VIP_PERKS"},
        {"anything else", "notVIP", "notVIP.moreText", "AND_MORE_VIP_PERKS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case passes through the regular art first, so the switch is exercised in both
        // directions on one object.
        background->convertToRegularBackground();
        background->convertToVipBackground(c.state);
        ASSERT_TRUE(background->art());
        EXPECT_TRUE(background->isVip());
        // Building a std::string makes the comparison go by content; comparing two const char
        // pointers would compare addresses.
        for (const char* name : {"notVIP", "youVIP", "bothVIP"})
            EXPECT_EQ(part(name)->visible(), std::string(name) == c.panel) << name;
        EXPECT_EQ(textOf(c.textPath), en(c.key));
        EXPECT_EQ(background->art()->mask(), background->maskShape());
        // The top offset is divided by the width ratio to express it in design units: an offset of
        // 60 at a ratio of 1.5 would put the art at 40.
        EXPECT_DOUBLE_EQ(background->art()->y(), MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio);
        EXPECT_EQ(background->visiblePanel(), part(c.panel));
        // Only one art at a time.
        int arts = 0;
        // The cast picks out clips, so the mask, which is a child too, must not count as one; a
        // previous art left attached would raise the total to 2.
        for (int i = 0; i < background->numChildren(); ++i)
            if (std::dynamic_pointer_cast<MovieClip>(background->getChildAt(i))) ++arts;
        EXPECT_EQ(arts, 1);
    }
}

TEST_F(ProfileBackgroundTest, OnlyTheNotVipPanelLeadsToTheShop) {
    background->convertToVipBackground(ProfileBackground::ONLY_PROFILE_VIP_STATE);
    EXPECT_EQ(textOf("notVIP.perk0"), en("VIP_PERK_ENTIRE_PLAYLISTS_CATALOG"));
    EXPECT_EQ(textOf("notVIP.perk1"), en("VIP_PERK_NO_ADS"));
    EXPECT_EQ(textOf("notVIP.perk2"), en("VIP_PERK_XP_NOTE"));
    auto label = background->art()->getDescendantAs<TextField>("notVIP.seePerksButton.tryForFree");
    ASSERT_TRUE(label);
    // Without a VIP record the trial is still to be had.
    EXPECT_EQ(label->text(), en("TRY_MONTH_FREE_VIP"));
    EXPECT_EQ(label->textColor(), ProfileBackground::VIP_BUTTON_LABEL_COLOR);
    tap(part("notVIP.seePerksButton"));
    EXPECT_EQ(shopClicks, 1);

    // A player who had the trial is offered the subscription.
    ProfileService::instance().processProfileData(
        Json::parse(R"({"userId":"42","vip":{"canUseTrial":false,"isActive":false}})").value(), true);
    // The profile data is processed before this conversion, so the new art takes its button label
    // from the changed trial flag.
    background->convertToVipBackground(ProfileBackground::ONLY_PROFILE_VIP_STATE);
    EXPECT_EQ(textOf("notVIP.seePerksButton.tryForFree"), en("SUBSCRIBE_VIP"));

    // A new art drops the old button's listener.
    auto oldButton = part("notVIP.seePerksButton");
    // The local pointer keeps the replaced button alive, so it can still be tapped after its art
    // is gone. Neither that tap nor one on the bothVIP panel may raise the count above 1.
    background->convertToVipBackground(ProfileBackground::BOTH_VIP_STATE);
    tap(oldButton);
    tap(part("bothVIP"));
    EXPECT_EQ(shopClicks, 1);
}

TEST_F(ProfileBackgroundTest, HeightAndAlphaActOnTheArt) {
    background->convertToRegularBackground();
    // On the regular art the height goes to both the art and the mask, while alpha is ignored:
    // after setAlpha(0) the art and the background itself both stay at 1.
    background->setHeight(300);
    EXPECT_DOUBLE_EQ(background->art()->height(), 300);
    EXPECT_DOUBLE_EQ(background->maskShape()->height(), 300);
    background->setAlpha(0);
    EXPECT_DOUBLE_EQ(background->art()->alpha(), 1);
    // The qualified call reads the base class's own value, past anything the background defines
    // under the same name.
    EXPECT_DOUBLE_EQ(background->DisplayObject::alpha(), 1);

    background->convertToVipBackground(ProfileBackground::CURRENT_USER_VIP_STATE);
    const double artHeight = background->art()->height();
    // On VIP art only the mask follows the height, so a taller background uncovers more of the art
    // instead of stretching it.
    background->setHeight(740);
    EXPECT_DOUBLE_EQ(background->art()->height(), artHeight);
    EXPECT_DOUBLE_EQ(background->maskShape()->height(), 740);
    background->setAlpha(0.25);
    // Alpha reaches the visible panel alone; the hidden panels and the art as a whole keep 1.
    EXPECT_DOUBLE_EQ(part("youVIP")->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(part("notVIP")->alpha(), 1);
    EXPECT_DOUBLE_EQ(background->art()->alpha(), 1);
    // Tweens write the same properties.
    EXPECT_TRUE(background->setTweenProperty("alpha", 0.5));
    // Tweens address properties by name, so these calls must end in the same special handling as
    // setAlpha() and setHeight(): 0.5 lands on the panel and 500 on the mask.
    EXPECT_TRUE(background->setTweenProperty("height", 500));
    EXPECT_DOUBLE_EQ(part("youVIP")->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(background->maskShape()->height(), 500);
}

class ProfileBackgroundOnTabletTest : public ProfileBackgroundTest {
protected:
    ProfileBackgroundOnTabletTest() : ProfileBackgroundTest("ipad") {}
};

TEST_F(ProfileBackgroundOnTabletTest, TheTabletArtIsCentredOverARedDisplayWideBackdrop) {
    // The scale is set before converting, as the screen-wide positions expected below are all
    // multiplied by it.
    background->setScaleX(UIUtils::widthScaleRatio);
    background->setScaleY(UIUtils::widthScaleRatio);
    background->convertToRegularBackground();
    background->convertToVipBackground(ProfileBackground::ONLY_PROFILE_VIP_STATE);
    ASSERT_TRUE(background->art());
    EXPECT_DOUBLE_EQ(background->scaleX(), background->scaleY());
    EXPECT_DOUBLE_EQ(background->art()->scaleX(), background->art()->scaleY());
    // On a stage 1536 wide at scale 2, for example, the 640 wide art covers 1280, so x is (1536 -
    // 1280) / 2 = 128. The mask then needs a width of 768 and an x of -64 in the background's
    // units to run from edge to edge.
    const double stageWidth = UIUtils::stageWidth();
    // The tablet art is drawn 640 wide.
    EXPECT_NEAR(background->x(), (stageWidth - UIUtils::DEFAULT_WIDTH * background->scaleX()) / 2, 0.5);
    // The mask reaches both edges of the display.
    EXPECT_NEAR(background->maskShape()->width() * background->scaleX(), stageWidth, 0.5);
    EXPECT_NEAR(background->x() + background->maskShape()->x() * background->scaleX(), 0, 0.5);
    // The red backdrop inside the art spans the display, masked with it.
    const Rectangle art = background->art()->getBounds(stage.get());
    // These bounds were taken in the stage's coordinate space, so they compare with the display
    // width without any scaling.
    EXPECT_NEAR(art.x, 0, 0.5);
    EXPECT_NEAR(art.width, stageWidth, 0.5);
    EXPECT_EQ(background->art()->mask(), background->maskShape());
}

}  // namespace
}  // namespace qx::test
