/*
 * Prepares the badge screens for picture tests by pointing the shared UI services at this
 * fixture's settings, English translations and badge art, and by undoing the view factory and
 * settings hooks at the end.
 */
#pragma once

#include <cmath>
#include <memory>

#include "app/loading/BatchFileLoader.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// The badge screens' world on a stage of the named device's screen size, in English with the
// packaged badge art, for the picture tests.
class BadgePicturesFixture : public BadgeScreensFixture {
protected:
    explicit BadgePicturesFixture(const char* deviceName) : device(deviceName) {
        deviceStage = test::deviceSizedStage();
        englishSettings.languageSetting = "en";
        UIUtils::setSettingsController(&englishSettings);
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        BadgeFactory::Sources sources;
        sources.netLoader = std::make_shared<BatchFileLoader>();
        art = std::make_shared<BadgeFactory>(sources);
        BadgeConfig::setBadgeFactory(art);
        IPartyBadgeViewFactory::install(&PartyBadgeViewFactory::instance());
    }
    // The screens go first, while the view factory and the settings they may use are still
    // installed. The settings pointer is then cleared because it refers to a member that is about
    // to be destroyed.
    ~BadgePicturesFixture() override {
        screens.reset();
        IPartyBadgeViewFactory::install(nullptr);
        UIUtils::setSettingsController(nullptr);
    }

    // Declared ahead of the stage, so the device is in place before the constructor body sizes the
    // stage, and is released after it.
    DeviceProfileScope device;
    std::shared_ptr<Stage> deviceStage;
    FakeSettingsController englishSettings;
    std::shared_ptr<BadgeFactory> art;
};

}  // namespace qx::test
