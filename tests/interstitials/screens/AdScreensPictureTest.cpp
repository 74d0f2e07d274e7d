/*
 * Draws the paid ad screen, the compensation popup and the popup without videos on a stage of each
 * device's size, and checks their place and that something visible was drawn. The constructor
 * replaces the base fixture's stage and screen manager with ones built for the device under test.
 * A test then shows a screen, runs enough frames for its transition or timeout, and passes a box
 * to picture(), whose colour count tells drawn content from an empty area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "interstitials/ads/NoVideosAvailablePopUp.h"
#include "interstitials/ads/VideoRewardManager.h"
#include "interstitials/screens/AdInterstitial.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/FakeAdManager.h"
#include "support/FakeAdMediationBridge.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeNativeServices.h"
#include "support/FakeQuizController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

// The ad screens on the device of the parameter, in English, drawn; with QX_SCREENSHOT_DIR set
// the pictures are written there.
class AdScreensPictureTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    AdScreensPictureTest() {
        registry = fakes.registry();
        fakes.adManager->initialize();
        const DeviceProfile& p = DeviceProfile::current();
        // The old screen manager goes before the stage it was built on is replaced; the new one
        // follows once the sizes, fonts and texts are in place.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The ratio is static and may hold the value of an earlier stage, so it is blanked before
        // being computed for this device's size.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
    }
    // Draws the stage; the number of colours seen in the box, and the picture written.
    std::size_t picture(const std::string& name, const Rectangle& box) {
        auto bitmap = test::stageSizedPicture(*stage);
        // The device is part of the name, so the runs do not overwrite each other:
        // ads_waiting_iphone.png beside ads_waiting_iphone-notch.png.
        test::savePicture(*bitmap, std::string("ads_") + name + "_" + GetParam() + ".png");
        return test::countColours(*bitmap, 4, box);
    }

    // Declared ahead of the fakes so that they are built with the device already set. The base
    // fixture is built earlier still, without it, which is why the constructor body has to size
    // the stage again.
    DeviceProfileScope device{GetParam()};
    test::FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    test::FakeQuizController quiz;
    test::FakeInterstitialManager interstitials;
};

TEST_P(AdScreensPictureTest, ThePaidAdScreenWaitsWithItsTextThenOffersTheCloseButton) {
    auto screen = std::dynamic_pointer_cast<AdInterstitial>(
        manager->showInterstitial(Value::object({{"id", "ad"}, {"displayClass", "AdInterstitial"}})));
    ASSERT_TRUE(screen);
    // Lets the screen change finish, so that the bounds are those of the screen at rest.
    runFrames(30);
    const auto label = screen->loadingLabel();
    ASSERT_TRUE(label);
    const auto box = label->getBounds(stage.get());
    EXPECT_NEAR(box.x + box.width / 2, stage->stageWidth() / 2.0, 2) << "centred";
    // The text has to start below the strip at the top that the device may need for itself.
    EXPECT_GT(box.y, MobileDeviceUtil::getPossibleTopOffset());
    // An empty box would show a single flat colour; more than two means that text was drawn over
    // the background.
    EXPECT_GT(picture("waiting", box), 2u);

    // Converts the timeout to frames of 17 ms. The division rounds down and loses less than one
    // frame, which the 2 extra frames make up for.
    runFrames(AdInterstitial::REQUEST_TIME_OUT / 17 + 2);
    ASSERT_TRUE(screen->closeButton());
    const auto closeBox = screen->closeButton()->getBounds(stage.get());
    EXPECT_NEAR(closeBox.x + closeBox.width, stage->stageWidth(), 1) << "at the top right";
    EXPECT_GE(picture("closeButton", closeBox), 2u) << "the button on the background";
}

TEST_P(AdScreensPictureTest, TheCompensationScreenAndTheNoVideosPopupAreDrawn) {
    auto bridge = std::make_shared<test::FakeAdMediationBridge>();
    VideoRewardManager videos(bridge, fakes.adManager, "video-zone");
    videos.loadRewardVideo();
    // The load above has not been reported yet, so this play opens the compensation instead of a
    // video.
    videos.playVideo();
    runFrames(VideoRewardManager::COMPENSATION_MESSAGE_MS / 17 + 2);
    ASSERT_TRUE(manager->getCurrentPopUp());
    const Rectangle whole{0, 0, static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())};
    EXPECT_GT(picture("compensation", whole), 2u);
    // Clears the compensation, so that the popup found below can only be the one asked for next.
    manager->removePopup();

    manager->showNoDailyBonusVideosPopUp();
    runFrames(60);
    auto popup = std::dynamic_pointer_cast<NoVideosAvailablePopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->clip());
    // Measures the clip rather than the popup, since it is the artwork that must fit between the
    // top and bottom of the stage.
    const auto box = popup->clip()->getBounds(stage.get());
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.y + box.height, stage->stageHeight());
    EXPECT_GT(picture("noVideos", box), 4u);
}

// The parameter serves twice: it selects the device profile and ends the picture's file name.
INSTANTIATE_TEST_SUITE_P(Devices, AdScreensPictureTest, ::testing::Values("iphone", "iphone-notch"));

}  // namespace
}  // namespace qx
