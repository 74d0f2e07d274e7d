/*
 * Draws party header views into bitmaps at each device's size and checks them by sampling single
 * pixels at computed places. A test first lays a full-stage background, adds its views scaled by
 * widthScaleRatio, lets loop time pass and then renders the whole stage. Sample points are worked
 * out from the same scale and top offset that placed the views, so a change to the spacing has to
 * be made in both places. Bars made through the helper are kept and disposed by the destructor,
 * while the ticket headers are disposed by their own test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/IVideoRewardService.h"
#include "core/native/MobileDeviceUtil.h"
#include "party/badges/GotFreeTicketPopUp.h"
#include "party/badges/TicketsAndPowerupsHeader.h"
#include "party/badges/TicketsHeader.h"
#include "party/badges/TwoItemPackAnimation.h"
#include "party/hub/PartyHeaderView.h"
#include "party/hub/PartyHubFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "support/FakeVideoRewardService.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The party header bar, the ticket headers, the got-a-ticket popup and a pack fly-in as each
// device shows them, headless; with QX_SCREENSHOT_DIR set the pictures are also written there.
class PartyHubPictureTest : public test::PartyHubFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base fixture has already run with its android profile and 640 x 1136 stage; from here
    // the parameter's profile applies and the stage is replaced by one of the device's size.
    PartyHubPictureTest() : profile(GetParam()) {
        stage = test::deviceSizedStage();
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        TranslationManager::instance().init();
        user->setTickets(14);
        user->setCash(12500);
        user->setPowerups(37);
    }
    ~PartyHubPictureTest() override {
        // The bars go first, while the settings controller, the stage and the base fixture's fakes
        // are still in place.
        for (auto& bar : bars) bar->dispose();
        UIUtils::setSettingsController(nullptr);
    }

    // Has to be called before the views are added: children are drawn in order, so a later
    // background would cover them.
    void background(std::uint32_t colour) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(colour);
        shape->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
        shape->graphics().endFill();
        stage->addChild(shape);
    }
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        // The parameter keeps the devices' pictures apart, as in "party-header-bars-ipad.png".
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // A new bar on the stage at y, as a header screen places it; the content shown by show.
    std::shared_ptr<PartyHeaderView> bar(double& y, const std::function<void(PartyHeaderView&)>& show) {
        // Takes y by reference and moves it on by one scaled bar and a gap of 12, so successive
        // calls stack the bars downwards.
        auto view = std::make_shared<PartyHeaderView>(headerArt());
        const double s = UIUtils::widthScaleRatio;
        auto clip = view->clip();
        clip->setScaleX(s);
        clip->setScaleY(s);
        clip->setX((UIUtils::stageWidth() - 640 * s) / 2);  // centred on tablets, as the screens place it
        clip->setY(y);
        stage->addChild(clip);
        view->setBackButtonVisible(true);
        show(*view);
        // The fade is ended at once, so the picture does not depend on how much loop time has
        // passed since show.
        view->finishFade();
        y += (PartyHeaderView::HEADER_HEIGHT + 12) * s;
        bars.push_back(view);
        return view;
    }
    std::uint32_t pixel(const BitmapDataPtr& picture, double x, double y) {
        // Cuts the coordinates down to whole pixels and drops the top byte, so results compare
        // directly with 0xRRGGBB colours.
        return picture->getPixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
    }

    DeviceProfileScope profile;
    test::FakeSettingsController settings;
    std::vector<std::shared_ptr<PartyHeaderView>> bars;
};

TEST_P(PartyHubPictureTest, TheBarInEachContentWithTheCountdownAndBothVideoLooks) {
    background(0xF4F2F5);
    double y = MobileDeviceUtil::getPossibleTopOffset();
    // One fake service stands behind all the bars, so its state is changed just before the bar
    // that is to show it is built.
    auto& videos = *fakes.videoService;
    bar(y, [](PartyHeaderView& v) { v.showInboxAndTickets(); });
    bar(y, [](PartyHeaderView& v) { v.showStatsCoins(); });
    bar(y, [](PartyHeaderView& v) { v.setAutoUpdatePowerups(true), v.showStatsWithPowerups(); });
    bar(y, [](PartyHeaderView& v) { v.showText("ROCK LEGENDS PARTY"); });
    videos.currentState = IVideoRewardService::WAITING_FOR_TIMER;
    videos.progress = 0.6;
    bar(y, [](PartyHeaderView& v) { v.showInboxAndTickets(); });
    videos.currentState = IVideoRewardService::VIDEO_AVAILABLE;
    bar(y, [](PartyHeaderView& v) { v.showInboxAndTickets(); });
    // 3909 seconds is 1 h 5 min 9 s. It is granted after six bars have been made, ahead of the one
    // meant for the countdown.
    unlimitedFor(3909);
    auto countdown = bar(y, [](PartyHeaderView& v) {
        v.setBgColor(0x8E44D8);
        v.showInboxAndTickets();
    });
    frames(3);
    auto picture = render("party-header-bars");
    ASSERT_TRUE(picture);
    const double s = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    // The bar's left edge plus 4 pixels, close to the edge and away from the middle of the bar.
    const double left = (UIUtils::stageWidth() - 640 * s) / 2 + 4;
    EXPECT_EQ(pixel(picture, left, top + 4), 0x0060D1u) << "the bar's own background";
    // The seventh bar lies six steps down, each step being the 100 of the bar and the gap of 12.
    // At a scale of 1 the sample is 112 * 6 + 4 = 676 pixels below the top offset.
    EXPECT_EQ(pixel(picture, left, top + (112 * 6 + 4) * s), 0x8E44D8u) << "the recoloured countdown bar";
    // After the last call y is past the seventh bar and its gap, so this proves that the whole
    // stack fits on the stage.
    EXPECT_LE(y, UIUtils::stageHeight());
}

TEST_P(PartyHubPictureTest, BothTicketHeadersAndAPackFlyInAfterItsThirdGroup) {
    background(0x7A737B);
    // 97265 seconds, or 27 h 1 min 5 s, so the time left is longer than a day.
    unlimitedFor(27 * 3600 + 65);
    const double s = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    auto tickets = CoinsHeader::create<TicketsHeader>();
    auto pack = CoinsHeader::create<TicketsAndPowerupsHeader>();
    double y = top;
    for (const auto& header : std::vector<std::shared_ptr<CoinsHeader>>{tickets, pack}) {
        auto clip = header->clip();
        clip->setScaleX(s);
        clip->setScaleY(s);
        // The clip's x is the stage's middle, which is why the white bar is sampled 240 units to
        // the left of the middle further down.
        clip->setX(UIUtils::stageWidth() / 2.0);
        clip->setY(y);
        stage->addChild(clip);
        y += 120 * s;
    }
    auto flyIn = TwoItemPackAnimation::getTicketsAndPowerupsAnimation();
    flyIn->setScaleX(s);
    flyIn->setScaleY(s);
    flyIn->setX(UIUtils::stageWidth() / 2.0);
    flyIn->setY(UIUtils::stageHeight() / 2.0);
    stage->addChild(flyIn);
    auto ticketIcon = std::dynamic_pointer_cast<DisplayObjectContainer>(pack->clip())->getDescendant("ticketCounter.icon");
    auto powerupIcon = std::dynamic_pointer_cast<DisplayObjectContainer>(pack->clip())->getDescendant("powerUpCounter.icon");
    // The targets are turned into stage coordinates after the pack header has got its scale, place
    // and parent; taken earlier they would point elsewhere.
    flyIn->play(ticketIcon->localToGlobal({0, 0}), powerupIcon->localToGlobal({0, 0}));
    // Stops the animation 767 ms in, at a moment when it must still be on the stage, as the parent
    // check below confirms.
    loop().advance(400 + 180 + 170 + 17);
    auto picture = render("ticket-headers-and-pack-fly-in");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixel(picture, UIUtils::stageWidth() / 2.0 - 240 * s, top + 50 * s), 0xFFFFFFu) << "the header's white bar";
    EXPECT_NE(flyIn->parent(), nullptr);
    // These two headers are not in bars, so the fixture's destructor does not reach them.
    pack->dispose();
    tickets->dispose();
}

TEST_P(PartyHubPictureTest, TheGotATicketPopup) {
    background(0xF4F2F5);
    // Black at 0.6 over the light background leaves a dark grey, so a pure white sample can come
    // from the popup but not from what lies behind it.
    auto dim = std::make_shared<Shape>();
    dim->graphics().beginFill(0x000000, 0.6);
    dim->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    dim->graphics().endFill();
    stage->addChild(dim);
    auto popup = std::make_shared<GotFreeTicketPopUp>();
    screens.popup = popup;
    stage->addChild(popup);
    // Lets the popup run for 700 ms before its bounds are read and its picture is taken.
    loop().advance(700);
    auto picture = render("got-a-ticket-popup");
    ASSERT_TRUE(picture);
    const Rectangle r = popup->clip()->getBounds(nullptr);
    // Samples a tenth of the way in from the popup's left edge at half its height.
    EXPECT_EQ(pixel(picture, r.x + r.width * 0.1, r.y + r.height * 0.5), 0xFFFFFFu);
    // Half a pixel of overhang is allowed on either side for rounding in the scaled bounds.
    EXPECT_GE(r.x, -0.5);
    EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 0.5);
}

// Each test runs once for each name, which serves both as the device profile and as the suffix of
// the picture's file.
INSTANTIATE_TEST_SUITE_P(Devices, PartyHubPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
