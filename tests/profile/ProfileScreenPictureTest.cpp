/*
 * Draws the profile screen in its main states on two device names and checks and saves a picture
 * of each. A test prepares the caches and controllers, opens a profile, answers its details
 * request where one is sent and then takes the picture. What a screen finds when it opens, such as
 * a VIP summary or a previous game, has to be set before the opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/util/TimeUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "profile/ProfileScreenFixture.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "server/ProfileProxy.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The profile screen drawn headless in English on a notched phone and a tablet; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ProfileScreenPictureTest : public ProfileScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ProfileScreenPictureTest() : ProfileScreenFixture(GetParam()) {}

    // Runs 90 frames before drawing, so that movements started by the test have time to end. The
    // device comes before the state in the name, as in profilescreen_ipad_own.png.
    void picture(const std::string& name) {
        frames(90);
        test::checkStagePicture(*stage, std::string("profilescreen_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    // The extra entries are set after the standard ones, so the longer description given here
    // replaces the short one of detailsData.
    static Value richDetails(const std::string& id, const std::string& name) {
        return detailsData(id, name,
                           {{"acceptanceRate", 2},
                            {"musicCompatibility", 72},
                            {"masteredPlaylistsCount", 4},
                            {"weeklyHighScore", 1840},
                            {"highScore", 5120},
                            {"description", "Disco all night, rock in the morning. Challenge me on anything from the seventies!"}});
    }
};

TEST_P(ProfileScreenPictureTest, OwnProfile) {
    // With the own details in the cache the screen needs no reply and is drawn complete.
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(richDetails(ME, "ann")));
    open(ME);
    picture("own");
}

TEST_P(ProfileScreenPictureTest, OpponentLoadingThenComplete) {
    cacheProfile("7", "rita", false, "Austin, TX, US");
    open("7", game());
    picture("opponent-loading");
    // Set only after the loading picture, so this count belongs to the second picture alone.
    chat.unread["7"] = 3;
    ASSERT_TRUE(answerDetails(richDetails("7", "Rita")));
    picture("opponent-complete");
}

TEST_P(ProfileScreenPictureTest, PreviousOpponentInGameOver) {
    // The clock is fixed because the state depends on the game's age: three days are 259200
    // seconds, well within the week of 604800 in which no new challenge is offered.
    TimeUtil::setServerTime(NOW);
    pvpController.addPreviousPvps(Value::list({previousEntry("7", "Rita", NOW - 3 * 86400)}));
    open("7");
    ASSERT_TRUE(answerDetails(richDetails("7", "Rita")));
    picture("previous-opponent-game-over");
}

TEST_P(ProfileScreenPictureTest, BlockedStrangerWithTheMenuOpen) {
    auto screen = open("9");
    // The empty description replaces the standard text, so the picture also covers a profile
    // without one.
    ASSERT_TRUE(answerDetails(detailsData("9", "Cid", {{"isBlockedByUser", true}, {"description", ""}})));
    screen->header()->getChildByName("moreButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    picture("blocked-stranger-menu");
}

TEST_P(ProfileScreenPictureTest, VipProfilePulledDown) {
    cacheProfile("8", "ben", true);
    auto screen = open("8");
    ASSERT_TRUE(answerDetails(richDetails("8", "Ben")));
    // 560 above the content's start is as far as a VIP profile can be pulled. The scroll effects
    // get the same offset, so panel and picture match the scrolled content.
    screen->scrollController()->scrollToXY(0, -560);
    screen->applyScrollEffects(-560);
    frames(2);
    picture("vip-pulled-down");
}

TEST_P(ProfileScreenPictureTest, TheBot) {
    auto botGame = std::make_shared<PvPStatus>();
    botGame->initWithObject(Value::object({{"pvpId", "pb"}, {"aId", ME}, {"bId", "bot-1"}, {"opponentName", "Robo"}}), false);
    open("bot-1", botGame);
    ASSERT_TRUE(answerDetails(detailsData("bot-1", "Robo", {{"description", "I practise with you."}})));
    picture("bot");
}

INSTANTIATE_TEST_SUITE_P(Devices, ProfileScreenPictureTest, ::testing::Values("iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
