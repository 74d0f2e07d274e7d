/*
 * Draws the privacy, ad-consent and age popups on three device profiles, saves the drawings and
 * checks that each popup fits the stage's height and shows more than four colours. The constructor
 * rebuilds the stage, fonts, translations and screen manager for the device before a test shows
 * anything. Each test opens its popup through the manager, changes its state by clicks or picker
 * answers, and hands its clip to picture(), which lets it settle, draws the whole stage and counts
 * colours in the popup's box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/native/NativeAlertManager.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "settings/popups/AgeGenderPopUp.h"
#include "settings/popups/GDPRAdConsentPopUp.h"
#include "settings/popups/GDPRConsentPopUp.h"
#include "settings/popups/USAConsentPopUp.h"
#include "support/FakeAlertBridge.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeGameHost.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

// The consent and age popups on the device of the parameter, in English, drawn; with
// QX_SCREENSHOT_DIR set the pictures are written there.
class ConsentPopUpsPictureTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ConsentPopUpsPictureTest() {
        NativeServiceRegistry::Services services = fakes.services();
        services.alertManager = std::make_shared<NativeAlertManager>(bridge);
        registry = NativeServiceRegistry::create(services);
        const DeviceProfile& p = DeviceProfile::current();
        // The manager was made over the old stage, so it goes before that stage is replaced. The
        // new one is made last, once sizes, fonts and translations are set.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The ratio of the previous stage size is overwritten with NaN, so that it cannot pass for
        // the new device's.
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
    // Draws the stage and returns the number of colours seen in the popup's box.
    std::size_t picture(const std::string& name, const DisplayObjectPtr& view) {
        runFrames(60);
        auto bitmap = test::stageSizedPicture(*stage);
        // Bounds are taken in stage coordinates because the bitmap has the stage's size; the same
        // box then limits the colour count.
        const Rectangle box = view->getBounds(stage.get());
        test::savePicture(*bitmap, std::string("consent_") + name + "_" + GetParam() + ".png");
        EXPECT_GE(box.y, -1.0) << name << ": the popup is on the stage";
        EXPECT_LE(box.y + box.height, stage->stageHeight() + 1.0) << name;
        return test::countColours(*bitmap, 4, box);
    }
    template <class T>
    std::shared_ptr<T> popup() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentPopUp());
    }
    static void tap(const std::shared_ptr<DisplayObjectContainer>& clip, const char* name) {
        clip->getChildByName(name)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    // As a member, the scope starts after the WelcomeFixture base is built but before the
    // constructor's body runs. That is why the body sets up the stage again.
    DeviceProfileScope device{GetParam()};
    std::shared_ptr<test::FakeAlertBridge> bridge = std::make_shared<test::FakeAlertBridge>();
    test::FakeDeviceConsentManager consent;
    test::FakeGameHost host;
};

TEST_P(ConsentPopUpsPictureTest, ThePrivacyPopupUncheckedAndChecked) {
    (void)GDPRConsentPopUp::wasDisplayedAndAccepted();
    manager->showGDPRConsentPopUp();
    auto p = popup<GDPRConsentPopUp>();
    ASSERT_TRUE(p);
    EXPECT_GT(picture("privacy_unchecked", p->clip()), 4u);
    tap(p->clip(), "reportUser");
    EXPECT_GT(picture("privacy_checked", p->clip()), 4u);
    (void)USAConsentPopUp::wasDisplayedAndAccepted();
    // The EU popup is still up here; the cast below succeeds only if the US popup has become the
    // current one.
    manager->showUSAConsentPopUp();
    auto us = popup<USAConsentPopUp>();
    ASSERT_TRUE(us);
    EXPECT_GT(picture("privacy_us", us->clip()), 4u);
}

TEST_P(ConsentPopUpsPictureTest, TheAdConsentPopupWithBothChoicesAndForAVip) {
    manager->showGDPRAdConsentPopUp(false);
    auto both = popup<GDPRAdConsentPopUp>();
    ASSERT_TRUE(both);
    EXPECT_GT(picture("ads_choice", both->clip()), 4u);
    host.currentUserVip = true;
    manager->showGDPRAdConsentPopUp(true);
    auto vip = popup<GDPRAdConsentPopUp>();
    ASSERT_TRUE(vip);
    EXPECT_GT(picture("ads_vip", vip->clip()), 4u);
}

TEST_P(ConsentPopUpsPictureTest, TheAgePopupEmptyWrongAndAnswered) {
    manager->showAgeGenderPopUp();
    auto p = popup<AgeGenderPopUp>();
    ASSERT_TRUE(p);
    EXPECT_GT(picture("age_empty", p->clip()), 4u);
    tap(p->clip(), "ageInput");
    // A tap on the age field adds a picker to the bridge, so back() is the one just opened. 12
    // leads to the wrong-age picture, 30 to the answered one.
    bridge->pickers.back()->selected("12");
    EXPECT_GT(picture("age_wrong", p->clip()), 4u);
    tap(p->clip(), "ageInput");
    bridge->pickers.back()->selected("30");
    tap(p->clip(), "femaleCheckbox");
    EXPECT_GT(picture("age_answered", p->clip()), 4u);
}

// The value picks the device and ends the file name, as in consent_age_empty_ipad.png.
INSTANTIATE_TEST_SUITE_P(Devices, ConsentPopUpsPictureTest, ::testing::Values("iphone", "android", "ipad"));

}  // namespace
}  // namespace qx
