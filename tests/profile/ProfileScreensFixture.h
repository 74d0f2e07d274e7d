#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "profile/ProfileController.h"
#include "profile/PvPWeeklyStats.h"
#include "pvp/PvPStatus.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "server/ProfileDetails.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/DeviceStage.h"
#include "support/FakeBotService.h"
#include "support/FakeChatController.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The head-to-head and compatibility screens' world: the session fixture's player "42" over the
// scripted transport, the real English texts and clips, a stage of the device's size with its
// screen manager, the profile controller, and fakes of the chat controller (its stats answers),
// the mastery levels, the sounds and the practice bot "bot-1".
class ProfileScreensFixture : public SessionFixture {
protected:
    explicit ProfileScreensFixture(const char* deviceName = nullptr) {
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
        screens = std::make_shared<ScreenManager>(stage);
        profiles = std::make_unique<ProfileController>();
        chat.holdStats = true;
    }
    ~ProfileScreensFixture() override {
        profiles.reset();
        ProfileDetails::emptySharedSongs();
        NewReplayMusicButtonManager::resetInstance();
        DefaultTabHelper::resetInstance();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setSettingsController(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    static std::string en(const std::string& key) { return TranslationManager::instance().getText(key); }

    // A challenge with opponent "7" ("Rita"), all-time wins 3 to 1 for the player.
    static std::shared_ptr<PvPStatus> game(bool noHistory = false, std::int32_t userWins = 3, std::int32_t opponentWins = 1) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(Value::object({{"pvpId", "p1"},
                                              {"aId", ME},
                                              {"bId", "7"},
                                              {"opponentName", "Rita"},
                                              {"aGlobalScore", userWins},
                                              {"bGlobalScore", opponentWins},
                                              {"noHistory", noHistory}}),
                               noHistory);
        return status;
    }
    // One week: the scores and, per playlist key, {name, user, opponent}.
    static Value week(int user, int opponent, Value playlists = Value::object()) {
        return Value::object({{"userScore", user}, {"opponentScore", opponent}, {"playlistsPlayed", std::move(playlists)}});
    }
    static Value chosen(const std::string& name, int user, int opponent) {
        return Value::object({{"name", name}, {"user", user}, {"opponent", opponent}});
    }
    // The weeks as getStats completes with them.
    static Value weeks(const std::vector<Value>& entries) {
        Value list = Value::list();
        for (const Value& e : entries) list.push(Value(std::make_shared<PvPWeeklyStats>(e)));
        return list;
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

    std::shared_ptr<Stage> stage;
    std::shared_ptr<ScreenManager> screens;
    std::unique_ptr<ProfileController> profiles;
    FakeSettingsController settings;
    FakeSoundManager sounds;
    FakeChatController chat;
    FakeMasteryManager mastery;
    FakeBotService bots{{"bot-1"}};

private:
    std::optional<DeviceProfileScope> _device;
};

}  // namespace qx::test
