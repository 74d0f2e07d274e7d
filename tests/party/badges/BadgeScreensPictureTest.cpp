/*
 * Draws the party screens and popups into bitmaps, once for each device name, and saves them under
 * names that carry the device. A test opens something, runs enough frames for it to settle, checks
 * that the expected type is showing and then calls render(). A few pictures also have one pixel
 * compared with a known colour; for the others the test checks the objects and leaves the look to
 * whoever opens the picture. The player set up in the constructor is shared by the tests, and the
 * badge counts there decide which crafting popup is ready.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/loading/BatchFileLoader.h"
#include "core/native/MobileDeviceUtil.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/BadgeScreen.h"
#include "party/badges/BadgePicturesFixture.h"
#include "party/badges/PartyBadgeCraftingPopup.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "party/badges/PartyLevelRewardPopup.h"
#include "party/badges/PartyNewLeaguePopUp.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The party profile, the league and level popups, the badge detail and the crafting popup as
// each device shows them, with the packaged badge art and the English texts, headless; with
// QX_SCREENSHOT_DIR set the pictures are also written there.
class BadgeScreensPictureTest : public test::BadgePicturesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    BadgeScreensPictureTest() : BadgePicturesFixture(GetParam()) {
        // The screens must live on the device's own stage, since that is the stage render() draws.
        screens = std::make_unique<ScreenManager>(deviceStage);
        proxy().updateUser(Value::object({{"userId", ME}, {"cash", 12500}}));
        holdRock(Value::object({{"1", 3}, {"2", 1}, {"4", 2}}), 6);
        service().processLevelAndXP(Value::object({{"level", 8}, {"levelProgress", 0.4}, {"nextLevelXP", 200}}));
        // Comes after the level is processed, so that the league marked as seen is the one that
        // goes with level 8.
        manager.setCurrentLeagueSeen();
    }
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*deviceStage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // The colour at a point of an object's own coordinates.
    static std::uint32_t pixel(const BitmapDataPtr& picture, const DisplayObject& object, double x, double y) {
        // The point is given in the object's own coordinates, so one check serves both devices
        // although their layouts differ. The cast drops fractions of a pixel, and the mask keeps
        // the low 24 bits, leaving RGB without alpha.
        const Point at = object.localToGlobal({x, y});
        return picture->getPixel(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xFFFFFF;
    }
    template <class T>
    std::shared_ptr<T> popup() {
        // One second passes before the popup is read. The result is null if the current popup is
        // of another type, so asserting on it also proves that the new popup has replaced the one
        // before.
        frames(60);
        return std::dynamic_pointer_cast<T>(screens->getCurrentPopUp());
    }

};

TEST_P(BadgeScreensPictureTest, TheProfileOnBothTabs) {
    PartyManager::showBadgeScreen();
    frames(90);
    auto screen = std::dynamic_pointer_cast<BadgeScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    auto picture = render("party-profile-badges");
    EXPECT_EQ(pixel(picture, *screen->content(), 600, 90), 0x0060D1u) << "the party blue header";
    tap(screen->content()->getChildByName("leaguesTab"));
    frames(30);
    picture = render("party-profile-leagues");
    auto mark = screen->content()->getDescendant("leagueScrollContainer.silverCheckmark");
    // The player's level 8 is below 26, where gold begins, so silver is the league to look at.
    ASSERT_TRUE(mark->visible());
    EXPECT_EQ(pixel(picture, *mark, 0, -20), 0x23DB93u) << "the check mark on silver";
}

TEST_P(BadgeScreensPictureTest, TheLeagueAndLevelPopups) {
    screens->showFTUELeaguePopup(Value("SILVER_LEAGUE"));
    ASSERT_TRUE(popup<PartyCelebrationPopup>());
    render("league-first-time");
    screens->showNewLeaguePopup(Value("GOLD_LEAGUE"), Value::object({{"level", 26}, {"coins", 500}}));
    auto league = popup<PartyNewLeaguePopUp>();
    ASSERT_TRUE(league);
    render("league-new");
    tap(league->clip()->getChildByName("button"));
    // The tap reveals the reward, and the collect button follows half a second later; a full
    // second puts it in the picture.
    frames(60);
    render("league-new-reward");
    // 300 coins and 2 tickets make two rewards. Level 9 starts no league, so this stays a level
    // popup.
    PartyManager::showLevelRewardPopup(LevelRewardData(9, 300, 0, 0, 2));
    ASSERT_TRUE(popup<PartyLevelRewardPopup>());
    render("level-two-rewards");
}

TEST_P(BadgeScreensPictureTest, TheDetailOfAnUnearnedAndAnEarnedBadge) {
    // The constructor gives the player rock badges and no jazz, so this detail has nothing earned
    // to show.
    PartyManager::showPartyBadgeCraftingScreen(std::make_shared<PartyBadge>("jazz", 0, 0));
    frames(90);
    ASSERT_TRUE(std::dynamic_pointer_cast<PartyBadgeCraftingScreen>(screens->getCurrentScreen()));
    render("badge-detail-unearned");
    screens->showPreviousScreen();
    PartyManager::showPartyBadgeCraftingScreen(std::make_shared<PartyBadge>("rock", 6, 0));
    frames(90);
    auto detail = std::dynamic_pointer_cast<PartyBadgeCraftingScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(detail);
    auto picture = render("badge-detail-earned");
    // The device's top offset is added so that the sample stays 10 units below it on both devices.
    EXPECT_EQ(pixel(picture, *detail, UIUtils::stageWidth() / 2.0, 10 + MobileDeviceUtil::getPossibleTopOffset()),
              0x2DA8F8u) << "opened from no party screen";
}

TEST_P(BadgeScreensPictureTest, CraftingNotReadyReadyAndTheResult) {
    // The player holds one rock badge of level 2 but two of level 4, so the first popup cannot
    // craft and the second can.
    PartyManager::showPartyBadgeCraftingPopup("Rock", "rock", proxy().currentUser()->badges(), 2, nullptr);
    ASSERT_TRUE(popup<PartyBadgeCraftingPopup>());
    render("crafting-not-ready");
    PartyManager::showPartyBadgeCraftingPopup("Rock", "rock", proxy().currentUser()->badges(), 4, nullptr);
    auto ready = popup<PartyBadgeCraftingPopup>();
    ASSERT_TRUE(ready);
    render("crafting-ready");
    tap(ready->panel()->getChildByName("collectButton"));
    // The reply after crafting: the two level 4 badges are gone and one of level 5 has appeared,
    // while timesEarned stays 6. Cash falls from 12500 to 11000.
    const Value after = Value::object({{"rock", Value::object({{"levels", Value::object({{"1", 3}, {"2", 1}, {"5", 1}})}, {"timesEarned", 6}})}});
    // Answers the request sent by the tap on the collect button, so it has to come after that tap.
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 11000}, {"badges", after}})));
    frames(120);
    ASSERT_TRUE(ready->fireworks());
    render("crafting-result");
}

// The device name is both the fixture's parameter and the suffix of the saved pictures, so a new
// name here adds a full set of runs and files.
INSTANTIATE_TEST_SUITE_P(Devices, BadgeScreensPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
