#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "ui/helpers/MoreHeader.h"
#include "support/DeviceStage.h"
#include "support/FakeProfileController.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/SessionFixture.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The settings screens' world: the session fixture's player "42" with a player record, the real
// settings controller, English texts and clips, a stage of the device's size with its screen
// manager, a tracker whose events reach the fake tracking server, and fakes of the profile
// controller and the sounds.
class SettingsScreensFixture : public SessionFixture {
protected:
    explicit SettingsScreensFixture(const char* deviceName = nullptr) {
        if (deviceName) _device.emplace(deviceName);
        TweenHelper::init();
        loop().setFrameRate(60);
        stage = test::deviceSizedStage();
        SessionProxy::instance().updateUser(Value::object({{"id", ME}, {"login", "sam"}}));
        player = SessionProxy::instance().currentUser();
        SettingsController::instance();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        UIUtils::setSoundManager(&sounds);
        screens = std::make_shared<ScreenManager>(stage);
        http.sent.clear();
        host.calls.clear();
    }
    ~SettingsScreensFixture() override {
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(17);
    }
    // Puts a screen up as the current one and lets its first frames run.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen) {
        screens->setCurrentScreen(screen);
        frames(30);
        return screen;
    }
    // As show, also when the current screen is of the same class (which the screen manager
    // would keep): a blank screen comes between.
    template <class T>
    std::shared_ptr<T> showAnew(std::shared_ptr<T> screen) {
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
        return show(std::move(screen));
    }
    // A tap at the middle of the object on the stage.
    void tap(const DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        const auto box = object->getBounds(stage.get());
        const Point at{box.x + box.width / 2, box.y + box.height / 2};
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    // A fast horizontal swipe starting at the middle of the object.
    void swipe(const DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        const auto box = object->getBounds(stage.get());
        const Point from{box.x + box.width / 2, box.y + box.height / 2};
        stage->pointerDown(from);
        loop().advance(50);
        stage->pointerMove({from.x - 120, from.y});
        stage->pointerUp({from.x - 120, from.y});
    }
    // The events of that name tracked since the last call, each as its fields' texts joined
    // by "/".
    std::vector<std::string> tracked(const std::string& eventName, const std::vector<std::string>& fields) {
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["eventName"].text() == eventName) {
                    const Value& r = records[i];
                    const Value& d = r.has("pageName") ? r : r["data"];
                    std::string line;
                    for (const std::string& field : fields) line += (line.empty() ? "" : "/") + d[field].text();
                    out.push_back(line);
                }
        }
        trackingServer->calls.clear();
        return out;
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<ScreenManager> screens;
    std::shared_ptr<User> player;
    TrackerController tracker{std::make_shared<FakeTrackerGameAccess>()};
    FakeSoundManager sounds;
    FakeProfileController profiles;

private:
    std::optional<DeviceProfileScope> _device;
};

}  // namespace qx::test
