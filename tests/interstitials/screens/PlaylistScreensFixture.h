#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "interstitials/InterstitialController.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/FakeGameHost.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakePictureCache.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"
#include "support/LoopbackHttpServer.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// The playlist interstitials over the real screen manager and interstitial controller, the game
// server on the loopback, player "42" signed in, an Android back key, and recording fakes for
// the quiz and shop controllers, the game, the rotation and the picture caches.
class PlaylistScreensFixture : public WelcomeFixture {
protected:
    using Response = LoopbackHttpServer::Response;

    PlaylistScreensFixture() {
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        ProfileService::instance().processProfileData(Value::object({{"userId", "42"}, {"authToken", "token-42"}}), true);
        user->updateWithObject(Value::object({{"id", "42"}}), false);
        SessionProxy::instance().setUser(user);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0);
        runFrames(2);
    }
    ~PlaylistScreensFixture() override {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0);
        runFrames(2);
        UserFlagsController::resetInstance();
    }

    // Another screen comes: the screen manager does not replace a screen by one of its class.
    void leave() { manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0); }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    }
    static std::string textAt(const DisplayObjectPtr& root, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
        auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Lets the replies in flight arrive and be read, the virtual clock standing still.
    void settle() {
        LoopbackHttpServer::processEventsUntil([] { return false; }, 150);
        loop().flush();
    }
    // Virtual time in steps of 10 ms.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    int count(const std::vector<std::string>& calls, const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int flowCloses() const { return count(quiz.calls, "QuizController.closeInterstitial"); }
    // The client errors logged so far.
    std::vector<std::string> clientErrors() const {
        std::vector<std::string> out;
        for (const Value& r : records("clientLog"))
            if (r["level"].toInt() >= 4) out.push_back(r["message"].toText());
        return out;
    }

    LoopbackHttpServer server;
    std::shared_ptr<User> user = std::make_shared<User>();
    FakeGameHost host;
    FakeShopController shop;
    FakeQuizController quiz;
    FakeInterstitialManager rotation;
    FakePictureCache pictures;
    InterstitialController controller;
};

}  // namespace qx::test
