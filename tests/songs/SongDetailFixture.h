#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "songs/LikeManager.h"
#include "songs/SongDetailScreen.h"
#include "support/DeviceStage.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The song details' world: the session fixture's player "42", the game object with its like
// manager, the real English translations and clips, a recording sound manager and a stage of
// the current device's size with its screen manager; the server transport is scripted.
class SongDetailFixture : public SessionFixture {
public:
    static constexpr const char* IS_LIKING = "api/v3/songs/likes/is-liking";
    static constexpr const char* CONCERTS = "api/v3/songs/bandsintown";
    static constexpr const char* PLAYBACK = "api/v3/analytics/song/playback";

protected:
    // On the named device when one is given (the stage takes its size).
    explicit SongDetailFixture(const char* deviceName = nullptr) {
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
        Game::Config config;
        config.stage = stage;
        config.screenManager = screens;
        Game::create(std::move(config));
        EXPECT_TRUE(dynamic_cast<LikeManager*>(ILikeManager::installed())) << "the game made its like manager";
    }
    ~SongDetailFixture() override {
        GameConstants::isBandsInTownActivated = false;
        NewReplayMusicButtonManager::resetInstance();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setSettingsController(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    static SongPtr song(const std::string& id = "s1", const std::string& artist = "Daft Punk",
                        const std::string& title = "Get Lucky") {
        return std::make_shared<Song>(Value::object({{"id", id},
                                                     {"artist", artist},
                                                     {"title", title},
                                                     {"songUrls", Value::object()},
                                                     {"picUrl", "https://covers.test/" + id + ".jpg"}}));
    }
    // Answers the first open request to path with the body; whether there was one.
    bool respond(const std::string& path, const std::string& body) {
        for (auto& c : http.sent)
            if (c->isOpen() && c->request.url.find(path) != std::string::npos) {
                c->respond(body);
                loop().flush();
                return true;
            }
        return false;
    }
    // A new screen on the stage, its first arrival run.
    std::shared_ptr<SongDetailScreen> open(const Value& song, bool startPlaying = false) {
        auto screen = std::make_shared<SongDetailScreen>(song, startPlaying);
        stage->addChild(screen);
        screen->prepareForTransitionIn();
        screen->prepareForTransitionAsComplete();
        frames(5);
        return screen;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(17);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<ScreenManager> screens;
    FakeSettingsController settings;
    FakeSoundManager sounds;

private:
    std::optional<DeviceProfileScope> _device;
};

}  // namespace qx::test
