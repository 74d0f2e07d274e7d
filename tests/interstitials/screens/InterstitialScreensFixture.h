/*
 * Prepares a device-sized stage with fonts, texts, a signed-in player and fakes for the native
 * services, and gives tests of the interstitial screens the helpers to show, tap and draw them.
 * Setup runs in the base constructor, so a derived test starts with a settled screen and can call
 * show() directly. The quiz and share fakes write into the one calls list, which keeps the order
 * of calls across them. InterstitialScreensFixtureOn leaves the interstitial manager to the test,
 * and InterstitialScreensFixture adds a fake one.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeNativeServices.h"
#include "support/FakeQuizController.h"
#include "support/FakeShareController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

using Strings = std::vector<std::string>;

// The interstitial screens as the slot shows them, on the device named (a phone by default),
// with the English texts, a signed-in player and the back key as Android has it. With
// QX_SCREENSHOT_DIR set, picture() writes the stage there.
class InterstitialScreensFixtureOn : public WelcomeFixture {
protected:
    explicit InterstitialScreensFixtureOn(const std::string& device = "iphone") : _device(device) {
        registry = fakes.registry();
        const DeviceProfile& p = DeviceProfile::current();
        // Dropped before the stage it was built on is replaced. The new manager is made only after
        // the sizes, fonts, texts and session are ready, since the screens it builds rely on them.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        resize(p.screenWidth, p.screenHeight);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        // The player's profile is in place before the session is created.
        ProfileService::instance().processProfileData(Value::object({{"userId", "me"}, {"authToken", "token-me"}}), true);
        SessionProxy::create();
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(40);
        // Comes last, when the new screen manager and its first screen exist for the back key to
        // act on.
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }
    // The callback is registered statically and would otherwise outlive this fixture's fakes,
    // reaching into the next test.
    ~InterstitialScreensFixtureOn() override { NativeApplicationBackButtonUtil::unregisterBackCallback(); }

    // Keeps the stage and the sizes held by UIUtils in step; changing one alone would lay screens
    // out for the wrong size. Tests may also call it later to change the size.
    void resize(int width, int height) {
        stage->setSize(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        // Blanks the static ratio, so that the one computed next comes from the new size and not
        // from an earlier stage.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }
    // The record's display class shown through the slot's entry, after its cut.
    template <class T>
    std::shared_ptr<T> show(const std::string& id, const std::string& displayClass) {
        // The result is null when the manager brought up a different class than T, so callers
        // check it first.
        auto screen = std::dynamic_pointer_cast<T>(
            manager->showInterstitial(Value::object({{"id", id}, {"displayClass", displayClass}})));
        runFrames(30);
        return screen;
    }
    void tap(const DisplayObjectPtr& target) {
        // A failed assertion here leaves tap() only. The calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void pressBackKey() {
        // The key goes in through the application fake, as a native key press would, and so passes
        // through the handler registered in the constructor.
        auto key = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK);
        fakes.application->onKeyDown().dispatch(key);
    }
    // The promotion actions tracked so far, as "name/action/reference".
    Strings promoActions() {
        // Tracking may still be queued on the loop; without the flush the latest actions would be
        // missing.
        loop().flush();
        Strings out;
        // The reference is joined on only when there is one, so an action without it has two parts
        // and no trailing slash.
        for (const Value& r : records("promoAction"))
            out.push_back(r["promoName"].text() + "/" + r["promoInteraction"].text() +
                          (r["promoRef"].text().empty() ? "" : "/" + r["promoRef"].text()));
        return out;
    }
    static std::string text(const std::string& key, const Value& values = {}) {
        return TranslationManager::instance().getText(key, values);
    }
    int count(const std::string& call) const {
        int n = 0;
        // Counts exact matches: a call recorded with anything added to its name is not included.
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    // Draws the stage; writes it under QX_SCREENSHOT_DIR as interstitials_<name>_<device>.png.
    // Returns how many colours a sample of the box shows.
    std::size_t picture(const std::string& name, const Rectangle& box) {
        auto bitmap = test::stageSizedPicture(*stage);
        // The name holds both screen and device, for example
        // interstitials_InterstitialList_iphone.png, so runs on several devices keep their
        // pictures apart.
        test::savePicture(*bitmap, std::string("interstitials_") + name + "_" + _device + ".png");
        return test::countColours(*bitmap, 8, box);
    }

    std::string _device;
    // Needs _device above it, as members are built in order, and stands before the fakes so that
    // they are built under the chosen device.
    DeviceProfileScope deviceScope{_device};
    FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    // Must stay above the fakes that are given its address: it is built before them and destroyed
    // after them.
    std::vector<std::string> calls;
    FakeQuizController quiz{&calls};
    FakeShareController share{&calls};
};

// With the rotation's recorder faked.
class InterstitialScreensFixture : public InterstitialScreensFixtureOn {
protected:
    using InterstitialScreensFixtureOn::InterstitialScreensFixtureOn;
    // Built after the base constructor has run, so the first screen there is set without it, and
    // destroyed before the base fixture is.
    FakeInterstitialManager interstitials{&calls};
};

}  // namespace qx::test
