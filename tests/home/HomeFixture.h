#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "home/HomePullToRefresh.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "pvp/PvPStatus.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeBotService.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// A device profile by name; "ipad-landscape" is the iPad turned on its side.
inline DeviceProfile homeDevice(const std::string& name) {
    if (name == "ipad-landscape") {
        DeviceProfile p = DeviceProfile::named("ipad");
        std::swap(p.screenWidth, p.screenHeight);
        return p;
    }
    return DeviceProfile::named(name);
}

// The home screen's world: the session fixture's player "42" with a player object, the real
// English translations, the stage at the device's size (a phone by default) with its scale
// ratios, 60 frames a second and the clocks at NOW. Games are built as the server sends them.
class HomeFixture : public SessionFixture {
public:
    static constexpr const char* BOT = "practice-bot";
    static constexpr const char* CHALLENGE_BOT = "challenge-bot";

    // Whose turn a game is, and how it stands.
    enum class Kind { MyTurn, NewChallenge, TheirTurn, EndedByOpponent };

    struct GameSpec {
        std::string pvpId;
        std::string opponent;
        Kind kind = Kind::MyTurn;
        int myScore = 0;
        int theirScore = 0;
        // Seconds before NOW of the round's last notification and of its creation.
        double notifiedAgo = 3600;
        double sentAgo = 7200;
        bool online = false;
        std::string name = {};
    };

protected:
    explicit HomeFixture(const std::string& device = "iphone") : profile(homeDevice(device)) {
        TweenHelper::init();
        loop().setFrameRate(60);
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        user = std::make_shared<User>();
        proxy().setUser(user);
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setSoundManager(&sounds);
        TimeUtil::setServerTime(NOW);
        bots.pvpBotIds = {CHALLENGE_BOT};
    }
    ~HomeFixture() override {
        manager.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setSettingsController(nullptr);
    }

    void useStage(int width, int height) {
        stage = std::make_shared<Stage>(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }

    // The challenge as the refresh reply carries it.
    static Value gameObject(const GameSpec& g) {
        const bool mine = g.kind == Kind::MyTurn || g.kind == Kind::NewChallenge;
        Value quiz = Value::object({{"createdAt", NOW - g.sentAgo},
                                    {"createdBy", mine ? g.opponent : std::string(ME)},
                                    {"currentState", "secondPlayerTurn"},
                                    {"lastNotification", NOW - g.notifiedAgo}});
        Value c = Value::object({{"pvpId", g.pvpId},
                                 {"aId", ME},
                                 {"bId", g.opponent},
                                 {"aWeeklyScore", g.myScore},
                                 {"bWeeklyScore", g.theirScore},
                                 {"opponentName", g.name.empty() ? "name-" + g.opponent : g.name},
                                 {"opponentOnline", g.online},
                                 {"quiz", quiz}});
        if (g.kind == Kind::NewChallenge) c.set("isNewChallenge", true);
        if (g.kind == Kind::EndedByOpponent) c.set("deleterId", g.opponent);
        return c;
    }
    static PvPStatusPtr game(const GameSpec& g) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(gameObject(g));
        return status;
    }
    // n games: the first mine of them the player's turn, the rest the opponent's.
    static std::vector<PvPStatusPtr> games(int n, int mine) {
        std::vector<PvPStatusPtr> out;
        for (int i = 0; i < n; ++i)
            out.push_back(game({.pvpId = "pvp-" + std::to_string(i), .opponent = "opp-" + std::to_string(i),
                                .kind = i < mine ? Kind::MyTurn : Kind::TheirTurn}));
        return out;
    }
    // Installs the session's game list.
    void setGames(const std::vector<PvPStatusPtr>& list) {
        Value value = Value::list();
        for (const auto& status : list) value.push(Value(status));
        proxy().setPvpStatusArray(value);
    }

    // The real screen manager on the stage, and the home screen it builds.
    std::shared_ptr<HomeScreen> showHome() {
        if (!manager) manager = std::make_unique<ScreenManager>(stage);
        manager->showPlayScreen();
        frames(2);
        return std::dynamic_pointer_cast<HomeScreen>(manager->getCurrentScreen());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(1000.0 / 60);
    }

    DeviceProfileScope profile;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<User> user;
    FakeSettingsController settings;
    FakeSoundManager sounds;
    FakeBotService bots{{BOT}};
    std::unique_ptr<ScreenManager> manager;
};

}  // namespace qx::test
