/*
 * Draws the badge collections and the mastered playlists for three device names and saves each
 * picture as a PNG. The device parameter chooses the layout in the fixture and ends the file name,
 * so runs for different devices keep separate pictures. Both constructors fill the shared profile
 * cache before a screen opens, because the badge screen is given only a profile id. The tests then
 * open a screen through the manager, let frames run and draw the stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/loading/BatchFileLoader.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/BadgePicturesFixture.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "profile/MasteredPlaylistsFixture.h"
#include "profile/screens/CurrentBadgesScreen.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// The badge collections and the mastered playlists as each device shows them, in English with
// the packaged badge art; with QX_SCREENSHOT_DIR set the pictures are written there.
class BadgeCollectionPictureTest : public BadgePicturesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    BadgeCollectionPictureTest() : BadgePicturesFixture(GetParam()) {
        // The list holds two VIP badges, but only vip-gold is earned below, so the own collection
        // is drawn with one VIP badge earned and one not.
        BadgeConfig::processBadgeMetadata(Value::list(
            {Value::object({{"token", "vip-gold"}, {"vip", true}, {"translations", english("VIP Gold")}}),
             Value::object({{"token", "vip-silver"}, {"vip", true}, {"translations", english("VIP Silver")}}),
             Value::object({{"token", "anniversary"}, {"permanent", true}, {"translations", english("Anniversary")}})}));
        screens = std::make_unique<ScreenManager>(deviceStage);
        holdRock(Value::object({{"1", 2}, {"3", 1}}), 3);
        const Value earned = Value::object({{"rock", record(Value::object({{"1", 2}, {"3", 1}}), 3)},
                                            {"jazz", record(Value::object({{"7", 1}}), 1)},
                                            {"anniversary", record(Value::object({{"1", 1}}), 1)},
                                            {"vip-gold", record(Value::object({{"2", 1}}), 1)}});
        ProfileProxy::instance().setProfileDetails(
            std::make_shared<ProfileDetails>(Value::object({{"id", ME}, {"name", "Me"}, {"badges", earned}})));
        ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(
            Value::object({{"id", "7"}, {"name", "Rita"}, {"badges", Value::object({{"pop", record(Value::object({{"1", 1}}), 1)}})}})));
    }
    static Value english(const char* name) {
        return Value::list({Value::object({{"language", "en"}, {"translation", name}})});
    }
    // Nothing is added up here: the caller passes a total that matches the levels, as in level 1
    // twice and level 3 once, which makes 3 times earned.
    static Value record(const Value& levels, int times) { return Value::object({{"levels", levels}, {"timesEarned", times}}); }
    // A failed assertion leaves only this helper, so the test goes on to its next picture; the
    // streamed name tells which one could not be drawn.
    void render(const std::string& name) {
        frames(90);
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*deviceStage, w, h);
        ASSERT_TRUE(picture) << name;
        const std::string file = "profile_" + name + "-" + GetParam() + ".png";
        test::savePicture(*picture, file);
        test::expectColours(*picture, 4, file);
    }

};

TEST_P(BadgeCollectionPictureTest, OwnAndAnotherPlayersBadges) {
    screens->showBadgeScreen(Value::object({{"profileId", ME}}));
    ASSERT_TRUE(std::dynamic_pointer_cast<CurrentBadgesScreen>(screens->getCurrentScreen()));
    render("badges-own");
    auto own = std::dynamic_pointer_cast<CurrentBadgesScreen>(screens->getCurrentScreen());
    own->scroll()->scrollToBottom();
    render("badges-own-bottom");
    // A plain sprite takes the place of the own collection, so the other player's badges open from
    // a screen that is not a badge screen.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(30);
    screens->showBadgeScreen(Value::object({{"profileId", "7"}}));
    render("badges-other");
}

INSTANTIATE_TEST_SUITE_P(Devices, BadgeCollectionPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

class MasteredPlaylistsPictureTest : public MasteredPlaylistsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    MasteredPlaylistsPictureTest() {
        useDevice(GetParam());
        // A long name to fit, and more ranks.
        mine = std::make_shared<ProfileDetails>(Value::object(
            {{"id", ME},
             {"name", "Me"},
             {"unownedMasteredPlaylists", Value::object({{"h1", 2500}})},
             {"masteredPlaylistsRank", Value::object({{"m2", 12}, {"h1", 3}})}}));
        // The fixture's details object is replaced, so the cache has to get the new one too; the
        // screen is later opened with this same object.
        ProfileProxy::instance().setProfileDetails(mine);
        user()->getUserPlaylistInfo("m3")->setActivated(false);
    }
    // Runs 40 frames before drawing, so a change made just before the call, such as the tap on
    // edit, has frames to take effect. On an iPad the name "own" gives
    // profile_mastered-own-ipad.png.
    void shot(const std::string& name) {
        runFrames(40);
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("profile_mastered-") + name + "-" + GetParam() + ".png");
    }
};

TEST_P(MasteredPlaylistsPictureTest, TheOwnListInAndOutOfEditMode) {
    manager->showMasteredPlaylists(Value(std::static_pointer_cast<Object>(mine)));
    runFrames(40);
    auto screen = std::dynamic_pointer_cast<MasteredPlaylistsScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    shot("own");
    // The same screen object is tapped, so both pictures show one list before and after the
    // switch.
    screen->tapEdit();
    shot("own-edit");
}

INSTANTIATE_TEST_SUITE_P(Devices, MasteredPlaylistsPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
