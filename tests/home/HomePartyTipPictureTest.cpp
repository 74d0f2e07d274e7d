#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "home/HomeRowsFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpListNotification.h"
#include "party/hub/PartyTipFirstTime.h"
#include "party/logic/Party.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/KeyboardEvent.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "support/FakePartyManager.h"
#include "support/FakePartyService.h"
#include "support/StagePicture.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx {
namespace {

// A device the first-party tip is looked at on: the case's name and the fixture's device.
struct PartyTipDevice {
    const char* name;
    const char* device;
};

std::ostream& operator<<(std::ostream& out, const PartyTipDevice& d) { return out << d.name; }

// Home on a device, ready to show the first-party tip: a player past the tutorial, five games
// played, the party list never opened, and a party of interest.
class PartyTipHomeFixture : public test::HomeRowsFixture {
protected:
    explicit PartyTipHomeFixture(const std::string& device) : HomeRowsFixture(device) {
        user->deleteFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG);
        user->setFlag(UserStatusService::FLAG_FTUE_COMPLETED, true);
        auto party = std::make_shared<Party>("p1");
        party->updateWithObject(Value::object({{"id", "p1"}, {"name", "Disco night"}, {"badgeId", "b_disco"}}));
        partyService.partyOfInterest = party;
        for (int i = 0; i < 5; ++i) UserCounterController::instance().incrementCounter(HomeScreen::PLAYED_COUNTER);
    }

    // Home with the tip, faded in.
    void showTip() {
        setGames(games(3, 2));
        show();
        home->onDataUpdated();
        frames(2);
        ASSERT_TRUE(home->partyTip());
        frames(70);
    }

    test::FakePartyManager partyManager;
    test::FakePartyService partyService;
};

// The tip as each device shows it, headless; with QX_SCREENSHOT_DIR set the pictures are also
// written there.
class HomePartyTipPictureTest : public PartyTipHomeFixture, public ::testing::WithParamInterface<PartyTipDevice> {
protected:
    HomePartyTipPictureTest() : PartyTipHomeFixture(GetParam().device) {}

    BitmapDataPtr render(const std::string& name) {
        auto picture = DisplayRenderer::renderToBitmap(*stage, UIUtils::stageWidth(), UIUtils::stageHeight());
        if (!name.empty()) test::savePicture(picture, name + "-" + GetParam().name + ".png");
        return picture;
    }
    // Whether a pixel is the one under it seen through the art's black at 0.6 or the fill's blue.
    static bool dimmed(std::uint32_t shown, std::uint32_t under) {
        const auto near = [](double a, std::uint32_t b) { return std::abs(a - static_cast<double>(b)) <= 4; };
        bool black = true, blue = true;
        for (int shift : {16, 8, 0}) {
            const std::uint32_t s = (shown >> shift) & 0xFF, u = (under >> shift) & 0xFF;
            const std::uint32_t b = (PartyTipFirstTime::FILL_COLOR >> shift) & 0xFF;
            black = black && near(u * 0.4, s);
            blue = blue && near(u * (1 - PartyTipFirstTime::FILL_ALPHA) + b * PartyTipFirstTime::FILL_ALPHA, s);
        }
        return black || blue;
    }
};

TEST_P(HomePartyTipPictureTest, TheTipDimsTheWholeStage) {
    ASSERT_NO_FATAL_FAILURE(showTip());
    const BitmapDataPtr withTip = render("home-party-tip");
    home->partyTip()->setVisible(false);
    const BitmapDataPtr without = render("");
    ASSERT_TRUE(withTip && without);
    // The arrow and the invitation stand out of the dimming.
    const auto art = std::dynamic_pointer_cast<PartyTipFirstTime>(home->partyTip())->art();
    std::vector<Rectangle> bright;
    for (const char* part : {"arrow", "textAnimation"}) bright.push_back(art->getChildByName(part)->getBounds(stage.get()));
    int undimmed = 0;
    std::string first;
    for (int y = 1; y < UIUtils::stageHeight(); y += 12)
        for (int x = 1; x < UIUtils::stageWidth(); x += 12) {
            if (std::any_of(bright.begin(), bright.end(), [&](const Rectangle& r) { return r.contains(x, y); })) continue;
            if (!dimmed(withTip->getPixel(x, y) & 0xFFFFFF, without->getPixel(x, y) & 0xFFFFFF) && undimmed++ == 0)
                first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(undimmed, 0) << "points of the stage left undimmed, the first at " << first;
}

TEST_P(HomePartyTipPictureTest, TheArrowPointsUpAtThePartyButtonClearOfItsNewBadge) {
    ASSERT_NO_FATAL_FAILURE(showTip());
    const auto art = std::dynamic_pointer_cast<PartyTipFirstTime>(home->partyTip())->art();
    const MovieClipPtr& badge = home->newNotification().tooltip();
    ASSERT_TRUE(badge && badge->stage()) << "the new-party badge shows under the tip";
    // Through a whole bob of the badge, up and down.
    for (int frame = 0; frame < 4 * 60; frame += 10) {
        const Rectangle arrow = art->getChildByName("arrow")->getBounds(stage.get());
        const Rectangle shown = badge->getBounds(stage.get());
        EXPECT_GT(arrow.top(), shown.bottom()) << "frame " << frame << ": the arrow's tip on the badge";
        frames(10);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HomePartyTipPictureTest,
                         ::testing::Values(PartyTipDevice{"iphone", "iphone"}, PartyTipDevice{"iphoneNotch", "iphone-notch"},
                                           PartyTipDevice{"ipad", "ipad"}, PartyTipDevice{"ipadLandscape", "ipad-landscape"},
                                           PartyTipDevice{"android", "android"}, PartyTipDevice{"desktop", "desktop"}),
                         [](const ::testing::TestParamInfo<PartyTipDevice>& info) { return std::string(info.param.name); });

// On Android the tip closes on a tap anywhere and on the back key, home staying.
class HomePartyTipAndroidTest : public PartyTipHomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    HomePartyTipAndroidTest() : PartyTipHomeFixture("android") { NativeApplicationBackButtonUtil::initBackButtonForAndroid(true); }
};

TEST_P(HomePartyTipAndroidTest, TheTipCloses) {
    ASSERT_NO_FATAL_FAILURE(showTip());
    const DisplayObjectPtr tip = home->partyTip();
    if (std::string(GetParam()) == "tap")
        tap({5, UIUtils::stageHeight() - 5.0});
    else
        NativeApplicationBackButtonUtil::onKeyDown(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    frames(2);
    EXPECT_FALSE(home->partyTip());
    EXPECT_FALSE(tip->stage());
    EXPECT_EQ(manager->getCurrentScreen(), home);
    EXPECT_TRUE(partyManager.partyListsOpened.empty());
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback()) << "the next back key is the platform's";
    // Once per stay.
    home->onDataUpdated();
    frames(2);
    EXPECT_FALSE(home->partyTip());
}

INSTANTIATE_TEST_SUITE_P(Ways, HomePartyTipAndroidTest, ::testing::Values("tap", "back"));

}  // namespace
}  // namespace qx
