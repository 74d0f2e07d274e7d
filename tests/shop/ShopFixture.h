#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/value/Json.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/ShopService.h"
#include "support/FakeCurrencyManager.h"
#include "support/FakeGameHost.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingScreen.h"
#include "support/ServerFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The shop controller against a loopback server on virtual time: the SDK configured with its
// shop service, player "42" signed in (the session starts when the test says so), a screen
// manager on a phone stage whose shop tabs and shop popups are recording stand-ins, a recording
// game host and a recording price book.
class ShopFixture : public ServerFixture {
protected:
    static constexpr const char* POWERUPS = "api/v3/shop/powerups/list";
    static constexpr const char* TICKETS = "api/v3/shop/tickets/list";
    static constexpr const char* VIP = "api/v3/shop/vip/list";
    static constexpr const char* CASH = "api/v3/shop/cash/list";

    ShopFixture() {
        VonoServiceHooks hooks;
        ShopService::installVonoHooks(hooks);
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        signIn("42", "token-42");
        session = SessionProxy::create();

        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        for (const char* tab : {"ShopPlaylistScreen", "ShopCoinsScreen", "ShopPowerupsScreen", "ShopTicketsScreen",
                                "ShopVipScreen", "OwnedPlaylistViewScreen"})
            standIns.screen(tab);
        standIns.shopPopupController();
        manager = std::make_unique<ScreenManager>(stage);
    }
    ~ShopFixture() override {
        controller.reset();
        manager.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
        UIUtils::setStage(nullptr);
    }

    // The SDK is initialised and the player's data has arrived.
    void startSession() {
        Vono::initialize()->complete();
        session->setUser(std::make_shared<User>());
    }
    // The usual replies of the four lists.
    void scriptLists() {
        server.respond(POWERUPS, LoopbackHttpServer::Response::ok(R"({"powerupList":[{"productId":"p3","amount":3,"price":100}]})"));
        server.respond(TICKETS, LoopbackHttpServer::Response::ok(R"({"liveEventItems":[{"productId":"t10","amount":10},{"productId":"t2","amount":2},{"productId":"t100","amount":100}]})"));
        server.respond(VIP, LoopbackHttpServer::Response::ok(R"({"shopItem":[]})"));
        server.respond(CASH, LoopbackHttpServer::Response::ok(R"({"cashList":[{"productId":"c2","price":4.99},{"productId":"c1","price":1.99}]})"));
    }
    // The paths of the requests the server got, in order.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) out.push_back(request.path);
        return out;
    }
    // Processes events until the server got n requests in all and the replies were read.
    bool untilRequests(std::size_t n) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() >= n; });
        settle();
        return got && server.requests().size() == n;
    }
    // Lets the replies in flight arrive and be read.
    void settle() {
        LoopbackHttpServer::processEventsUntil([] { return false; }, 150);
        loop().flush();
    }
    // What the shop popups were handed, in order.
    std::vector<std::string> pushes() const {
        return RecordingShopPopupController::last ? RecordingShopPopupController::last->calls : std::vector<std::string>{};
    }
    // The ids of a list of offers, in order.
    static std::vector<std::string> idsOf(const Value& list) {
        std::vector<std::string> out;
        if (const Value::List* items = list.asList())
            for (const Value& item : *items) out.push_back(item.get("productId").toText());
        return out;
    }

    LoopbackHttpServer server;
    std::shared_ptr<SessionProxy> session;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    FakeGameHost host;
    FakeCurrencyManager prices;
    ScreenStandIns standIns;
    std::unique_ptr<ScreenManager> manager;
    std::unique_ptr<ShopController> controller = std::make_unique<ShopController>();
};

}  // namespace qx::test
