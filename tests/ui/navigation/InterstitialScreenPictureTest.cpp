/*
 * Shows an interstitial that adds nothing to its base on a stage sized to each of three device
 * profiles, and checks its close button in both orientations. The fixture swaps the inherited
 * stage and manager for ones of the device's size, and the manager then builds the screen from the
 * class name in the record. Each check looks first at the button's bounds and then at pixels of a
 * picture drawn from the stage. To turn the device, the stage's sides are swapped first and the
 * orientation signal is dispatched afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "interstitials/Interstitial.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeQuizController.h"
#include "support/StagePicture.h"
#include "ui/navigation/InterstitialScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {

// The base alone, with nothing but its close button.
class BareInterstitial : public InterstitialScreen {
public:
    explicit BareInterstitial(Value record) : InterstitialScreen(std::move(record)) {}
};

}  // namespace qx

QX_REGISTER_CLASS_WITH_ARGUMENTS(BareInterstitial, "ui.navigation", [](const std::vector<qx::Value>& a) {
    return std::make_shared<qx::BareInterstitial>(a.empty() ? qx::Value() : a.front());
});
QX_REGISTER_INTERSTITIAL(BareInterstitial);

namespace qx {
namespace {

// A bare interstitial as the slot shows it, on the device of the parameter; with
// QX_SCREENSHOT_DIR set its pictures are written there.
class InterstitialScreenPictureTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The old manager is released before its stage is replaced, and the new one is built once
    // resize has put the device's sizes into UIUtils.
    InterstitialScreenPictureTest() {
        registry = fakes.registry();
        const DeviceProfile& p = DeviceProfile::current();
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        resize(p.screenWidth, p.screenHeight);
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        // Starting from black makes the later check of the stage colour prove that the screen set
        // it.
        stage->setColor(0x000000);
    }
    void resize(int width, int height) {
        stage->setSize(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        // NaN wipes the old ratio before the new one is computed, so no number from the previous
        // size can carry over.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }
    // The close button at the top right under the safe area; the picture drawn.
    void checkAndPicture(const InterstitialScreen& screen, const std::string& name) {
        const auto close = screen.getChildByName("closeButton");
        // A fatal assertion leaves just this helper; the test body goes on with its next step.
        ASSERT_TRUE(close);
        const auto box = close->getBounds(stage.get());
        EXPECT_NEAR(box.x + box.width, stage->stageWidth(), 1) << name;
        EXPECT_NEAR(box.y, MobileDeviceUtil::getPossibleTopOffset(), 1) << name;
        EXPECT_GT(box.width, 20) << name;
        auto bitmap = test::stageSizedPicture(*stage);
        // Samples the middle of the button: a box at x 560 that is 80 wide is read at x 600. The
        // mask keeps the low 24 bits, so alpha plays no part in the comparison.
        const auto inside = bitmap->getPixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 2));
        EXPECT_NE(inside & 0xFFFFFFu, InterstitialScreen::STAGE_COLOR) << name << ": the button is drawn";
        EXPECT_EQ(bitmap->getPixel(static_cast<int>(stage->stageWidth() / 2), static_cast<int>(stage->stageHeight() / 2)) & 0xFFFFFFu,
                  InterstitialScreen::STAGE_COLOR)
            << name;
        test::savePicture(*bitmap, std::string("interstitials_bare_") + name + ".png");
    }

    // As a member, this is set up after the base fixture but before the constructor body, which
    // reads the current profile.
    DeviceProfileScope device{GetParam()};
    std::vector<std::string> calls;
    test::FakeQuizController quiz{&calls};
    test::FakeInterstitialManager interstitials{&calls};
};

TEST_P(InterstitialScreenPictureTest, TheCloseButtonSitsTopRightInBothOrientations) {
    auto record = std::make_shared<Interstitial>("followus", nullptr, "BareInterstitial");
    auto screen = std::dynamic_pointer_cast<InterstitialScreen>(manager->showInterstitial(Value(record)));
    ASSERT_TRUE(screen);
    runFrames(2);
    EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
    const std::string device = GetParam();
    checkAndPicture(*screen, device + "_portrait");

    // Both arguments are read before resize changes the stage, so 640 by 1136 becomes 1136 by 640.
    resize(static_cast<int>(stage->stageHeight()), static_cast<int>(stage->stageWidth()));
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(2);
    checkAndPicture(*screen, device + "_landscape");
}

INSTANTIATE_TEST_SUITE_P(Devices, InterstitialScreenPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // A hyphen is not allowed in a gtest parameter name, so iphone-notch
                             // becomes iphone_notch here, while the picture's file name keeps its
                             // hyphen.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx
