#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "app/config/GameConfig.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/TrackingServerAccess.h"
#include "server/User.h"
#include "settings/DeepLinkingController.h"
#include "support/CoreFixture.h"
#include "support/FakeDeviceIdBridge.h"
#include "support/FakeNativeServices.h"
#include "support/GameFactoryStandIns.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingScreen.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

constexpr const char* PLAYER_ID = "1001";
constexpr const char* TOKEN = "tok-A1b2C3";

// The player object of a session reply.
Value player() {
    return Value::object({{"id", PLAYER_ID}, {"login", "ann"}, {"token", TOKEN}, {"email", "ann@b.fr"}});
}

// A reply of player data for the player.
std::string sessionReply() {
    return Json::stringify(Value::object({{"user", player()},
                                          {"meData", Value::object({{"userId", PLAYER_ID}, {"authToken", TOKEN}})},
                                          {"pvp", Value::list()},
                                          {"serverTimestamp", 1700000000}}));
}

// The real entry, game object, screen manager and session over Qt's transport, against a game
// server on loopback; the screens of home and sign-up are recording stand-ins.
class MainSessionLoopbackTest : public test::CoreFixture {
protected:
    MainSessionLoopbackTest() {
        GameConfig::setServerUrl(server.url());
        StartupLoaderUrls::setQuavixUrl(server.url());
        screens.screen("HomeScreen", {screens.marker("PvpListScreen")});
        const auto* welcome = screens.marker("SimpleWelcomeBaseScreen");
        screens.screen("WelcomeScreen", {welcome});
        screens.screen("WelcomeBackScreen", {welcome});
        screens.screen("ExistingUserLoadingScreen");
        server.respond("api/v3/me/campaigns", Response::ok("{}"));
        server.respond("api/v3/account/logout", Response::ok("{}"));
        server.respond("api/v3/device/init", Response::ok(R"({"accounts":[]})"));
        loop().setEpochMs(1700000000000.0);
    }

    // A player signed in on the previous run: the own profile and the player file.
    void storePlayer() {
        fakes.storage->storeObject(std::string(ProfileService::ME_DATA_KEY),
                                   Value::object({{"userId", PLAYER_ID}, {"authToken", TOKEN}}));
        fakes.storage->storeObject(std::string(User::FILE_URI), player());
    }
    // The preloader's early work: with a stored player its refresh goes out.
    void preload() {
        auto ids = std::make_shared<test::FakeDeviceIdBridge>();
        QuavixStartupLoader::instance().setServices({fakes.storage, ids, fakes.deviceCapabilities, fakes.facebook, "app", ""});
        QuavixStartupLoader::instance().init();
        ids->deliverAdvertisingId("ad-id");
    }
    void start() {
        stage = std::make_shared<Stage>(640, 1136);
        UIUtils::setStage(stage);
        Main::Services services;
        services.native = fakes.services();
        main = Main::create(services);
        stage->addChild(main);
        loop().advance(20);
    }
    // Runs Qt's events and the app's frames until condition holds.
    static bool until(const std::function<bool()>& condition, int timeoutMs = LoopbackHttpServer::WAIT_CEILING_MS) {
        return LoopbackHttpServer::processEventsUntil(
            [&] {
                if (condition()) return true;
                Loop::current().advance(16);
                return condition();
            },
            timeoutMs);
    }
    // A few frames and whatever the network brings meanwhile.
    static void settle() {
        for (int i = 0; i < 60; ++i) {
            LoopbackHttpServer::processEventsUntil([] { return true; });
            Loop::current().advance(16);
        }
    }

    ScreenManager& screenManager() const { return *Game::current()->screenManager(); }
    std::string currentScreen() const {
        auto* screen = dynamic_cast<test::RecordingScreen*>(screenManager().getCurrentScreen().get());
        return screen ? screen->className : std::string();
    }
    OneButtonPopup* popup() const { return dynamic_cast<OneButtonPopup*>(screenManager().getCurrentPopUp().get()); }
    // The popup's title field.
    std::string popupTitle() const {
        auto* shown = popup();
        if (!shown || !shown->clip()) return {};
        auto field = shown->clip()->getDescendantAs<TextField>("title");
        return field ? field->text() : std::string();
    }
    // Taps the popup's button and lets its removal run.
    void tapPopupButton() {
        loop().advance(600);
        ASSERT_TRUE(popup() && popup()->clip());
        auto button = popup()->clip()->getChildByName("button");
        ASSERT_TRUE(button);
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }

    // What stays of the player once logged out: nothing in memory, and in storage at most the
    // player's own settings file (kept per player id).
    void expectNothingOfThePlayerLeft() {
        EXPECT_FALSE(ProfileService::me());
        EXPECT_FALSE(User::getStoredUser());
        EXPECT_FALSE(SessionProxy::instance().getUserId().has_value() &&
                     !SessionProxy::instance().getUserId()->empty());
        EXPECT_TRUE(SessionProxy::instance().getUser()->serverToken().empty());
        for (const auto& [key, content] : fakes.storage->files) {
            EXPECT_EQ(content.find(TOKEN), std::string::npos) << key;
            if (content.find(PLAYER_ID) != std::string::npos) { EXPECT_EQ(key.rfind("settings-", 0), 0u) << key; }
        }
    }
    // The player confirmed the logout; it ends on the sign-up screen without the loading overlay.
    void logOutAndExpectTheSignUpScreen() {
        const std::size_t inits = server.requestsTo("api/v3/device/init").size();
        SessionController::instance().logout();
        EXPECT_TRUE(until([&] { return currentScreen() == "WelcomeScreen" && !screenManager().isLoadingScreenDisplayed(); }))
            << "on " << currentScreen();
        EXPECT_EQ(server.requestsTo("api/v3/device/init").size(), inits + 1);
        EXPECT_EQ(server.requestsTo("api/v3/account/logout").size(), 1u);
        expectNothingOfThePlayerLeft();
    }

    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    LoopbackHttpServer server;
    test::FakeNativeServices fakes;
    test::ScreenStandIns screens;
    // No special-event screens, and the fake social network of the services above stands in for
    // the game object's service of it.
    test::GameFactoryStandIns factories{"specialEventScreenController", "facebookUserService"};
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Main> main;
};

TEST_F(MainSessionLoopbackTest, ALogoutAfterASignedInStartEndsOnTheSignUpScreen) {
    storePlayer();
    server.respond("api/v3/me/refresh", Response::ok(sessionReply()));
    preload();
    start();
    ASSERT_TRUE(until([&] { return currentScreen() == "HomeScreen" && ProfileService::me(); }));
    // The device ids are in (on the device, or their time-out).
    fakes.deviceIDProvider->initFuture->complete();
    settle();
    EXPECT_TRUE(server.requestsTo("api/v3/device/init").empty()) << "a signed-in start asks for no accounts";
    logOutAndExpectTheSignUpScreen();
}

TEST_F(MainSessionLoopbackTest, ALogoutAfterASocialNetworkStartEndsOnTheSignUpScreen) {
    fakes.facebook->loggedIn = true;
    server.respond("api/v3/account/token",
                   Response::ok(Json::stringify(Value::object({{"userId", PLAYER_ID}, {"authToken", TOKEN}}))));
    server.respond("api/v3/account/start", Response::ok(sessionReply()));
    start();
    fakes.deviceIDProvider->initFuture->complete();
    ASSERT_TRUE(until([&] { return currentScreen() == "HomeScreen" && ProfileService::me(); }));
    settle();
    logOutAndExpectTheSignUpScreen();
}

TEST_F(MainSessionLoopbackTest, ALogoutAfterASingleSignOnStartEndsOnTheSignUpScreen) {
    server.script("api/v3/device/init",
                  {Response::ok(Json::stringify(Value::object(
                       {{"accounts", Value::list({Value::object(
                                         {{"userId", PLAYER_ID}, {"authToken", TOKEN}, {"lastConnectionTime", 100}})})}}))),
                   Response::ok(R"({"accounts":[]})")});
    server.respond("api/v3/account/token",
                   Response::ok(Json::stringify(Value::object({{"userId", PLAYER_ID}, {"authToken", TOKEN}}))));
    server.respond("api/v3/account/start", Response::ok(sessionReply()));
    start();
    fakes.deviceIDProvider->initFuture->complete();
    ASSERT_TRUE(until([&] { return currentScreen() == "HomeScreen" && ProfileService::me(); }));
    settle();
    logOutAndExpectTheSignUpScreen();
}

// A stored player whose token the server refuses at start, in either spelling of the code: the
// authentication-error popup, and once it is closed the sign-up screen.
class RefusedEarlyRefreshTest : public MainSessionLoopbackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedEarlyRefreshTest, ShowsTheErrorPopupThenTheSignUpScreen) {
    storePlayer();
    server.respond("api/v3/me/refresh", Response::ok(Json::stringify(Value::object({{"error", GetParam()}}))));
    preload();
    start();
    ASSERT_TRUE(until([&] { return popup() != nullptr; })) << "no popup, on " << currentScreen();
    EXPECT_EQ(popupTitle(), Translations::getText("AUTHENTICATION_ERROR_POPUP_TITLE"));
    EXPECT_EQ(currentScreen(), "");
    tapPopupButton();
    fakes.deviceIDProvider->initFuture->complete();
    EXPECT_TRUE(until([&] { return currentScreen() == "WelcomeScreen" && !screenManager().isLoadingScreenDisplayed(); }))
        << "on " << currentScreen();
    expectNothingOfThePlayerLeft();
}

INSTANTIATE_TEST_SUITE_P(BothSpellings, RefusedEarlyRefreshTest, ::testing::Values("AuthenticationFailed", "AUTHENTICATION_FAILED"));

TEST_F(MainSessionLoopbackTest, FiveRefusedFullFetchesEndOnTheSignUpScreen) {
    storePlayer();
    server.respond("api/v3/me/refresh", Response::ok(R"({"error":"AuthenticationFailed"})"));
    // No early refresh: the start fetches the player itself, with its retries.
    start();
    ASSERT_TRUE(until([&] { return server.requestsTo("api/v3/me/refresh").size() >= 5 && popup() != nullptr; }));
    settle();
    EXPECT_EQ(server.requestsTo("api/v3/me/refresh").size(), 5u);
    EXPECT_EQ(popupTitle(), Translations::getText("AUTHENTICATION_ERROR_POPUP_TITLE"));
    tapPopupButton();
    fakes.deviceIDProvider->initFuture->complete();
    EXPECT_TRUE(until([&] { return currentScreen() == "WelcomeScreen" && !screenManager().isLoadingScreenDisplayed(); }))
        << "on " << currentScreen();
    expectNothingOfThePlayerLeft();
}

// An early refresh that fails with a code no handler shows a popup for: the stored player is not
// left on the splash.
TEST_F(MainSessionLoopbackTest, AnEarlyRefreshFailingWithoutAPopupStillShowsHome) {
    storePlayer();
    server.respond("api/v3/me/refresh", Response::ok(R"({"error":"SomethingUnexpected"})"));
    preload();
    ASSERT_TRUE(QuavixStartupLoader::instance().needsFullUserRefresh());
    start();
    EXPECT_TRUE(until([&] { return currentScreen() == "HomeScreen" || popup() != nullptr; }));
    EXPECT_EQ(currentScreen(), "HomeScreen");
}

// The e-mailed auto-login link carries a one-time token: it signs the player in, and no printed
// line, client log or request other than the login's own and the app-open report holds it.
TEST_F(MainSessionLoopbackTest, AnAutoLoginInvokeSignsInAndLogsNoToken) {
    const std::string loginToken = "s3cr3tOneTimeTok";
    server.respond("api/v3/account/token",
                   Response::ok(Json::stringify(Value::object({{"userId", PLAYER_ID}, {"authToken", TOKEN}}))));
    server.respond("api/v3/account/start", Response::ok(sessionReply()));
    server.respond("api/v3/analytics/events", Response::ok("{}"));
    // The analytics sink's way to the server, as the app's hooks give it.
    VonoServiceHooks hooks;
    TrackingService::installVonoHooks(hooks, std::make_shared<TrackingServerAccess>());
    Vono::setServiceHooks(std::move(hooks));
    start();
    // No game factory makes the deep-link controller yet: the test installs it.
    const auto deepLinks = DeepLinkingController::create();
    fakes.deviceIDProvider->initFuture->complete();
    ASSERT_TRUE(until([&] { return currentScreen() == "WelcomeScreen"; }));
    // Every entry printed and sent from here on.
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    console.clear();
    clientLogs.entries.clear();

    main->dispatchEvent(std::make_shared<NativeInvokeEvent>(
        "standard", std::vector<std::string>{"qx2://autoLogin/" + std::string(PLAYER_ID) + "_" + loginToken + "/"}));
    ASSERT_TRUE(until([&] { return currentScreen() == "HomeScreen" && ProfileService::me(); }));
    const auto logins = server.requestsTo("api/v3/account/token");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].field("authToken"), loginToken);
    EXPECT_EQ(logins[0].field("userId"), PLAYER_ID);
    // The analytics batch with the invoke's client log goes out.
    loop().advance(11000);
    settle();

    for (const std::string& line : console) EXPECT_EQ(line.find(loginToken), std::string::npos) << line;
    for (const auto& entry : clientLogs.entries) EXPECT_EQ(entry.message.find(loginToken), std::string::npos) << entry.message;
    bool clientLogSent = false;
    for (const auto& request : server.requests()) {
        // The request as sent and as decoded.
        std::string text = request.path + " " + request.query + " " + request.body;
        for (const auto& [name, value] : request.fields) text += " " + name + "=" + value;
        for (const auto& [name, value] : request.queryItems) text += " " + name + "=" + value;
        clientLogSent = clientLogSent ||
                        text.find("Main.onMainInvoke string argument: qx2://autoLogin/1001_***/") != std::string::npos;
        if (request.path == "api/v3/analytics/app/open") {
            EXPECT_EQ(request.field("link"), "qx2://autoLogin/1001_***/") << "the app-open report shows no token";
        }
        if (request.path == "api/v3/account/token") continue;
        EXPECT_EQ(text.find(loginToken), std::string::npos) << text;
    }
    EXPECT_TRUE(clientLogSent) << "the invoke's client log reached the server";
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        return line.find("args :: [\"qx2://autoLogin/1001_***/\"]") != std::string::npos;
    }));
}

}  // namespace
}  // namespace qx
