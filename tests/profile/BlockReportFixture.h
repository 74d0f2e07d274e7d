#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "pvp/PvPStatus.h"
#include "server/BlockListProxy.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/FakeStageText.h"
#include "support/GameFactoryStandIns.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/IStageTextFactory.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// Blocking and reporting in the whole game: the session fixture's player "42", the game object
// with its controllers, the real English texts and clips, fake native inputs and a stage of the
// device's size with its screen manager; the server transport is scripted.
class BlockReportFixture : public SessionFixture {
public:
    static constexpr const char* BLOCK_LIST = "api/v3/me/block/list";
    static constexpr const char* UNBLOCK = "api/v3/me/block/unblock";
    static constexpr const char* REPORT = "api/v3/profile/7/report";

protected:
    explicit BlockReportFixture(const char* deviceName = nullptr) {
        if (deviceName) _device.emplace(deviceName);
        TweenHelper::init();
        loop().setFrameRate(60);
        stage = test::deviceSizedStage();
        SessionProxy::instance().setUser(std::make_shared<User>());
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        UIUtils::setSoundManager(&sounds);
        IStageTextFactory::install(&inputs);
        screens = std::make_shared<ScreenManager>(stage);
        Game::Config config;
        config.stage = stage;
        config.screenManager = screens;
        Game::create(std::move(config));
    }
    ~BlockReportFixture() override {
        IStageTextFactory::install(nullptr);
        UIUtils::setSoundManager(nullptr);
        UIUtils::setSettingsController(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    static std::string en(const std::string& key) { return TranslationManager::instance().getText(key); }
    // The game against "7" ("Rita").
    static std::shared_ptr<PvPStatus> rita() {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(Value::object({{"pvpId", "p7"}, {"aId", ME}, {"bId", "7"}, {"opponentName", "Rita"}}));
        return status;
    }
    // Blocked players "b<first>" ... as a page of the block list.
    static Value blockedPage(int first, int count, int total) {
        Value blocked = Value::list();
        for (int i = first; i < first + count; ++i)
            blocked.push(Value::object({{"id", "b" + std::to_string(i)},
                                        {"name", "Blocked " + std::to_string(i)},
                                        {"lastConnection", NOW - 3 * 3600}}));
        return Value::object({{"blocked", blocked}, {"totalCount", total}});
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(17);
    }
    // Puts the screen up after another one, as a push from it, and lets its transition end.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen) {
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(60);
        screens->setCurrentScreen(screen, true, 1);
        frames(120);
        return screen;
    }
    bool loadingShown() const { return screens->isLoadingScreenDisplayed(); }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<ScreenManager> screens;
    FakeSettingsController settings;
    FakeSoundManager sounds;
    // The sounds above stand in for the game object's sound manager.
    GameFactoryStandIns factories{"soundManager"};
    FakeStageTextFactory inputs;

private:
    std::optional<DeviceProfileScope> _device;
};

}  // namespace qx::test
