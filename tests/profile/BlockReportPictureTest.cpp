/*
 * Each test puts a screen or popup on the stage, lets frames run, and hands the stage to
 * checkStagePicture under a name built from the device parameter. The popups share one helper that
 * puts an empty screen beneath and takes the popup down afterwards, so a single test can draw
 * several in a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "profile/BlockReportFixture.h"
#include "profile/screens/BlockUserPopup.h"
#include "profile/screens/BlockedListScreen.h"
#include "profile/screens/ReportUserScreen.h"
#include "profile/screens/ReportUserSentPopup.h"
#include "profile/screens/UserBlockedPopup.h"
#include "settings/SettingsController.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// The blocked list, the report screen and the block and report popups drawn headless in English
// on each device; with QX_SCREENSHOT_DIR set the pictures are written there for review.
class BlockReportPictureTest : public BlockReportFixture, public ::testing::WithParamInterface<const char*> {
protected:
    BlockReportPictureTest() : BlockReportFixture(GetParam()) {}

    // The device is part of the file name: "report" on "ipad" gives blockreport_ipad_report.png.
    // Two pictures with the same name on one device would share a file.
    void picture(const std::string& name) {
        frames(10);
        test::checkStagePicture(*stage, std::string("blockreport_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    template <class T>
    void popup(std::shared_ptr<T> shown, const std::string& name) {
        // A bare sprite as the screen keeps everything but the popup out of the picture, and the
        // frames let the change of screen finish before the popup goes up.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
        screens->setCurrentPopUp(shown);
        frames(60);
        picture(name);
        screens->removePopup();
    }
};

TEST_P(BlockReportPictureTest, BlockedList) {
    FuturePtr first = SettingsController::instance().fetchBlockedUsers(0);
    // The request has to be out before it can be answered, and the flush delivers the answer
    // before the screen takes the future.
    ASSERT_TRUE(respond(BLOCK_LIST, blockedPage(0, 6, 6)));
    loop().flush();
    show(std::make_shared<BlockedListScreen>(first));
    picture("blocked-list");
}

TEST_P(BlockReportPictureTest, ReportScreenWithTheDropDownOpen) {
    auto screen = show(std::make_shared<ReportUserScreen>(rita(), std::nullopt));
    picture("report");
    screen->tapDropDown();
    picture("report-drop-down-open");
}

TEST_P(BlockReportPictureTest, Popups) {
    popup(std::make_shared<BlockUserPopup>(rita(), "block user popup"), "block-user-popup");
    popup(std::make_shared<UserBlockedPopup>("Rita", "user blocked popup", nullptr), "user-blocked-popup");
    popup(std::make_shared<ReportUserSentPopup>(rita(), "user report sent popup", nullptr), "report-sent-popup");
}

INSTANTIATE_TEST_SUITE_P(Devices, BlockReportPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
