/*
 * Points the process-wide UI statics at fakes owned by the test object and detaches the sound,
 * translation and badge ones again in the destructor. A test shows something through the screen
 * manager, lets virtual time run with frames(), presses with tap() and reads labels with textOf().
 * The statics are handed plain pointers to members, so the order of setup and teardown matters.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyFixture.h"
#include "party/logic/PartyManager.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/FakeBadgeFactory.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The party world for the badge, profile and league screens: the real party manager and
// screen manager on a 640 x 1136 Android phone, texts as "KEY{name=value}", recorded sounds and
// shares, and badge art answered at once by a scripted factory.
class BadgeScreensFixture : public PartyFixture {
protected:
    BadgeScreensFixture() {
        loop().setFrameRate(60);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        translations.echoValues = true;
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        FontManager::initFonts();
        TweenHelper::init();
        BadgeConfig::setBadgeFactory(badges);
        screens = std::make_unique<ScreenManager>(stage);
    }
    ~BadgeScreensFixture() override {
        // The screen manager goes first, while the sound and translation managers are still set,
        // so whatever its teardown runs can still reach them.
        screens.reset();
        BadgeConfig::setBadgeFactory(nullptr);
        OrientationChangeListener::reset();
        DeviceUtil::setWeb(false);
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    PartyService& service() { return manager.partyService(); }
    // The player's badge records: the rock badge with these counts by level.
    void holdRock(const Value& levels, int timesEarned = 3) {
        proxy().currentUser()->updateBadges(
            Value::object({{"rock", Value::object({{"levels", levels}, {"timesEarned", timesEarned}})}}));
    }
    // A null target fails the test but returns from tap() alone; the calling test carries on.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static std::string textOf(const DisplayObjectPtr& under, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(under);
        auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Integer division drops the fraction and the extra millisecond makes up for it: 40 frames
    // become 666 + 1 = 667 ms, just past the 666.67 ms they take at 60 fps.
    void frames(int count) { loop().advance(static_cast<TimeMs>(count * 1000 / 60 + 1)); }

    DeviceProfileScope android{"android"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    std::shared_ptr<FakeBadgeFactory> badges = std::make_shared<FakeBadgeFactory>();
    std::unique_ptr<ScreenManager> screens;
    PartyManager manager;
};

}  // namespace qx::test
