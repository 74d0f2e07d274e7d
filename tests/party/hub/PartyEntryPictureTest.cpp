/*
 * Draws the views through which a player meets parties, once with an iPhone and once with an iPad
 * profile, and renders the stage to a bitmap without a window. Each test fills the user, store or
 * badge data first, adds the view to the stage, lets frames pass where something moves, and then
 * calls render. A few pixels or states are compared, while the remaining pictures are there to be
 * looked at. Badge metadata, settings and translations are set through static calls, so they have
 * to be in place before a view is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/native/MobileDeviceUtil.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "dailyBonus/DailyBonusItem.h"
#include "party/badges/BadgeConfig.h"
#include "party/hub/CarouselGrandWinnerPartyView.h"
#include "party/hub/CarouselPartyTime.h"
#include "party/hub/CarouselSpecialPartyView.h"
#include "party/hub/PartyFTUEScreen.h"
#include "party/hub/PartyHubFixture.h"
#include "party/hub/PartyNotificationSettingsScreen.h"
#include "party/hub/PartyTimeOverlay.h"
#include "party/hub/PartyTipFirstTime.h"
#include "party/hub/SpecialPartyInterstitial.h"
#include "party/hub/VipVsLimitedPartiesInterstitial.h"
#include "party/logic/PartyService.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The party's entry views as each device shows them, headless; with QX_SCREENSHOT_DIR set the
// pictures are also written there.
class PartyEntryPictureTest : public test::PartyHubFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The device profile is set in the initialiser list, before the body creates a stage of that
    // device's size. The language is likewise chosen before the translations are initialised.
    PartyEntryPictureTest() : profile(GetParam()) {
        stage = test::deviceSizedStage();
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        TranslationManager::instance().init();
        BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "gold"}, {"vip", true}})}));
    }
    // The static helper holds a pointer to the settings member, so it is cleared before that
    // member goes away.
    ~PartyEntryPictureTest() override { UIUtils::setSettingsController(nullptr); }

    // Renders the whole stage and names the picture after the view and the device, for example
    // "party-tip-ipad.png". The bitmap is returned for pixel checks.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // Cuts the coordinates to whole pixels and drops the alpha byte, so results compare directly
    // with 0xRRGGBB values.
    static std::uint32_t pixel(const BitmapDataPtr& picture, double x, double y) {
        return picture->getPixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
    }
    // The default party is running, since it started before NOW and ends after it. Entries in
    // extra replace defaults, such as the badge.
    PartyPtr storeParty(const std::string& id, const Value& extra) {
        auto p = std::make_shared<Party>(id);
        Value data = Value::object({{"startTime", NOW - 3600}, {"endTime", NOW + 3725}, {"name", "Secret Party"},
                                    {"badgeId", "rock"}});
        for (const std::string& key : extra.keys()) data.set(key, extra.get(key));
        p->updateWithObject(data);
        Vono::store().updateModel(p, true);
        return p;
    }
    void clear() { stage->removeChildren(); }

    DeviceProfileScope profile;
    test::FakeSettingsController settings;
};

TEST_P(PartyEntryPictureTest, TheFiltersScreenWithSelectedUnselectedAndRarePanels) {
    // A rare type named by its id sorts first; then the decades, the first two shown.
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "1up"}, {"vip", true}})}));
    user->setFlag("seenPartySubgenres", Value::list({"1up"}));
    // Of the three displayed types only "2000s" is also notified, which gives the picture both
    // selected and unselected panels.
    user->updatePartyTypesToNotifyAndDisplay({"2000s"}, {"1up", "2000s", "2010s"}, true);
    auto screen = std::make_shared<PartyNotificationSettingsScreen>();
    screen->prepareForTransitionIn();
    stage->addChild(screen);
    frames(40);
    ASSERT_FALSE(screen->panels().empty());
    auto picture = render("party-filters");
    // The sample is taken just below the device's top offset, so it hits the screen's own bar on
    // either device.
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    EXPECT_EQ(pixel(picture, UIUtils::stageWidth() / 2.0, top + 4), 0x0060D1u) << "the screen's own bar";
    screen->destroy();
}

TEST_P(PartyEntryPictureTest, TheIntroduction) {
    auto screen = std::make_shared<PartyFTUEScreen>();
    stage->addChild(screen);
    auto picture = render("party-intro");
    // The banner is expected on the iPhone only.
    EXPECT_EQ(screen->hasBanner(), std::string(GetParam()) == "iphone");
    screen->destroy();
}

TEST_P(PartyEntryPictureTest, TheThreePartyCards) {
    PartyService service;
    storeParty("special", Value::object({{"badgeId", "secret"}}));
    // The special party's badge is marked as an event here, before the cards are created below.
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "gold"}, {"vip", true}}),
                                                   Value::object({{"token", "secret"}, {"event", true}})}));
    user->updateTickets(Value::object({{"balance", 3}, {"unlimitedUntil", NOW + 3903}}));
    double y = MobileDeviceUtil::getPossibleTopOffset();
    for (const std::shared_ptr<CarouselSlide>& card :
         {std::static_pointer_cast<CarouselSlide>(std::make_shared<CarouselPartyTime>()),
          std::static_pointer_cast<CarouselSlide>(std::make_shared<CarouselSpecialPartyView>()),
          std::static_pointer_cast<CarouselSlide>(std::make_shared<CarouselGrandWinnerPartyView>())}) {
        card->setScaleX(UIUtils::widthScaleRatio);
        card->setScaleY(UIUtils::widthScaleRatio);
        card->setY(y);
        stage->addChild(card);
        // Each card moves down by its height of 280 at the same scale as the card, so the three
        // stack without overlap.
        y += 280 * UIUtils::widthScaleRatio;
    }
    render("party-cards");
}

TEST_P(PartyEntryPictureTest, BothInterstitials) {
    PartyPtr special = storeParty("special", Value::object({{"badgeId", "rock"}}));
    auto promo = std::make_shared<SpecialPartyInterstitial>(Value::object({{"id", "special_party"}}), special);
    stage->addChild(promo);
    auto picture = render("party-interstitial-special");
    // Two pixels from the left edge at half height, which shows that the background reaches the
    // side of the stage.
    EXPECT_EQ(pixel(picture, 2, UIUtils::stageHeight() / 2.0), 0x20A7FCu);
    // Takes the first interstitial away so that the second picture shows only its own view.
    clear();
    auto vip = std::make_shared<VipVsLimitedPartiesInterstitial>(Value::object({{"id", "vipVsLimitedParties"}}));
    stage->addChild(vip);
    frames(30);
    render("party-interstitial-vip");
}

TEST_P(PartyEntryPictureTest, TheOverlayBeforeAndAfterItsCollapse) {
    auto card = DailyBonusItem::getFromObject(Value::object({{"baseReward", Value::object({{"partyTime", 30}})}}));
    card->setDayIndex(13);
    auto overlay = std::make_shared<PartyTimeOverlay>(card);
    stage->addChild(overlay);
    render("party-time-overlay");
    // The target only supplies a place and a scale for the collapse; it is never added to the
    // stage.
    auto target = std::make_shared<Sprite>();
    target->setScaleX(0.3);
    target->setScaleY(0.3);
    target->setX(20);
    target->setY(20);
    bool done = false;
    overlay->collapse([&] { done = true; }, target);
    // The picture is taken partway, after 30 frames. Another 40 pass before the callback is
    // required to have run.
    frames(30);
    render("party-time-overlay-collapsing");
    frames(40);
    EXPECT_TRUE(done);
}

TEST_P(PartyEntryPictureTest, TheTip) {
    auto tip = std::make_shared<PartyTipFirstTime>("Disco Night");
    stage->addChild(tip);
    frames(70);
    auto picture = render("party-tip");
    // Only the iPad picture is checked for filled sides.
    if (std::string(GetParam()) == "ipad") {
        const std::uint32_t side = pixel(picture, 2, 2);
        // The low byte is blue and the top one red. A colour such as 0x20A7FC passes, with blue
        // 0xFC above 0xE0 and red 0x20 below 0x50.
        EXPECT_GT(side & 0xFF, 0xE0u) << "the sides filled in blue";
        EXPECT_LT(side >> 16, 0x50u);
    }
}

// The same strings choose the device profile, end the picture names and steer the checks that
// differ by device.
INSTANTIATE_TEST_SUITE_P(Devices, PartyEntryPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
